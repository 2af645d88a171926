/*
 * Turns property list text into a tree of values in two passes: pugixml parses the text into its
 * own document, then a recursive walk copies that into nested values and checks the structure. One
 * builder serves the whole walk, so its value count and error text span all nesting levels. The
 * first failure unwinds every level, and the caller gets a message and an empty root instead of a
 * partial tree.
 */
#include "engine/particles/PropertyList.h"

#include <cstring>
#include <pugixml.hpp>

namespace mew {
namespace {

struct Builder {
  size_t count = 0;
  std::string error;

  bool fail(const std::string& why) {
    if (error.empty()) error = why;
    return false;
  }

  // Fills `out` from one element and calls itself for children at depth + 1. The top dictionary is
  // depth 0, so depth 32 still passes and 33 fails. Containers and scalars each add one to the
  // count; keys add none.
  bool build(const pugi::xml_node& node, PropertyList::Value& out, int depth) {
    using T = PropertyList::Value::Type;
    if (depth > PropertyList::kMaxDepth) return fail("nested too deeply");
    if (++count > PropertyList::kMaxValues) return fail("too many values");
    const char* name = node.name();
    if (!std::strcmp(name, "dict")) {
      out.type = T::Dict;
      std::string key;
      // Kept apart from `key` because an empty <key/> is still a key awaiting its value.
      bool haveKey = false;
      for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (!std::strcmp(child.name(), "key")) {
          if (haveKey) return fail("key \"" + key + "\" has no value");
          key = child.text().get();
          haveKey = true;
          continue;
        }
        if (!haveKey) return fail(std::string("<") + child.name() + "> without a key");
        PropertyList::Value v;
        if (!build(child, v, depth + 1)) return false;
        // Duplicate keys are all stored; find() returns the first. The moved-from `key` is
        // assigned again before its next use, since haveKey goes false here.
        out.entries.emplace_back(std::move(key), std::move(v));
        haveKey = false;
      }
      if (haveKey) return fail("key \"" + key + "\" has no value");
      return true;
    }
    if (!std::strcmp(name, "array")) {
      out.type = T::Array;
      for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        PropertyList::Value v;
        if (!build(child, v, depth + 1)) return false;
        out.items.push_back(std::move(v));
      }
      return true;
    }
    if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
      out.type = T::Bool;
      // A boolean's value is its tag name, so that becomes the text.
      out.text = name;
      return true;
    }
    struct {
      const char* tag;
      T type;
    } scalars[] = {{"string", T::String},
                   {"real", T::Real},
                   {"integer", T::Integer},
                   {"date", T::Date},
                   {"data", T::Data}};
    for (const auto& s : scalars) {
      if (!std::strcmp(name, s.tag)) {
        out.type = s.type;
        out.text = node.text().get();
        return true;
      }
    }
    return fail(std::string("unknown element <") + name + ">");
  }
};

}  // namespace

const PropertyList::Value* PropertyList::Value::find(const std::string& key) const {
  for (const auto& e : entries)
    if (e.first == key) return &e.second;
  return nullptr;
}

bool PropertyList::parse(const std::string& xml, Value& root, std::string& error) {
  root = Value();
  // Checked before pugixml builds a document from the text.
  if (xml.size() > kMaxTextBytes) {
    error = "property list too large";
    return false;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result result =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    error = std::string("not a valid XML property list: ") + result.description() + " at offset " +
            std::to_string(result.offset);
    return false;
  }
  pugi::xml_node plist = doc.child("plist");
  // A bare <dict> root is accepted only when there is no <plist> element.
  pugi::xml_node top = plist ? plist.child("dict") : doc.child("dict");
  if (!top) {
    error = "property list has no top-level dictionary";
    return false;
  }
  Builder b;
  if (!b.build(top, root, 0)) {
    error = "property list: " + b.error;
    root = Value();
    return false;
  }
  return true;
}

}  // namespace mew
