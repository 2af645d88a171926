#pragma once
// The Director runs the game: the scene stack, simulated time, the scheduler, the action manager
// and the event dispatcher. One instance (Director::instance()); main thread only.
//
// A tick (tick(dt)) does, in order: any scene change requested since the last tick; the posted
// input events; the scheduler with dt (actions first, then per-frame updates, then timers); the
// first (0 s) step of the actions run during that (ActionManager::finishTick, so an action run
// from a callback, an update or a timer at time t is done at t + d like any other); then any
// scene change requested during this tick. It draws nothing; drawScene(renderer) draws
// the running scene (or the transition) and then the notification node on top.
// While the frame loop is paused (pause(): the app is in the background) ticks deliver input and
// scene changes but neither time nor the scheduler advance.
//
// Scene changes. runWithScene / replaceScene / pushScene / popScene / end change the stack at
// once but the running scene changes only at the next boundary named above, so a scene may
// replace itself from inside any callback. Several requests before one switch collapse: the
// scene on top of the stack then becomes the running one, and scenes that were put on the stack
// and taken off again in between are never entered. Lifecycle of a plain switch (A running,
// B next): A.onExitTransitionDidStart, A.onExit, A.cleanup (when A left the stack: replaced or
// popped; a pushed-over A keeps its state and resumes on pop), then B.onEnter,
// B.onEnterTransitionDidFinish. Popping the last scene ends the director.
//
// Transitions (replaceScene(B, kind, d), d > 0, kind != None): both scenes run for d seconds
// and are drawn as the kind describes; the transition closes the event dispatcher's transition
// gate for its whole run (touches and keys are dropped, not queued) and opens it at the end,
// leaving the dispatcher's own on/off setting as the scenes set it; then B is the running scene
// alone, in
// the tick in which the time reaches d. Net order: A.onExitTransitionDidStart, B.onEnter,
// (transition), A.onExit, B.onEnterTransitionDidFinish, A.cleanup. pushScene(B, kind, d) is the
// same with A kept on the stack: A runs through the transition, then only exits (no cleanup)
// and resumes where it stood when B is popped.
// Fade: a black layer fades in over d/2, then B replaces A under it and it fades out over d/2.
// FadeTR / FadeBL / FadeUp / FadeDown: A is cut into a grid of int(12·aspect) x 12 tiles over B,
// and the tiles shrink to their centres and vanish in a wave toward the top-right, toward the
// bottom-left, upward, downward. getRunningScene() is the transition scene while one runs.
// Scene changes requested while a transition runs wait until it has ended.
// Scenes taken off the stack before they ever ran are cleaned up at the switch (their timers
// and actions, registered paused, would otherwise hold them forever).
// At the end of a tick in which the running scene changed (a switch, a transition's start or
// end) the texture cache drops the images that nothing holds any more: those of the scenes
// that ended. Scenes still on the stack under a pushed one keep theirs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace mew {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scheduler;

enum class Transition { None, Fade, FadeTR, FadeBL, FadeUp, FadeDown };

class Director {
 public:
  static Director& instance();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // ---- scenes ----------------------------------------------------------------------------------
  // The first scene (replaces the top when a scene already runs).
  void runWithScene(RefPtr<Scene> scene);
  void replaceScene(RefPtr<Scene> scene);
  // With a transition; kind None or a duration <= 0 is a plain replace.
  void replaceScene(RefPtr<Scene> scene, Transition kind, float duration);
  // Replaces the whole stack with `scene`: the top is replaced as replaceScene does (with the
  // transition), and every scene under it is taken off and cleaned up at the switch, without
  // being entered again. For leaving a chain that was pushed (nothing beneath stays alive).
  void replaceAllScenes(RefPtr<Scene> scene, Transition kind = Transition::None, float duration = 0);
  void pushScene(RefPtr<Scene> scene);
  // With a transition (as replaceScene's): the scene under it stays on the stack, keeps its
  // state and shows again when the pushed scene is popped. Kind None or d <= 0 is a plain push.
  void pushScene(RefPtr<Scene> scene, Transition kind, float duration);
  // Removes the top scene; the one below resumes. Popping the last scene ends the director.
  void popScene();
  // Takes every scene under the top one off the stack (a level being left drops the scenes it
  // pushed over); they are cleaned up at the next switch. The top scene stays.
  void dropScenesBelowTop();
  // Exits and cleans up every scene at the next boundary; isEnded() is then true.
  void end();
  bool isEnded() const { return ended_; }
  // The scene that is running now (the transition scene during a transition), or null.
  Scene* getRunningScene() const { return running_.get(); }
  size_t getSceneCount() const { return stack_.size(); }
  // The scene stack, bottom first (the running scene on top once it has been switched to).
  const std::vector<RefPtr<Scene>>& getSceneStack() const { return stack_; }
  // True while a transition runs.
  bool isInTransition() const;

