/*
 * Turns skeleton JSON text into a SkeletonData, bound to an atlas when one is given.
 * SkeletonJson::parse checks the size, scale and nesting of the input, then passes the parsed tree
 * to a Reader made for that one call. The Reader goes through bones, slots, skins and animations
 * in that order, because later sections refer by name to earlier ones. It fills one shared result,
 * counts attachments and keys over the whole file, and reports the first reason recorded when it
 * gives up.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/skeleton/RegionAttachment.h"

namespace mew {
namespace {

using json = nlohmann::json;

// Deepest bracket nesting of a JSON text (strings skipped); stops counting past `limit`.
int nestingDepth(const std::string& text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char ch : text) {
    // Quotes and escapes are followed so that a bracket inside a string is not counted, even after
    // an escaped quote.
    if (inString) {
      if (escaped)
        escaped = false;
      else if (ch == '\\')
        escaped = true;
      else if (ch == '"')
        inString = false;
      continue;
    }
    if (ch == '"')
      inString = true;
    else if (ch == '{' || ch == '[') {
      if (++depth > deepest) deepest = depth;
      // One level past the limit is enough for the caller to refuse the text, so the rest is not
      // scanned.
      if (deepest > limit) return deepest;
    } else if (ch == '}' || ch == ']') {
      // Unmatched closing brackets can take this below zero; the JSON parser refuses such text
      // afterwards.
      --depth;
    }
  }
  return deepest;
}

// Brings an angle into -180 to 180. fmod leaves it between -360 and 360, so one correction is
// enough: 350 becomes -10 and -190 becomes 170, while 180 and -180 stay as they are.
float wrap180(float deg) {
  deg = std::fmod(deg, 360.0f);
  if (deg > 180) deg -= 360;
  if (deg < -180) deg += 360;
  return deg;
}

// Reads one file and is then discarded: the error, the counters and the partly built data are not
// reset between reads. Methods returning bool give false after recording a reason, and callers
// pass that straight up.
class Reader {
 public:
  Reader(std::shared_ptr<const Atlas> atlas, float scale) : atlas_(std::move(atlas)), scale_(scale) {}

  std::shared_ptr<SkeletonData> read(const json& root);
  std::string error;

 private:
  // Keeps the first reason, which is the most specific one, and returns false so that a caller can
  // report and leave in one statement.
  bool fail(const std::string& why) {
    if (error.empty()) error = why;
    return false;
  }
  bool number(const json& obj, const char* key, float def, float& out, const std::string& where);
  bool text(const json& obj, const char* key, std::string& out, const std::string& where, bool required);
  bool color(const json& obj, const char* key, Color4F& out, const std::string& where);
  static bool parseHex(const std::string& s, Color4F& out);

  bool readBones(const json& root);
  bool readSlots(const json& root);
  bool readSkins(const json& root);
  bool readSkin(const std::string& name, const json& attachments);
  bool readAttachment(Skin& skin, int slot, const std::string& key, const json& obj);
  bool readAnimation(const std::string& name, const json& obj);
  bool readCurveTimeline(const json& keys, Timeline::Kind kind, int target, const std::string& where,
                         std::vector<Timeline>& out, float& duration);
  bool readDrawOrder(const json& keys, const std::string& where, std::vector<Timeline>& out, float& duration);
  // The total runs over all animations of the file, so many small timelines meet the same limit as
  // one large one.
  bool countKeys(size_t n) {
    keys_ += n;
    return keys_ <= SkeletonJson::kMaxKeys || fail("too many keys");
  }
  static float maxKeyTime(const json& node, int depth);

  std::shared_ptr<const Atlas> atlas_;
  float scale_;
  // Stays 4 when the file gives no version; lower values select the older rotation and curve
  // handling.
  int major_ = 4;
  std::shared_ptr<SkeletonData> data_;
  size_t attachments_ = 0;
  size_t keys_ = 0;
};

// A missing or null field gives the default and counts as success; a field of the wrong type fails
// instead of falling back. The bound of 1e9 also keeps the cast to float finite. On failure `out`
// is left untouched.
bool Reader::number(const json& obj, const char* key, float def, float& out, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) {
    out = def;
    return true;
  }
  if (!it->is_number()) return fail(where + ": \"" + key + "\" is not a number");
  double v = it->get<double>();
  if (!std::isfinite(v) || std::fabs(v) > 1e9) return fail(where + ": \"" + key + "\" is out of range");
  out = static_cast<float>(v);
  return true;
}

// An absent optional field leaves `out` alone, so callers store their default in it first. A
// required field must be present, but it may be an empty string.
bool Reader::text(const json& obj, const char* key, std::string& out, const std::string& where,
                  bool required) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) {
    if (required) return fail(where + ": \"" + key + "\" is missing");
    return true;
  }
  if (!it->is_string()) return fail(where + ": \"" + key + "\" is not a string");
  out = it->get<std::string>();
  return true;
}

// Reads two hex digits per channel, in either case. "ff8000" gives 1, 128/255 and 0, and alpha
// stays 1 because six digits carry none. `out` is written only when all digits are good.
bool Reader::parseHex(const std::string& s, Color4F& out) {
  if (s.size() != 6 && s.size() != 8) return false;
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      char c = s[i * 2 + k];
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    ch[i] = v / 255.0f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

bool Reader::color(const json& obj, const char* key, Color4F& out, const std::string& where) {
  std::string s;
  auto it = obj.find(key);
  // As with optional text, an absent colour keeps the value the caller put in `out`.
  if (it == obj.end() || it->is_null()) return true;
  if (!it->is_string() || !parseHex(it->get<std::string>(), out))
    return fail(where + ": \"" + key + "\" is not a RRGGBB[AA] colour");
  return true;
}

// Finds the largest "time" anywhere below a node. It lets data that is not turned into a timeline
// still count towards an animation's length. Negative times never win, as the search starts at 0,
// and nodes beyond the depth limit count as 0.
float Reader::maxKeyTime(const json& node, int depth) {
  if (depth > SkeletonJson::kMaxDepth) return 0;
  float best = 0;
  if (node.is_object()) {
    auto t = node.find("time");
    if (t != node.end() && t->is_number()) {
      double v = t->get<double>();
      if (std::isfinite(v) && v > best && v < 1e9) best = static_cast<float>(v);
    }
    for (const auto& item : node.items())
      if (item.value().is_structured()) best = std::max(best, maxKeyTime(item.value(), depth + 1));
  } else if (node.is_array()) {
    for (const auto& item : node) best = std::max(best, maxKeyTime(item, depth + 1));
  }
  return best;
}

std::shared_ptr<SkeletonData> Reader::read(const json& root) {
  if (!root.is_object()) {
    fail("the top level is not an object");
    return nullptr;
  }
  data_ = std::make_shared<SkeletonData>();
  data_->atlas = atlas_;
  auto sk = root.find("skeleton");
  if (sk != root.end() && sk->is_object()) {
    text(*sk, "spine", data_->version, "skeleton", false);
    // Only the leading digits matter: "3.8.99" gives 3. Text that does not start with a number
    // gives 0 and is handled as an older file.
    if (!data_->version.empty()) major_ = std::atoi(data_->version.c_str());
    if (!number(*sk, "x", 0, data_->x, "skeleton") || !number(*sk, "y", 0, data_->y, "skeleton") ||
        !number(*sk, "width", 0, data_->width, "skeleton") ||
        !number(*sk, "height", 0, data_->height, "skeleton") ||
        !number(*sk, "fps", 30, data_->fps, "skeleton"))
      return nullptr;
  }
  // Slots name their bones, so the bone map must be filled first.
  if (!readBones(root) || !readSlots(root)) return nullptr;
  for (const char* kind : {"ik", "transform", "path", "physics"}) {
    auto it = root.find(kind);
    if (it == root.end() || !it->is_array()) continue;
    for (const auto& c : *it) {
      // Surplus constraints are dropped without failing the file, since they are recorded by name
      // only. One without a name is kept as "ik:" or the like.
      if (data_->constraints.size() >= SkeletonJson::kMaxBones) break;
      std::string name =
          c.is_object() && c.contains("name") && c["name"].is_string() ? c["name"].get<std::string>() : "";
      data_->constraints.push_back(std::string(kind) + ":" + name);
    }
  }
  // Skins look up slots by name, so this follows readSlots.
  if (!readSkins(root)) return nullptr;
  auto ev = root.find("events");
  if (ev != root.end() && ev->is_object()) {
    for (const auto& item : ev->items()) {
      // Surplus event names are dropped as well, while too many animations below make the whole
      // load fail.
      if (data_->events.size() >= SkeletonJson::kMaxAnimations) break;
      data_->events.push_back(item.key());
    }
  }
  auto an = root.find("animations");
  if (an != root.end() && !an->is_null()) {
    if (!an->is_object()) {
      fail("\"animations\" is not an object");
      return nullptr;
    }
    if (an->size() > SkeletonJson::kMaxAnimations) {
      fail("too many animations");
      return nullptr;
    }
    for (const auto& item : an->items())
      if (!readAnimation(item.key(), item.value())) return nullptr;
  }
  return data_;
}

// Appends bones in file order, so a bone's index is its position in the vector. A file without
// bones is accepted.
bool Reader::readBones(const json& root) {
  auto it = root.find("bones");
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_array()) return fail("\"bones\" is not an array");
  if (it->size() > SkeletonJson::kMaxBones) return fail("too many bones");
  for (const auto& b : *it) {
    // Errors name the bone by position until its name has been read.
    std::string where = "bone " + std::to_string(data_->bones.size());
    if (!b.is_object()) return fail(where + " is not an object");
    BoneData bd;
    bd.index = static_cast<int>(data_->bones.size());
    if (!text(b, "name", bd.name, where, true)) return false;
    where = "bone \"" + bd.name + "\"";
    if (data_->boneByName.count(bd.name)) return fail(where + " appears twice");
    std::string parent;
    if (!text(b, "parent", parent, where, false)) return false;
    if (!parent.empty()) {
      // Only earlier bones are in the map, so a bone that names itself or a later one fails here.
      // This guarantees that a parent's index is smaller than its child's, which Skeleton needs
      // when it links bones and updates them in one pass.
      auto p = data_->boneByName.find(parent);
      if (p == data_->boneByName.end())
        return fail(where + ": parent \"" + parent + "\" is not an earlier bone");
      bd.parent = p->second;
    }
    if (!number(b, "length", 0, bd.length, where) || !number(b, "x", 0, bd.x, where) ||
        !number(b, "y", 0, bd.y, where) || !number(b, "rotation", 0, bd.rotation, where) ||
        !number(b, "scaleX", 1, bd.scaleX, where) || !number(b, "scaleY", 1, bd.scaleY, where) ||
        !number(b, "shearX", 0, bd.shearX, where) || !number(b, "shearY", 0, bd.shearY, where))
      return false;
    // The load scale applies to distances. Rotation, scale and shear are ratios or angles and stay
    // as read.
    bd.length *= scale_;
    bd.x *= scale_;
    bd.y *= scale_;
    std::string mode = "normal";
    // The mode is taken from "inherit" when the bone has that field and from "transform"
    // otherwise; with neither it stays "normal".
    if (!text(b, b.contains("inherit") ? "inherit" : "transform", mode, where, false)) return false;
    if (mode == "normal")
      bd.inherit = BoneInherit::Normal;
    else if (mode == "onlyTranslation")
      bd.inherit = BoneInherit::OnlyTranslation;
    else if (mode == "noRotationOrReflection")
      bd.inherit = BoneInherit::NoRotationOrReflection;
    else if (mode == "noScale")
      bd.inherit = BoneInherit::NoScale;
    else if (mode == "noScaleOrReflection")
      bd.inherit = BoneInherit::NoScaleOrReflection;
    else
      return fail(where + ": unknown inherit mode \"" + mode + "\"");
    auto skin = b.find("skin");
    // A value that is not a boolean counts as false and does not fail the file.
    bd.skinRequired = skin != b.end() && skin->is_boolean() && skin->get<bool>();
    // Entered after the parent lookup and together with the push, so the map and the vector stay
    // in step.
    data_->boneByName[bd.name] = bd.index;
    data_->bones.push_back(std::move(bd));
  }
  return true;
}

bool Reader::readSlots(const json& root) {
  auto it = root.find("slots");
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_array()) return fail("\"slots\" is not an array");
  if (it->size() > SkeletonJson::kMaxSlots) return fail("too many slots");
  for (const auto& s : *it) {
    std::string where = "slot " + std::to_string(data_->slots.size());
    if (!s.is_object()) return fail(where + " is not an object");
    SlotData sd;
    sd.index = static_cast<int>(data_->slots.size());
    if (!text(s, "name", sd.name, where, true)) return false;
    where = "slot \"" + sd.name + "\"";
    if (data_->slotByName.count(sd.name)) return fail(where + " appears twice");
    std::string bone;
    if (!text(s, "bone", bone, where, true)) return false;
    auto b = data_->boneByName.find(bone);
    if (b == data_->boneByName.end()) return fail(where + ": bone \"" + bone + "\" not found");
    // The index is stored instead of the name; Skeleton uses it directly to reach the slot's bone.
    sd.bone = b->second;
    if (!color(s, "color", sd.color, where)) return false;
    if (s.contains("dark")) {
      if (!color(s, "dark", sd.dark, where)) return false;
      // Alpha is forced to 1 even if the file gave eight digits, since only the rgb of the dark
      // colour is meant to vary.
      sd.dark.a = 1;
      sd.hasDark = true;
    }
    // Kept as a plain key and not checked here, because skins are read later.
    // Skeleton::getAttachment resolves it, and a key it cannot find shows nothing.
    if (!text(s, "attachment", sd.attachment, where, false)) return false;
    std::string blend = "normal";
    if (!text(s, "blend", blend, where, false)) return false;
    if (blend == "normal")
      sd.blend = SlotBlend::Normal;
    else if (blend == "additive")
      sd.blend = SlotBlend::Additive;
    else if (blend == "multiply")
      sd.blend = SlotBlend::Multiply;
    else if (blend == "screen")
      sd.blend = SlotBlend::Screen;
    else
      return fail(where + ": unknown blend \"" + blend + "\"");
    data_->slotByName[sd.name] = sd.index;
    data_->slots.push_back(std::move(sd));
  }
  return true;
}

// Accepts two layouts: an array of objects that carry their own name, and an object whose keys are
// the skin names. Both end in readSkin.
bool Reader::readSkins(const json& root) {
  auto it = root.find("skins");
  if (it == root.end() || it->is_null()) return true;
  if (it->size() > SkeletonJson::kMaxSkins) return fail("too many skins");
  if (it->is_array()) {
    for (const auto& s : *it) {
      if (!s.is_object()) return fail("a skin is not an object");
      std::string name;
      if (!text(s, "name", name, "skin", true)) return false;
      auto att = s.find("attachments");
      // A skin without "attachments" is read as an empty skin.
      if (!readSkin(name, att == s.end() ? json::object() : *att)) return false;
    }
  } else if (it->is_object()) {
    for (const auto& item : it->items())
      if (!readSkin(item.key(), item.value())) return false;
  } else {
    return fail("\"skins\" is neither an array nor an object");
  }
  return true;
}

bool Reader::readSkin(const std::string& name, const json& attachments) {
  std::string where = "skin \"" + name + "\"";
  // Skins already read are searched, so a repeated name is an error and does not replace the first
  // one.
  if (data_->findSkin(name)) return fail(where + " appears twice");
  if (!attachments.is_object() && !attachments.is_null())
    return fail(where + ": attachments are not an object");
  auto skin = std::make_unique<Skin>(name);
  if (attachments.is_object()) {
    for (const auto& slotItem : attachments.items()) {
      int slot = data_->findSlot(slotItem.key());
      if (slot < 0) return fail(where + ": slot \"" + slotItem.key() + "\" not found");
      if (!slotItem.value().is_object())
        return fail(where + ": slot \"" + slotItem.key() + "\" is not an object");
      for (const auto& att : slotItem.value().items())
        if (!readAttachment(*skin, slot, att.key(), att.value())) return false;
    }
  }
  // The raw pointer is taken before the move, after which `skin` is empty. It stays valid because
  // moving a unique_ptr, or growing the vector, does not move the Skin itself.
  if (name == "default") data_->defaultSkin = skin.get();
  data_->skins.push_back(std::move(skin));
  return true;
}

bool Reader::readAttachment(Skin& skin, int slot, const std::string& key, const json& obj) {
  std::string where = "attachment \"" + key + "\" of slot \"" + data_->slots[slot].name + "\"";
  if (!obj.is_object()) return fail(where + " is not an object");
  // The count covers all skins together.
  if (++attachments_ > SkeletonJson::kMaxAttachments) return fail("too many attachments");
  // The name falls back to the key and the type to "region", so a plain image needs neither field.
  std::string name = key, type = "region";
  if (!text(obj, "name", name, where, false) || !text(obj, "type", type, where, false)) return false;
  if (type != "region") {
    // Other types are kept by name and type only, so that the key still resolves; drawing and
    // bounds skip them.
    skin.setAttachment(slot, key, std::make_unique<Attachment>(name, type));
    return true;
  }
  auto region = std::make_unique<RegionAttachment>(name);
  RegionAttachment& r = *region;
  // The path falls back to the name, which itself falls back to the key: key "head" with name
  // "head-2" and no path looks for region "head-2".
  r.path = name;
  if (!text(obj, "path", r.path, where, false)) return false;
  if (!number(obj, "x", 0, r.x, where) || !number(obj, "y", 0, r.y, where) ||
      !number(obj, "rotation", 0, r.rotation, where) || !number(obj, "scaleX", 1, r.scaleX, where) ||
      !number(obj, "scaleY", 1, r.scaleY, where) || !color(obj, "color", r.color, where))
    return false;
  // Tested separately because number would quietly turn a missing size into 0.
  if (!obj.contains("width") || !obj.contains("height"))
    return fail(where + ": width and height are required");
  if (!number(obj, "width", 0, r.width, where) || !number(obj, "height", 0, r.height, where)) return false;
  // Position and size are distances and take the load scale; scaleX and scaleY are factors and do
  // not. This must come before setRegion, which derives the corners from these fields.
  r.x *= scale_;
  r.y *= scale_;
  r.width *= scale_;
  r.height *= scale_;
  std::string regionName = r.path;
  auto seq = obj.find("sequence");
  if (seq != obj.end() && seq->is_object()) {
    // A sequence names its frames path + zero-padded number; show the set-up frame.
    float start = 1, digits = 0, setup = 0;
    if (!number(*seq, "start", 1, start, where) || !number(*seq, "digits", 0, digits, where) ||
        !number(*seq, "setup", 0, setup, where))
      return false;
    // With path "run", start 1, setup 2 and digits 4, the number is 3 and the region name becomes
    // "run0003".
    std::string n = std::to_string(static_cast<long long>(start) + static_cast<long long>(setup));
    // Caps the padding at 16 characters. A number longer than the requested digits is not cut.
    size_t width = static_cast<size_t>(std::clamp(digits, 0.0f, 16.0f));
    while (n.size() < width) n.insert(n.begin(), '0');
    regionName += n;
  }
  if (!atlas_) {
    // Without an atlas the attachment is kept by name only, with no image: enough to pose.
    skin.setAttachment(slot, key, std::move(region));
    return true;
  }
  const Atlas::Region* ar = atlas_->findRegion(regionName);
  // An image missing from the atlas fails the whole file, so with an atlas every region attachment
  // that loads is bound to a region.
  if (!ar) return fail(where + ": region \"" + regionName + "\" not found in the atlas");
  // Needs the final size, position, rotation and scale, so it comes after all fields have been
  // read.
  r.setRegion(*atlas_, *ar);
  skin.setAttachment(slot, key, std::move(region));
  return true;
}

// Reads one bone or slot timeline in three steps: the field layout for its kind, then the times
// and values of all keys, then the curves. Curves come last because their control points can
// depend on the value of the following key. `duration` is only ever raised.
bool Reader::readCurveTimeline(const json& keys, Timeline::Kind kind, int target, const std::string& where,
                               std::vector<Timeline>& out, float& duration) {
  using K = Timeline::Kind;
  if (!keys.is_array()) return fail(where + " is not an array");
  if (!countKeys(keys.size())) return false;
  // An empty list is valid and adds no timeline, so the timeline below has at least one key.
  if (keys.empty()) return true;
  // Field names and defaults of each channel.
  struct Field {
    const char* name;
    float def;
    bool scaled;
  };
  // Only kinds with plain number fields fill this table; colour kinds leave it empty and set their
  // channel count directly.
  Field fields[2] = {};
  int nfields = 0;
  auto one = [&](float def, bool scaled) {
    fields[0] = {"value", def, scaled};
    nfields = 1;
  };
  // Both fields share one default and one scaling rule.
  auto two = [&](float def, bool scaled) {
    fields[0] = {"x", def, scaled};
    fields[1] = {"y", def, scaled};
    nfields = 2;
  };
  const char* colorKey = nullptr;  // hex-valued keys
  const char* darkKey = nullptr;
  int channels = 0;
  // The default is what a key means when it omits the field: 1 for scale and alpha, 0 for
  // rotation, translation and shear. Only translations are distances and take the load scale.
  switch (kind) {
    case K::Rotate:
      one(0, false);
      break;
    case K::Translate:
      two(0, true);
      break;
    case K::TranslateX:
    case K::TranslateY:
      one(0, true);
      break;
    case K::Scale:
      two(1, false);
      break;
    case K::ScaleX:
    case K::ScaleY:
      one(1, false);
      break;
    case K::Shear:
      two(0, false);
      break;
    case K::ShearX:
    case K::ShearY:
      one(0, false);
      break;
    case K::Alpha:
      one(1, false);
      break;
    case K::Rgba:
      colorKey = "color";
      channels = 4;
      break;
    case K::Rgb:
      colorKey = "color";
      channels = 3;
      break;
    case K::Rgba2:
      colorKey = "light";
      darkKey = "dark";
      // Four light channels and three dark ones; the dark colour has no alpha.
      channels = 7;
      break;
    case K::Rgb2:
      colorKey = "light";
      darkKey = "dark";
      channels = 6;
      break;
    default:
      return fail(where + ": not a curve timeline");
  }
  if (!colorKey) channels = nfields;
  std::vector<float> times, values;
  times.reserve(keys.size());
  // Values lie flat, key after key: with 3 channels, key 2 starts at index 6.
  values.reserve(keys.size() * channels);
  for (const auto& k : keys) {
    if (!k.is_object()) return fail(where + ": a key is not an object");
    float t = 0;
    if (!number(k, "time", 0, t, where)) return false;
    // Equal times are allowed, which permits a jump between two keys at one moment.
    if (!times.empty() && t < times.back()) return fail(where + ": keys are not in time order");
    times.push_back(t);
    if (colorKey) {
      // A key without a dark colour uses black.
      Color4F c, d{0, 0, 0, 1};
      if (!color(k, colorKey, c, where)) return false;
      if (darkKey && !color(k, darkKey, d, where)) return false;
      // The order pushed here fixes the channel numbers: light r, g, b, then alpha if the kind has
      // it, then dark r, g, b. The count must match `channels`, or all later keys would be read
      // from the wrong place.
      values.push_back(c.r);
      values.push_back(c.g);
      values.push_back(c.b);
      if (kind == K::Rgba || kind == K::Rgba2) values.push_back(c.a);
      if (darkKey) {
        values.push_back(d.r);
        values.push_back(d.g);
        values.push_back(d.b);
      }
      continue;
    }
    for (int fi = 0; fi < nfields; ++fi) {
      const Field& f = fields[fi];
      const char* name = f.name;
      // Rotation keys may name their value "angle"; "value" wins when both are present.
      if (kind == K::Rotate && !k.contains("value") && k.contains("angle")) name = "angle";
      float v = 0;
      if (!number(k, name, f.def, v, where)) return false;
      values.push_back(f.scaled ? v * scale_ : v);
    }
  }
  // Raw keys 170 and -170 differ by -340, which wraps to 20, so the second key becomes 190 and the
  // bone turns 20 degrees forward instead of 340 back.
  if (kind == K::Rotate && major_ < 4) {
    // Older files interpolate rotations along the shortest arc: unwrap the keys once here.
    for (size_t i = 1; i < times.size(); ++i) values[i] = values[i - 1] + wrap180(values[i] - values[i - 1]);
  }
  Timeline tl(kind, target, channels);
  // All keys go in before any curve, since the curve code below reads the values of keys i and i +
  // 1.
  for (size_t i = 0; i < times.size(); ++i) tl.addKey(times[i], &values[i * channels]);
  // A curve shapes the stretch up to the next key, so one on the last key is ignored.
  for (size_t i = 0; i + 1 < times.size(); ++i) {
    const json& k = keys[i];
    auto c = k.find("curve");
    if (c == k.end() || c->is_null()) continue;
    if (c->is_string()) {
      // Any other string is ignored and leaves the segment as addKey made it.
      if (c->get<std::string>() == "stepped") tl.setStepped(i);
      continue;
    }
    float t1 = times[i], t2 = times[i + 1];
    // Turns fractions of a segment into absolute times and values, for each channel. Between times
    // 1 and 3 and values 10 and 20, the point (0.25, 0.5) becomes (1.5, 15). The key values are
    // already scaled, so no load scale is applied here.
    auto normalized = [&](float cx1, float cy1, float cx2, float cy2) {
      for (int ch = 0; ch < channels; ++ch) {
        float v1 = tl.keyValue(i, ch), v2 = tl.keyValue(i + 1, ch);
        tl.setBezier(i, ch, t1 + cx1 * (t2 - t1), v1 + cy1 * (v2 - v1), t1 + cx2 * (t2 - t1),
                     v1 + cy2 * (v2 - v1));
      }
    };
    if (c->is_number()) {  // 3.8: curve = cx1, c2 = cy1, c3 = cx2, c4 = cy2, normalized
      float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
      if (!number(k, "curve", 0, cx1, where) || !number(k, "c2", 0, cy1, where) ||
          !number(k, "c3", 1, cx2, where) || !number(k, "c4", 1, cy2, where))
        return false;
      // The time fractions are kept inside the segment; the value fractions are not limited, so a
      // curve may overshoot its keys.
      normalized(std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f), cy2);
      continue;
    }
    if (!c->is_array()) return fail(where + ": bad curve");
    std::vector<float> n;
    for (const auto& v : *c) {
      if (!v.is_number()) return fail(where + ": bad curve");
      double d = v.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > 1e9) return fail(where + ": bad curve");
      n.push_back(static_cast<float>(d));
      // Four numbers per channel are enough; anything after them is neither checked nor used.
      if (n.size() >= static_cast<size_t>(channels) * 4) break;
    }
    if (major_ < 4) {  // the older normalized four-number form
      if (n.size() < 4) return fail(where + ": bad curve");
      // The same four numbers shape all channels of the key.
      normalized(std::clamp(n[0], 0.0f, 1.0f), n[1], std::clamp(n[2], 0.0f, 1.0f), n[3]);
      continue;
    }
    // From here the numbers are absolute times and values, so the values need the same load scale
    // as the keys. With scale 0.5, the curve 0.1, 20, 0.2, 40 is stored with values 10 and 20 and
    // unchanged times.
    float valueScale = nfields > 0 && fields[0].scaled ? scale_ : 1;
    // A short array sets only the channels for which it has all four numbers.
    for (int ch = 0; ch < channels && static_cast<size_t>(ch) * 4 + 3 < n.size(); ++ch) {
      tl.setBezier(i, ch, n[ch * 4], n[ch * 4 + 1] * valueScale, n[ch * 4 + 2], n[ch * 4 + 3] * valueScale);
    }
  }
  duration = std::max(duration, tl.lastTime());
  out.push_back(std::move(tl));
  return true;
}

// Turns per-slot offsets into complete draw orders, so that playback needs no further arithmetic
// on them.
bool Reader::readDrawOrder(const json& keys, const std::string& where, std::vector<Timeline>& out,
                           float& duration) {
  if (!keys.is_array()) return fail(where + " is not an array");
  if (!countKeys(keys.size())) return false;
  if (keys.empty()) return true;
  const int n = static_cast<int>(data_->slots.size());
  // The target is -1 because the timeline concerns the whole slot list and no single slot.
  Timeline tl(Timeline::Kind::DrawOrder, -1, 0);
  float last = 0;
  for (const auto& k : keys) {
    if (!k.is_object()) return fail(where + ": a key is not an object");
    float t = 0;
    if (!number(k, "time", 0, t, where)) return false;
    if (t < last) return fail(where + ": keys are not in time order");
    last = t;
    auto offs = k.find("offsets");
    if (offs == k.end() || offs->is_null()) {
      // A key without offsets is stored with an empty list instead of a written-out order.
      tl.addDrawOrderKey(t, {});
      continue;
    }
    if (!offs->is_array() || offs->size() > static_cast<size_t>(n)) return fail(where + ": bad offsets");
    // `order` holds the slot drawn at each position, with -1 for a free one. `unchanged` collects
    // the slots that have no offset, in their set-up order.
    std::vector<int> order(n, -1), unchanged(n);
    int original = 0, kept = 0;
    for (const auto& o : *offs) {
      if (!o.is_object()) return fail(where + ": bad offset");
      std::string slotName;
      float offset = 0;
      if (!text(o, "slot", slotName, where, true) || !number(o, "offset", 0, offset, where)) return false;
      int slot = data_->findSlot(slotName);
      if (slot < 0) return fail(where + ": slot \"" + slotName + "\" not found");
      // `original` is the next slot not yet handled, so this refuses both descending slots and a
      // slot listed twice.
      if (slot < original) return fail(where + ": offsets are not in slot order");
      while (original < slot) unchanged[kept++] = original++;
      // The offset counts from the slot's set-up position: slot 0 with offset 2 goes to position
      // 2.
      long target = static_cast<long>(original) + static_cast<long>(offset);
      if (target < 0 || target >= n || order[target] != -1) return fail(where + ": offset out of range");
      order[target] = original++;
    }
    while (original < n) unchanged[kept++] = original++;
    // Fills the free positions from the back with the remaining slots, which keeps their relative
    // order. With four slots and slot 0 moved to position 2, slots 3, 2 and 1 go to positions 3, 1
    // and 0, giving 1, 2, 0, 3.
    for (int i = n - 1; i >= 0; --i) {
      if (order[i] != -1) continue;
      if (kept == 0) return fail(where + ": offsets do not make an order");
      order[i] = unchanged[--kept];
    }
    tl.addDrawOrderKey(t, std::move(order));
  }
  duration = std::max(duration, tl.lastTime());
  out.push_back(std::move(tl));
  return true;
}

// Gathers the timelines of one animation, and its duration as the latest key time found. Names of
// unknown slots or bones fail the file, while unknown kinds of timeline only add to the duration.
bool Reader::readAnimation(const std::string& name, const json& obj) {
  using K = Timeline::Kind;
  std::string where = "animation \"" + name + "\"";
  if (!obj.is_object()) return fail(where + " is not an object");
  std::vector<Timeline> timelines;
  float duration = 0;
  auto slots = obj.find("slots");
  if (slots != obj.end() && slots->is_object()) {
    for (const auto& si : slots->items()) {
      int slot = data_->findSlot(si.key());
      if (slot < 0) return fail(where + ": slot \"" + si.key() + "\" not found");
      if (!si.value().is_object()) return fail(where + ": slot \"" + si.key() + "\" is not an object");
      for (const auto& ti : si.value().items()) {
        const std::string& tn = ti.key();
        std::string w = where + " slot \"" + si.key() + "\" " + tn;
        if (tn == "attachment") {
          if (!ti.value().is_array()) return fail(w + " is not an array");
          if (!countKeys(ti.value().size())) return false;
          Timeline tl(K::Attachment, slot, 0);
          float last = 0;
          for (const auto& k : ti.value()) {
            if (!k.is_object()) return fail(w + ": a key is not an object");
            float t = 0;
            if (!number(k, "time", 0, t, w)) return false;
            if (t < last) return fail(w + ": keys are not in time order");
            last = t;
            std::string an;
            if (!text(k, "name", an, w, false)) return false;
            // A key with a null or missing name is passed on as having no attachment, apart from
            // one that names an empty string.
            auto nm = k.find("name");
            tl.addAttachmentKey(t, nm != k.end() && nm->is_string(), an);
          }
          // An empty key list adds no timeline, as in the other readers.
          if (tl.keyCount()) {
            duration = std::max(duration, tl.lastTime());
            timelines.push_back(std::move(tl));
          }
          continue;
        }
        K kind;
        if (tn == "color" || tn == "rgba")
          kind = K::Rgba;
        else if (tn == "rgb")
          kind = K::Rgb;
        else if (tn == "alpha")
          kind = K::Alpha;
        else if (tn == "twoColor" || tn == "rgba2")
          kind = K::Rgba2;
        else if (tn == "rgb2")
          kind = K::Rgb2;
        else {
          // A kind of slot timeline that is not read still counts, so the animation does not end
          // before it would.
          duration = std::max(duration, maxKeyTime(ti.value(), 0));
          continue;
        }
        if (!readCurveTimeline(ti.value(), kind, slot, w, timelines, duration)) return false;
      }
    }
  }
  auto bones = obj.find("bones");
  if (bones != obj.end() && bones->is_object()) {
    for (const auto& bi : bones->items()) {
      int bone = data_->findBone(bi.key());
      if (bone < 0) return fail(where + ": bone \"" + bi.key() + "\" not found");
      if (!bi.value().is_object()) return fail(where + ": bone \"" + bi.key() + "\" is not an object");
      for (const auto& ti : bi.value().items()) {
        // Built once on first use and shared by later calls.
        static const std::unordered_map<std::string, K> kinds = {
            {"rotate", K::Rotate},         {"translate", K::Translate}, {"translatex", K::TranslateX},
            {"translatey", K::TranslateY}, {"scale", K::Scale},         {"scalex", K::ScaleX},
            {"scaley", K::ScaleY},         {"shear", K::Shear},         {"shearx", K::ShearX},
            {"sheary", K::ShearY}};
        auto k = kinds.find(ti.key());
        if (k == kinds.end()) {  // "inherit" and anything newer: counted, not applied
          duration = std::max(duration, maxKeyTime(ti.value(), 0));
          continue;
        }
        std::string w = where + " bone \"" + bi.key() + "\" " + ti.key();
        if (!readCurveTimeline(ti.value(), k->second, bone, w, timelines, duration)) return false;
      }
    }
  }
  // Both spellings are accepted; a null value is the same as none.
  for (const char* key : {"drawOrder", "draworder"}) {
    auto d = obj.find(key);
    if (d != obj.end() && !d->is_null() && !readDrawOrder(*d, where + " draw order", timelines, duration))
      return false;
  }
  for (const auto& item : obj.items()) {
    const std::string& k = item.key();
    if (k == "slots" || k == "bones" || k == "drawOrder" || k == "draworder") continue;
    duration = std::max(duration, maxKeyTime(item.value(), 0));  // events, constraints, deforms
  }
  // Added only when all parts were read, so a failed animation leaves no partial entry.
  data_->animations.emplace_back(name, std::move(timelines), duration);
  return true;
}

}  // namespace

// Returns the data, or null with the reason in `error`, which is cleared first so that no old
// message survives. A null atlas is allowed and gives attachments without images.
std::shared_ptr<SkeletonData> SkeletonJson::parse(const std::string& text, std::shared_ptr<const Atlas> atlas,
                                                  float scale, std::string& error) {
  error.clear();
  if (text.size() > kMaxTextBytes) {
    error = "skeleton file too large";
    return nullptr;
  }
  // The finite test comes first because NaN would pass both comparisons.
  if (!std::isfinite(scale) || scale <= 0 || scale > 1e4f) {
    error = "bad skeleton scale";
    return nullptr;
  }
  // The raw text is measured first, so a document nested beyond the limit never becomes a JSON
  // tree for the recursive code to walk.
  if (nestingDepth(text, kMaxDepth) > kMaxDepth) {
    error = "skeleton JSON nested too deeply";
    return nullptr;
  }
  try {
    // With exceptions turned off, bad syntax comes back as a discarded value, tested next.
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
      error = "skeleton file is not valid JSON";
      return nullptr;
    }
    Reader reader(std::move(atlas), scale);
    auto data = reader.read(root);
    if (!data) error = reader.error.empty() ? "skeleton file could not be read" : reader.error;
    return data;
  } catch (const std::exception& e) {
    // Exceptions derived from std::exception also end as null with a message, so the caller
    // handles them like any other failure.
    error = std::string("skeleton file could not be read: ") + e.what();
    return nullptr;
  }
}

}  // namespace mew
