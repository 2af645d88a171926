#pragma once
// Plays level 4 the way a child would, through script commands: from start-up through the main
// and level screens into the dress-up scene, then for each of the six categories a tap on its
// button (turning the bottom panel's page for the second three) and a tap on one of its items,
// where the running scene says they are; one locked item is unlocked through the rewarded ad on
// the way. Then the Done button and the level-complete popup. Every command runs at once through
// the harness and is also written down, so that the same play can be saved as a script for the
// real executable (screenshot lines are only written).
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/Hand_Indication.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Sprite.h"
#include "scenes/wardrobe/Dressup_View.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/support/GameHarness.h"

namespace dressup_test {

using mew::Vec2;

class Walker {
 public:
  explicit Walker(mew::test::GameHarness& game) : game_(game) {}

  const std::string& script() const { return script_; }
  const std::string& failure() const { return failure_; }
  bool ok() const { return failure_.empty(); }
  size_t sceneTraceStart() const { return sceneTraceStart_; }

  // ---- commands --------------------------------------------------------------------------
  void line(const std::string& text) {
    script_ += text + "\n";
    if (!game_.runScript(text) && failure_.empty())
      failure_ = "command failed: " + text + ": " + game_.error();
  }
  void comment(const std::string& text) { script_ += "# " + text + "\n"; }
  void shot(const std::string& file) { script_ += "shot " + file + "\n"; }
  void tap(Vec2 p) { line("tap " + num(p.x) + " " + num(p.y)); }
  // Ticks until `ready` holds (at most `limit` seconds), then `settle` seconds more; written
  // down as one wait.
  bool until(const std::function<bool()>& ready, float limit, const std::string& what, float settle = 0.1f) {
    int ticks = 0;
    const int max = static_cast<int>(limit * 60);
    while (!ready() && ticks < max) {
      game_.advance(1.0f / 60);
      ++ticks;
    }
    if (!ready()) {
      fail("timed out waiting for " + what);
      return false;
    }
    int extra = static_cast<int>(std::lround(settle * 60));
    for (int i = 0; i < extra; ++i) game_.advance(1.0f / 60);
    if (ticks + extra > 0) script_ += "wait " + num((ticks + extra) / 60.0f) + "\n";
    return true;
  }
  void fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
  }

