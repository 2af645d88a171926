#pragma once
// The largest on-screen scale of each image (design points per texel of its content, as a
// TextureScaleRecorder writes them), read from a text file of "name scale" lines: the name,
// one space, a positive number; blank lines and lines starting with '#' are skipped, the name
// may hold spaces (the number is what follows the last one). From it, the fraction of its own
// pixels each image needs to be stored at on a view of a given number of pixels per design
// point: scale x pixels per point x kMargin, at most 1. An image the table does not name keeps
// all its pixels (fraction 1).
//
// A file that cannot be read or holds a bad line is not used at all: one log line says why
// and every image is kept whole. Immutable once loaded; any thread may read it.
#include <map>
#include <string>

namespace mew {

class TextureScales {
 public:
  // Room above the recorded scale, so that stored pixels stay a little finer than the largest
  // size drawn, and so that a small change of layout does not show coarse pixels at once.
  static constexpr float kMargin = 1.1f;

  // Reads `file`; false (logged once, table left empty) when it is missing or malformed.
  bool load(const std::string& file);
  // Reads the table from `text`; false with `error` naming the first bad line (table left empty).
  bool parse(const std::string& text, std::string& error);

  bool empty() const { return scales_.empty(); }
  // The recorded scale of `name`; 0 when the table does not name it.
  float scale(const std::string& name) const;
  // The fraction (0 < f <= 1) of its pixels `name` needs on a view of `pixelsPerPoint`.
  float fraction(const std::string& name, float pixelsPerPoint) const;
  const std::map<std::string, float>& entries() const { return scales_; }

 private:
  std::map<std::string, float> scales_;
};

}  // namespace mew
