// The concrete actions behind the factories of Actions.h. They are private to this file: game
// code only sees Action and the factories.
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace mew {

namespace {

constexpr double kEps = Action::kTimeEpsilon;

uint8_t toByte(float v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<uint8_t>(v);
}

// Sets a part of a composite to `local` seconds. A negative time (an easing curve that dips
// below 0) goes through update() unclamped, so tweens extrapolate as they do when eased directly.
void driveTo(Action* a, double local) {
  double d = a->getDuration();
  if (local < 0 && d > 0)
    a->update(static_cast<float>(local / d));
  else
    a->updateTime(local);
}

std::vector<RefPtr<Action>> cloneAll(const std::vector<RefPtr<Action>>& in) {
  std::vector<RefPtr<Action>> out;
  out.reserve(in.size());
  for (auto& a : in) out.push_back(a->clone());
  return out;
}

// ---- tweens ------------------------------------------------------------------------------------

// Stackable: each update first takes in what others changed since this action's last write.
class MoveByAction : public ActionInterval {
 public:
  MoveByAction(float d, Vec2 delta) : ActionInterval(d), delta_(delta) {}
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    start_ = prev_ = target->getPosition();
  }
  void update(float t) override {
    if (!target_) return;
    start_ += target_->getPosition() - prev_;
    prev_ = start_ + delta_ * t;
    target_->setPosition(prev_);
  }
  RefPtr<Action> clone() const override { return tagged(make<MoveByAction>(getDuration(), delta_)); }

 protected:
  Vec2 delta_, start_, prev_;
};

class MoveToAction : public MoveByAction {
 public:
  MoveToAction(float d, Vec2 end) : MoveByAction(d, {}), end_(end) {}
  void startWithTarget(Node* target) override {
    MoveByAction::startWithTarget(target);
    delta_ = end_ - target->getPosition();
  }
  RefPtr<Action> clone() const override { return tagged(make<MoveToAction>(getDuration(), end_)); }

 private:
  Vec2 end_;
};

class JumpByAction : public ActionInterval {
 public:
  JumpByAction(float d, Vec2 delta, float h, int n)
      : ActionInterval(d), delta_(delta), height_(h), jumps_(n) {}
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    start_ = prev_ = target->getPosition();
  }
  void update(float t) override {
    if (!target_) return;
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    if (frac < 0) frac += 1;
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    float x = delta_.x * t;
    start_ += target_->getPosition() - prev_;
    prev_ = start_ + Vec2(x, y);
    target_->setPosition(prev_);
  }
  RefPtr<Action> clone() const override {
    return tagged(make<JumpByAction>(getDuration(), delta_, height_, jumps_));
  }

 protected:
  Vec2 delta_, start_, prev_;
  float height_;
  int jumps_;
};

class JumpToAction : public JumpByAction {
 public:
  JumpToAction(float d, Vec2 end, float h, int n) : JumpByAction(d, {}, h, n), end_(end) {}
  void startWithTarget(Node* target) override {
    JumpByAction::startWithTarget(target);
    delta_ = end_ - target->getPosition();
  }
  RefPtr<Action> clone() const override {
    return tagged(make<JumpToAction>(getDuration(), end_, height_, jumps_));
  }

 private:
  Vec2 end_;
};

class RotateByAction : public ActionInterval {
 public:
  RotateByAction(float d, float deg) : ActionInterval(d), delta_(deg) {}
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
  }
  void update(float t) override {
    if (target_) target_->setRotation(start_ + delta_ * t);
  }
  RefPtr<Action> clone() const override { return tagged(make<RotateByAction>(getDuration(), delta_)); }

 protected:
  float delta_, start_ = 0;
};

class RotateToAction : public RotateByAction {
 public:
  RotateToAction(float d, float deg) : RotateByAction(d, 0), end_(deg) {}
  void startWithTarget(Node* target) override {
    RotateByAction::startWithTarget(target);
    start_ = std::fmod(start_, 360.0f);  // keeps the sign
    float diff = end_ - start_;
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
  }
  RefPtr<Action> clone() const override { return tagged(make<RotateToAction>(getDuration(), end_)); }

 private:
  float end_;
};

