// The clothes line drawn by the offscreen SDL view at its start, halfway through each load and
// during the clock: the screenshots land in the build folder (clothesline_shots/) for a look,
// and each must have been written.
#include <gtest/gtest.h>

#include <string>

#include "common/Hand_Indication.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "scenes/wardrobe/ClothHange_View.h"
#include "state/Globals.h"
#include "tests/support/GameHarness.h"

using mew::Vec2;

namespace {

// Drives the scene with real touches and takes a picture at five moments. One helper saves and
// checks a picture, the other waits for the hint and drags one cloth to its place. The clothes
// must go in ascending order, the colour load before the white one, because only the next cloth
// can be picked up. The waits between the pictures follow the scene's own timing, so a change to
// its delays can shift what they show.
TEST(ClothesLineShots, StartMidGameClockAndEnd) {
  mew::test::GameHarness::Options o;
  o.render = true;
  mew::test::GameHarness game(o);
  ASSERT_TRUE(game.started()) << game.error();
  game.advance(0.05f);
  mew::Director::instance().replaceScene(ClothHange_View::createScene());
  game.advance(1.0f / 60);
  auto* view = game.layerAs<ClothHange_View>();
  ASSERT_NE(view, nullptr);
  const std::string dir = std::string(MEW_BINARY_DIR) + "/clothesline_shots/";
  ASSERT_TRUE(mew::FileUtils::createDirectories(dir));
  auto shot = [&](const std::string& name) {
    // A failed assertion here leaves only the lambda; the test itself goes on to the next step.
    ASSERT_TRUE(game.runScript("shot " + dir + name)) << game.error();
    EXPECT_TRUE(mew::FileUtils::shared().isFileExist(dir + name)) << name;
  };
  auto hang = [&](bool white, int n, bool lift) {
    // Waits up to 6 s of game time for the hint, which shows that the next cloth is ready. The
    // points are read after this, since the cloth first rises out of its basket.
    for (float t = 0; t < 6 && CHV_Hand->getHand()->getOpacity() == 0; t += 1.0f / 60)
      game.advance(1.0f / 60);
    mew::Sprite* c = white ? view->White_Basket_Item(n) : view->Color_Basket_Item(n);
    mew::Sprite* p = white ? view->White_Hang(n) : view->Color_Hang(n);
    const Vec2 from = c->getParent()->convertToWorldSpace(c->getPosition());
    // The finger stops 20 left of and 20 below the place, because the drop test uses a point
    // offset from the finger.
    const Vec2 to = p->getParent()->convertToWorldSpace(p->getPosition()) - Vec2(20, 20);
    game.down(from);
    // The first move is always sent; after that the loop ends as soon as the cloth is hung, which
    // can be before the 24th move.
    for (int i = 1; i <= 24 && (view->Tool_Held || i == 1); ++i) game.move(from + (to - from) * (i / 24.0f));
    if (lift) game.up(to);
  };
  game.advance(3.0f);
  shot("1_start.png");
  hang(false, 1, true);
  hang(false, 2, true);
  // Cloth 3 on its way to the line.
  for (float t = 0; t < 6 && CHV_Hand->getHand()->getOpacity() == 0; t += 1.0f / 60) game.advance(1.0f / 60);
  const Vec2 from =
      view->Color_Basket_Item(3)->getParent()->convertToWorldSpace(view->Color_Basket_Item(3)->getPosition());
  game.down(from);
  // Ten moves of 30 carry the cloth 300 up, and the finger stays down so that the picture shows it
  // in the hand.
  for (int i = 1; i <= 10; ++i) game.move(from + Vec2(0, 30.0f * i));
  shot("2_colour_drag.png");
  game.up(from + Vec2(0, 300));
  // Time for the released cloth to fly back to the basket; the loop below then starts again with
  // cloth 3.
  game.advance(1.2f);
  for (int n = 3; n <= 5; ++n) hang(false, n, true);
  for (int n = 1; n <= 3; ++n) hang(true, n, true);
  game.advance(1.5f);
  shot("3_white_load.png");
  for (int n = 4; n <= 5; ++n) hang(true, n, true);
  // The clock comes about 1.7 s after the last cloth is hung and its hands start 0.5 s later, so
  // at 4 s they are turning.
  game.advance(4.0f);
  shot("4_clock.png");
  game.advance(6.2f);
  shot("5_end.png");
  for (float t = 0; t < 8 && game.sceneClass() != "Iron_View"; t += 0.1f) game.advance(0.1f);
  EXPECT_EQ(game.sceneClass(), "Iron_View");
}

}  // namespace
