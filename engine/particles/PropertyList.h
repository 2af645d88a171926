#pragma once
// A reader for Apple XML property lists (<plist><dict>…</dict></plist>): dictionaries, arrays,
// strings, reals, integers, booleans, dates and base64 data, kept as text (as the classic
// engines read every scalar as text and convert it when used). Bounded: the text, the nesting
// depth and the number of values are capped, and bad input fails with a message, never throws.
#include <string>
#include <utility>
#include <vector>

namespace mew {

class PropertyList {
 public:
  static constexpr size_t kMaxTextBytes = 8u << 20;
  static constexpr int kMaxDepth = 32;
  static constexpr size_t kMaxValues = 100000;

  struct Value {
    enum class Type { String, Real, Integer, Bool, Date, Data, Array, Dict };
    Type type = Type::String;
    std::string text;          // scalars: the element's text ("true"/"false" for booleans)
    std::vector<Value> items;  // arrays
    std::vector<std::pair<std::string, Value>> entries;  // dictionaries, in file order

    // Dictionaries: the value of `key`, or null.
    const Value* find(const std::string& key) const;
  };

  // Parses the document; its root must be a dictionary. False with `error` set otherwise.
  static bool parse(const std::string& xml, Value& root, std::string& error);
};

}  // namespace mew