class ScaleToAction : public ActionInterval {
 public:
  // by = true: the end scale is the start scale times (sx, sy).
  ScaleToAction(float d, float sx, float sy, bool by) : ActionInterval(d), sx_(sx), sy_(sy), by_(by) {}
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    x0_ = target->getScaleX();
    y0_ = target->getScaleY();
    x1_ = by_ ? x0_ * sx_ : sx_;
    y1_ = by_ ? y0_ * sy_ : sy_;
  }
  void update(float t) override {
    if (target_) target_->setScale(x0_ + (x1_ - x0_) * t, y0_ + (y1_ - y0_) * t);
  }
  RefPtr<Action> clone() const override { return tagged(make<ScaleToAction>(getDuration(), sx_, sy_, by_)); }

 private:
  float sx_, sy_;
  bool by_;
  float x0_ = 1, y0_ = 1, x1_ = 1, y1_ = 1;
};

class FadeToAction : public ActionInterval {
 public:
  FadeToAction(float d, uint8_t to) : ActionInterval(d), to_(to) {}
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
  }
  void update(float t) override {
    if (target_) target_->setOpacity(toByte(from_ + (float(to_) - from_) * t));
  }
  RefPtr<Action> clone() const override { return tagged(make<FadeToAction>(getDuration(), to_)); }

 private:
  uint8_t to_;
  float from_ = 255;
};

class TintAction : public ActionInterval {
 public:
  // by = false: to (r, g, b); by = true: by the signed (r, g, b).
  TintAction(float d, int r, int g, int b, bool by) : ActionInterval(d), r_(r), g_(g), b_(b), by_(by) {}
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
  }
  void update(float t) override {
    if (!target_) return;
    auto channel = [&](uint8_t c0, int v) {
      float end = by_ ? float(c0) + float(v) : float(v);
      return toByte(float(c0) + (end - float(c0)) * t);
    };
    target_->setColor({channel(from_.r, r_), channel(from_.g, g_), channel(from_.b, b_)});
  }
  RefPtr<Action> clone() const override { return tagged(make<TintAction>(getDuration(), r_, g_, b_, by_)); }

 private:
  int r_, g_, b_;
  bool by_;
  Color3B from_;
};

class BlinkAction : public ActionInterval {
 public:
  BlinkAction(float d, int n) : ActionInterval(d), blinks_(n < 1 ? 1 : n) {}
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    wasVisible_ = target->isVisible();
  }
  void update(float t) override {
    if (!target_) return;
    float slice = 1.0f / float(blinks_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
  }
  void stop() override {
    if (target_) target_->setVisible(wasVisible_);
    ActionInterval::stop();
  }
  RefPtr<Action> clone() const override { return tagged(make<BlinkAction>(getDuration(), blinks_)); }

 private:
  int blinks_;
  bool wasVisible_ = true;
};

class DelayAction : public ActionInterval {
 public:
  explicit DelayAction(float d) : ActionInterval(d) {}
  void update(float) override {}
  RefPtr<Action> clone() const override { return tagged(make<DelayAction>(getDuration())); }
};

class ProgressAction : public ActionInterval {
 public:
  // hasFrom = false: from the timer's percentage at start.
  ProgressAction(float d, bool hasFrom, float from, float to)
      : ActionInterval(d), hasFrom_(hasFrom), from_(from), to_(to) {}
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (!timer_) log("ProgressTo: the target is not a progress timer; nothing happens");
    start_ = hasFrom_ ? from_ : timer_ ? timer_->getPercentage() : 0;
  }
  void update(float t) override {
    if (timer_ && target_) timer_->setPercentage(start_ + (to_ - start_) * t);
  }
  RefPtr<Action> clone() const override {
    return tagged(make<ProgressAction>(getDuration(), hasFrom_, from_, to_));
  }

 private:
  bool hasFrom_;
  float from_, to_, start_ = 0;
  ProgressTimer* timer_ = nullptr;
};

