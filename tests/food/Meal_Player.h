#pragma once
// Plays level 3, the kitten's meal, the way a child would, with touches only, through script
// commands: from start-up over the main screen and the level screen's thumbnail of level 3,
// through fish catching, fish cutting, fish cooking and eating (with the juice chain that the
// eating scene pushes, played by the chain's own player), to the level-complete popup.
// Every drag starts where the running scene's hint hand starts its stroke and goes where the
// hand goes, read off the hand itself while it moves. The fish are chased where they leap.
// The commands are the shared script player's (written down as a script for the real
// executable).
#include <algorithm>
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
#include "scenes/food/Eating_View.h"
#include "scenes/food/FishCatching_View.h"
#include "scenes/food/FishCutting_View.h"
#include "scenes/food/Fish_Making_View.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Juice_Player.h"
#include "tests/support/Script_Player.h"

namespace meal_test {

using mew::Rect;
using mew::Vec2;

// One stroke of the hint hand, in the scene layer's space.
struct Hint {
  Vec2 from;
  Vec2 to;
};

class Player : public mew::test::Script_Player<Activity_View> {
 public:
  explicit Player(mew::test::GameHarness& game) : Script_Player(game, mew::test::Script_Numbers::Tenths, 0) {}

  // Every hint the play followed, in order.
  const std::vector<Hint>& hints() const { return hints_; }
  // Scene classes seen running, in order, without repeats.
  const std::vector<std::string>& scenes() const { return scenes_; }
  // Hints followed inside the juice chain.
  int chainHints() const { return chainHints_; }

  // ---- commands --------------------------------------------------------------------------
  // Screenshot lines are written only when the play has a screenshot prefix.
  void shot(const std::string& file) {
    flush();
    if (!prefix_.empty()) Script_Player::shot(prefix_ + file);
  }
  void move(Vec2 p) { line("move " + pt(p)); }
  // The finger, already down, moved once a tick along the polyline for `seconds`.
  void glide(float seconds, const std::vector<Vec2>& points) {
    if (points.size() < 2) return;
    std::vector<float> lengths{0};
    for (size_t i = 1; i < points.size(); ++i)
      lengths.push_back(lengths.back() + (points[i] - points[i - 1]).length());
    const int ticks = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    size_t seg = 1;
    for (int k = 1; k <= ticks; ++k) {
      const float d = lengths.back() * k / ticks;
      while (seg + 1 < points.size() && lengths[seg] < d) ++seg;
      const float span = lengths[seg] - lengths[seg - 1];
      const float t = span > 0 ? (d - lengths[seg - 1]) / span : 1;
      move(points[seg - 1] + (points[seg] - points[seg - 1]) * t);
    }
  }
  void wait(float seconds) { line("wait " + num(seconds)); }
  bool fail(const std::string& why) {
    Script_Player::fail(why);
    return false;
  }

  // ---- the running scene -----------------------------------------------------------------
  template <class T>
  T* view() const {
    return game_.layerAs<T>();
  }
  Activity_View* activity() const { return game_.layerAs<Activity_View>(); }
  static bool inTransition() { return mew::Director::instance().isInTransition(); }