  // Called for every request with the scene asked for: op is "run", "replace", "push" or "pop"
  // (for pop, the scene that will show; null when the last one is popped), duration the
  // transition's (0 for none). Kept across reset().
  using SceneObserver = std::function<void(const char* op, Scene* scene, float duration)>;
  void setSceneObserver(SceneObserver observer) { observer_ = std::move(observer); }

  // Names a scene for the texture cache's storage rule (what its images are recorded under).
  // With one set, each change of the running scene tells the cache the names of the scenes
  // alive (the stack, the running scene, a transition's two) and lets it store again the images
  // whose storage those scenes change. Kept across reset().
  using SceneNamer = std::function<std::string(const Scene* scene)>;
  void setSceneNamer(SceneNamer namer) { namer_ = std::move(namer); }
  // The names of the scenes alive now (none without a namer).
  std::vector<std::string> aliveSceneNames() const;

  // A node drawn above every scene and kept running across scene changes (updates, actions).
  // The previous one exits and is cleaned up. Null removes it.
  void setNotificationNode(RefPtr<Node> node);
  Node* getNotificationNode() const { return notification_.get(); }

  // ---- frame loop ------------------------------------------------------------------------------
  // One frame of dt seconds (negative counts as 0). See the header comment for the order.
  void tick(float dt);
  // Draws the running scene (or transition), then the notification node, in design space.
  // Does not begin or end the renderer's frame.
  void drawScene(Renderer& renderer);
  // Background / foreground: while paused, time and the scheduler stand still.
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  // Simulated seconds advanced by unpaused ticks since start (or reset).
  double getTotalTime() const { return totalTime_; }
  unsigned long long getTickCount() const { return ticks_; }

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actions_.get(); }
  EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }

  // ---- sizes -----------------------------------------------------------------------------------
  // The design resolution (640 x 1136).
  Size getWinSize() const { return design_; }
  Size getVisibleSize() const { return design_; }
  Vec2 getVisibleOrigin() const { return {}; }
  void setDesignSize(Size size) { design_ = size; }
  // The view in pixels (defaults to the design size).
  void setViewSize(Size pixels) { view_ = pixels; }
  Size getViewSize() const { return view_; }
  // Exact fit: view pixels (origin top-left, y down) to design points (origin bottom-left, y up).
  Vec2 viewToDesign(Vec2 px) const;
  Vec2 convertToGL(Vec2 px) const { return viewToDesign(px); }
  Vec2 designToView(Vec2 point) const;

  // Drops every scene (the running one exits and is cleaned up), transition, timer, action,
  // listener and the notification node; time back to 0, not paused, not ended. For tests.
  void reset();

 private:
  Director();
  ~Director();
  void request(const char* op, Scene* shown, float duration);
  void applyPendingSwitch();
  void installActionManager();
  // Called by the transition scene when its time is up.
  void transitionFinished() { switchPending_ = true; }
  // Remembers a scene taken off the stack, to be cleaned up at the switch if it never ran.
  void dropped(RefPtr<Scene> scene);
  // Puts `scene` in place of the top of the stack (the old top is dropped), or as the only scene.
  void putOnTop(RefPtr<Scene> scene);
  bool inStack(Scene* scene) const;
  friend class TransitionScene;

  std::unique_ptr<EventDispatcher> dispatcher_;
  RefPtr<Scheduler> scheduler_;
  RefPtr<ActionManager> actions_;
  std::vector<RefPtr<Scene>> stack_;
  RefPtr<Scene> running_;
  RefPtr<Scene> pendingTransition_;
  std::vector<RefPtr<Scene>> dropped_;
  RefPtr<Node> notification_;
  bool switchPending_ = false;
  bool endPending_ = false;
  bool ended_ = false;
  bool paused_ = false;
  bool inTick_ = false;
  double totalTime_ = 0;
  unsigned long long ticks_ = 0;
  Size design_{640, 1136};
  Size view_{640, 1136};
  SceneObserver observer_;
  SceneNamer namer_;
};

}  // namespace mew