class AnimateAction : public ActionInterval {
 public:
  // The frames' textures are looked up (loaded when not cached) here, when the action is made,
  // and held by it: a frame shown later in play never opens or decodes a file in that tick.
  AnimateAction(std::vector<std::string> frames, float delay, unsigned loops, bool restore)
      : ActionInterval(static_cast<float>(double(frames.size()) * delay * (loops ? loops : 1))),
        frames_(std::move(frames)),
        delay_(delay),
        loops_(loops ? loops : 1),
        restore_(restore) {
    textures_.reserve(frames_.size());
    // A missing frame is null (the cache logs the name once) and is skipped when its turn comes.
    for (const std::string& file : frames_) textures_.push_back(TextureCache::shared().get(file));
  }
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log("Animate: the target is not a sprite; nothing happens");
    next_ = 0;
    loopsDone_ = 0;
    if (sprite_) {
      originalFile_ = sprite_->getTextureFile();
      original_ = sprite_->getTexture();
    }
  }
  void update(float t) override {
    if (!sprite_ || !target_ || frames_.empty()) return;
    if (t < 1) {
      float scaled = t * float(loops_);
      unsigned loop = static_cast<unsigned>(scaled);
      if (loop > loopsDone_) {
        next_ = 0;
        loopsDone_ = loop;
      }
      t = std::fmod(scaled, 1.0f);
    }
    size_t n = frames_.size();
    while (next_ < n && float(next_) / float(n) <= t) {
      size_t i = next_++;
      // A missing frame keeps the previous image.
      if (textures_[i]) sprite_->setTexture(frames_[i], textures_[i]);
    }
  }
  void stop() override {
    if (restore_ && sprite_ && target_) {
      if (!originalFile_.empty())
        sprite_->setTexture(originalFile_);
      else
        sprite_->setTexture(original_);
    }
    ActionInterval::stop();
  }
  RefPtr<Action> clone() const override {
    return tagged(make<AnimateAction>(frames_, delay_, loops_, restore_));
  }
  void collectTextures(std::vector<Texture*>& out) const override {
    for (const auto& t : textures_)
      if (t) out.push_back(t.get());
    if (original_) out.push_back(original_.get());
  }

 private:
  std::vector<std::string> frames_;
  std::vector<RefPtr<Texture>> textures_;  // one per frame; null where the file is missing
  float delay_;
  unsigned loops_;
  bool restore_;
  Sprite* sprite_ = nullptr;
  size_t next_ = 0;
  unsigned loopsDone_ = 0;
  std::string originalFile_;
  RefPtr<Texture> original_;
};

// ---- instants ----------------------------------------------------------------------------------

class FlipAction : public ActionInstant {
 public:
  FlipAction(bool y, bool flipped) : y_(y), flipped_(flipped) {}
  void update(float) override {
    auto* s = dynamic_cast<Sprite*>(target_);
    if (!s) {
      if (target_) log("FlipX/FlipY: the target is not a sprite; nothing happens");
      return;
    }
    if (y_)
      s->setFlippedY(flipped_);
    else
      s->setFlippedX(flipped_);
  }
  RefPtr<Action> clone() const override { return tagged(make<FlipAction>(y_, flipped_)); }

 private:
  bool y_, flipped_;
};

class VisibilityAction : public ActionInstant {
 public:
  enum Kind { kShow, kHide, kToggle };
  explicit VisibilityAction(Kind k) : kind_(k) {}
  void update(float) override {
    if (!target_) return;
    target_->setVisible(kind_ == kShow ? true : kind_ == kHide ? false : !target_->isVisible());
  }
  RefPtr<Action> clone() const override { return tagged(make<VisibilityAction>(kind_)); }

 private:
  Kind kind_;
};

class PlaceAction : public ActionInstant {
 public:
  explicit PlaceAction(Vec2 p) : p_(p) {}
  void update(float) override {
    if (target_) target_->setPosition(p_);
  }
  RefPtr<Action> clone() const override { return tagged(make<PlaceAction>(p_)); }

 private:
  Vec2 p_;
};

class RemoveSelfAction : public ActionInstant {
 public:
  void update(float) override {
    if (target_) target_->removeFromParentAndCleanup(true);
  }
  RefPtr<Action> clone() const override { return tagged(make<RemoveSelfAction>()); }
};

class CallFuncAction : public ActionInstant {
 public:
  CallFuncAction(std::function<void()> fn, std::function<void(Node*)> fnN)
      : fn_(std::move(fn)), fnN_(std::move(fnN)) {}
  void update(float) override {
    // Copies keep the callables alive even if the call releases this action.
    if (fn_) {
      auto fn = fn_;
      fn();
    } else if (fnN_) {
      auto fn = fnN_;
      fn(target_);
    }
  }
  RefPtr<Action> clone() const override { return tagged(make<CallFuncAction>(fn_, fnN_)); }

 private:
  std::function<void()> fn_;
  std::function<void(Node*)> fnN_;
};

// ---- composition -------------------------------------------------------------------------------

