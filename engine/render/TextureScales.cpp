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
  std::map<std::string, float> read;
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
    const size_t space = line.rfind(' ');
    if (space == std::string::npos || space == 0) return bad("expected a name and a scale");
    const std::string name = line.substr(0, space), scaleText = line.substr(space + 1);
    if (name.find_first_not_of(' ') == std::string::npos) return bad("expected a name and a scale");
    errno = 0;
    char* end = nullptr;
    const float scale = std::strtof(scaleText.c_str(), &end);
    if (scaleText.empty() || errno != 0 || *end != '\0' || !std::isfinite(scale) || !(scale > 0))
      return bad("the scale is not a positive number");
    if (!read.emplace(name, scale).second) return bad("the name stands twice");
  }
  scales_ = std::move(read);
  return true;
}

float TextureScales::scale(const std::string& name) const {
  auto it = scales_.find(name);
  return it == scales_.end() ? 0.0f : it->second;
}

float TextureScales::fraction(const std::string& name, float pixelsPerPoint) const {
  const float s = scale(name);
  if (!(s > 0) || !(pixelsPerPoint > 0)) return 1.0f;
  return std::min(1.0f, s * pixelsPerPoint * kMargin);
}

}  // namespace mew
