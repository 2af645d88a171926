/*
 * Plays parsed commands one after another on a ScriptTarget. run dispatches on the kind, sending
 * waits to ticks and drags and paths to touchPath; time advances only through target_.step. The
 * point counts are indexed without a check, relying on what Script::parse has already enforced.
 */
#include "automation/ScriptRunner.h"

#include <cmath>

namespace mew::automation {

void ScriptRunner::ticks(float seconds) {
  // At 1/60 s a tick, 0.1 s gives 6 ticks and 0.005 s gives 0, so a short enough wait does
  // nothing.
  long long n = std::llround(double(seconds) / double(target_.tickSeconds()));
  for (long long i = 0; i < n && !target_.finished(); ++i) target_.step();
}

void ScriptRunner::touchPath(const std::vector<Vec2>& points, float seconds) {
  using P = ScriptTarget::TouchPhase;
  target_.postTouch(P::Began, points.front());
  target_.step();
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += points[i].distance(points[i - 1]);
  long long n = std::llround(double(seconds) / double(target_.tickSeconds()));
  // With n 0 the loop is skipped and the touch goes from press straight to release.
  for (long long k = 1; k <= n && !target_.finished(); ++k) {
    // The point at arc length total * k / n.
    float want = total * float(double(k) / double(n));
    Vec2 at = points.back();
    float walked = 0;
    for (size_t i = 1; i < points.size(); ++i) {
      float len = points[i].distance(points[i - 1]);
      // For (0,0), (10,0), (10,10) at k/n = 3/4, want is 15: the first segment brings walked to
      // 10, the second gives (15 - 10) / 10, so (10,5). The last tick skips this and takes the end
      // point exactly, free of rounding; len > 0 keeps repeated points from dividing by zero.
      if (k < n && walked + len >= want && len > 0) {
        at = points[i - 1] + (points[i] - points[i - 1]) * ((want - walked) / len);
        break;
      }
      walked += len;
    }
    target_.postTouch(P::Moved, at);
    target_.step();
  }
  target_.postTouch(P::Ended, points.back());
  target_.step();
}

bool ScriptRunner::run(const Script& script, std::string& error) {
  using K = ScriptCommand::Kind;
  using P = ScriptTarget::TouchPhase;
  quit_ = false;
  for (const ScriptCommand& c : script.commands()) {
    // A game that ends early counts as success, even with commands left unrun.
    if (target_.finished()) break;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(c.line) + ": " + why;
      return false;
    };
    std::string why;
    switch (c.kind) {
      case K::Wait:
        ticks(c.seconds);
        break;
      case K::Tap:
        target_.postTouch(P::Began, c.points[0]);
        target_.step();
        target_.postTouch(P::Ended, c.points[0]);
        target_.step();
        break;
      case K::Down:
      case K::Move:
      case K::Up:
        target_.postTouch(c.kind == K::Down   ? P::Began
                          : c.kind == K::Move ? P::Moved
                                              : P::Ended,
                          c.points[0]);
        target_.step();
        break;
      case K::Drag:
      case K::Path:
        touchPath(c.points, c.seconds);
        break;
      case K::KeyBack:
        target_.postBackKey(true);
        target_.step();
        target_.postBackKey(false);
        target_.step();
        break;
      case K::Host:
        if (!target_.setHostAnswer(c.text, c.value, why)) return fail(why);
        break;
      case K::Shot:
        if (!target_.screenshot(c.text, why)) return fail("shot: " + why);
        break;
      case K::Dump:
        if (!target_.dump(c.text, why)) return fail("dump: " + why);
        break;
      case K::ExpectScene: {
        std::string now = target_.sceneClass();
        if (now != c.text)
          return fail("expected scene " + c.text + ", running " + (now.empty() ? "none" : now));
        break;
      }
      case K::Quit:
        quit_ = true;
        return true;
    }
  }
  return true;
}

}  // namespace mew::automation