// Parts one after another, driven by time: a finished part gets its end state and stop() before
// the next one starts, in the same step.
// With `loop`, the sequence starts over each time it ends, exactly as a RepeatForever of it
// would (see RepeatForeverAction), without the extra layer: the usual endless loop of tweens
// steps with one action less between the manager and the tween.
class SequenceAction final : public ActionInterval {
 public:
  explicit SequenceAction(const std::vector<RefPtr<Action>>& parts, bool loop = false) : ActionInterval(0) {
    double total = 0;
    parts_.reserve(parts.size());
    for (auto& p : parts) {
      double d = p->getDuration();
      parts_.push_back({p, total, d, p->isEndless(), p->hasPlainTime() && d > 0});
      total += d;
    }
    setDuration(static_cast<float>(total));
    tailEndless_ = !parts_.empty() && parts_.back().endless;
    loop_ = loop && !tailEndless_;
    setEndless(tailEndless_ || loop_);
    setOwnTime();
  }
  void startWithTarget(Node* target) override {
    restart(target);
    last_ = 0;
  }
  void step(float dt) override {
    double e = advanceElapsed(dt);
    // Most steps stay inside the running part, short of its end: just its update. The rest
    // (near or past the end of the part, or no part running) goes the general way, which
    // gives the same update while the part is still within its span.
    if (e < running_.until) {
      running_.action->update(static_cast<float>((e - running_.start) / running_.duration));
      return;
    }
    crossOver(e);
  }
  void update(float t) override { advance(double(t) * getDuration()); }
  void updateTime(double elapsed) override {
    if (!loop_) {
      advance(elapsed);
      return;
    }
    // Driven by time (inside a Spawn, or the last part of a sequence), as a RepeatForever is.
    double dt = elapsed - last_;
    last_ = elapsed;
    if (dt > 0) step(static_cast<float>(dt));
  }
  void stop() override {
    setRunning({});
    // A loop never finishes, and its part is not stopped (as the inner action of a
    // RepeatForever is not).
    if (!loop_ && current_ < parts_.size() && started_) parts_[current_].action->stop();
    ActionInterval::stop();
  }
  std::vector<RefPtr<Action>> partActions() const {
    std::vector<RefPtr<Action>> out;
    for (auto& p : parts_) out.push_back(p.action);
    return out;
  }
  void cancel() override {
    ActionInterval::cancel();
    setRunning({});
    for (auto& p : parts_) p.action->cancel();
  }
  void collectTextures(std::vector<Texture*>& out) const override {
    for (auto& p : parts_) p.action->collectTextures(out);
  }
  RefPtr<Action> clone() const override {
    std::vector<RefPtr<Action>> copies;
    for (auto& p : parts_) copies.push_back(p.action->clone());
    return tagged(make<SequenceAction>(copies, loop_));
  }

 private:
  // Start time and duration are kept beside each part, so a step touches only the current one.
  struct Part {
    RefPtr<Action> action;
    double start, duration;
    bool endless;
    // Set by update(local / duration) directly: a plain-timed part of some length.
    bool plain;
  };

  // The rest of a step: moving on to other parts, and starting over. Kept out of step() so
  // that the common path stays small.
#if defined(__GNUC__)
  __attribute__((noinline))
#endif
  void
  crossOver(double e) {
    advance(e);
    if (loop_) startOver();
  }

  // Back to the first part, unstarted, at elapsed time 0.
  void restart(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
    setRunning({});
  }

  // A loop that reached its end starts over and is given the time beyond the end, cycle by
  // cycle (what a RepeatForever does with its inner action).
  void startOver() {
    for (int guard = 0; guard < 10000 && reachedEnd() && !isCancelled() && target_; ++guard) {
      double over = overshoot();
      restart(target_);
      if (over <= 0 || getDuration() <= 0) break;
      advance(advanceElapsed(static_cast<float>(over)));
    }
  }

  void advance(double e) {
    setRunning({});
    bool last = !tailEndless_ && e + kEps >= getDuration();
    while (current_ < parts_.size() && !isCancelled() && target_) {
      const Part& part = parts_[current_];
      Action* a = part.action.get();
      if (!started_) {
        a->startWithTarget(target_);
        started_ = true;
      }
      double local = e - part.start;
      // The endless last part is driven by time from here on and never finishes.
      if (!part.endless && (last || local + kEps >= part.duration)) {
        a->updateTime(part.duration);
        if (isCancelled() || !target_) return;
        a->stop();
        ++current_;
        started_ = false;
        continue;
      }
      // What driveTo does, for a part inside its span (local < duration; unclamped below 0).
      if (part.plain) {
        a->update(static_cast<float>(local / part.duration));
        if (started_ && !isCancelled() && target_ && &parts_[current_] == &part)
          setRunning({a, part.start, part.duration, 0});
      } else {
        driveTo(a, local);
      }
      break;
    }
  }

