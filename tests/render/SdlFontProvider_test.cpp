/*
 * Checks how text is measured and turned into textures on SDL's software renderer, using a small
 * offscreen window. The fixture opens the window and renderer, then builds the provider on top of
 * them, and takes them down in reverse. Measuring works in design units and needs no renderer,
 * while rendering yields a cached texture whose pixels follow the pixel scale. The tests hold the
 * two to the same sizes, since layout relies on the measured size matching what is drawn.
 */
#include "engine/render/sdl/SdlFontProvider.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/LogCapture.h"

using namespace mew;

namespace {

constexpr const char* kFont = "MilkyNice-Clean.ttf";

class SdlFontProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::shared().setAssetPath(MEW_ASSET_DIR);
    // Text in a font that cannot be found measures as (0, 0), so the tests would fail in confusing
    // ways if this were not checked first.
    ASSERT_FALSE(FileUtils::shared().fullPathForFilename(kFont).empty()) << "generated fonts missing";
    // SDL picks its video driver during initialisation, so the hint has to come before it. The
    // offscreen driver needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("test", 0, 0, 64, 64, 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    fonts_ = make<SdlFontProvider>(sdl_);
  }
  // The provider is released before the renderer because its cached textures belong to that
  // renderer. The null checks matter since TearDown also runs when an assertion in SetUp has
  // stopped it half way.
  void TearDown() override {
    fonts_ = nullptr;
    if (sdl_) {
      // This comes before the renderer is destroyed, so that textures still held elsewhere do not
      // free their SDL texture a second time.
      SdlRenderer::rendererDestroyed(sdl_);
      SDL_DestroyRenderer(sdl_);
    }
    if (window_) SDL_DestroyWindow(window_);
    // SDL video stays up for the whole process: quitting it unloads the GL libraries it opened,
    // whose allocations the leak checker would then report as ours.
  }
  static TextStyle style(float size = 40) {
    TextStyle s;
    s.fontFile = kFont;
    s.fontSize = size;
    return s;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  RefPtr<SdlFontProvider> fonts_;
};

}  // namespace

TEST_F(SdlFontProviderTest, MeasuresTextWithOutlineBoldAndWrapping) {
  Size plain = fonts_->measure("Level 10", style());
  ASSERT_GT(plain.width, 40);
  ASSERT_GT(plain.height, 20);

  TextStyle outlined = style();
  outlined.outlineWidth = 3;
  Size o = fonts_->measure("Level 10", outlined);
  // The outline adds its width on both sides: 2 * 3 = 6 in each direction.
  EXPECT_NEAR(o.width, plain.width + 6, 1.5);
  EXPECT_NEAR(o.height, plain.height + 6, 1.5);

  TextStyle bold = style();
  bold.bold = true;
  EXPECT_GE(fonts_->measure("Level 10", bold).width, plain.width);

  EXPECT_GT(fonts_->measure("Level 10 Level 10", style()).width, plain.width);
  EXPECT_NEAR(fonts_->measure("Level 10", style(80)).height, 2 * plain.height, 4);

  TextStyle wrapped = style();
  // A line has room for one "Level 10" but not for two, so the three copies take three lines,
  // which is more than twice the plain height.
  wrapped.maxLineWidth = plain.width * 1.2f;
  Size w = fonts_->measure("Level 10 Level 10 Level 10", wrapped);
  EXPECT_LE(w.width, wrapped.maxLineWidth + 1);
  EXPECT_GT(w.height, 2 * plain.height);
  EXPECT_GT(fonts_->measure("one\ntwo", style()).height, 1.5f * plain.height);

  EXPECT_EQ(fonts_->measure("", style()), Size(0, 0));
}

