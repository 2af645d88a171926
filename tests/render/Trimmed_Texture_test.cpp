// Images with clear edges: where their pixels show (the bounds and the coverage blocks), and
// that an image stored as only its part inside the clear edges draws what the whole image draws,
// for every way a renderer draws it (blends, sub-rectangles, turned quads, loose triangles).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/AlphaCoverage.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlTextureProvider.h"
#include "engine/storage/FileUtils.h"
#include "tests/render/Software_Renderer_Test.h"
#include "tests/support/TempDir.h"

using namespace mew;

namespace {

// A w x h image, all clear but for a block of colour [x0, x1) x [y0, y1) whose alpha falls off
// towards its left, with a fully transparent (but coloured) column inside it.
std::vector<uint8_t> framedImage(int w, int h, int x0, int y0, int x1, int y1) {
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint8_t* p = px.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
      p[0] = uint8_t(40 + 7 * x);
      p[1] = uint8_t(200 - 5 * y);
      p[2] = uint8_t((x * y) % 256);
      p[3] = x == x0 + 2 ? 0 : uint8_t(std::min(255, 60 + 30 * (x - x0)));
    }
  return px;
}

}  // namespace

TEST(AlphaCoverage, BoundsHoldEveryNonZeroPixelWithAClearRing) {
  const int w = 40, h = 30;
  struct Case {
    const char* what;
    int x0, y0, x1, y1;  // the coloured block
    PixelRect expected;
  } cases[] = {
      {"inside", 10, 5, 25, 20, {9, 4, 17, 17}},
      {"on the left and top edges", 0, 0, 5, 6, {0, 0, 6, 7}},
      {"everything", 0, 0, w, h, {0, 0, w, h}},
      {"nothing", 0, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> px = framedImage(w, h, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(clearBounds(px.data(), w, h, size_t(w) * 4), c.expected);
  }
  // A clear-alpha pixel with colour counts: cutting it away would change what clamped edges give.
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 0);
  px[(size_t(3) * w + 7) * 4 + 1] = 9;
  EXPECT_EQ(clearBounds(px.data(), w, h, size_t(w) * 4), (PixelRect{6, 2, 3, 3}));
}

TEST(AlphaCoverage, NarrowsToTheBlocksWhereAlphaCanShow) {
  constexpr int B = AlphaCoverage::kBlock;
  const int w = 6 * B, h = 4 * B;
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 0);
  auto alpha = [&](int x, int y) { px[(size_t(y) * w + x) * 4 + 3] = 1; };
  alpha(2 * B + 3, B + 4);  // inside block (2, 1)
  alpha(5 * B, 3 * B);      // the top-left texel of block (5, 3): its neighbours reach (4, 2)
  auto coverage = AlphaCoverage::build(px.data(), w, h, size_t(w) * 4);
  ASSERT_TRUE(coverage);
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    bool shows;
    int ex0, ey0, ex1, ey1;
  } cases[] = {
      {"the whole image", 0, 0, w, h, true, 2 * B, B, w, h},
      {"one block, cut back to the query", 2 * B + 1, B + 1, 2 * B + 9, B + 9, true, 2 * B + 1, B + 1,
       2 * B + 9, B + 9},
      {"a neighbour's block", 4 * B, 2 * B, 5 * B, 3 * B, true, 4 * B, 2 * B, 5 * B, 3 * B},
      {"clear blocks only", 0, 0, 2 * B, h, false, 0, 0, 2 * B, h},
      {"outside the image", w, 0, w + 5, h, false, w, 0, w + 5, h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
    EXPECT_EQ(coverage->narrow(x0, y0, x1, y1), c.shows);
    EXPECT_EQ(x0, c.ex0);
    EXPECT_EQ(y0, c.ey0);
    EXPECT_EQ(x1, c.ex1);
    EXPECT_EQ(y1, c.ey1);
  }
  // Some alpha everywhere, nowhere opaque: nothing to narrow or to draw unblended, none kept.
  std::fill(px.begin(), px.end(), uint8_t(200));
  EXPECT_FALSE(AlphaCoverage::build(px.data(), w, h, size_t(w) * 4));
}

namespace {

class TrimmedTextureTest : public Software_Renderer_Test {
 protected:
  static constexpr int W = 64, H = 113;
  // The OpenGL renderer, as the game draws: it filters linearly at texel centres, where SDL's
  // software renderer picks texels from whole-pixel vertex positions.
  void SetUp() override {
    Open_Window(W, H, /*opengl=*/true);
    if (HasFatalFailure()) return;
    saved_ = FileUtils::shared().getSearchPaths();
    FileUtils::shared().addSearchPath(dir_.path(), /*front=*/true);
  }
  void TearDown() override {
    TextureCache::shared().setProvider({});
    FileUtils::shared().clearSearchPaths();
    for (const auto& p : saved_) FileUtils::shared().addSearchPath(p);
    Close_Window();
  }

  // Draws `draw` over a striped background and reads the frame back.
  template <typename Draw>
  std::vector<Uint32> frame(Draw draw) {
    renderer_->beginFrame(Color4B{10, 20, 30, 255});
    for (int i = 0; i < 8; ++i)
      renderer_->drawRect(nullptr, AffineTransform{1, 0, 0, 1, 0, float(i) * 142}, Size(640, 71),
                          Color4B{uint8_t(30 * i), 120, uint8_t(255 - 30 * i), 255}, BlendFunc::alpha());
    draw();
    renderer_->endFrame();
    return Read_Pixels(W, H);
  }