  // The part being run when it is plain-timed (what step() needs of it, beside the sequence's
  // own fields); empty otherwise and whenever the sequence moves to another part, stops or is
  // cancelled.
  struct Running {
    Action* action = nullptr;
    double start = 0, duration = 0;
    // Elapsed times below this are inside the part and short of the sequence's end, by more
    // than the tolerance and a margin for rounding: there a step is the part's update alone.
    double until = -std::numeric_limits<double>::infinity();
  };
  void setRunning(Running running) {
    if (running.action) {
      double end = running.start + running.duration;
      if (!tailEndless_) end = std::min(end, double(getDuration()));
      end -= kEps;
      running.until = end - (1e-9 + std::abs(end) * 1e-12);
    }
    running_ = running;
    setAhead(running.action);
  }
  Running running_;
  std::vector<Part> parts_;
  size_t current_ = 0;
  bool started_ = false;
  bool tailEndless_ = false;  // the last part is endless: the sequence never reaches its end
  bool loop_ = false;
  double last_ = 0;  // the time given to updateTime() last, for a loop driven by time
};

class SpawnAction : public ActionInterval {
 public:
  explicit SpawnAction(std::vector<RefPtr<Action>> parts) : ActionInterval(0), parts_(std::move(parts)) {
    float longest = 0;
    bool endless = false;
    for (auto& p : parts_) {
      longest = std::max(longest, p->getDuration());
      endless = endless || p->isEndless();
    }
    setDuration(longest);
    setEndless(endless);
    setOwnTime();
  }
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    finished_.assign(parts_.size(), false);
    for (auto& p : parts_) p->startWithTarget(target);
  }
  void update(float t) override { advance(double(t) * getDuration()); }
  void updateTime(double elapsed) override { advance(elapsed); }
  void stop() override {
    for (size_t i = 0; i < parts_.size(); ++i)
      if (!finished_[i]) parts_[i]->stop();
    ActionInterval::stop();
  }
  void cancel() override {
    ActionInterval::cancel();
    for (auto& p : parts_) p->cancel();
  }
  void collectTextures(std::vector<Texture*>& out) const override {
    for (auto& p : parts_) p->collectTextures(out);
  }
  RefPtr<Action> clone() const override { return tagged(make<SpawnAction>(cloneAll(parts_))); }

 private:
  void advance(double e) {
    bool last = !isEndless() && e + kEps >= getDuration();
    for (size_t i = 0; i < parts_.size(); ++i) {
      if (isCancelled() || !target_) return;
      if (finished_[i]) continue;
      Action* a = parts_[i].get();
      double d = a->getDuration();
      if (!a->isEndless() && (last || e + kEps >= d)) {
        a->updateTime(d);
        if (isCancelled() || !target_) return;
        a->stop();
        finished_[i] = true;
      } else {
        driveTo(a, e);
      }
    }
  }

  std::vector<RefPtr<Action>> parts_;
  std::vector<bool> finished_;
};

class RepeatAction : public ActionInterval {
 public:
  RepeatAction(RefPtr<Action> inner, unsigned times)
      : ActionInterval(static_cast<float>(double(inner->getDuration()) * times)),
        inner_(std::move(inner)),
        times_(times) {
    setOwnTime();
  }
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
  }
  void update(float t) override { advance(double(t) * getDuration()); }
  void updateTime(double elapsed) override { advance(elapsed); }
  void stop() override {
    if (done_ < times_) inner_->stop();
    ActionInterval::stop();
  }
  void cancel() override {
    ActionInterval::cancel();
    inner_->cancel();
  }
  void collectTextures(std::vector<Texture*>& out) const override { inner_->collectTextures(out); }
  RefPtr<Action> clone() const override { return tagged(make<RepeatAction>(inner_->clone(), times_)); }

 private:
  void advance(double e) {
    double d = inner_->getDuration();
    bool last = e + kEps >= getDuration();
    // A zero-length inner action completes all its cycles at once (bounded for huge counts).
    unsigned budget = d <= 0 ? 10000 : UINT_MAX;
    while (done_ < times_ && budget-- > 0 && !isCancelled() && target_) {
      double local = e - double(done_) * d;
      if (last || local + kEps >= d) {
        inner_->updateTime(d);
        if (isCancelled() || !target_) return;
        inner_->stop();
        ++done_;
        if (done_ < times_) inner_->startWithTarget(target_);
        continue;
      }
      driveTo(inner_.get(), local);
      break;
    }
  }

  RefPtr<Action> inner_;
  unsigned times_;
  unsigned done_ = 0;
};

