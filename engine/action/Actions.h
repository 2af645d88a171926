#pragma once
// The factories of every action, as plain functions. Each returns a fresh, unstarted action;
// run it with node->runAction(...). Durations are seconds; timing is exact (see Action.h).
//
// Choices where the classic engines vary:
//  - Position actions (MoveBy/MoveTo/JumpBy/JumpTo) are STACKABLE: each update first adds the
//    position change that someone else made since its own last write, so two concurrent moves
//    add up and a setPosition during a move shifts the rest of the path.
//  - FadeIn / FadeOut fade from the opacity the node has when they start (to 255 / to 0).
//  - RotateTo turns the short way (clockwise positive); it may end at θ ± 360.
//  - TintBy results are clamped to 0..255 per channel.
//  - Repeat with n = -1 (as an int) repeats UINT_MAX times; Repeat re-captures the start state
//    every cycle (Repeat(MoveBy) keeps going, Repeat(MoveTo) stops after the first cycle).
//  - Actions that need a particular node type (FlipX on a Sprite, Animate on a Sprite,
//    ProgressTo on a ProgressTimer) log one line and do nothing on any other node.
//  - Animate shows one image file per frame (delayPerUnit seconds each, `loops` passes; 0
//    counts as 1). A frame whose file is missing is skipped: the previous image stays and the
//    texture cache logs the name once. At the end the last frame stays, unless
//    restoreOriginalFrame is set, in which case normal completion puts back the image the
//    sprite had when the action started.
//  - Sequence({}) and Spawn({}) of no actions are zero-length no-ops; null entries are skipped.
#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Math.h"

namespace mew {

// ---- tweens ----------------------------------------------------------------------------------
RefPtr<Action> MoveBy(float d, Vec2 delta);
RefPtr<Action> MoveTo(float d, Vec2 position);
// n parabolic hops of height h over the straight line by `delta`; ends exactly at start + delta.
RefPtr<Action> JumpBy(float d, Vec2 delta, float height, int jumps);
RefPtr<Action> JumpTo(float d, Vec2 position, float height, int jumps);
RefPtr<Action> RotateBy(float d, float degrees);
RefPtr<Action> RotateTo(float d, float degrees);
RefPtr<Action> ScaleBy(float d, float s);
RefPtr<Action> ScaleBy(float d, float sx, float sy);
RefPtr<Action> ScaleTo(float d, float s);
RefPtr<Action> ScaleTo(float d, float sx, float sy);
RefPtr<Action> FadeIn(float d);
RefPtr<Action> FadeOut(float d);
RefPtr<Action> FadeTo(float d, uint8_t opacity);
RefPtr<Action> TintTo(float d, uint8_t r, uint8_t g, uint8_t b);
RefPtr<Action> TintBy(float d, int dr, int dg, int db);
// Visible = fmod(t, 1/n) > 1/(2n); restores the visibility it found when it finishes.
RefPtr<Action> Blink(float d, int blinks);
// Does nothing for d seconds.
RefPtr<Action> DelayTime(float d);

// ---- instants --------------------------------------------------------------------------------
RefPtr<Action> FlipX(bool flipped);
RefPtr<Action> FlipY(bool flipped);
RefPtr<Action> Show();
RefPtr<Action> Hide();
RefPtr<Action> ToggleVisibility();
RefPtr<Action> Place(Vec2 position);
// Removes the target from its parent with cleanup (which stops this action too).
RefPtr<Action> RemoveSelf();
RefPtr<Action> CallFunc(std::function<void()> fn);
RefPtr<Action> CallFuncN(std::function<void(Node*)> fn);

// ---- composition -----------------------------------------------------------------------------
// One after another; the leftover time of a step carries into the next part.
RefPtr<Action> Sequence(std::initializer_list<RefPtr<Action>> actions);
RefPtr<Action> Sequence(const std::vector<RefPtr<Action>>& actions);
// All together; duration = the longest.
RefPtr<Action> Spawn(std::initializer_list<RefPtr<Action>> actions);
RefPtr<Action> Spawn(const std::vector<RefPtr<Action>>& actions);
// n times (n = -1 passed as an int means UINT_MAX).
RefPtr<Action> Repeat(RefPtr<Action> action, unsigned times);
inline RefPtr<Action> Repeat(RefPtr<Action> action, int times) {
  return Repeat(std::move(action), times < 0 ? UINT_MAX : static_cast<unsigned>(times));
}
// Without end; never done. It may end a Sequence (which then never ends) or be part of a Spawn;
// anywhere else in a Sequence it is refused (see Action.h).
RefPtr<Action> RepeatForever(RefPtr<Action> action);
// Runs `action` at `speed` times its pace.
RefPtr<Action> Speed(RefPtr<Action> action, float speed);

// ---- frame animation and progress ------------------------------------------------------------
RefPtr<Action> Animate(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops = 1,
                       bool restoreOriginalFrame = false);
// Target: a ProgressTimer. From the percentage at start to `percentage`.
RefPtr<Action> ProgressTo(float d, float percentage);
RefPtr<Action> ProgressFromTo(float d, float from, float to);

// ---- easing (keep the inner duration; the inner action sees f(t)) -----------------------------
RefPtr<Action> EaseIn(RefPtr<Action> action, float rate);     // t^rate
RefPtr<Action> EaseOut(RefPtr<Action> action, float rate);    // t^(1/rate)
RefPtr<Action> EaseInOut(RefPtr<Action> action, float rate);  // u = 2t: u<1 ? u^rate/2 : 1-(2-u)^rate/2
RefPtr<Action> EaseBackIn(RefPtr<Action> action);             // t²((s+1)t − s), s = 1.70158
RefPtr<Action> EaseBackOut(RefPtr<Action> action);            // u = t−1: u²((s+1)u + s) + 1
RefPtr<Action> EaseBackInOut(RefPtr<Action> action);          // the same with s·1.525, halves
RefPtr<Action> EaseSineIn(RefPtr<Action> action);             // 1 − cos(t·π/2)
RefPtr<Action> EaseSineOut(RefPtr<Action> action);            // sin(t·π/2)
RefPtr<Action> EaseSineInOut(RefPtr<Action> action);          // −(cos(πt) − 1)/2

// The easing curves themselves, for tests and custom tweens.
namespace ease {
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
}  // namespace ease

}  // namespace mew
