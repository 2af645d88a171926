// What the SDL view shows for scene-graph content, on the software renderer (the renderer
// screenshots are compared on), at half the design size, with a small colour tolerance.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlView.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/TempDir.h"

using namespace mew;

namespace {

// At half of the 640 x 1136 design space, a step of 2 design units is one view pixel on both axes.
constexpr int kW = 320, kH = 568;  // view pixels: half the design space

struct Rgb {
  int r, g, b;
};

// Each test builds a scene, runs it with show(), copies the frame with grab() and then asks at()
// for colours at design points. Since at() reads the last copy, a test has to call grab() again
// after further ticks.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Director is shared by the whole process, so whatever an earlier test left in it is
    // dropped before a new view opens.
    Director::instance().reset();
    writePng("Red_100x50.png", 100, 50, {255, 0, 0});
    writePng("Green_200x40.png", 200, 40, {0, 255, 0});
    FileUtils::shared().setAssetPath(dir_.path());
    FileUtils::shared().addSearchPath(MEW_ASSET_DIR);
    SdlView::Options o;
    o.headless = true;
    o.size = Size(kW, kH);
    o.renderer = "software";
    std::string error;
    view_ = SdlView::open("test", o, error);
    ASSERT_TRUE(view_) << error;
    ASSERT_STREQ(view_->rendererName(), "software");
  }
  void TearDown() override {
    // The Director goes first, so that its scene content is let go while the view is still there.
    Director::instance().reset();
    view_.reset();
  }

  void writePng(const std::string& name, int w, int h, Rgb c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), 255));
    ASSERT_EQ(IMG_SavePNG(s, dir_.file(name).c_str()), 0);
    SDL_FreeSurface(s);
  }

  // Runs `scene` and lets it enter.
  Scene* show(RefPtr<Scene> scene, Color4B background = {0, 0, 0, 255}) {
    // Order -100 puts the background under children added with the default order, so a test can
    // add its content before calling show().
    scene->addChild(LayerColor::create(background).get(), -100);
    Director::instance().runWithScene(scene);
    Director::instance().tick(0);
    return scene.get();
  }

  // The assertion ends just this helper when reading fails; the test itself goes on.
  void grab() { ASSERT_TRUE(view_->readPixels(pixels_, w_, h_)); }
  // The colour at a design point.
  Rgb at(float x, float y) {
    // Design y grows upwards and pixel rows grow downwards, hence the flip: (320, 568) becomes
    // column 160, row 284, and (20, 20) becomes column 10, row 558.
    int px = int(x * kW / 640.0f), py = int((1136.0f - y) * kH / 1136.0f);
    // The far edges map one past the last pixel: y = 0 gives row 568, which is pulled back to 567.
    px = std::clamp(px, 0, w_ - 1);
    py = std::clamp(py, 0, h_ - 1);
    // Rows lie one after another, w_ pixels each, with red in bits 16 to 23, green in 8 to 15 and
    // blue in 0 to 7. The top byte is ignored.
    uint32_t v = pixels_[size_t(py) * size_t(w_) + size_t(px)];
    return {int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff)};
  }
  // Each channel is compared on its own, so with the default tolerance (120, 8, 8) still counts as
  // near (128, 0, 0).
  static bool near(Rgb a, Rgb b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
  }

  test::TempDir dir_{"shots"};
  std::unique_ptr<SdlView> view_;
  std::vector<uint32_t> pixels_;
  int w_ = 0, h_ = 0;
};

