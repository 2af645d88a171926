#pragma once
// A named animation: its timelines and its length (the latest key time over every timeline the
// file holds, including those this runtime reads but does not apply: events, constraints,
// deforms). Immutable once loaded.
#include <string>
#include <vector>

#include "engine/skeleton/Timeline.h"

namespace mew {

class Skeleton;

class Animation {
 public:
  Animation(std::string name, std::vector<Timeline> timelines, float duration)
      : name_(std::move(name)), timelines_(std::move(timelines)), duration_(duration) {}

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  const std::vector<Timeline>& timelines() const { return timelines_; }

  // Poses the keyed properties of `skeleton` at `time` (seconds). When looping, the time wraps
  // over the duration. Properties the animation does not key are left as they are.
  void apply(Skeleton& skeleton, float time, bool loop) const;

 private:
  std::string name_;
  std::vector<Timeline> timelines_;
  float duration_ = 0;
};

}  // namespace mew
