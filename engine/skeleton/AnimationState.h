#pragma once
// Plays animations of one SkeletonData on numbered tracks. Each track has a current entry and a
// queue. `update(dt)` advances time (dt times the state's time scale times the entry's), `apply`
// poses the skeleton: tracks are applied in index order, each setting the properties its
// animation keys (higher tracks win where both key a property). Entries switch without a
// crossfade (the mix duration is 0, the classic default).
//
// Time of an entry: looping, it wraps over the animation's duration; once, it keeps growing, so
// the last frame holds and the entry stays on the track until cleared or replaced.
// Events: Start when an entry becomes current, Complete at every loop boundary (looping) or once
// when the end is reached (once), End when an entry leaves its track (replaced, cleared, or
// followed by a queued entry). Events are collected while updating and delivered at the end of
// `update` (and of the calls that replace entries), so a listener may call any method, including
// setAnimation and clearTrack. Clearing a track leaves the pose as it is. Main thread only.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace mew {

class Skeleton;

class AnimationState {
 public:
  static constexpr int kMaxTracks = 16;

  enum class EventType { Start, Complete, End };
  struct TrackEvent {
    EventType type;
    int track;
    std::string animation;
    bool loop;
    int loopCount;  // completed loops so far (Complete events)
  };
  using Listener = std::function<void(const TrackEvent&)>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

  // Replaces the track's entry and drops its queue. False (nothing changes) when there is no such
  // animation or the track index is out of range.
  bool setAnimation(int track, const std::string& name, bool loop);
  // Queues an entry after the last one. delay > 0: seconds after the previous entry starts;
  // delay <= 0: when the previous entry completes, plus delay. On an empty track it starts after
  // `delay` (or at once).
  bool addAnimation(int track, const std::string& name, bool loop, float delay);
  void clearTrack(int track);
  void clearTracks();

  void update(float dt);
  void apply(Skeleton& skeleton) const;

  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float getTimeScale() const { return timeScale_; }
  void setListener(Listener l) { listener_ = std::move(l); }

  const Animation* getCurrent(int track) const;
  // Seconds the current entry of the track has played (0 when empty).
  float getTrackTime(int track) const;
  bool isLooping(int track) const;

 private:
  struct Entry {
    const Animation* animation = nullptr;
    bool loop = false;
    float delay = 0;      // before start (current) or after the previous entry's start (queued)
    float time = 0;       // track time
    float lastTime = -1;  // track time of the previous update
  };
  struct Track {
    std::optional<Entry> current;
    std::deque<Entry> queue;
  };

  Track* track(int index, bool create);
  void emit(EventType type, int track, const Entry& e, int loops = 0);
  void deliver();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  float timeScale_ = 1;
  Listener listener_;
  std::vector<TrackEvent> pending_;
  bool delivering_ = false;
};

}  // namespace mew
