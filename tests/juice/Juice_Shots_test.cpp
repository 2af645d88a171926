// The juice chain drawn by the offscreen SDL view: each scene at its start and at one moment of
// each tool, played by touch from its hints. The screenshots land in the build folder
// (juice_shots/) for a look; each must have been written.
#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/Juice_Player.h"

namespace {

using juice_test::Chain_Player;

TEST(JuiceShots, EverySceneAtItsStartAndEveryTool) {
  mew::test::GameHarness::Options o;
  // The pictures need a game that is really drawn, so rendering is switched on here.
  o.render = true;
  mew::test::GameHarness game(o);
  ASSERT_TRUE(game.started()) << game.error();
  ASSERT_NE(juice_test::Open_Table(game), nullptr);
  const std::string dir = std::string(MEW_BINARY_DIR) + "/juice_shots/";
  ASSERT_TRUE(mew::FileUtils::createDirectories(dir));
  int count = 0;
  std::string scene;
  // Numbers the pictures in the order they are taken, as in "01_FruitCutting_View_start.png", so a
  // sorted folder follows the play. `scene` is captured by reference and read at each shot.
  auto shot = [&](const std::string& what) {
    char name[160];
    std::snprintf(name, sizeof name, "%02d_%s_%s.png", ++count, scene.c_str(), what.c_str());
    ASSERT_TRUE(game.runScript("shot " + dir + name)) << game.error();
    EXPECT_TRUE(mew::FileUtils::shared().isFileExist(dir + name)) << name;
  };
  Chain_Player player(game);
  player.onHeld = [&] { shot("step" + std::to_string(player.view()->Tool_Step) + "_held"); };
  // Ends when the chain pops back to the table; the limit of 60 plays keeps a chain that makes no
  // progress from looping forever.
  for (int plays = 0; plays < 60 && mew::Director::instance().getSceneCount() == 2; ++plays) {
    if (!player.waitHint(10)) break;
    if (game.sceneClass() != scene) {
      // Must be set before the shot, which puts it into the file name.
      scene = game.sceneClass();
      shot("start");
    }
    const juice_test::Hint hint = player.readHint();
    ASSERT_TRUE(hint.shown);
    shot("step" + std::to_string(player.view()->Tool_Step) + "_hint");
    ASSERT_TRUE(player.play(hint)) << scene << " step " << player.view()->Tool_Step;
    // The step is still 1 after the bowl has been dropped, since it moves on only later; that
    // leaves time to catch the pour.
    if (scene == "FruitMixing_View" && player.view()->Tool_Step == 1) {
      game.advance(1.0f);
      shot("pour");
    }
    if (scene == "FruitMixing_View" && player.view()->Tool_Step == 3) {
      game.advance(2.0f);
      shot("mixing");
    }
    if (scene == "JuiceMaking_View" && player.view()->Tool_Step == 0) {
      game.advance(1.6f);
      shot("pour");
    }
    auto* cutting = game.layerAs<FruitCutting_View>();
    auto* juice = game.layerAs<JuiceMaking_View>();
    // layerAs() gives null for the scene that is not running, so each pointer is tested before its
    // pieces are looked at.
    if ((cutting && cutting->Bowl_Piece(5)->isVisible() && cutting->Bowl_Piece(6)->isVisible()) ||
        (juice && juice->Glass_Straw->isVisible())) {
      // Late enough for the finished picture, yet before the juice scene pops, about 3.5 s after
      // the straw.
      game.advance(2.5f);
      shot("end");
    }
  }
  // Lets the last scene run out its wait and pop, so that the table is on top for the final check.
  for (float t = 0; t < 6 && mew::Director::instance().getSceneCount() == 2; t += 0.1f) game.advance(0.1f);
  EXPECT_NE(game.layerAs<juice_test::Table_Layer>(), nullptr) << game.sceneClass();
}

}  // namespace
