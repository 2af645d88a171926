// Finds every asset file name that C++ source asks for: string literals ending in an asset
// extension, printf-style formats of such names expanded over annotated number ranges, and the
// frame animations of the effect helpers (prefix and first/last frame given as literals).
// Comments are skipped; literals are read with their escapes.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace mew::assetcheck {

struct Literal {
  std::string text;
  int line = 0;
};

// One printf-style format and, for each of its conversions in order, the values it takes.
struct FormatRange {
  std::string format;
  std::vector<std::vector<int>> values;
};

struct Finding {
  std::string where;  // file:line
  std::string what;
};

class AssetScan {
 public:
  explicit AssetScan(std::vector<FormatRange> ranges);

  // Scans one source text (`file` is used in messages only).
  void scan(const std::string& file, const std::string& source);

  // Every asset name asked for, with the first place that asks for it.
  const std::map<std::string, std::string>& names() const { return names_; }
  // Formats with no annotated range, and frame-animation calls that cannot be read.
  const std::vector<Finding>& unresolved() const { return unresolved_; }

  // String literals of a source text, comments skipped (exposed for tests).
  static std::vector<Literal> literals(const std::string& source);
  // The code of a source text with comments replaced by spaces (line breaks kept).
  static std::string stripComments(const std::string& source);
  // True when the text ends in an asset extension (.png .mp3 .plist .json .atlas .ttf .TTF).
  static bool isAssetName(const std::string& text);
  // The printf conversions of a format ("%d", "%s", "%02d", ...); "%%" is not one.
  static std::vector<std::string> conversions(const std::string& format);

 private:
  void add(const std::string& name, const std::string& where);
  void expandFormat(const std::string& format, const std::string& where);
  void scanFrameCalls(const std::string& file, const std::string& code);

  std::vector<FormatRange> ranges_;
  std::map<std::string, std::string> names_;
  std::vector<Finding> unresolved_;
};

}  // namespace mew::assetcheck
