/*
 * Stores one animated property as keys in parallel arrays and writes its value at a given time
 * into a Skeleton. Loading appends keys, then marks segments stepped or curved; a curve needs the
 * key after it to exist already. Playback goes through apply, which finds the current key with
 * keyAt and blends towards the next with valueAt. Key times must not decrease, because the search
 * and the clamping of curves both depend on that order. Poses are computed from the set-up data,
 * not from the previous frame, so times may be applied in any order.
 */
#include "engine/skeleton/Timeline.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"

namespace mew {

// Reads channels_ floats from `values`. Every add method also pushes a curve type and a sample
// offset, so one key index fits all the per-key arrays; -1 means no curve samples yet.
void Timeline::addKey(float time, const float* values) {
  times_.push_back(time);
  values_.insert(values_.end(), values, values + channels_);
  curves_.push_back(Curve::Linear);
  bezierStart_.push_back(-1);
}

void Timeline::addAttachmentKey(float time, bool hasAttachment, std::string name) {
  times_.push_back(time);
  names_.push_back(std::move(name));
  // Kept apart from the name so that a key which hides the slot is told by its flag, not by an
  // empty string.
  hasName_.push_back(hasAttachment ? 1 : 0);
  curves_.push_back(Curve::Stepped);
  bezierStart_.push_back(-1);
}

void Timeline::addDrawOrderKey(float time, std::vector<int> order) {
  times_.push_back(time);
  orders_.push_back(std::move(order));
  curves_.push_back(Curve::Stepped);
  bezierStart_.push_back(-1);
}

void Timeline::setStepped(size_t key) {
  if (key < curves_.size()) curves_[key] = Curve::Stepped;
}

namespace {

// The curve's points at parameter 0.1, 0.2 ... 0.9 from (x1, y1) through the control points to
// (x2, y2), by forward differences with step 0.1 (the reference runtimes' arithmetic), as
// kBezierSamples (x, y) pairs.
void sampleBezier(float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2, float y2,
                  float* out) {
  // For x going 0, 0, 1, 1 (start, two controls, end), tmpx is 0.03, dddx is -0.012 and the first
  // dx is 0.028, which is the exact cubic at 0.1. Later points need additions only.
  float tmpx = (x1 - cx1 * 2 + cx2) * 0.03f, tmpy = (y1 - cy1 * 2 + cy2) * 0.03f;
  float dddx = ((cx1 - cx2) * 3 - x1 + x2) * 0.006f, dddy = ((cy1 - cy2) * 3 - y1 + y2) * 0.006f;
  float ddx = tmpx * 2 + dddx, ddy = tmpy * 2 + dddy;
  float dx = (cx1 - x1) * 0.3f + tmpx + dddx * 0.16666667f,
        dy = (cy1 - y1) * 0.3f + tmpy + dddy * 0.16666667f;
  float x = x1 + dx, y = y1 + dy;
  for (int i = 0; i < Timeline::kBezierSamples; ++i) {
    out[i * 2] = x;
    out[i * 2 + 1] = y;
    dx += ddx;
    dy += ddy;
    ddx += dddx;
    ddy += dddy;
    x += dx;
    y += dy;
  }
}

}  // namespace

// Ignored for the last key, which has no segment to shape, and for a channel out of range. Call it
// once per curved channel; it samples the key values as they are at that moment.
void Timeline::setBezier(size_t key, int channel, float cx1, float cy1, float cx2, float cy2) {
  if (key + 1 >= times_.size() || channel < 0 || channel >= channels_) return;
  const float t1 = times_[key], t2 = times_[key + 1];
  // The first curved channel reserves room for all channels, since the curve type is shared by the
  // whole key. An offset is stored rather than a pointer because samples_ may move as it grows.
  if (bezierStart_[key] < 0) {
    bezierStart_[key] = static_cast<int32_t>(samples_.size());
    samples_.resize(samples_.size() + static_cast<size_t>(channels_) * kBezierSamples * 2);
    // Channels without their own control points stay linear: the straight line's samples.
    for (int ch = 0; ch < channels_; ++ch) {
      float v1 = keyValue(key, ch), v2 = keyValue(key + 1, ch);
      float* out = &samples_[bezierStart_[key] + ch * kBezierSamples * 2];
      for (int i = 0; i < kBezierSamples; ++i) {
        float s = static_cast<float>(i + 1) / (kBezierSamples + 1);
        out[i * 2] = t1 + (t2 - t1) * s;
        out[i * 2 + 1] = v1 + (v2 - v1) * s;
      }
    }
  }
  curves_[key] = Curve::Bezier;
  // Control times outside the segment would make time run backwards along the curve.
  cx1 = std::clamp(cx1, t1, t2);
  cx2 = std::clamp(cx2, t1, t2);
  sampleBezier(t1, keyValue(key, channel), cx1, cy1, cx2, cy2, t2, keyValue(key + 1, channel),
               &samples_[bezierStart_[key] + channel * kBezierSamples * 2]);
}

// Gives the last key at or before `time`, or -1 before the first. With times 0, 0.5, 0.5, 1 and
// time 0.5 the result is 2, so the later of two equal keys wins.
int Timeline::keyAt(float time) const {
  if (times_.empty() || time < times_[0]) return -1;
  auto it = std::upper_bound(times_.begin(), times_.end(), time);
  return static_cast<int>(it - times_.begin()) - 1;
}

// `key` must not be negative. The last key holds its value for good, and a stepped key holds until
// the next one.
float Timeline::valueAt(int key, int channel, float time) const {
  size_t k = static_cast<size_t>(key);
  float v1 = keyValue(k, channel);
  if (k + 1 >= times_.size() || curves_[k] == Curve::Stepped) return v1;
  float t1 = times_[k], t2 = times_[k + 1], v2 = keyValue(k + 1, channel);
  if (curves_[k] == Curve::Linear) {
    float span = t2 - t1;
    // From 0 at time 1 to 10 at time 3, time 1.5 gives 10 * 0.5 / 2 = 2.5. The span test avoids
    // dividing by zero when two keys share a time.
    return span > 0 ? v1 + (v2 - v1) * ((time - t1) / span) : v2;
  }
  const float* pts = &samples_[bezierStart_[k] + channel * kBezierSamples * 2];
  float px = t1, py = v1;
  // Finds the first point at or past `time` and interpolates from the point before it. The extra
  // last pass uses the next key itself, so the curve ends exactly on its value.
  for (int i = 0; i <= kBezierSamples; ++i) {
    float x = i < kBezierSamples ? pts[i * 2] : t2;
    float y = i < kBezierSamples ? pts[i * 2 + 1] : v2;
    if (x >= time) {
      float span = x - px;
      return span > 0 ? py + (y - py) * ((time - px) / span) : y;
    }
    px = x;
    py = y;
  }
  return v2;
}

void Timeline::apply(Skeleton& skeleton, float time) const {
  int key = keyAt(time);
  // Call only once `key` is known not to be negative; the branches below test that first.
  auto value = [&](int ch) { return valueAt(key, ch, time); };
  switch (kind_) {
    case Kind::Rotate:
    case Kind::Translate:
    case Kind::TranslateX:
    case Kind::TranslateY:
    case Kind::Scale:
    case Kind::ScaleX:
    case Kind::ScaleY:
    case Kind::Shear:
    case Kind::ShearX:
    case Kind::ShearY: {
      Bone& bone = skeleton.bones()[target_];
      const BoneData& d = *bone.data;
      // Before the first key the bone returns to its set-up pose, using the neutral value: 0 where
      // keys are added, 1 where they multiply. A set-up rotation of 30 with a key of 15 gives 45.
      bool before = key < 0;
      switch (kind_) {
        case Kind::Rotate:
          bone.rotation = d.rotation + (before ? 0 : value(0));
          break;
        case Kind::Translate:
          bone.x = d.x + (before ? 0 : value(0));
          bone.y = d.y + (before ? 0 : value(1));
          break;
        case Kind::TranslateX:
          bone.x = d.x + (before ? 0 : value(0));
          break;
        case Kind::TranslateY:
          bone.y = d.y + (before ? 0 : value(0));
          break;
        case Kind::Scale:
          bone.scaleX = d.scaleX * (before ? 1 : value(0));
          bone.scaleY = d.scaleY * (before ? 1 : value(1));
          break;
        case Kind::ScaleX:
          bone.scaleX = d.scaleX * (before ? 1 : value(0));
          break;
        case Kind::ScaleY:
          bone.scaleY = d.scaleY * (before ? 1 : value(0));
          break;
        case Kind::Shear:
          bone.shearX = d.shearX + (before ? 0 : value(0));
          bone.shearY = d.shearY + (before ? 0 : value(1));
          break;
        case Kind::ShearX:
          bone.shearX = d.shearX + (before ? 0 : value(0));
          break;
        case Kind::ShearY:
          bone.shearY = d.shearY + (before ? 0 : value(0));
          break;
        default:
          break;
      }
      break;
    }
    case Kind::Attachment: {
      Slot& slot = skeleton.slots()[target_];
      if (key < 0) {
        skeleton.setAttachment(target_, slot.data->attachment);
      } else if (hasName_[key]) {
        skeleton.setAttachment(target_, names_[key]);
      } else {
        slot.attachment = nullptr;
      }
      break;
    }
    case Kind::Rgba:
    case Kind::Rgb:
    case Kind::Alpha:
    case Kind::Rgba2:
    case Kind::Rgb2: {
      Slot& slot = skeleton.slots()[target_];
      const SlotData& d = *slot.data;
      if (key < 0) {
        if (kind_ == Kind::Alpha) {
          slot.color.a = d.color.a;
        } else if (kind_ == Kind::Rgb || kind_ == Kind::Rgb2) {
          // Alpha keeps its current value, so a separate alpha timeline on the same slot is not
          // overwritten.
          slot.color = {d.color.r, d.color.g, d.color.b, slot.color.a};
        } else {
          slot.color = d.color;
        }
        if (kind_ == Kind::Rgba2 || kind_ == Kind::Rgb2) slot.dark = d.dark;
        break;
      }
      // Curve control values are not limited to the range of the keys, so a colour can overshoot
      // between two valid ones.
      auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
      if (kind_ == Kind::Alpha) {
        slot.color.a = clamp01(value(0));
        break;
      }
      slot.color.r = clamp01(value(0));
      slot.color.g = clamp01(value(1));
      slot.color.b = clamp01(value(2));
      // Dark colour follows the channels already read: it starts at channel 4 when alpha is
      // present and at 3 when it is not.
      int next = 3;
      if (kind_ == Kind::Rgba || kind_ == Kind::Rgba2) slot.color.a = clamp01(value(next++));
      if (kind_ == Kind::Rgba2 || kind_ == Kind::Rgb2) {
        slot.dark.r = clamp01(value(next));
        slot.dark.g = clamp01(value(next + 1));
        slot.dark.b = clamp01(value(next + 2));
      }
      break;
    }
    case Kind::DrawOrder: {
      // An empty order stands for the set-up order, as does any time before the first key.
      if (key < 0 || orders_[key].empty()) {
        skeleton.resetDrawOrder();
      } else {
        skeleton.drawOrder() = orders_[key];
      }
      break;
    }
  }
}

}  // namespace mew