std::string str(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace

// The turned and scaled sprite covers x 270..370 and y 468..668. Without the rotation it would
// cover x 220..420 and y 518..618, so the point at x 380 would be red and the one at y 658 black.
TEST_F(ScreenshotTest, RotatedScaledFadedSpriteLandsOnItsPixels) {
  auto scene = Scene::create();
  auto sprite = Sprite::create("Red_100x50.png");
  sprite->setPosition(320, 568);
  sprite->setRotation(90);  // 100 x 50 → 50 wide, 100 tall; scaled by 2: 100 x 200
  sprite->setScale(2);
  sprite->setOpacity(128);
  scene->addChild(sprite.get());
  show(scene);
  grab();
  // Red at opacity 128 over black gives 255 * 128 / 255 = 128.
  const Rgb half{128, 0, 0}, black{0, 0, 0};
  struct Case {
    float x, y;
    Rgb want;
  } cases[] = {
      {320, 568, half},        {320, 568 + 90, half},  {320, 568 - 90, half},
      {320 + 44, 568, half},   {320 - 44, 568, half},  {320 + 60, 568, black},
      {320, 568 + 112, black}, {320 - 60, 568, black}, {320 + 44, 568 + 90, half},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(near(at(c.x, c.y), c.want)) << c.x << "," << c.y << " is " << str(at(c.x, c.y));
}

TEST_F(ScreenshotTest, OutlinedLabelShowsFillAndOutline) {
  auto scene = Scene::create();
  auto label = Label::createWithTTF("88", "MilkyNice-Clean.ttf", 160);
  label->setTextColor(Color4B{255, 255, 255, 255});
  label->enableOutline(Color4B{0, 0, 0, 255}, 6);
  label->setPosition(320, 568);
  scene->addChild(label.get());
  // Grey differs from both the fill and the outline; on the default black background the outline
  // could not be told from what lies behind it.
  show(scene, Color4B{128, 128, 128, 255});
  Size size = label->getContentSize();
  // An empty label would leave the loops below with nothing to sample, so the test stops here with
  // a clearer message.
  ASSERT_GT(size.width, 60);
  grab();
  int white = 0, dark = 0, grey = 0;
  // The loops walk the label's box around its centre, one view pixel at a time. Blended edge
  // pixels that match none of the three colours are not counted.
  for (float y = 568 - size.height / 2; y < 568 + size.height / 2; y += 2) {
    for (float x = 320 - size.width / 2; x < 320 + size.width / 2; x += 2) {
      Rgb c = at(x, y);
      if (near(c, {255, 255, 255}, 30))
        ++white;
      else if (near(c, {0, 0, 0}, 30))
        ++dark;
      else if (near(c, {128, 128, 128}, 10))
        ++grey;
    }
  }
  EXPECT_GT(white, 100) << "the fill";
  EXPECT_GT(dark, 100) << "the outline";
  EXPECT_GT(grey, 100) << "the background between the strokes";
  EXPECT_TRUE(near(at(20, 20), {128, 128, 128}));
}

TEST_F(ScreenshotTest, BarProgressShowsItsPart) {
  auto scene = Scene::create();
  auto bar = ProgressTimer::create(Sprite::create("Green_200x40.png").get());
  bar->setType(ProgressTimer::Type::Bar);
  // The bar grows from its left edge, and the change rate lets just its width follow the
  // percentage.
  bar->setMidpoint(Vec2(0, 0.5f));
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPercentage(30);
  bar->setPosition(320, 568);  // spans x 220..420, y 548..588; 30% is 220..280
  scene->addChild(bar.get());
  show(scene);
  grab();
  const Rgb green{0, 255, 0}, black{0, 0, 0};
  // The outer samples stay 4 units inside the filled part, clear of blended edges at 220 and 280.
  for (float x : {224.0f, 250.0f, 276.0f})
    EXPECT_TRUE(near(at(x, 568), green)) << x << " " << str(at(x, 568));
  // These lie right of the fill but within the full bar, so they would be green if the percentage
  // were ignored.
  for (float x : {286.0f, 320.0f, 416.0f})
    EXPECT_TRUE(near(at(x, 568), black)) << x << " " << str(at(x, 568));
  EXPECT_TRUE(near(at(250, 598), black)) << "above the bar";
}

TEST_F(ScreenshotTest, FadeTransitionMidpointDiffersFromBothEnds) {
  auto a = Scene::create();
  a->addChild(LayerColor::create(Color4B{255, 0, 0, 255}).get());
  Director::instance().runWithScene(a);
  Director::instance().tick(0);
  grab();
  // The colour is returned by value, so the later grabs do not change it.
  Rgb start = at(320, 568);
  EXPECT_TRUE(near(start, {255, 0, 0})) << str(start);

  auto b = Scene::create();
  b->addChild(LayerColor::create(Color4B{0, 0, 255, 255}).get());
  Director::instance().replaceScene(b, Transition::Fade, 1.0f);
  for (int i = 0; i < 30; ++i) Director::instance().tick(1.0f / 60);  // half way: all black
  grab();
  Rgb mid = at(320, 568);
  // With the first 30 this makes 70 ticks, about 1.17 seconds, which is past the end of the
  // one-second transition.
  for (int i = 0; i < 40; ++i) Director::instance().tick(1.0f / 60);
  grab();
  Rgb end = at(320, 568);
  EXPECT_TRUE(near(end, {0, 0, 255})) << str(end);
  EXPECT_FALSE(near(mid, start, 40)) << str(mid);
  EXPECT_FALSE(near(mid, end, 40)) << str(mid);
  // A plain cross-fade would show about (128, 0, 128) here, a sum near 256, and fail.
  EXPECT_LT(mid.r + mid.g + mid.b, 120) << "the fade passes through black: " << str(mid);
}

TEST_F(ScreenshotTest, TiledFadeShowsTheIncomingSceneWhereTilesHaveOpened) {
  auto a = Scene::create();
  a->addChild(LayerColor::create(Color4B{255, 0, 0, 255}).get());
  Director::instance().runWithScene(a);
  Director::instance().tick(0);
  auto b = Scene::create();
  b->addChild(LayerColor::create(Color4B{0, 0, 255, 255}).get());
  Director::instance().replaceScene(b, Transition::FadeTR, 1.0f);
  // Just before half way: 6 x 12 tiles, tile (i, j) scaled by ((i + j) / about 8.5)^6.
  for (int i = 0; i < 29; ++i) Director::instance().tick(1.0f / 60);
  grab();
  // A tile is about 106.7 x 94.7 units, and rows count from the bottom. Tile (2, 3) has shrunk to
  // (5 / 8.5)^6, about 0.04, and tile (3, 5) to (8 / 8.5)^6, about 0.70, which uncovers its edge;
  // tile (4, 5) has a ratio above 1 and is still whole.
  const float tw = 640.0f / 6, th = 1136.0f / 12;
  struct Case {
    const char* what;
    float x, y;
    Rgb expected;
  } cases[] = {
      {"a gone tile", tw * 0.5f, th * 0.5f, {0, 0, 255}},
      {"a shrunk tile's corner", tw * 2.05f, th * 3.05f, {0, 0, 255}},
      {"a shrunk tile's edge next to a whole tile", tw * 4 - 4, th * 5.5f, {0, 0, 255}},
      {"a whole tile", tw * 4 + 2, th * 5.5f, {255, 0, 0}},
      {"the top-right tile", tw * 5.5f, th * 11.5f, {255, 0, 0}},
  };
  for (const Case& c : cases) {
    Rgb got = at(c.x, c.y);
    EXPECT_TRUE(near(got, c.expected)) << c.what << ": " << str(got);
  }
}

TEST_F(ScreenshotTest, ScreenshotFileHoldsTheViewSize) {
  show(Scene::create(), Color4B{10, 20, 30, 255});
  std::string error;
  std::string file = dir_.file("shot.png");
  ASSERT_TRUE(view_->saveScreenshot(file, error)) << error;
  SDL_Surface* s = IMG_Load(file.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, kW);
  EXPECT_EQ(s->h, kH);
  SDL_FreeSurface(s);
  // A failed save has to return false and name the path in the error text.
  EXPECT_FALSE(view_->saveScreenshot("/nonexistent-dir/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
}