  test::TempDir dir_;
  std::vector<std::string> saved_;
};

}  // namespace

TEST_F(TrimmedTextureTest, AnImageWithClearEdgesIsStoredTrimmedAndDrawsAsTheWholeImage) {
  const int w = 80, h = 60;
  std::vector<uint8_t> px = framedImage(w, h, 10, 5, 70, 55);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(IMG_SavePNG(s, dir_.file("framed.png").c_str()), 0) << IMG_GetError();
  // The whole image as it was before, stored untrimmed: what every draw must match.
  RefPtr<Texture> whole = SdlRenderer::adopt(sdl_, SDL_CreateTextureFromSurface(sdl_, s), "whole", w, h);
  SDL_FreeSurface(s);
  ASSERT_TRUE(whole);

  TextureCache::shared().setProvider(SdlTextureProvider::create(sdl_));
  RefPtr<Texture> trimmed = TextureCache::shared().get("framed.png");
  ASSERT_TRUE(trimmed && trimmed->handle());
  EXPECT_EQ(trimmed->width(), w);
  EXPECT_EQ(trimmed->height(), h);
  EXPECT_EQ(trimmed->storedRect(), (PixelRect{9, 4, 62, 52}));
  int sw = 0, sh = 0;
  SDL_QueryTexture(static_cast<SDL_Texture*>(trimmed->handle()), nullptr, nullptr, &sw, &sh);
  EXPECT_EQ(sw, 62);
  EXPECT_EQ(sh, 52);
  // Its fully opaque middle, in the stored part's texels: whole blocks less a texel all round.
  ASSERT_TRUE(trimmed->coverage());
  constexpr int B = AlphaCoverage::kBlock;
  EXPECT_EQ(trimmed->coverage()->opaqueInside(), (PixelRect{B + 1, B + 1, 2 * B - 2, 2 * B - 2}));

  const Color4B white{255, 255, 255, 255}, faded{200, 255, 120, 160};
  const BlendFunc multiply{0x0306, 0};  // destination colour, zero: changes pixels under clear texels
  struct Case {
    const char* what;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    BlendFunc blend;
    int tolerance;  // the largest channel difference allowed
    int beyond;     // on how many pixels it may be exceeded
  } cases[] = {
      {"a quad, scaled up",
       {{{40, 100}, white, {0, 1}},
        {{600, 100}, white, {1, 1}},
        {{40, 1000}, white, {0, 0}},
        {{600, 1000}, white, {1, 0}}},
       {0, 1, 2, 2, 1, 3},
       BlendFunc::alpha(),
       1,
       0},
      {"a turned quad, tinted and faded, added",
       {{{320, 80}, faded, {0, 1}},
        {{620, 560}, faded, {1, 1}},
        {{-100, 600}, faded, {0, 0}},
        {{200, 1080}, faded, {1, 0}}},
       {0, 1, 2, 2, 1, 3},
       BlendFunc::additive(),
       1,
       0},
      {"a sub-rectangle across the stored part's edge, in the other corner order",
       {{{0, 200}, white, {0.1f, 0.9f}},
        {{640, 200}, white, {0.4f, 0.9f}},
        {{640, 900}, white, {0.4f, 0.3f}},
        {{0, 900}, white, {0.1f, 0.3f}}},
       {0, 1, 2, 2, 3, 0},
       BlendFunc::alpha(),
       1,
       0},
      {"loose triangles",
       {{{20, 20}, white, {0, 1}}, {{620, 300}, faded, {1, 0.8f}}, {{100, 1100}, white, {0.3f, 0}}},
       {0, 1, 2},
       BlendFunc::alpha(),
       2,
       2},
      {"two overlapping quads in one call, the second over the first",
       {{{40, 100}, white, {0, 1}},
        {{600, 100}, white, {1, 1}},
        {{600, 1000}, white, {1, 0}},
        {{40, 1000}, white, {0, 0}},
        {{200, 300}, white, {1, 1}},
        {{640, 300}, white, {0, 1}},
        {{640, 1100}, white, {0, 0}},
        {{200, 1100}, white, {1, 0}}},
       {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4},
       BlendFunc::alpha(),
       1,
       0},
      {"a quad multiplied",
       {{{40, 100}, white, {0, 1}},
        {{600, 100}, white, {1, 1}},
        {{40, 1000}, white, {0, 0}},
        {{600, 1000}, white, {1, 0}}},
       {0, 1, 2, 2, 1, 3},
       multiply,
       1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto draw = [&](Texture* t) {
      return frame([&] {
        renderer_->drawTriangles(t, c.vertices.data(), c.vertices.size(), c.indices.data(), c.indices.size(),
                                 c.blend);
      });
    };
    const std::vector<Uint32> expected = draw(whole.get()), got = draw(trimmed.get());
    // Texture coordinates mapped into the stored part may round a filter weight the other way; a
    // triangle cut at the stored part's edge is interpolated from other corners, and a pixel
    // centred right on one of its own edges, now drawn from other end points, may fall the other
    // way.
    int beyond = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      int d = 0;
      for (int shift = 0; shift < 24; shift += 8)
        d = std::max(d, std::abs(int((expected[i] >> shift) & 0xff) - int((got[i] >> shift) & 0xff)));
      beyond += d > c.tolerance;
    }
    EXPECT_LE(beyond, c.beyond);
    // The image showed at all (the frame is not just the background).
    EXPECT_NE(expected, frame([] {}));
  }
}
