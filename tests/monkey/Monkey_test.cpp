// The monkey: random taps, drags, paths, raw presses (some never released) and back keys on
// every screen and every level that has a scene, from fixed seeds on three screen shapes, in
// simulated time. Under the sanitizer build a crash or a sanitizer report ends the run; besides,
// after each round of noise the way home must still work: back and the exit popup's Yes, the
// settings popup's home button, or the level-complete popup's level button reach the main
// screen within 60 simulated seconds.
//
// Levels are found through the routes table, so a level joins the monkey as soon as start-up
// registers its scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/Level_Routing.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "state/Level_Routes.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Harness.h"

namespace {

using mew::Node;
using mew::Size;
using mew::Vec2;
using mew::test::GameHarness;
using mew::test::Harness;

constexpr float kWayHomeSeconds = 60;
// Random actions of each of the four rounds; the way home is checked after every round.
const int kRounds[4] = {100, 200, 300, 400};

struct Case {
  uint32_t seed;
  int level;  // 0: the main and level screens only
  Size size;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "seed " << c.seed << ", level " << c.level << ", " << c.size.width << "x" << c.size.height;
}

// Every seed on its own screen shape, over the shell screens and every level with a scene.
std::vector<Case> cases() {
  Register_Levels();
  const std::pair<uint32_t, Size> seeds[] = {{1, {640, 1136}}, {2, {1080, 2340}}, {3, {1536, 2048}}};
  std::vector<Case> out;
  for (const auto& [seed, size] : seeds)
    for (int level = 0; level <= 10; ++level)
      if (level == 0 || Level_Has_Scene(level)) out.push_back({seed, level, size});
  return out;
}

void visibleNodes(Node* node, std::vector<Node*>& out) {
  if (!node->isVisible()) return;
  Size s = node->getContentSize();
  if (s.width > 0 && s.height > 0) out.push_back(node);
  for (const auto& child : node->getChildren()) visibleNodes(child.get(), out);
}

Setting_Panel* findPanel(Node* node) {
  if (!node) return nullptr;
  if (auto* panel = dynamic_cast<Setting_Panel*>(node)) return panel;
  for (const auto& child : node->getChildren())
    if (auto* panel = findPanel(child.get())) return panel;
  return nullptr;
}

class Monkey : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    GameHarness::Options o;
    o.size = GetParam().size;
    o.seed = GetParam().seed;
    game_ = std::make_unique<GameHarness>(o);
    ASSERT_TRUE(game_->started()) << game_->error();
    rng_.seed(GetParam().seed * 100 + static_cast<uint32_t>(GetParam().level));
  }

  GameHarness& game() { return *game_; }
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void note(const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "%.3f ", mew::Director::instance().getTotalTime());
    recent_.push_back(at + game().sceneClass() + ": " + what);
    if (recent_.size() > 40) recent_.pop_front();
  }
  std::string recent() const {
    std::string s;
    for (const auto& line : recent_) s += "  " + line + "\n";
    return s;
  }

  // A point worth touching: mostly on something drawn (a tool, a button, a popup), else anywhere
  // on the screen or a little beyond its edges.
  Vec2 target() {
    std::vector<Node*> nodes;
    if (mew::Scene* scene = mew::Director::instance().getRunningScene()) visibleNodes(scene, nodes);
    if (!nodes.empty() && below(10) < 6) {
      Vec2 c = Harness::centerOf(nodes[size_t(below(int(nodes.size())))]);
      return {c.x + uniform(-12, 12), c.y + uniform(-12, 12)};
    }
    return {uniform(-40, 680), uniform(-40, 1176)};
  }

  static std::string point(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

  void script(const std::string& line) {
    note(line);
    ASSERT_TRUE(game().runScript(line + "\n")) << game().error();
  }

  // One random action.
  void act() {
    int kind = below(100);
    if (kind < 34) {
      Vec2 p = target();
      note("tap " + point(p));
      game().tap(p);
    } else if (kind < 52) {
      Vec2 a = target(), b = target();
      script("drag " + point(a) + " " + point(b) + " " + std::to_string(uniform(0.05f, 1.2f)));
    } else if (kind < 62) {
      std::string line = "path " + std::to_string(uniform(0.2f, 1.5f));
      for (int i = 0, n = 2 + below(4); i < n; ++i) line += " " + point(target());
      script(line);
    } else if (kind < 78) {
      // A raw press: some moves, and now and then no release at all (the system took it away).
      Vec2 p = target();
      note("down " + point(p));
      game().down(p);
      for (int i = 0, n = below(6); i < n; ++i) {
        p = {p.x + uniform(-60, 60), p.y + uniform(-60, 60)};
        game().move(p);
        game().advance(below(3) / 60.0f);
      }
      if (below(10) < 7) {
        note("up " + point(p));
        game().up(p);
      }
    } else if (kind < 85) {
      note("key back");
      game().backKey();
    } else {
      float s = uniform(0, 1.5f);
      note("wait " + std::to_string(s));
      game().advance(s);
    }
  }

  // Back on its feet after the main screen's Yes ended the game: a second start, as a player
  // would open the app again.
  void reviveIfEnded() {
    if (!game().session().finished()) return;
    note("the game ended; starting it again");
    ASSERT_TRUE(game().restart()) << game().error();
  }

  // Into `level` through the level screen, as its thumbnail would lead (the screen fills the
  // level order that the popups' Next walks); level 0 is the level screen itself.
  void enterLevel(int level) {
    Selected_Level = 0;
    Replace_Level();
    game().advance(1.0f);
    note("entered the level screen");
    if (level == 0) return;
    for (int p = 1; p <= 10; ++p)
      if (LVL_Value[p] == std::to_string(level)) Click_LVL = p;
    Selected_Level = level;
    Replace_Level();
    game().advance(1.0f);
    note("entered level " + std::to_string(level));
  }

  // Uses only the ways home that a player has, until the main screen runs: the level-complete
  // popup's level button, the settings popup's home button, the exit popup's Yes, and the back
  // key (which opens the exit popup, or leaves the level screen). `viaSettings` opens the settings
  // popup instead of pressing back where a panel shows its settings button.
  bool wayHome(bool viaSettings) {
    const double start = mew::Director::instance().getTotalTime();
    while (mew::Director::instance().getTotalTime() - start < kWayHomeSeconds) {
      if (game().session().finished()) return false;
      if (game().sceneClass() == "MainScreen" && !mew::Director::instance().isInTransition()) return true;
      Setting_Panel* panel = findPanel(mew::Director::instance().getRunningScene());
      if (panel && panel->getLevelCompleteOpen()) {
        note("way home: level button");
        game().tap(Harness::centerOf(panel->getLevelScreenButton()));
      } else if (panel && panel->getSettingOpen()) {
        note("way home: home button");
        game().tap(Harness::centerOf(panel->getHomeButton()));
      } else if (panel && panel->getExitOpen()) {
        note("way home: Yes");
        game().tap(Harness::centerOf(panel->getYesItem()));
      } else if (panel && viaSettings && panel->getSettingButton()->isVisible()) {
        note("way home: settings button");
        game().tap(Harness::centerOf(panel->getSettingButton()));
      } else {
        note("way home: key back");
        game().backKey();
      }
      game().advance(0.7f);
    }
    return false;
  }

  std::unique_ptr<GameHarness> game_;
  std::mt19937 rng_;
  std::deque<std::string> recent_;
};

