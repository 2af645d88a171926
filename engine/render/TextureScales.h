#pragma once
// The largest on-screen scale of each image (design points per texel of its content, as a
// TextureScaleRecorder writes them), read from a text file of "name scale" lines: the name,
// one space, a positive number; blank lines and lines starting with '#' are skipped, the name
// may hold spaces (the number is what follows the last one). A line "[scene]" starts the
// section of that scene: the lines after it, up to the next section, are the scales that scene
// draws its images at; lines before any section belong to no scene (they hold for every one).
// An image's scale over the whole game is the largest it has anywhere. From it, the fraction of its own
// pixels each image needs to be stored at on a view of a given number of pixels per design
// point: scale x pixels per point x kMargin, at most 1. An image the table does not name keeps
// all its pixels (fraction 1). Given the scenes that are alive, the fraction is what those
// scenes need: the largest scale among their sections (and the lines of no scene).
//
// A file that cannot be read or holds a bad line is not used at all: one log line says why
// and every image is kept whole. Immutable once loaded; any thread may read it.
#include <map>
#include <string>
#include <vector>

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
  // The largest recorded scale of `name` over the whole game; 0 when the table does not name it.
  float scale(const std::string& name) const;
  // The scale `name` is drawn at in `scene` (with the lines of no scene); 0 when neither names it.
  float scale(const std::string& name, const std::string& scene) const;
  // The fraction (0 < f <= 1) of its pixels `name` needs on a view of `pixelsPerPoint`.
  float fraction(const std::string& name, float pixelsPerPoint) const;
  // The fraction `name` needs while only `scenes` are alive: at the largest scale they draw it
  // at; 0 when none of them draws it.
  float sceneFraction(const std::string& name, float pixelsPerPoint,
                      const std::vector<std::string>& scenes) const;
  // The largest scale of every image over the whole game.
  const std::map<std::string, float>& entries() const { return scales_; }
  // Per scene, the scales of its section.
  const std::map<std::string, std::map<std::string, float>>& sceneEntries() const { return scenes_; }

 private:
  float fractionOf(float scale, float pixelsPerPoint) const;
  std::map<std::string, float> scales_;
  std::map<std::string, float> unscened_;
  std::map<std::string, std::map<std::string, float>> scenes_;
};

}  // namespace mew