  // ---- the game --------------------------------------------------------------------------
  Dressup_View* view() const { return game_.layerAs<Dressup_View>(); }
  static bool touchOn() { return mew::Director::instance().getEventDispatcher()->isEnabled(); }
  static Vec2 centre(const mew::Node* node) {
    mew::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  static bool idle(const mew::Node* n) { return n && n->getNumberOfRunningActions() == 0; }
  // Nothing gates a touch: no popup, touch on, both panels and Background at rest.
  bool open() const {
    Dressup_View* v = view();
    return v && !PopupOpen && touchOn() && idle(v->Main_Panel) && idle(v->Side_Panel) && idle(v->Background);
  }
  bool ready(const mew::Node* button) const { return open() && button->isVisible() && idle(button); }

  // Where the hand hint points (its fingertip is its anchor), in view points; none while hidden.
  static bool hint(Vec2& at) {
    if (!DV_Hand) return false;
    mew::Sprite* hand = DV_Hand->getHand();
    if (!hand || hand->getOpacity() == 0) return false;
    at = hand->getParent()->convertToWorldSpace(hand->getPosition());
    return true;
  }
  // Taps `button`: where the hint points while one points onto it, at its centre otherwise.
  void tapButton(const mew::Node* button) {
    Vec2 at;
    if (hint(at) && button->getBoundingBox().containsPoint(button->getParent()->convertToNodeSpace(at))) {
      ++hintTaps_;
      comment("where the hint points");
      return tap(at);
    }
    tap(centre(button));
  }
  // Taps made where a hint pointed.
  int hintTaps() const { return hintTaps_; }

  // From start-up to the dress-up scene through the main and level screens.
  void toLevelFour() {
    comment("start-up, loading, the main screen (the host has no interstitial ready)");
    line("host interstitial NO");
    until([&] { return game_.layerAs<MainScreen>() != nullptr; }, 120, "the main screen", 3.0f);
    line("expect-scene MainScreen");
    auto* main = game_.layerAs<MainScreen>();
    if (!main) return fail("no main screen");
    tap(centre(main->getPlayButton()));
    comment("the level screen: wait for its intro, then the thumbnail of level 4");
    until([&] { return game_.layerAs<LevelScreen>() != nullptr; }, 10, "the level screen", 3.0f);
    line("expect-scene LevelScreen");
    auto* levels = game_.layerAs<LevelScreen>();
    if (!levels) return fail("no level screen");
    sceneTraceStart_ = game_.traceLines().size();
    Vec2 thumb = centre(levels->getThumbnail(4));
    if (thumb.y < 0 || thumb.y > 1136) return fail("level 4's thumbnail is off the screen");
    tap(thumb);
    until([&] { return view() != nullptr; }, 10, "the dress-up scene", 0.1f);
    line("expect-scene Dressup_View");
  }

  // Chooses category c, turning the bottom panel's page first if needed.
  void chooseCategory(int c) {
    Dressup_View* v = view();
    if (!v) return fail("no dress-up scene");
    int page = c <= 3 ? 1 : 2;
    if (v->Main_Page != page) {
      mew::Sprite* arrow = page == 2 ? v->Main_Next : v->Main_Prev;
      if (!until([&] { return open() && arrow->getOpacity() == 255; }, 5, "the page arrow")) return;
      comment(page == 2 ? "next page of categories" : "previous page of categories");
      tap(centre(arrow));
    }
    mew::Sprite* button = v->Category_Button(c);
    if (!until([&] { return ready(button); }, 5, "category button " + std::to_string(c))) return;
    comment("category " + std::to_string(c));
    tapButton(button);
    if (v->Category != c) fail("category " + std::to_string(c) + " was not chosen");
  }

  // Taps item n of the current category once the side panel has it in view.
  void chooseItem(int n) {
    Dressup_View* v = view();
    if (!v) return fail("no dress-up scene");
    int page = n <= 5 ? 1 : 2;
    // Wait for the side panel to come in with this category and show a page.
    if (!until(
            [&] {
              return open() && v->Side_Panel->isVisible() &&
                     v->Item_Button(v->Side_Page == 1 ? 1 : 6)->isVisible();
            },
            5, "the side panel"))
      return;
    if (v->Side_Page != page) {
      mew::Sprite* arrow = page == 2 ? v->Side_Down : v->Side_Up;
      if (!until([&] { return open() && arrow->getOpacity() == 255 && idle(arrow); }, 5, "the side arrow"))
        return;
      comment(page == 2 ? "second page of items" : "first page of items");
      tap(centre(arrow));
    }
    mew::Sprite* button = v->Item_Button(n);
    if (!until([&] { return ready(button); }, 5, "item button " + std::to_string(n))) return;
    comment("item " + std::to_string(n) +
            (button->getColor() == mew::Color3B::white() ? "" : " (locked: rewarded ad)"));
    tapButton(button);
  }

  // Waits for the Done button, taps it and waits for the level-complete popup.
  void finish() {
    Setting_Panel* stn = DV_STN;
    if (!stn) return fail("no settings panel");
    mew::Sprite* done = stn->getDoneButton();
    if (!until([&] { return done->isVisible() && done->getOpacity() == 255 && touchOn() && !PopupOpen; }, 5,
               "the Done button", 0.5f))
      return;
    comment("Done, then the level-complete popup");
    tap(centre(done));
    // The popup in place and its three buttons popped in.
    until(
        [&] {
          return stn->getLevelCompleteOpen() == 1 && idle(stn->getLevelCompletePopup()) &&
                 stn->getNextButton()->getScaleX() > 1.1f && idle(stn->getNextButton());
        },
        6, "the level-complete popup", 0.2f);
  }

  // The whole scene: every category once (one locked item on the way), Done, the popup.
  // `shots` writes screenshot lines at the start, midway and at the end.
  void playScene(bool shots) {
    const int items[6] = {1, 2, 3, 5, 7, 9};
    if (!until([&] { return ready(view()->Category_Button(1)); }, 5, "the bottom panel", 0.3f)) return;
    if (shots) shot("dressup_start.png");
    for (int c = 1; c <= 6 && ok(); ++c) {
      chooseCategory(c);
      chooseItem(items[c - 1]);
      if (c == 2) {
        // A locked item of the bottoms: the host's rewarded ad pays out at once.
        chooseItem(4);
        until([&] { return view()->Unlocked[1][3]; }, 2, "the unlocked item", 0.5f);
      }
      if (shots) {
        // The outfit so far, once the burst has faded.
        until([] { return true; }, 0, "", 1.0f);
        shot("dressup_outfit_" + std::to_string(c) + ".png");
      }
    }
    if (!ok()) return;
    if (shots) script_ += "dump dressup_outfit.json\n";
    finish();
    if (shots) shot("dressup_end.png");
  }

 private:
  static std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
  }

  mew::test::GameHarness& game_;
  std::string script_;
  std::string failure_;
  size_t sceneTraceStart_ = 0;
  int hintTaps_ = 0;
};

}  // namespace dressup_test
