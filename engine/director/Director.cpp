/*
 * Runs the scene stack and the frame. Scene calls edit the stack at once but only mark a switch as
 * pending; tick() applies it before posted input and again after the timers, so no scene is exited
 * in the middle of its own callback. Several requests before one switch collapse into whatever is
 * then on top of the stack. Scenes that leave the stack wait in dropped_ until that switch decides
 * who still needs cleanup(). A running transition takes the place of the scene in running_ and
 * delays further switches until it has finished.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <climits>

#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace mew {

Director& Director::instance() {
  // Never destroyed: scenes may hold backend resources that are gone by exit time, and the
  // scene graph's destructors must not run during static destruction.
  static Director* director = new Director();
  return *director;
}

Director::Director()
    : dispatcher_(std::make_unique<EventDispatcher>()),
      scheduler_(make<Scheduler>()),
      actions_(make<ActionManager>()) {
  installActionManager();
  // Asked afresh on each call, so the dispatcher sees the current scene and notification node
  // without being told of switches.
  dispatcher_->setRootProvider([this] {
    std::vector<Node*> roots;
    if (running_) roots.push_back(running_.get());
    if (notification_) roots.push_back(notification_.get());
    return roots;
  });
}

Director::~Director() = default;

void Director::installActionManager() {
  ActionManager* am = actions_.get();
  // Actions advance inside scheduler_->update(), so pausing the director stops them too.
  scheduler_->scheduleUpdate(am, INT_MIN, false, [am](float dt) { am->update(dt); });
}

// ---- scenes ------------------------------------------------------------------------------------

void Director::request(const char* op, Scene* shown, float duration) {
  switchPending_ = true;
  ended_ = false;
  // The observer hears of the request now, before the scene has entered.
  if (observer_) observer_(op, shown, duration);
}

bool Director::inStack(Scene* scene) const {
  return std::any_of(stack_.begin(), stack_.end(), [&](const RefPtr<Scene>& s) { return s.get() == scene; });
}

void Director::dropped(RefPtr<Scene> scene) {
  if (scene) dropped_.push_back(std::move(scene));
}

void Director::putOnTop(RefPtr<Scene> scene) {
  if (stack_.empty()) {
    stack_.push_back(std::move(scene));
  } else {
    // Only the top changes: with A and B stacked, putting C on top leaves A and C, and B is
    // dropped.
    dropped(stack_.back());
    stack_.back() = std::move(scene);
  }
}

void Director::runWithScene(RefPtr<Scene> scene) {
  if (!scene) {
    log("Director: runWithScene with a null scene ignored");
    return;
  }
  putOnTop(scene);
  // The latest request wins, so a transition asked for earlier in the same frame is discarded.
  pendingTransition_ = nullptr;
  request("run", scene.get(), 0);
}

void Director::replaceScene(RefPtr<Scene> scene) {
  if (!scene) {
    log("Director: replaceScene with a null scene ignored");
    return;
  }
  putOnTop(scene);
  pendingTransition_ = nullptr;
  request("replace", scene.get(), 0);
}

void Director::replaceScene(RefPtr<Scene> scene, Transition kind, float duration) {
  // Written as a negation so that a NaN duration also falls back to the plain switch.
  if (kind == Transition::None || !(duration > 0)) {
    replaceScene(std::move(scene));
    return;
  }
  if (!scene) {
    log("Director: replaceScene with a null scene ignored");
    return;
  }
  putOnTop(scene);
  pendingTransition_ = make<TransitionScene>(kind, duration, scene.get());
  request("replace", scene.get(), duration);
}

void Director::replaceAllScenes(RefPtr<Scene> scene, Transition kind, float duration) {
  // Checked before the stack is touched, so a null scene does not cost the covered ones.
  if (!scene) {
    log("Director: replaceAllScenes with a null scene ignored");
    return;
  }
  // The covered scenes leave now; the top goes the way of a plain replace.
  dropScenesBelowTop();
  replaceScene(std::move(scene), kind, duration);
}

void Director::pushScene(RefPtr<Scene> scene) {
  if (!scene) {
    log("Director: pushScene with a null scene ignored");
    return;
  }
  // The covered scene is not dropped; it will exit without cleanup() and can enter again after a
  // pop.
  stack_.push_back(scene);
  pendingTransition_ = nullptr;
  request("push", scene.get(), 0);
}

void Director::pushScene(RefPtr<Scene> scene, Transition kind, float duration) {
  if (kind == Transition::None || !(duration > 0)) {
    pushScene(std::move(scene));
    return;
  }
  if (!scene) {
    log("Director: pushScene with a null scene ignored");
    return;
  }
  stack_.push_back(scene);
  // The scene under it stays on the stack, so the transition exits it without cleaning it up.
  pendingTransition_ = make<TransitionScene>(kind, duration, scene.get());
  request("push", scene.get(), duration);
}

void Director::dropScenesBelowTop() {
  if (stack_.size() < 2) return;
  for (size_t i = 0; i + 1 < stack_.size(); ++i) dropped(stack_[i]);
  stack_.erase(stack_.begin(), stack_.end() - 1);
}

void Director::popScene() {
  if (stack_.empty()) return;
  if (stack_.size() == 1) {
    // Popping the last scene ends the run, so the observer gets a null scene.
    if (observer_) observer_("pop", nullptr, 0);
    end();
    return;
  }
  dropped(stack_.back());
  stack_.pop_back();
  pendingTransition_ = nullptr;
  request("pop", stack_.back().get(), 0);
}

void Director::end() {
  // Only flags are set; the running scene stays up until the next applyPendingSwitch().
  endPending_ = true;
  switchPending_ = true;
}

bool Director::isInTransition() const { return running_ && running_->isTransition(); }

void Director::applyPendingSwitch() {
  if (!switchPending_) return;
  auto* runT = dynamic_cast<TransitionScene*>(running_.get());
  // A transition in progress holds every change until it has ended.
  if (runT && !runT->isFinished()) return;
  // Cleared before any callback runs, so a switch requested from onExit() or onEnter() is kept for
  // the next call.
  switchPending_ = false;

  // Keeps the outgoing scene alive through its exit calls. For a transition it also holds the
  // object behind runT, which must not be dereferenced once old is cleared.
  RefPtr<Scene> old = running_;
  RefPtr<Scene> next = endPending_ || stack_.empty() ? nullptr : stack_.back();
  RefPtr<TransitionScene> trans(static_cast<TransitionScene*>(pendingTransition_.get()));
  pendingTransition_ = nullptr;
  // A transition is used only if it leads to the scene now on top and that scene is not already
  // running. Ending makes next null, which discards it as well.
  if (trans && (trans->getInScene() != next.get() || next == old)) trans = nullptr;

  RefPtr<Scene> incoming;  // of a transition that ends now; it cleans that scene up itself
  if (runT) {
    // The end of a transition: the incoming scene stays running if it is still the one wanted.
    incoming = runT->getInScene();
    bool stays = incoming && incoming == next && !trans;
    // The second argument tells the transition whether its incoming scene has left the stack.
    runT->setIncomingStays(stays, !inStack(incoming.get()));
    runT->onExitTransitionDidStart();
    runT->onExit();
    runT->cleanup();
    running_ = nullptr;
    if (stays) {
      // This scene entered during the transition, so it takes over without another onEnter().
      running_ = next;
      old = nullptr;
    } else {
      old = nullptr;  // already exited by the transition
    }
  } else if (old == next && !endPending_) {
    // Nothing to change (for instance a push and a pop before one switch).
  } else if (old) {
    // With a transition the old scene is not exited here; it is handed over below and stays
    // visible to the transition.
    if (!trans) {
      old->onExitTransitionDidStart();
      old->onExit();
      // A scene that was merely covered by a push is still in the stack and keeps its timers and
      // actions.
      if (endPending_ || !inStack(old.get())) old->cleanup();
    }
  }

  // Scenes that left the stack without ever running: their paused timers and actions go.
  std::vector<RefPtr<Scene>> dropped;
  // Swapped out first, so scenes dropped by a cleanup() callback join a new list instead of
  // changing the one being walked.
  dropped.swap(dropped_);
  for (auto& s : dropped) {
    // If A runs and is replaced by B and then C before one switch, both A and B are here. A was
    // handled above as old, so only B is cleaned up.
    if (s == old || s == next || s == running_ || s == incoming || inStack(s.get()) || s->isRunning())
      continue;
    s->cleanup();
  }

  if (endPending_) {
    endPending_ = false;
    // The old scene was cleaned up above; this reaches those that were waiting beneath it.
    for (auto& s : stack_)
      if (s != old) s->cleanup();
    stack_.clear();
    running_ = nullptr;
    ended_ = true;
    return;
  }
  if (running_ == next || (!runT && old == next)) return;
  if (!next) {
    running_ = nullptr;
    return;
  }
  if (trans) {
    // The flag is true after a replace, when the old scene has left the stack, and false after a
    // push.
    trans->setOutScene(old.get(), old && !inStack(old.get()));
    running_ = trans;
    trans->onEnter();
    trans->onEnterTransitionDidFinish();
  } else {
    running_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
  }
}

void Director::setNotificationNode(RefPtr<Node> node) {
  if (node == notification_) return;
  RefPtr<Node> old = notification_;
  // Set before the callbacks, so they already see the new node; the local reference keeps the old
  // one alive until it has exited.
  notification_ = node;
  if (old) {
    if (old->isRunning()) old->onExit();
    old->cleanup();
  }
  if (node && !node->isRunning()) {
    node->onEnter();
    node->onEnterTransitionDidFinish();
  }
}

// ---- frame loop --------------------------------------------------------------------------------

void Director::tick(float dt) {
  // Negative and NaN steps count as zero, so time does not run backwards.
  if (!(dt > 0)) dt = 0;
  inTick_ = true;
  // Holds the scene for the whole tick. It is let go by hand before the texture cache is swept, or
  // its images would still count as used.
  RefPtr<Scene> before = running_;
  applyPendingSwitch();
  // Comes after the first switch, so input reaches the scene that has just entered. Input and
  // switches go on while paused.
  dispatcher_->dispatchPosted();
  if (!paused_) {
    totalTime_ += dt;
    ++ticks_;
    scheduler_->update(dt);
    actions_->finishTick();
  }
  // Applies what this tick's input and timers asked for, without waiting a frame.
  applyPendingSwitch();
  inTick_ = false;
  if (running_ != before) {
    // A scene ended or a transition began or ended: the images that no running scene holds go,
    // and those kept are stored at what the scenes alive now need.
    before = nullptr;
    TextureCache& cache = TextureCache::shared();
    if (namer_) cache.setScenes(aliveSceneNames());
    // (Their pixels are freed, and the memory handed back, at the cache's next pump.)
    cache.releaseUnused();
    cache.rescale();
  }
}

std::vector<std::string> Director::aliveSceneNames() const {
  std::vector<std::string> names;
  if (!namer_) return names;
  auto add = [&](const Scene* scene) {
    if (!scene) return;
    std::string name = namer_(scene);
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(std::move(name));
  };
  for (const auto& scene : stack_) add(scene.get());
  // A transition is only a wrapper, so its two scenes are named instead. After a replace the
  // outgoing one is no longer in the stack.
  if (auto* transition = dynamic_cast<const TransitionScene*>(running_.get())) {
    add(transition->getOutScene());
    add(transition->getInScene());
  } else {
    add(running_.get());
  }
  return names;
}

void Director::drawScene(Renderer& renderer) {
  AffineTransform identity;
  if (running_) {
    // The extra reference keeps the scene alive if something during the visit clears running_.
    RefPtr<Scene> hold = running_;
    hold->visit(renderer, identity, 255);
  }
  if (notification_) {
    RefPtr<Node> hold = notification_;
    hold->visit(renderer, identity, 255);
  }
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

// ---- sizes -------------------------------------------------------------------------------------

Vec2 Director::viewToDesign(Vec2 px) const {
  float vw = view_.width > 0 ? view_.width : design_.width;
  float vh = view_.height > 0 ? view_.height : design_.height;
  // View pixels count down from the top, so y is flipped. With a 960x640 design and a 1920x1280
  // view, pixel (480, 320) becomes (240, 480). An unset view size means no scaling.
  return {px.x * design_.width / vw, (vh - px.y) * design_.height / vh};
}

Vec2 Director::designToView(Vec2 point) const {
  float vw = view_.width > 0 ? view_.width : design_.width;
  float vh = view_.height > 0 ? view_.height : design_.height;
  return {point.x * vw / design_.width, vh - point.y * vh / design_.height};
}

// ---- tests -------------------------------------------------------------------------------------

void Director::reset() {
  RefPtr<Scene> running = running_;
  running_ = nullptr;
  if (running) {
    // The incoming scene must not survive as the running one, so the transition is told to let it
    // go too.
    if (auto* t = dynamic_cast<TransitionScene*>(running.get())) t->setIncomingStays(false, true);
    running->onExitTransitionDidStart();
    running->onExit();
    running->cleanup();
  }
  std::vector<RefPtr<Scene>> scenes;
  scenes.swap(stack_);
  for (auto& s : dropped_) scenes.push_back(s);
  dropped_.clear();
  if (pendingTransition_) scenes.push_back(pendingTransition_);
  pendingTransition_ = nullptr;
  // The running scene has had its cleanup() already. The rest covers stacked, dropped and not yet
  // started transition scenes.
  for (auto& s : scenes)
    if (s != running) s->cleanup();
  scenes.clear();
  setNotificationNode(nullptr);
  running = nullptr;
  scheduler_->unscheduleAll();
  actions_->removeAllActions();
  scheduler_->setTimeScale(1);
  // unscheduleAll() also removed the action manager's own update, so it is registered again.
  installActionManager();
  dispatcher_->reset();
  switchPending_ = endPending_ = ended_ = paused_ = false;
  totalTime_ = 0;
  ticks_ = 0;
}

}  // namespace mew
