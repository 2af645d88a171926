#pragma once
// The base of the walkthrough players: a level played the way a child would, through script
// commands. Each command runs at once through the harness and is also written down, so that
// the same play can be saved as a script for the real executable (screenshot lines are only
// written, unless `liveShots` names a folder). A player derives from Script_Player<View> with
// the scene's layer class and writes the level's own moves with the commands below; the base
// records every Tool_Step value the scene passes through, and a player that follows several
// scenes records what it needs instead by overriding observe().
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/Hand_Indication.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Checks.h"
#include "tests/support/GameHarness.h"

namespace mew::test {

// How numbers are written into the script.
enum class Script_Numbers {
  Fixed,   // up to four decimals, trailing zeros dropped ("486 717.1")
  Tenths,  // points rounded to tenths, four significant digits ("226 403.5")
  Short    // six significant digits, as they fall ("145.333 412")
};

template <class View>
class Script_Player {
 public:
  // `settle`: the seconds `until` waits once its condition holds, unless told otherwise.
  Script_Player(GameHarness& game, Script_Numbers numbers, float settle)
      : game_(game), numbers_(numbers), settle_(settle) {}
  virtual ~Script_Player() = default;

  const std::string& script() const { return script_; }
  const std::string& failure() const { return failure_; }
  bool ok() const { return failure_.empty(); }
  // Tool_Step values seen, in order, without repeats.
  const std::vector<int>& steps() const { return steps_; }
  void fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
  }

  // ---- commands --------------------------------------------------------------------------
  std::string num(float v) const {
    char text[32];
    if (numbers_ == Script_Numbers::Tenths) {
      std::snprintf(text, sizeof text, "%.4g", v);
      return text;
    }
    if (numbers_ == Script_Numbers::Short) {
      std::snprintf(text, sizeof text, "%.6g", v);
      return text;
    }
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
  }
  std::string pt(Vec2 p) const {
    if (numbers_ == Script_Numbers::Tenths) p = {std::round(p.x * 10) / 10, std::round(p.y * 10) / 10};
    return num(p.x) + " " + num(p.y);
  }
  std::string join(const std::vector<Vec2>& points) const {
    std::string s;
    for (Vec2 p : points) s += (s.empty() ? "" : " ") + pt(p);
    return s;
  }
  void line(const std::string& text) {
    flush();
    script_ += text + "\n";
    if (!game_.runScript(text)) fail("command failed: " + text + ": " + game_.error());
    observe();
  }
  void comment(const std::string& text) {
    flush();
    script_ += "# " + text + "\n";
  }
  // Time run at once and written down with the next command, as one wait.
  void idle(float seconds) {
    const int ticks = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    for (int i = 0; i < ticks; ++i) tick();
    pendingTicks_ += ticks;
  }
  // Writes the time that idle() ran and nothing has written yet.
  void flush() {
    if (pendingTicks_ > 0) script_ += "wait " + num(pendingTicks_ / 60.0f) + "\n";
    pendingTicks_ = 0;
  }
  void shot(const std::string& file) {
    flush();
    script_ += "shot " + file + "\n";
    if (!liveShots.empty() && !game_.runScript("shot " + liveShots + file))
      fail("shot " + file + ": " + game_.error());
  }
  // With a rendering harness, screenshots are also taken at once into this folder (ending in
  // '/'); "" only writes the shot lines.
  std::string liveShots;
  void wait(float seconds) {
    if (seconds > 0) line("wait " + num(seconds));
  }
  void tap(Vec2 p) { line("tap " + pt(p)); }
  void down(Vec2 p) { line("down " + pt(p)); }
  void up(Vec2 p) { line("up " + pt(p)); }
  // Press at the first point, move every tick along the polyline for `seconds`, release.
  void path(float seconds, const std::vector<Vec2>& points) {
    line("path " + num(seconds) + " " + join(points));
  }
  // Ticks until `ready` holds (at most `limit` seconds), then `settle` seconds more (< 0: the
  // player's own); written down as one wait.
  bool until(const std::function<bool()>& ready, float limit, const std::string& what, float settle = -1) {
    if (settle < 0) settle = settle_;
    flush();
    int ticks = 0;
    const int max = static_cast<int>(limit * 60);
    while (!ready() && ticks < max) {
      tick();
      ++ticks;
    }
    if (!ready()) {
      fail("timed out waiting for " + what);
      return false;
    }
    const int extra = static_cast<int>(std::lround(settle * 60));
    for (int i = 0; i < extra; ++i) tick();
    if (ticks + extra > 0) script_ += "wait " + num((ticks + extra) / 60.0f) + "\n";
    return true;
  }