  // Watches the hint hand until it has shown one whole stroke: where it starts (seen while it
  // waits there transparent, or where it jumps back to) and where it ends (where it fades out).
  // Blink strokes start and end on their one point.
  bool readHint(Hint& hint, float limit = 3.0f) {
    Activity_View* v = activity();
    Hand_Indication* hand = v ? v->Hand() : nullptr;
    if (!hand) return fail("no hint layer");
    mew::Sprite* h = hand->getHand();
    const Vec2 park{Hand_Indication::kParkX, Hand_Indication::kParkY};
    bool haveFrom = false, haveTo = false, fading = false;
    auto look = [&] {
      const int opacity = h->getOpacity();
      const Vec2 at = h->getPosition();
      if (at == park) return;
      if (opacity == 0 && !fading) {
        hint.from = at;
        haveFrom = true;
      } else if (opacity < 255) {
        hint.to = at;
        haveTo = true;
        fading = true;
      } else if (fading) {
        hint.from = at;
        haveFrom = true;
        fading = false;
      }
    };
    look();
    return until(
        [&] {
          look();
          return haveFrom && haveTo;
        },
        limit, "a whole hint stroke");
  }
  // The scene waits for the player at `step`: touch on, nothing held, the dragged tool at
  // rest, no transition, a hint showing.
  bool idleAt(int step) const {
    Activity_View* v = activity();
    if (!v || inTransition() || v->Tool_Step != step || !touchOn() || v->Tool_Held) return false;
    if (v->Moving_Tool->getNumberOfRunningActions() > 0) return false;
    if (v->Progress_Back && v->Progress_Back->getNumberOfRunningActions() > 0) return false;
    Hand_Indication* hand = v->Hand();
    return hand && hand->getHand()->getOpacity() > 0;
  }
  // Waits for `step` of scene T and reads its hint.
  template <class T>
  bool hintAt(int step, Hint& hint, float limit = 12) {
    if (!until([&] { return view<T>() != nullptr && idleAt(step); }, limit,
               game_.sceneClass() + " step " + std::to_string(step)))
      return false;
    if (!readHint(hint)) return false;
    hints_.push_back(hint);
    return true;
  }
  // A drag along the hint's stroke, from its start to its end, lifted there.
  void followHint(const Hint& hint, float seconds, bool lift = true) {
    down(design(hint.from));
    glide(seconds, {design(hint.from), design(hint.to)});
    if (lift) up(design(hint.to));
  }

  // ---- the level ---------------------------------------------------------------------------
  // From start-up to the fish-catching scene through the main and the level screen.
  void toLevelThree() {
    comment("start-up, loading, the main screen (the host has no interstitial ready)");
    line("host interstitial NO");
    until([&] { return game_.layerAs<MainScreen>() != nullptr && !inTransition(); }, 120, "the main screen",
          3.0f);
    line("expect-scene MainScreen");
    auto* main = game_.layerAs<MainScreen>();
    if (!main) {
      fail("no main screen");
      return;
    }
    line("tap " + pt(centre(main->getPlayButton())));
    comment("the level screen: its intro, then the thumbnail of level 3");
    until([&] { return game_.layerAs<LevelScreen>() != nullptr && !inTransition(); }, 10, "the level screen",
          3.0f);
    line("expect-scene LevelScreen");
    auto* levels = game_.layerAs<LevelScreen>();
    if (!levels) {
      fail("no level screen");
      return;
    }
    line("tap " + pt(centre(levels->getThumbnail(3))));
    until([&] { return view<FishCatching_View>() != nullptr && !inTransition(); }, 10,
          "the fish-catching scene");
    line("expect-scene FishCatching_View");
  }

  // The net taken where the hint starts, then held and moved under each fish as it leaps until
  // ten are caught.
  void catchFish() {
    Hint hint;
    comment("fish catching: the net taken where the hint starts, then the fish chased as they leap");
    if (!hintAt<FishCatching_View>(0, hint)) return;
    shot("catching_start.png");
    down(design(hint.from));
    glide(0.3f, {design(hint.from), design(hint.from + (hint.to - hint.from) * 0.3f)});
    FishCatching_View* v = view<FishCatching_View>();
    int shots = 0;
    for (int guard = 0; guard < 60 * 40 && ok() && v->Catch_Count < FishCatching_View::kCatchGoal; ++guard) {
      if (v->Net_Back->getNumberOfRunningActions() > 0) {
        line("wait 0.01667");
        continue;
      }
      // The newest free fish still in the air.
      int target = 0;
      for (int n = v->Fish_Count; n >= 1 && !target; --n) {
        mew::Sprite* fish = v->Fish(n);
        if (fish && v->Fish_Box(n) && fish->getOpacity() == 255) target = n;
      }
      if (!target) {
        line("wait 0.01667");
        continue;
      }
      const Vec2 fishAt = v->Fish(target)->getPosition();
      Vec2 aim = fishAt - FishCatching_View::kMouthOffset;
      aim.x = std::clamp(aim.x, 1.0f, 639.0f);
      aim.y = std::clamp(aim.y, 1.0f, 1135.0f);
      const Vec2 from = v->Touch_Location;
      for (int k = 1; k <= 4 && v->Fish(target) && v->Fish(target)->getOpacity() == 255; ++k)
        move(design(from + (aim - from) * (k / 4.0f)));
      if (v->Catch_Count == 3 && shots++ == 0) {
        line("wait 0.1");
        shot("catching_net.png");
      }
    }
    if (v->Catch_Count != FishCatching_View::kCatchGoal) {
      fail("hint " + pt(hint.from) + " -> " + pt(hint.to) + " caught only " + std::to_string(v->Catch_Count) +
           " of " + std::to_string(v->Fish_Count) + " fish, net held " + std::to_string(v->Tool_Held));
      return;
    }
    up(design(v->Touch_Location));
  }