class RepeatForeverAction : public Action {
 public:
  explicit RepeatForeverAction(RefPtr<Action> inner)
      : inner_(std::move(inner)),
        interval_(dynamic_cast<ActionInterval*>(inner_.get())),
        sequence_(dynamic_cast<SequenceAction*>(inner_.get())) {
    setDuration(inner_->getDuration());
    setEndless(true);
    setOwnTime();
  }
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
    last_ = 0;
  }
  void step(float dt) override {
    // A sequence, the usual loop, is stepped without a virtual call.
    if (sequence_)
      sequence_->step(dt);
    else
      inner_->step(dt);
    // Within a cycle (the common case) nothing more to do.
    if (inner_->isEndless() || (interval_ && interval_->getElapsed() + kEps < interval_->getDuration()))
      return;
    // Re-feed the overshoot after each restart so that no time is lost across cycles.
    for (int guard = 0; guard < 10000 && inner_->isDone() && !isCancelled() && target_; ++guard) {
      double over = interval_ ? interval_->overshoot() : 0;
      inner_->stop();
      inner_->startWithTarget(target_);
      if (over <= 0 || inner_->getDuration() <= 0) break;
      inner_->step(static_cast<float>(over));
    }
  }
  void update(float t) override { inner_->update(t); }
  void updateTime(double elapsed) override {
    double dt = elapsed - last_;
    last_ = elapsed;
    if (dt > 0) step(static_cast<float>(dt));
  }
  bool isDone() const override { return false; }
  void cancel() override {
    Action::cancel();
    inner_->cancel();
  }
  void collectTextures(std::vector<Texture*>& out) const override { inner_->collectTextures(out); }
  RefPtr<Action> clone() const override { return tagged(make<RepeatForeverAction>(inner_->clone())); }

 private:
  RefPtr<Action> inner_;
  ActionInterval* interval_;  // inner_ when it is an interval action, for its elapsed time
  SequenceAction* sequence_;  // inner_ when it is a sequence
  double last_ = 0;
};

class SpeedAction : public Action {
 public:
  SpeedAction(RefPtr<Action> inner, float speed) : inner_(std::move(inner)), speed_(speed > 0 ? speed : 0) {
    setDuration(speed_ > 0 ? inner_->getDuration() / speed_ : 0);
    setEndless(inner_->isEndless());
    setOwnTime();
  }
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
  }
  void step(float dt) override { inner_->step(dt * speed_); }
  void update(float t) override { inner_->update(t); }
  void updateTime(double elapsed) override { inner_->updateTime(elapsed * speed_); }
  bool isDone() const override { return inner_->isDone(); }
  void stop() override {
    inner_->stop();
    Action::stop();
  }
  void cancel() override {
    Action::cancel();
    inner_->cancel();
  }
  void collectTextures(std::vector<Texture*>& out) const override { inner_->collectTextures(out); }
  RefPtr<Action> clone() const override { return tagged(make<SpeedAction>(inner_->clone(), speed_)); }

 private:
  RefPtr<Action> inner_;
  float speed_;
};

// ---- easing ------------------------------------------------------------------------------------

enum class EaseKind { In, Out, InOut, BackIn, BackOut, BackInOut, SineIn, SineOut, SineInOut };

float easeValue(EaseKind k, float t, float rate) {
  switch (k) {
    case EaseKind::In:
      return ease::in(t, rate);
    case EaseKind::Out:
      return ease::out(t, rate);
    case EaseKind::InOut:
      return ease::inOut(t, rate);
    case EaseKind::BackIn:
      return ease::backIn(t);
    case EaseKind::BackOut:
      return ease::backOut(t);
    case EaseKind::BackInOut:
      return ease::backInOut(t);
    case EaseKind::SineIn:
      return ease::sineIn(t);
    case EaseKind::SineOut:
      return ease::sineOut(t);
    case EaseKind::SineInOut:
      return ease::sineInOut(t);
  }
  return t;
}