TEST_F(SdlFontProviderTest, MeasureDrawsNothingAndMatchesTheRenderedSize) {
  struct Case {
    const char* text;
    float wrap;
    int outline;
    bool bold;
  };
  // A wrap of 0 means no wrapping. The cases cover places where measuring and drawing could drift
  // apart: empty last lines, runs of spaces, a word wider than the line, tabs, and a byte that is
  // not valid UTF-8.
  const Case cases[] = {
      {"Level 10", 0, 0, false},
      {"one\ntwo lines\nthree", 0, 0, false},
      {"trailing newline\n", 0, 0, false},
      {"Level 10 Level 10 Level 10", 150, 0, false},
      {"wrapped  with   spaces and a verylongwordthatcannotfit", 120, 0, false},
      {"short", 300, 0, false},  // one line narrower than the wrap width
      {"tab\tand\nnewline inside a wrapped block", 140, 2, false},
      {"Outlined Bold", 0, 3, true},
      {"caf\xc3\xa9 \xe2\x98\x85 \xff bad byte", 100, 1, true},
  };
  for (const Case& c : cases) {
    TextStyle s = style(32);
    s.maxLineWidth = c.wrap;
    s.outlineWidth = c.outline;
    s.bold = c.bold;
    // The counter is read before measuring, so any drawing done by measure() shows up as a
    // difference.
    size_t drawn = fonts_->textsDrawn();
    Size measured = fonts_->measure(c.text, s);
    EXPECT_EQ(fonts_->textsDrawn(), drawn) << c.text;
    RefPtr<Texture> t = fonts_->render(c.text, s);  // pixel scale 1: the measured size exactly
    ASSERT_TRUE(t) << c.text;
    EXPECT_EQ(measured, Size(float(t->width()), float(t->height()))) << c.text;
  }
}

TEST_F(SdlFontProviderTest, MeasureIgnoresPixelScaleButTexturesFollowIt) {
  Size at1 = fonts_->measure("Play", style());
  RefPtr<Texture> t1 = fonts_->render("Play", style());
  ASSERT_TRUE(t1);
  EXPECT_NE(t1->handle(), nullptr);
  EXPECT_NEAR(float(t1->width()), at1.width, 1);

  fonts_->setPixelScale(2);
  EXPECT_EQ(fonts_->measure("Play", style()), at1);
  // The same text and style were rendered at scale 1 above, so returning that cached texture here
  // would fail the height check.
  RefPtr<Texture> t2 = fonts_->render("Play", style());
  ASSERT_TRUE(t2);
  EXPECT_NEAR(float(t2->height()), 2 * at1.height, 3);
}

TEST_F(SdlFontProviderTest, CachesByTextAndStyleUpToALimit) {
  RefPtr<Texture> a = fonts_->render("Hello", style());
  // Equal pointers show that the second call came from the cache.
  EXPECT_EQ(fonts_->render("Hello", style()), a);
  TextStyle red = style();
  red.color = Color4B{255, 0, 0, 255};
  EXPECT_NE(fonts_->render("Hello", red), a);
  EXPECT_NE(fonts_->render("Hello!", style()), a);

  // Each number is a new cache key, so this runs 20 past the limit and forces evictions.
  for (int i = 0; i < int(SdlFontProvider::kCacheLimit) + 20; ++i)
    fonts_->render(std::to_string(i), style(12));
  EXPECT_EQ(fonts_->cachedTextures(), SdlFontProvider::kCacheLimit);
  EXPECT_TRUE(a) << "textures already handed out stay valid after eviction";
  EXPECT_EQ(a->width() > 0, true);
}

TEST_F(SdlFontProviderTest, MissingFontIsEmptyAndReportedOnce) {
  test::LogCapture log;
  TextStyle s = style();
  s.fontFile = "NoSuchFont.ttf";
  EXPECT_EQ(fonts_->measure("x", s), Size(0, 0));
  EXPECT_EQ(fonts_->measure("y", s), Size(0, 0));
  // A new size makes the provider look the font up for another style; the single log line expected
  // below shows that the report is per file, not per size.
  s.fontSize = 12;
  EXPECT_FALSE(fonts_->render("x", s));
  EXPECT_EQ(log.count("NoSuchFont.ttf"), 1);
}

TEST_F(SdlFontProviderTest, WithoutARendererTextIsMeasuredButNotRendered) {
  // Without a renderer no texture can be made, yet layout can still ask for sizes.
  auto measureOnly = make<SdlFontProvider>(nullptr);
  EXPECT_GT(measureOnly->measure("Play", style()).width, 0);
  EXPECT_FALSE(measureOnly->render("Play", style()));
}