  // The knife dragged along its hint onto the fish, then two chops along the pressing hint.
  void cutFish() {
    comment("fish cutting: the knife onto the fish, then two presses on it");
    Hint hint;
    if (!until([&] { return view<FishCutting_View>() != nullptr && !inTransition(); }, 8,
               "the cutting scene"))
      return;
    line("expect-scene FishCutting_View");
    if (!hintAt<FishCutting_View>(0, hint)) return;
    shot("cutting_start.png");
    followHint(hint, 0.8f, false);
    FishCutting_View* v = view<FishCutting_View>();
    if (v->Knife->getTag() != 1) {
      fail("the knife did not land on the fish");
      return;
    }
    up(design(hint.to));
    for (int chop = 1; chop <= 2 && ok(); ++chop) {
      Hint press;
      if (!until([&] { return v->Moving_Tool->getNumberOfRunningActions() == 0; }, 2, "the knife at rest"))
        return;
      if (!readHint(press)) return;
      hints_.push_back(press);
      followHint(press, 0.5f);
      if (chop == 1) {
        line("wait 0.25");
        shot("cutting_chop.png");
      }
    }
    if (v->Cut_Index != 3) {
      fail("the fish was not cut");
      return;
    }
  }

  // Salt, pepper and lemon, each dragged along its hint onto the fish.
  void cookFish() {
    comment("fish cooking: salt, pepper and lemon, each dragged along its hint onto the fish");
    if (!until([&] { return view<Fish_Making_View>() != nullptr && !inTransition(); }, 8,
               "the cooking scene"))
      return;
    line("expect-scene Fish_Making_View");
    const char* shots[3] = {"cooking_salt.png", "cooking_pepper.png", "cooking_lemon.png"};
    for (int step = 0; step <= 2 && ok(); ++step) {
      Hint hint;
      if (!hintAt<Fish_Making_View>(step, hint)) return;
      if (step == 0) shot("cooking_start.png");
      followHint(hint, 0.8f);
      line("wait 2.5");
      shot(shots[step]);
    }
  }

