// A window wider than 3:4 (a landscape desktop window): the game's view is the centred 3:4 part,
// nothing is drawn beside it, and the mouse is taken into it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/sdl/SdlView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace mew;

namespace {

std::unique_ptr<SdlView> openView(Size size) {
  Director::instance().reset();
  SdlView::Options o;
  o.headless = true;
  o.size = size;
  o.renderer = "software";
  std::string error;
  auto view = SdlView::open("landscape", o, error);
  EXPECT_TRUE(view) << error;
  return view;
}

TEST(LandscapeView, DrawsOnlyInsideTheCentredThreeByFourView) {
  struct Case {
    Size window;
    int viewX, viewW;  // the view's columns
  } cases[] = {{{800, 600}, 175, 450}, {{1200, 400}, 450, 300}, {{600, 800}, 0, 600}, {{320, 568}, 0, 320}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.window.width)) + "x" + std::to_string(int(c.window.height)));
    auto view = openView(c.window);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getFrameSize(), Size(float(c.viewW), c.window.height));
    EXPECT_EQ(Director::instance().getViewSize(), view->getFrameSize());
    // Grey far beyond every edge of the design space (as edge-hugging buttons and wide
    // backgrounds reach), and a clip rectangle wider than the view.
    auto scene = Scene::create();
    auto wide = LayerColor::create(Color4B{200, 200, 200, 255}, 4000, 4000);
    wide->setPosition(-1680, -1432);
    scene->addChild(wide.get());
    Director::instance().runWithScene(scene);
    Director::instance().tick(0);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(view->readPixels(px, w, h));
    ASSERT_EQ(w, int(c.window.width)) << "the screenshot is the whole window";
    ASSERT_EQ(h, int(c.window.height));
    int strayOutside = 0, blankInside = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        bool inside = x >= c.viewX && x < c.viewX + c.viewW;
        uint32_t rgb = px[size_t(y) * size_t(w) + size_t(x)] & 0xffffffu;
        if (!inside && rgb != 0) ++strayOutside;
        if (inside && rgb != 0xc8c8c8u) ++blankInside;
      }
    }
    EXPECT_EQ(strayOutside, 0);
    EXPECT_EQ(blankInside, 0);
    Director::instance().reset();
  }
}

TEST(LandscapeView, TheMouseIsTakenIntoTheView) {
  auto view = openView({800, 600});
  ASSERT_TRUE(view);
  Director::instance().runWithScene(Scene::create());
  Director::instance().tick(0);
  std::vector<Vec2> began;
  auto touch = EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [&](Touch* t, Event*) {
    began.push_back(t->getLocation());
    return true;
  };
  Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(touch, 1);
  auto click = [&](int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = SDL_GetWindowID(view->window());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
    view->tick(1.0f / 60);
  };
  click(400, 300);  // the window's centre is the view's
  click(175, 0);    // the view's top-left corner
  click(625, 600);  // its bottom-right corner
  ASSERT_EQ(began.size(), 3u);
  const Vec2 want[] = {{320, 568}, {0, 1136}, {640, 0}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(began[i].x, want[i].x, 1e-3) << i;
    EXPECT_NEAR(began[i].y, want[i].y, 1e-3) << i;
  }
  Director::instance().reset();
}

}  // namespace