  // ---- the scene -------------------------------------------------------------------------
  View* view() const { return game_.template layerAs<View>(); }
  static bool touchOn() { return mew::test::touchOn(); }
  // A point of the scene's layer in design points (the point itself when no such layer runs).
  Vec2 design(Vec2 layerPoint) const {
    View* v = view();
    return v ? v->convertToWorldSpace(layerPoint) : layerPoint;
  }
  static Vec2 centre(const Node* node) {
    Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  static Vec2 centreOf(const Rect& r) { return {r.midX(), r.midY()}; }
  // The hand or the arrow points at something.
  bool hintShown() const {
    Hand_Indication* hand = view()->Hand();
    return hand && (hand->getArrow()->isVisible() || hand->getHand()->getOpacity() > 0);
  }
  // Where the hint points, in the layer's space: the hand's fingertip (its anchor), or the tip
  // of the arrow (turned to point down at its target). False when no hint shows.
  bool hintAt(Vec2& at) const {
    Hand_Indication* hand = view() ? view()->Hand() : nullptr;
    if (!hand) return false;
    if (hand->getHand()->getOpacity() > 0) {
      at = hand->getHand()->getPosition();
      return true;
    }
    const Sprite* arrow = hand->getArrow();
    if (!arrow->isVisible()) return false;
    at = arrow->getPosition() - Vec2(0, arrow->getContentSize().height * arrow->getScaleY());
    return true;
  }
  // Waits for a hint and where it points: at once for the arrow or a tapping hand; for a hand
  // that moves (`stroke`), at the tick a stroke begins (the hand turns fully opaque again, at
  // its start), which is where a drag must start.
  bool hintStart(Vec2& at, bool stroke = false, float limit = 4) {
    Hand_Indication* hand = view() ? view()->Hand() : nullptr;
    int before = hand ? hand->getHand()->getOpacity() : 0;
    bool first = true, found = false;
    auto begun = [&] {
      if (found) return true;  // `until` asks once more after it holds
      Vec2 p;
      const int opacity = hand ? hand->getHand()->getOpacity() : 0;
      const bool ok = hintAt(p) && (!stroke || (!first && before < 255 && opacity == 255));
      before = opacity;
      first = false;
      if (ok) at = p;
      found = ok;
      return ok;
    };
    return until(begun, limit, "a hint at step " + std::to_string(view() ? view()->Tool_Step : -2), 0);
  }
  // T's layer runs (perhaps still inside a transition) / runs alone.
  template <class T>
  bool running() const {
    return game_.template layerAs<T>() != nullptr;
  }
  template <class T>
  bool runningAlone() const {
    return running<T>() && !Director::instance().isInTransition();
  }

 protected:
  void tick() {
    game_.advance(1.0f / 60);
    observe();
  }
  // Called after every command and tick.
  virtual void observe() {
    View* v = view();
    if (v && (steps_.empty() || steps_.back() != v->Tool_Step)) steps_.push_back(v->Tool_Step);
  }

  GameHarness& game_;

 private:
  Script_Numbers numbers_;
  float settle_;
  std::string script_;
  std::string failure_;
  std::vector<int> steps_;
  int pendingTicks_ = 0;
};

}  // namespace mew::test