  // Every step of the table, each drag along its hint; the towel rubbed along the side-to-side
  // hint over the mouth until the bar is full.
  void eat() {
    comment(
        "eating: the fish, the towel, the juice chain, the juice, the food tin, the spoon, three spoonfuls");
    if (!until([&] { return view<Eating_View>() != nullptr && !inTransition(); }, 8, "the eating scene"))
      return;
    line("expect-scene Eating_View");
    auto wipe = [&](int step, const char* shotName) {
      Hint hint;
      if (!hintAt<Eating_View>(step, hint)) return;
      followHint(hint, 0.6f, false);
      Eating_View* v = view<Eating_View>();
      const Vec2 a{286, 577}, b{374, 577};
      std::vector<Vec2> strokes{design(hint.to)};
      for (int i = 0; i < 12; ++i) strokes.push_back(design(i % 2 ? a : b));
      for (int round = 0; round < 4 && v->Tool_Held && ok(); ++round) {
        glide(1.2f, strokes);
        if (round == 0 && shotName) shot(shotName);
      }
      if (v->Tool_Held) {
        fail("the wipe did not end at step " + std::to_string(step));
        return;
      }
      up(design(b));
    };
    for (int bite = 0; bite < Eating_View::kFishPieces && ok(); ++bite) {
      Hint hint;
      if (!hintAt<Eating_View>(0, hint)) return;
      if (bite == 0) shot("eating_start.png");
      followHint(hint, 0.8f);
      if (bite == 0) {
        line("wait 0.5");
        shot("eating_fork.png");
      }
    }
    wipe(1, "eating_towel.png");
    comment("the juice chain is pushed over the table and comes back to it");
    juice();
    Hint glass;
    if (!hintAt<Eating_View>(3, glass, 30)) return;
    followHint(glass, 0.8f);
    line("wait 0.6");
    shot("eating_juice.png");
    wipe(4, nullptr);
    Hint tin;
    if (!hintAt<Eating_View>(6, tin, 12)) return;
    shot("eating_plate.png");
    followHint(tin, 0.8f);
    line("wait 1.2");
    shot("eating_tin.png");
    Hint spoon;
    if (!hintAt<Eating_View>(7, spoon)) return;
    followHint(spoon, 0.8f);
    line("wait 0.3");
    shot("eating_spoon_in_bowl.png");
    for (int k = 0; k < Eating_View::kSpoonfuls && ok(); ++k) {
      Hint hint;
      if (!hintAt<Eating_View>(8, hint)) return;
      followHint(hint, 0.8f);
      if (k == 0) {
        line("wait 0.5");
        shot("eating_spoon.png");
      }
    }
    wipe(9, nullptr);
    comment("the kitten jumps; the level-complete popup opens");
    until([&] { return ETV_STN && view<Eating_View>() && ETV_STN->getLevelCompleteOpen() == 1; }, 12,
          "the level-complete popup", 1.5f);
    shot("popup.png");
  }

  // The juice chain over the table, every hint played by the chain's player, each touch and wait
  // written down; a screenshot of each scene at its first hint, of each tool held at the end of
  // its hint, and a quarter second after each hint is played.
  void juice() {
    if (!until([&] { return view<FruitCutting_View>() != nullptr && !inTransition(); }, 8,
               "the fruit-cutting scene"))
      return;
    juice_test::Chain_Player chain(game_);
    chain.touch = [&](const std::string& kind, Vec2 at) { line(kind + " " + pt(at)); };
    chain.wait = [&](float seconds) { idle(seconds); };
    int shots = 0;
    auto name = [&](const std::string& what) {
      Activity_View* v = activity();
      char number[8];
      std::snprintf(number, sizeof number, "%02d", ++shots);
      return std::string("juice") + number + "_" + game_.sceneClass() + "_step" +
             std::to_string(v ? v->Tool_Step : -1) + "_" + what + ".png";
    };
    chain.onHeld = [&] { shot(name("held")); };
    chainHints_ = chain.playChain(
        [&](const std::string& scene) {
          if (scene.empty()) return;
          line("expect-scene " + scene);
          shot(name("start"));
        },
        [&] {
          // A moment of the tool at work: the apple landing, the knife standing or coming down,
          // a piece in the bowl, the lid, the pour, the straw.
          idle(0.25f);
          shot(name("after"));
        });
    if (!chain.failure.empty()) fail("juice chain: " + chain.failure);
  }

  // The whole level; `prefix` names the screenshots written into the script ("" for none).
  void playLevel(const std::string& prefix = "") {
    prefix_ = prefix;
    toLevelThree();
    if (ok()) catchFish();
    if (ok()) cutFish();
    if (ok()) cookFish();
    if (ok()) eat();
  }

 private:
  void observe() override {
    const std::string scene = game_.sceneClass();
    if (!scene.empty() && (scenes_.empty() || scenes_.back() != scene)) scenes_.push_back(scene);
  }

  std::string prefix_;
  std::vector<Hint> hints_;
  std::vector<std::string> scenes_;
  int chainHints_ = 0;
};

}  // namespace meal_test