class EaseAction : public ActionInterval {
 public:
  EaseAction(RefPtr<Action> inner, EaseKind kind, float rate)
      : ActionInterval(inner->getDuration()), inner_(std::move(inner)), kind_(kind), rate_(rate) {}
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
  }
  void update(float t) override { inner_->update(easeValue(kind_, t, rate_)); }
  void stop() override {
    inner_->stop();
    ActionInterval::stop();
  }
  void cancel() override {
    ActionInterval::cancel();
    inner_->cancel();
  }
  void collectTextures(std::vector<Texture*>& out) const override { inner_->collectTextures(out); }
  RefPtr<Action> clone() const override { return tagged(make<EaseAction>(inner_->clone(), kind_, rate_)); }

 private:
  RefPtr<Action> inner_;
  EaseKind kind_;
  float rate_;
};

RefPtr<Action> easeOf(RefPtr<Action> a, EaseKind kind, float rate) {
  if (!a) return DelayTime(0);
  return make<EaseAction>(std::move(a), kind, rate);
}

std::vector<RefPtr<Action>> nonNull(const std::vector<RefPtr<Action>>& in) {
  std::vector<RefPtr<Action>> out;
  for (auto& a : in)
    if (a) out.push_back(a);
  return out;
}

}  // namespace

// ---- easing curves -----------------------------------------------------------------------------

namespace ease {
float in(float t, float rate) { return std::pow(t, rate); }
float out(float t, float rate) { return std::pow(t, 1.0f / rate); }
float inOut(float t, float rate) {
  float u = t * 2;
  if (u < 1) return 0.5f * std::pow(u, rate);
  return 1.0f - 0.5f * std::pow(2 - u, rate);
}
float backIn(float t) {
  const float s = 1.70158f;
  return t * t * ((s + 1) * t - s);
}
float backOut(float t) {
  const float s = 1.70158f;
  float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
float backInOut(float t) {
  const float s = 1.70158f * 1.525f;
  float u = t * 2;
  if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
  u -= 2;
  return (u * u * ((s + 1) * u + s)) / 2 + 1;
}
float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }
}  // namespace ease

// ---- factories ---------------------------------------------------------------------------------

RefPtr<Action> MoveBy(float d, Vec2 delta) { return make<MoveByAction>(d, delta); }
RefPtr<Action> MoveTo(float d, Vec2 position) { return make<MoveToAction>(d, position); }
RefPtr<Action> JumpBy(float d, Vec2 delta, float height, int jumps) {
  return make<JumpByAction>(d, delta, height, jumps);
}
RefPtr<Action> JumpTo(float d, Vec2 position, float height, int jumps) {
  return make<JumpToAction>(d, position, height, jumps);
}
RefPtr<Action> RotateBy(float d, float degrees) { return make<RotateByAction>(d, degrees); }
RefPtr<Action> RotateTo(float d, float degrees) { return make<RotateToAction>(d, degrees); }
RefPtr<Action> ScaleBy(float d, float s) { return make<ScaleToAction>(d, s, s, true); }
RefPtr<Action> ScaleBy(float d, float sx, float sy) { return make<ScaleToAction>(d, sx, sy, true); }
RefPtr<Action> ScaleTo(float d, float s) { return make<ScaleToAction>(d, s, s, false); }
RefPtr<Action> ScaleTo(float d, float sx, float sy) { return make<ScaleToAction>(d, sx, sy, false); }
RefPtr<Action> FadeIn(float d) { return make<FadeToAction>(d, 255); }
RefPtr<Action> FadeOut(float d) { return make<FadeToAction>(d, 0); }
RefPtr<Action> FadeTo(float d, uint8_t opacity) { return make<FadeToAction>(d, opacity); }
RefPtr<Action> TintTo(float d, uint8_t r, uint8_t g, uint8_t b) {
  return make<TintAction>(d, r, g, b, false);
}
RefPtr<Action> TintBy(float d, int dr, int dg, int db) { return make<TintAction>(d, dr, dg, db, true); }
RefPtr<Action> Blink(float d, int blinks) { return make<BlinkAction>(d, blinks); }
RefPtr<Action> DelayTime(float d) { return make<DelayAction>(d); }