TEST_P(Monkey, RandomPlayNeverBreaksTheWayHome) {
  const Case c = GetParam();
  if (c.level > 0) {
    game().advance(10);  // loading, then the main screen
    ASSERT_EQ(game().sceneClass(), "MainScreen");
  }
  // The way home of each round: back and the exit popup; the settings popup's home button; the
  // level-complete popup's level button (the level is declared complete, as its last scene does);
  // back again after the longest round.
  enum class Home { Back, Settings, LevelComplete };
  const Home ways[] = {Home::Back, Home::Settings, Home::LevelComplete, Home::Back};
  for (int round = 0; round < 4; ++round) {
    if (c.level > 0) enterLevel(c.level);
    if (c.level == 0 && round == 1) enterLevel(0);  // the level screen itself
    for (int i = 0; i < kRounds[round]; ++i) {
      act();
      if (HasFatalFailure()) return;
      reviveIfEnded();
      if (HasFatalFailure()) return;
      // Noise often leads home (back, then Yes); a level's monkey goes back into its level.
      if (c.level > 0 && game().sceneClass() == "MainScreen" && below(20) == 0) enterLevel(c.level);
    }
    Setting_Panel* panel = findPanel(mew::Director::instance().getRunningScene());
    if (ways[round] == Home::LevelComplete && panel && Selected_Level >= 1 &&
        !panel->getLevelCompleteOpen()) {
      note("level complete");
      panel->Level_Complete_Call();
      game().advance(2.5f);
    }
    const bool viaSettings = ways[round] == Home::Settings;
    ASSERT_TRUE(wayHome(viaSettings))
        << "no way home " << (viaSettings ? "through the settings popup" : "through back or the open popup")
        << " from " << game().sceneClass() << " after round " << round << " (seed " << c.seed << ", level "
        << c.level << "); the last steps:\n"
        << recent();
  }
}

std::string name(const ::testing::TestParamInfo<Case>& info) {
  return "seed" + std::to_string(info.param.seed) + "_" +
         (info.param.level == 0 ? std::string("screens") : "level" + std::to_string(info.param.level));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Monkey, ::testing::ValuesIn(cases()), name);

}  // namespace
