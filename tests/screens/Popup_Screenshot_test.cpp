// The three popups drawn for real (offscreen, software renderer): each one darkens the scene
// behind it with its dim and shows its own image in the middle. The pictures are kept in the
// build tree (screens_shots/) for people to look at.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/sdl/SdlView.h"
#include "screens/Setting_Panel.h"
#include "tests/screens/Panel_Test_View.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

using screens_test::Answers;
using screens_test::Game;

int brightness(uint32_t argb) { return ((argb >> 16) & 0xff) + ((argb >> 8) & 0xff) + (argb & 0xff); }

class PopupShots : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game->started()) << game->error();
    mkdir(dir.c_str(), 0755);
    mew::Director::instance().replaceScene(Panel_Test_View::createScene(3));
    game->advance(0.2f);
    auto* view = game->layerAs<Panel_Test_View>();
    ASSERT_NE(view, nullptr);
    panel = view->panel;
  }
  // The brightness of the view pixel at design point (x, y) of a 640 x 1136 view.
  int pixelAt(int x, int y) {
    auto* sdl = dynamic_cast<mew::SdlView*>(game->session().view());
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    if (!sdl || !sdl->readPixels(argb, w, h) || w != 640 || h != 1136) return -1;
    return brightness(argb[static_cast<size_t>(1136 - 1 - y) * 640 + x]);
  }
  void shot(const std::string& name) {
    std::string error;
    EXPECT_TRUE(game->session().screenshot(dir + name, error)) << error;
  }

  Game game{Answers{{"interstitial", "NO"}}, {640, 1136}, true};
  std::string dir = std::string(MEW_BINARY_DIR) + "/screens_shots/";
  Setting_Panel* panel = nullptr;
};

TEST_F(PopupShots, EachPopupDimsTheSceneBehindIt) {
  const int before = pixelAt(320, 1050);  // above every popup
  ASSERT_GT(before, 0);
  shot("panel_idle.png");

  panel->Open_Setting_Popup();
  game->advance(0.7f);
  shot("settings_popup.png");
  EXPECT_LT(pixelAt(320, 1050), before * 2 / 3) << "settings dim";
  panel->Close_Setting_Popup();
  game->advance(0.8f);
  EXPECT_EQ(pixelAt(320, 1050), before) << "dim gone after closing";

  panel->Open_Exit_Popup();
  game->advance(0.7f);
  shot("exit_popup.png");
  EXPECT_LT(pixelAt(320, 1050), before * 2 / 3) << "exit dim";
  panel->Close_Exit_Popup();
  game->advance(0.8f);

  panel->Level_Complete_Call();
  game->advance(4.0f);
  shot("level_complete_popup.png");
  EXPECT_LT(pixelAt(320, 1050), before * 2 / 3) << "level-complete dim";
}

}  // namespace
