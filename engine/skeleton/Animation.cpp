/*
 * Runs a set of timelines on a skeleton in stored order, all at one shared time.
 */
#include "engine/skeleton/Animation.h"

#include <cmath>

namespace mew {

void Animation::apply(Skeleton& skeleton, float time, bool loop) const {
  if (loop && duration_ > 0) {
    time = std::fmod(time, duration_);
    // fmod keeps the sign: -0.5 over 2 stays -0.5, then becomes 1.5.
    if (time < 0) time += duration_;
  }
  for (const Timeline& t : timelines_) t.apply(skeleton, time);
}

}  // namespace mew
