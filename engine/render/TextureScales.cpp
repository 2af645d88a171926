/*
 * Text becomes two source tables, the lines before any section and one table per scene, and a
 * third is derived from them with the largest scale of each name. fraction asks the derived table,
 * while sceneFraction asks the source tables for each scene it is given; both use fractionOf for
 * the final figure. A name that is not found travels as scale 0, which fraction turns into 1 and
 * sceneFraction into 0.
 */
#include "engine/render/TextureScales.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace mew {

bool TextureScales::load(const std::string& file) {
  scales_.clear();
  std::error_code ec;
  const bool regular = std::filesystem::is_regular_file(file, ec);
  std::ifstream in;
  if (regular) in.open(file, std::ios::binary);
  std::stringstream text;
  // An empty file sets the fail bit on `text`, not on `in`, so it still loads, as an empty table.
  if (in) text << in.rdbuf();
  if (!regular || !in) {
    const char* why = regular                             ? "unreadable"
                      : std::filesystem::exists(file, ec) ? "not a file"
                                                          : "no such file";
    log("texture scales: cannot read %s (%s); every image is kept at full size", file.c_str(), why);
    return false;
  }
  std::string error;
  if (!parse(text.str(), error)) {
    log("texture scales: %s: %s; every image is kept at full size", file.c_str(), error.c_str());
    return false;
  }
  return true;
}

bool TextureScales::parse(const std::string& text, std::string& error) {
  scales_.clear();
  unscened_.clear();
  scenes_.clear();
  // Filled in place of the members, so that a bad line halfway leaves those cleared, not half
  // filled.
  std::map<std::string, float> unscened;
  std::map<std::string, std::map<std::string, float>> scenes;
  std::map<std::string, float>* read = &unscened;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto bad = [&](const char* why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (line[0] == '[') {
      // The first bracket or space after the opening one must be the final ']': "[menu]" passes,
      // "[]", "[a b]" and "[a]b]" do not.
      if (line.size() < 3 || line.back() != ']' || line.find_first_of("[] ", 1) != line.size() - 1)
        return bad("expected a scene's name in brackets");
      const std::string scene = line.substr(1, line.size() - 2);
      if (scenes.count(scene)) return bad("the scene stands twice");
      // Map entries stay where they are as others are added, so this pointer holds until the next
      // header.
      read = &scenes[scene];
      continue;
    }
    const size_t space = line.rfind(' ');
    if (space == std::string::npos || space == 0) return bad("expected a name and a scale");
    const std::string name = line.substr(0, space), scaleText = line.substr(space + 1);
    if (name.find_first_not_of(' ') == std::string::npos) return bad("expected a name and a scale");
    // strtof sets errno on overflow but does not reset it on success, so an older error would fail
    // a good line.
    errno = 0;
    char* end = nullptr;
    const float scale = std::strtof(scaleText.c_str(), &end);
    if (scaleText.empty() || errno != 0 || *end != '\0' || !std::isfinite(scale) || !(scale > 0))
      return bad("the scale is not a positive number");
    // Names are unique per section only; the same image may stand in several scenes.
    if (!read->emplace(name, scale).second) return bad("the name stands twice");
  }
  unscened_ = std::move(unscened);
  scenes_ = std::move(scenes);
  scales_ = unscened_;
  for (const auto& [scene, entries] : scenes_)
    for (const auto& [name, scale] : entries) {
      float& most = scales_[name];
      most = std::max(most, scale);
    }
  return true;
}

float TextureScales::scale(const std::string& name) const {
  auto it = scales_.find(name);
  return it == scales_.end() ? 0.0f : it->second;
}

float TextureScales::scale(const std::string& name, const std::string& scene) const {
  float most = 0;
  auto it = unscened_.find(name);
  if (it != unscened_.end()) most = it->second;
  auto section = scenes_.find(scene);
  if (section != scenes_.end()) {
    auto entry = section->second.find(name);
    if (entry != section->second.end()) most = std::max(most, entry->second);
  }
  return most;
}

float TextureScales::fractionOf(float scale, float pixelsPerPoint) const {
  // The negated tests also catch NaN.
  if (!(scale > 0) || !(pixelsPerPoint > 0)) return 1.0f;
  // Example: scale 0.5 at 1.5 pixels per point gives 0.5 x 1.5 x 1.1 = 0.825; scale 0.8 at 2 gives
  // 1.76, cut to 1.
  return std::min(1.0f, scale * pixelsPerPoint * kMargin);
}

float TextureScales::fraction(const std::string& name, float pixelsPerPoint) const {
  return fractionOf(scale(name), pixelsPerPoint);
}

float TextureScales::sceneFraction(const std::string& name, float pixelsPerPoint,
                                   const std::vector<std::string>& scenes) const {
  float most = 0;
  for (const std::string& scene : scenes) most = std::max(most, scale(name, scene));
  // Zero is handled here because fractionOf would make it 1. An empty `scenes` also gives 0, even
  // for a name in the lines of no scene.
  return most > 0 ? fractionOf(most, pixelsPerPoint) : 0.0f;
}

}  // namespace mew
