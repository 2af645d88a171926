/*
 * Advances the entries on each track, records Start, Complete and End events in one shared pending
 * list, and hands them to the listener at the end of a call. No listener therefore runs while a
 * method still uses a Track pointer or reference. Posing is separate: apply only reads the times
 * left by update, so new time shows only once update has run.
 */
#include "engine/skeleton/AnimationState.h"

#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace mew {

// Growing the vector may move every Track, so a pointer from an earlier call must not be kept
// across one that creates.
AnimationState::Track* AnimationState::track(int index, bool create) {
  if (index < 0 || index >= kMaxTracks) return nullptr;
  if (index >= static_cast<int>(tracks_.size())) {
    if (!create) return nullptr;
    tracks_.resize(index + 1);
  }
  return &tracks_[index];
}

void AnimationState::emit(EventType type, int trackIndex, const Entry& e, int loops) {
  pending_.push_back({type, trackIndex, e.animation->name(), e.loop, loops});
}

void AnimationState::deliver() {
  if (delivering_) return;  // a listener's own calls are delivered by the outer loop
  delivering_ = true;
  for (size_t i = 0; i < pending_.size(); ++i) {
    // The copy is needed: a listener that changes tracks appends to pending_, which may reallocate
    // it under a reference.
    TrackEvent ev = pending_[i];
    if (listener_) listener_(ev);
  }
  pending_.clear();
  delivering_ = false;
}

bool AnimationState::setAnimation(int index, const std::string& name, bool loop) {
  const Animation* anim = data_->findAnimation(name);
  Track* t = anim ? track(index, true) : nullptr;
  if (!t) return false;
  if (t->current) emit(EventType::End, index, *t->current);
  for (const Entry& q : t->queue) emit(EventType::End, index, q);
  t->queue.clear();
  Entry e;
  e.animation = anim;
  e.loop = loop;
  t->current = e;
  emit(EventType::Start, index, e);
  deliver();
  return true;
}

bool AnimationState::addAnimation(int index, const std::string& name, bool loop, float delay) {
  const Animation* anim = data_->findAnimation(name);
  Track* t = anim ? track(index, true) : nullptr;
  if (!t) return false;
  Entry e;
  e.animation = anim;
  e.loop = loop;
  if (!t->current) {
    // A delayed entry occupies the track at once, but its Start waits until update has used up the
    // delay.
    e.delay = delay > 0 ? delay : 0;
    t->current = e;
    if (e.delay <= 0) emit(EventType::Start, index, e);
    deliver();
    return true;
  }
  if (delay <= 0) {
    const Entry& prev = t->queue.empty() ? *t->current : t->queue.back();
    float d = prev.animation->duration();
    float complete = d;
    // A looping current entry completes at its next loop end: d = 2 and time = 5 give 2 * (2 + 1)
    // = 6, and a delay of -0.5 then makes 5.5.
    if (prev.loop && d > 0 && t->queue.empty()) complete = d * (std::floor(prev.time / d) + 1);
    delay = std::max(0.0f, complete + delay);
  }
  e.delay = delay;
  t->queue.push_back(e);
  return true;
}

void AnimationState::clearTrack(int index) {
  Track* t = track(index, false);
  if (!t) return;
  if (t->current) emit(EventType::End, index, *t->current);
  for (const Entry& q : t->queue) emit(EventType::End, index, q);
  t->current.reset();
  t->queue.clear();
  deliver();
}

void AnimationState::clearTracks() {
  // clearTrack delivers events on each pass, and a listener may add tracks, so the size is read
  // again every time.
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) clearTrack(i);
}

void AnimationState::update(float dt) {
  // Written as a negation so that NaN also becomes 0.
  if (!(dt > 0)) dt = 0;
  dt *= timeScale_;
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
    Track& t = tracks_[i];
    if (!t.current) continue;
    float step = dt;
    Entry* e = &*t.current;
    if (e->delay > 0) {
      e->delay -= step;
      if (e->delay > 0) continue;
      // Time left over past the delay is played: delay 0.1 with step 0.25 leaves 0.15.
      step = -e->delay;
      e->delay = 0;
      emit(EventType::Start, i, *e);
    }
    e->lastTime = e->time;
    e->time += step;
    float d = e->animation->duration();
    if (e->loop) {
      if (d <= 0) {
        emit(EventType::Complete, i, *e, 1);
      } else if (e->lastTime >= 0) {
        int before = static_cast<int>(std::floor(e->lastTime / d));
        int now = static_cast<int>(std::floor(e->time / d));
        // One event covers all boundaries crossed in a step: d = 2, going from 3.5 to 6.1, gives a
        // single Complete with count 3.
        if (now > before) emit(EventType::Complete, i, *e, now);
      }
    } else if (e->lastTime < d && e->time >= d) {
      emit(EventType::Complete, i, *e, 1);
    }
    // Queued entries start once the current one has played for their delay.
    while (!t.queue.empty() && e->time >= t.queue.front().delay) {
      // The overshoot carries over, so switch times do not drift with frame length, and one update
      // can pass through several short entries.
      float carry = e->time - t.queue.front().delay;
      emit(EventType::End, i, *e);
      t.current = t.queue.front();
      t.queue.pop_front();
      e = &*t.current;
      e->delay = 0;
      e->time = carry;
      e->lastTime = 0;
      emit(EventType::Start, i, *e);
    }
  }
  deliver();
}

void AnimationState::apply(Skeleton& skeleton) const {
  for (const Track& t : tracks_) {
    if (!t.current || t.current->delay > 0) continue;
    t.current->animation->apply(skeleton, t.current->time, t.current->loop);
  }
}

const Animation* AnimationState::getCurrent(int index) const {
  if (index < 0 || index >= static_cast<int>(tracks_.size()) || !tracks_[index].current) return nullptr;
  return tracks_[index].current->animation;
}

float AnimationState::getTrackTime(int index) const {
  if (!getCurrent(index)) return 0;
  return tracks_[index].current->time;
}

bool AnimationState::isLooping(int index) const { return getCurrent(index) && tracks_[index].current->loop; }

}  // namespace mew
