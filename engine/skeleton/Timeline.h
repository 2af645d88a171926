#pragma once
// One keyed property of an animation: a list of keys (time plus one value per channel) and, per
// segment between two keys, its curve: linear, stepped or Bézier. Bézier segments are stored in
// absolute units (time, value) per channel, whichever encoding the file used, and evaluated as the
// reference runtimes do, without solving the cubic: the curve is taken as 10 straight pieces
// between the key, the points at curve parameter 0.1 ... 0.9 (computed by forward differences,
// in float) and the next key, and the value is interpolated linearly along the piece that holds
// the time. Before its first key a timeline puts its property back to
// the set-up value; after its last key it holds the last value.
//
// Applied on a skeleton as the first (and only fully weighted) layer: rotate, translate and shear
// keys add to the set-up values, scale keys multiply them, colour keys are absolute, attachment
// and draw-order keys are stepped. Immutable once loaded.
#include <cstdint>
#include <string>
#include <vector>

namespace mew {

class Skeleton;

class Timeline {
 public:
  enum class Kind : uint8_t {
    Rotate,
    Translate,
    TranslateX,
    TranslateY,
    Scale,
    ScaleX,
    ScaleY,
    Shear,
    ShearX,
    ShearY,
    Attachment,
    Rgba,
    Rgb,
    Alpha,
    Rgba2,
    Rgb2,
    DrawOrder
  };
  enum class Curve : uint8_t { Linear, Stepped, Bezier };
  static constexpr int kBezierSamples = 9;  // interior points per Bézier segment and channel

  Timeline(Kind kind, int target, int channels) : kind_(kind), target_(target), channels_(channels) {}

  Kind kind() const { return kind_; }
  int target() const { return target_; }  // bone or slot index; unused for draw order
  int channels() const { return channels_; }
  size_t keyCount() const { return times_.size(); }
  float keyTime(size_t key) const { return times_[key]; }
  float keyValue(size_t key, int channel) const { return values_[key * channels_ + channel]; }
  float lastTime() const { return times_.empty() ? 0 : times_.back(); }

  // Building, used by the loader. Keys are appended in time order.
  void addKey(float time, const float* values);
  void addAttachmentKey(float time, bool hasAttachment, std::string name);
  void addDrawOrderKey(float time, std::vector<int> order);  // empty order = set-up order
  // Curve of the segment that starts at `key` (needs key + 1 to exist for Bézier).
  void setStepped(size_t key);
  // Control points in absolute units (times and values of this channel).
  void setBezier(size_t key, int channel, float cx1, float cy1, float cx2, float cy2);

  // Index of the last key at or before `time`; -1 before the first key.
  int keyAt(float time) const;
  // Value of `channel` at `time` (time at or after the first key).
  float valueAt(int key, int channel, float time) const;

  void apply(Skeleton& skeleton, float time) const;

 private:
  Kind kind_;
  int target_;
  int channels_;
  std::vector<float> times_;
  std::vector<float> values_;
  std::vector<Curve> curves_;
  std::vector<int32_t> bezierStart_;  // per key: index into samples_, or -1
  std::vector<float> samples_;        // (time, value) pairs
  std::vector<std::string> names_;    // attachment keys
  std::vector<uint8_t> hasName_;
  std::vector<std::vector<int>> orders_;
};

}  // namespace mew
