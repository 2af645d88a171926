// tests/washer/washing_machine.txt through the game's script runner, rendered offscreen on the
// software renderer, from the scene's first frame: both loads with taps and drags only, the
// hand-over to the clothes line, and screenshots kept in <build>/washer_shots for a look.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "state/Globals.h"
#include "engine/director/Director.h"
#include "scenes/wardrobe/Washing_Machine.h"
#include "tests/support/GameHarness.h"

#if !__has_include("scenes/wardrobe/ClothHange_View.h")
// Set when the clothes line's header is absent; the test then skips itself, as its play ends in
// that scene.
#define MEW_NO_CLOTHES_LINE 1
#endif

namespace {

std::string read(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Counts lines that contain the needle, not occurrences: a line holding it twice counts once.
size_t count(const std::vector<std::string>& lines, const std::string& needle) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

TEST(Washing_Machine_Script, BothLoadsAndTheHandOverWithScreenshots) {
#ifdef MEW_NO_CLOTHES_LINE
  GTEST_SKIP() << "the clothes line scene is not in this tree";
#endif
  mew::test::GameHarness::Options options;
  options.render = true;
  mew::test::GameHarness game(options);
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(0.05f);
  Selected_Level = 5;
  mew::Director::instance().replaceScene(Washing_Machine::createScene());
  // One tick lets the director carry out the replacement before the scene's class is checked and
  // the script starts.
  game.advance(1.0f / 60.0f);
  ASSERT_EQ(game.sceneClass(), "Washing_Machine");

  const std::string shots = std::string(MEW_BINARY_DIR) + "/washer_shots/";
  // The result is ignored because mkdir also fails when the directory remains from an earlier run.
  mkdir(shots.c_str(), 0755);
  std::string script = read(std::string(MEW_SOURCE_DIR) + "/tests/washer/washing_machine.txt");
  ASSERT_FALSE(script.empty());
  std::string rewritten;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    // Both commands take five characters with their space, so one cut serves both: "shot
    // wm_end.png" becomes "shot ", the directory, then "wm_end.png".
    if (line.rfind("shot ", 0) == 0 || line.rfind("dump ", 0) == 0) line = line.substr(0, 5) + shots + line.substr(5);
    rewritten += line + "\n";
  }
  ASSERT_TRUE(game.runScript(rewritten)) << game.error();

  auto sounds = game.traceOf("sound");
  // Two loads of five clothes, each put into the drum and back into the basket, give 2 * 5 * 2 =
  // 20. Powder is added once per load, and the switch goes on and off once per load, giving 4.
  EXPECT_EQ(count(sounds, "Put_Sfx.mp3"), 20u);
  EXPECT_EQ(count(sounds, "add_powder.mp3"), 2u);
  EXPECT_EQ(count(sounds, "Machine_ON_OFF.mp3"), 4u);
  EXPECT_EQ(count(sounds, "View_Done_Particle.mp3"), 1u);
  EXPECT_EQ(count(game.traceOf("scene"), "replace ClothHange_View"), 1u);
  for (const char* shot : {"wm_start.png", "wm_pour.png", "wm_washing.png", "wm_second_load.png", "wm_end.png"}) {
    struct stat st {};
    EXPECT_EQ(stat((shots + shot).c_str(), &st), 0) << shot;
  }
}

}  // namespace