RefPtr<Action> FlipX(bool flipped) { return make<FlipAction>(false, flipped); }
RefPtr<Action> FlipY(bool flipped) { return make<FlipAction>(true, flipped); }
RefPtr<Action> Show() { return make<VisibilityAction>(VisibilityAction::kShow); }
RefPtr<Action> Hide() { return make<VisibilityAction>(VisibilityAction::kHide); }
RefPtr<Action> ToggleVisibility() { return make<VisibilityAction>(VisibilityAction::kToggle); }
RefPtr<Action> Place(Vec2 position) { return make<PlaceAction>(position); }
RefPtr<Action> RemoveSelf() { return make<RemoveSelfAction>(); }
RefPtr<Action> CallFunc(std::function<void()> fn) { return make<CallFuncAction>(std::move(fn), nullptr); }
RefPtr<Action> CallFuncN(std::function<void(Node*)> fn) {
  return make<CallFuncAction>(nullptr, std::move(fn));
}

RefPtr<Action> Sequence(std::initializer_list<RefPtr<Action>> actions) {
  return Sequence(std::vector<RefPtr<Action>>(actions));
}
RefPtr<Action> Sequence(const std::vector<RefPtr<Action>>& actions) {
  std::vector<RefPtr<Action>> parts = nonNull(actions);
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i]->isEndless()) {
      log("Sequence: part %zu of %zu is endless and would never let the next part run (only the last part "
          "may "
          "be endless); the sequence is refused",
          i + 1, parts.size());
      return make<SequenceAction>(std::vector<RefPtr<Action>>{});
    }
  }
  return make<SequenceAction>(parts);
}
RefPtr<Action> Spawn(std::initializer_list<RefPtr<Action>> actions) {
  return Spawn(std::vector<RefPtr<Action>>(actions));
}
RefPtr<Action> Spawn(const std::vector<RefPtr<Action>>& actions) {
  return make<SpawnAction>(nonNull(actions));
}
RefPtr<Action> Repeat(RefPtr<Action> action, unsigned times) {
  if (!action) return DelayTime(0);
  return make<RepeatAction>(std::move(action), times);
}
RefPtr<Action> RepeatForever(RefPtr<Action> action) {
  if (!action) action = DelayTime(0);
  // A sequence that ends loops by itself.
  if (auto* seq = dynamic_cast<SequenceAction*>(action.get()); seq && !seq->isEndless())
    return make<SequenceAction>(seq->partActions(), true);
  return make<RepeatForeverAction>(std::move(action));
}
RefPtr<Action> Speed(RefPtr<Action> action, float speed) {
  if (!action) return DelayTime(0);
  return make<SpeedAction>(std::move(action), speed);
}

RefPtr<Action> Animate(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops,
                       bool restoreOriginalFrame) {
  return make<AnimateAction>(frames, delayPerUnit < 0 ? 0 : delayPerUnit, loops, restoreOriginalFrame);
}
RefPtr<Action> ProgressTo(float d, float percentage) { return make<ProgressAction>(d, false, 0, percentage); }
RefPtr<Action> ProgressFromTo(float d, float from, float to) {
  return make<ProgressAction>(d, true, from, to);
}

RefPtr<Action> EaseIn(RefPtr<Action> a, float rate) { return easeOf(std::move(a), EaseKind::In, rate); }
RefPtr<Action> EaseOut(RefPtr<Action> a, float rate) { return easeOf(std::move(a), EaseKind::Out, rate); }
RefPtr<Action> EaseInOut(RefPtr<Action> a, float rate) { return easeOf(std::move(a), EaseKind::InOut, rate); }
RefPtr<Action> EaseBackIn(RefPtr<Action> a) { return easeOf(std::move(a), EaseKind::BackIn, 0); }
RefPtr<Action> EaseBackOut(RefPtr<Action> a) { return easeOf(std::move(a), EaseKind::BackOut, 0); }
RefPtr<Action> EaseBackInOut(RefPtr<Action> a) { return easeOf(std::move(a), EaseKind::BackInOut, 0); }
RefPtr<Action> EaseSineIn(RefPtr<Action> a) { return easeOf(std::move(a), EaseKind::SineIn, 0); }
RefPtr<Action> EaseSineOut(RefPtr<Action> a) { return easeOf(std::move(a), EaseKind::SineOut, 0); }
RefPtr<Action> EaseSineInOut(RefPtr<Action> a) { return easeOf(std::move(a), EaseKind::SineInOut, 0); }

}  // namespace mew
