/*
 * Draws quads and triangles through the SDL software renderer and checks the resulting pixels, the
 * number of draw calls and the handling of textures. Coordinates are in the 640 x 1136 design
 * space with y upwards, while the pixels read back run from the top row down. Drawing happens
 * between beginFrame() and endFrame(); consecutive triangles are gathered until the texture, blend
 * or clip changes, and the call count is read after the frame. The later tests compare shortcuts,
 * such as leaving out hidden drawing, with the picture they must not change.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlTextureProvider.h"
#include "engine/storage/FileUtils.h"
#include "tests/render/Software_Renderer_Test.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestImages.h"

using namespace mew;

namespace {

// An offscreen window of W x H pixels on SDL's software renderer.
class SdlRendererTest : public Software_Renderer_Test {
 protected:
  // One design unit is 0.1 pixel across but 113 / 1136, about 0.0995, down, so the two axes have
  // slightly different scales.
  static constexpr int W = 64, H = 113;

  void SetUp() override { Open_Window(W, H); }
  void TearDown() override { Close_Window(); }

  // A texture of one colour.
  RefPtr<Texture> solid(Color4B c, int w = 8, int h = 8) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    // SDL copies the surface's pixels into the texture, so the surface can be freed right after.
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, s);
    SDL_FreeSurface(s);
    return SdlRenderer::adopt(sdl_, t, "solid", w, h);
  }

  // A design-space rectangle as a quad.
  void quad(Texture* t, Rect r, Color4B c = {}, BlendFunc b = BlendFunc::alpha()) {
    // The corners go bottom-left, bottom-right, top-left, top-right. Texture v grows downwards
    // while design y grows upwards, so the bottom corners get v = 1. A null texture draws the flat
    // colour.
    Vertex v[4] = {{Vec2(r.minX(), r.minY()), c, Vec2(0, 1)},
                   {Vec2(r.maxX(), r.minY()), c, Vec2(1, 1)},
                   {Vec2(r.minX(), r.maxY()), c, Vec2(0, 0)},
                   {Vec2(r.maxX(), r.maxY()), c, Vec2(1, 0)}};
    renderer_->drawQuad(t, v, b);
  }

  std::vector<Uint32> pixels() { return Read_Pixels(W, H); }
  // Drops the alpha byte, so that expected colours are written as 0xRRGGBB.
  static Uint32 rgb(Uint32 argb) { return argb & 0xffffff; }
};

}  // namespace

TEST_F(SdlRendererTest, DesignSpaceMapsToPixelsByExactFitWithYUp) {
  renderer_->beginFrame({0, 0, 0, 255});
  quad(nullptr, Rect(0, 0, 320, 568), {255, 0, 0, 255});  // bottom-left quarter of the design
  renderer_->endFrame();
  auto p = pixels();
  // Each axis scales on its own: 640 → 64 and 1136 → 113 pixels. (SDL's software rasteriser
  // may leave an edge row on a boundary, so the checks keep a pixel away from edges.)
  EXPECT_EQ(rgb(p[size_t(H - 2) * W + 1]), 0xff0000u);  // bottom-left
  // The quad's right edge at 320 lands on pixel 32, so column 30 is inside and column 33 outside.
  EXPECT_EQ(rgb(p[size_t(H - 2) * W + 30]), 0xff0000u);
  EXPECT_EQ(rgb(p[size_t(H - 2) * W + 33]), 0u);      // right half untouched
  // Design y 568 lands at row 56.5, so row 58 is inside the quad and row 54 above it.
  EXPECT_EQ(rgb(p[size_t(58) * W + 10]), 0xff0000u);  // just below the middle
  EXPECT_EQ(rgb(p[size_t(54) * W + 10]), 0u);         // above the middle
  EXPECT_EQ(rgb(p[0]), 0u);                           // top-left
}

TEST_F(SdlRendererTest, BatchesConsecutiveTrianglesOfOneTextureAndBlend) {
  auto a = solid({255, 0, 0, 255});
  auto b = solid({0, 0, 255, 255});
  struct Case {
    const char* what;
    std::function<void()> draw;
    int calls;
  };
  const Case cases[] = {
      {"one texture",
       [&] {
         // The quads overlap and share texture and blend, so all 100 go out in one call.
         for (int i = 0; i < 100; ++i) quad(a.get(), Rect(float(i), 0, 5, 5));
       },
       1},
      {"alternating textures",
       [&] {
         // Each quad switches the texture, and since drawing order must be kept, none of the ten
         // can join another.
         for (int i = 0; i < 10; ++i) quad((i % 2 ? a : b).get(), Rect(float(i), 0, 5, 5));
       },
       10},
      {"blend change splits",
       [&] {
         // The first quad uses the default alpha blend; the two additive ones after it share a
         // call.
         quad(a.get(), Rect(0, 0, 5, 5));
         quad(a.get(), Rect(0, 0, 5, 5), {}, BlendFunc::additive());
         quad(a.get(), Rect(0, 0, 5, 5), {}, BlendFunc::additive());
       },
       2},
      {"solid colour batches too",
       [&] {
         quad(nullptr, Rect(0, 0, 5, 5));
         quad(nullptr, Rect(9, 0, 5, 5));
       },
       1},
      {"clip change flushes",
       [&] {
         quad(a.get(), Rect(0, 0, 5, 5));
         // Both the push and the pop have to send out what was gathered, or quads would be drawn
         // under the wrong clip. That leaves one quad in each of three calls.
         renderer_->pushClip(Rect(0, 0, 100, 100));
         quad(a.get(), Rect(0, 0, 5, 5));
         renderer_->popClip();
         quad(a.get(), Rect(0, 0, 5, 5));
       },
       3},
      {"nothing drawn", [] {}, 0},
  };
  for (const auto& c : cases) {
    renderer_->beginFrame({0, 0, 0, 255});
    c.draw();
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), c.calls) << c.what;
  }
}

TEST_F(SdlRendererTest, VertexColourTintsAndFadesTheTexture) {
  auto white = solid({255, 255, 255, 255});
  renderer_->beginFrame({0, 0, 0, 255});
  quad(white.get(), Rect(0, 0, 640, 1136), {255, 0, 0, 128});  // red at half opacity over black
  renderer_->endFrame();
  Uint32 px = pixels()[size_t(50) * W + 30];
  // The white texel times the vertex colour gives red at 128 / 255 opacity; over black that is
  // about 128, with 2 left for rounding.
  EXPECT_NEAR(int((px >> 16) & 0xff), 128, 2);
  EXPECT_EQ(int((px >> 8) & 0xff), 0);
  EXPECT_EQ(int(px & 0xff), 0);
}

TEST_F(SdlRendererTest, ClipsIntersectAndPopRestores) {
  renderer_->beginFrame({0, 0, 0, 255});
  renderer_->pushClip(Rect(0, 0, 320, 1136));   // left half
  // A nested clip narrows the one around it instead of replacing it; otherwise the green quad
  // would also reach the top-right quarter.
  renderer_->pushClip(Rect(0, 568, 640, 568));  // ∩ top half = top-left quarter
  quad(nullptr, Rect(0, 0, 640, 1136), {0, 255, 0, 255});
  renderer_->popClip();  // left half again
  // Reaching across the full width shows that the pop brought back the left-half clip: the strip
  // has to stop at column 32.
  quad(nullptr, Rect(0, 0, 640, 100), {0, 0, 255, 255});
  renderer_->popClip();
  quad(nullptr, Rect(600, 1100, 40, 36), {255, 255, 255, 255});  // unclipped, top-right corner
  renderer_->endFrame();
  // In pixels, the blue strip takes about the lowest 10 rows and the white corner columns 60 to 63
  // of about the top 4 rows.
  auto p = pixels();
  EXPECT_EQ(rgb(p[size_t(10) * W + 10]), 0x00ff00u);     // top-left: green
  EXPECT_EQ(rgb(p[size_t(10) * W + 40]), 0u);            // top-right area (below the white corner)
  EXPECT_EQ(rgb(p[size_t(80) * W + 10]), 0u);            // bottom-left, above the blue strip
  EXPECT_EQ(rgb(p[size_t(H - 2) * W + 10]), 0x0000ffu);  // blue strip, left half
  EXPECT_EQ(rgb(p[size_t(H - 2) * W + 50]), 0u);         // blue strip clipped on the right
  EXPECT_EQ(rgb(p[size_t(1) * W + 62]), 0xffffffu);      // white corner
}

TEST_F(SdlRendererTest, EmptyClipDrawsNothing) {
  renderer_->beginFrame({0, 0, 0, 255});
  renderer_->pushClip(Rect(0, 0, 100, 100));
  // The two clips share no area, and that must still count as a clip. If an empty intersection
  // were taken as no clip, the red quad would fill the window.
  renderer_->pushClip(Rect(500, 500, 100, 100));  // no overlap
  quad(nullptr, Rect(0, 0, 640, 1136), {255, 0, 0, 255});
  renderer_->popClip();
  renderer_->popClip();
  renderer_->endFrame();
  for (Uint32 px : pixels()) ASSERT_EQ(rgb(px), 0u);
}

TEST_F(SdlRendererTest, RenderTargetHoldsWhatWasDrawnIntoIt) {
  // The target has the window's size, so its pixels match the screen's one to one when it is drawn
  // back.
  auto target = renderer_->createRenderTarget(W, H);
  ASSERT_TRUE(target);
  renderer_->beginFrame({0, 0, 0, 255});
  renderer_->setRenderTarget(target.get());
  EXPECT_EQ(renderer_->targetPixelSize(), Size(W, H));
  // The contents of a new SDL target texture are undefined, so the whole target is painted before
  // anything is checked.
  quad(nullptr, Rect(0, 0, 640, 1136), {0, 0, 0, 255});
  quad(nullptr, Rect(0, 568, 640, 568), {255, 255, 0, 255});  // top half yellow
  renderer_->setRenderTarget(nullptr);
  // The target is drawn while the frame is still open. An upside-down target would put the yellow
  // half at the bottom and fail both checks below.
  quad(target.get(), Rect(0, 0, 640, 1136));  // the whole target back onto the screen
  renderer_->endFrame();
  auto p = pixels();
  EXPECT_EQ(rgb(p[size_t(5) * W + 5]), 0xffff00u);
  EXPECT_EQ(rgb(p[size_t(H - 5) * W + 5]), 0u);
}

TEST_F(SdlRendererTest, BadInputIsDroppedSafely) {
  auto a = solid({255, 0, 0, 255});
  Vertex v[3] = {{Vec2(0, 0), {}, {}}, {Vec2(640, 0), {}, {}}, {Vec2(0, 1136), {}, {}}};
  // Index 7 points past the three vertices, so the whole triangle has to be dropped instead of
  // reading beyond the array.
  const uint16_t bad[3] = {0, 1, 7};
  renderer_->beginFrame({0, 0, 0, 255});
  renderer_->drawTriangles(a.get(), v, 3, bad, 3, BlendFunc::alpha());
  renderer_->drawTriangles(a.get(), v, 0, bad, 3, BlendFunc::alpha());
  renderer_->drawTriangles(a.get(), nullptr, 3, bad, 3, BlendFunc::alpha());
  Texture sizesOnly("sizes.png", 4, 4);  // no pixels: draws nothing
  // The texture lives on the stack. Holding a count of its own keeps a reference taken and dropped
  // during drawing from deleting it.
  sizesOnly.retain();
  // These indices are valid, which leaves the lack of pixels as the reason for drawing nothing.
  const uint16_t ok[3] = {0, 1, 2};
  renderer_->drawTriangles(&sizesOnly, v, 3, ok, 3, BlendFunc::alpha());
  renderer_->endFrame();
  EXPECT_EQ(renderer_->drawCallsLastFrame(), 0);
  for (Uint32 px : pixels()) ASSERT_EQ(rgb(px), 0u);
}

TEST_F(SdlRendererTest, TexturesOutlivingTheirRendererFreeNothing) {
  auto t = solid({1, 2, 3, 255});
  // The order matters: the renderer wrapper goes first, then the textures are told that their SDL
  // renderer is going, and then SDL destroys it together with its textures. Just the Texture
  // object is left to release.
  renderer_.reset();
  SdlRenderer::rendererDestroyed(sdl_);
  SDL_DestroyRenderer(sdl_);
  // Clears the fixture's pointer, which now refers to a destroyed renderer.
  sdl_ = nullptr;
  t = nullptr;  // must not touch the destroyed SDL texture (ASan would tell)
  SUCCEED();
}

TEST_F(SdlRendererTest, EmbeddedImageBytesDecodeToADrawableTexture) {
  FILE* f = std::fopen(MEW_SOURCE_DIR "/tests/fixtures/particles/particle.png", "rb");
  ASSERT_NE(f, nullptr);
  std::vector<unsigned char> png(1 << 16);
  // The buffer starts at 65536 bytes and is cut to the number actually read, so the decoder gets
  // no trailing zeros.
  png.resize(std::fread(png.data(), 1, png.size(), f));
  std::fclose(f);

  RefPtr<Texture> t = SdlTextureProvider::loadMemory(sdl_, "dot#embedded", png.data(), png.size());
  ASSERT_TRUE(t);
  EXPECT_NE(t->handle(), nullptr);
  EXPECT_GT(t->width(), 0);

  // Bytes that are no image, and an empty buffer, both give a null texture.
  const unsigned char garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(SdlTextureProvider::loadMemory(sdl_, "bad#embedded", garbage, sizeof garbage));
  EXPECT_FALSE(SdlTextureProvider::loadMemory(sdl_, "empty#embedded", nullptr, 0));
}

TEST_F(SdlRendererTest, ImagesAboveTheSizeLimitAreRefusedBeforeDecoding) {
  test::TempDir dir;
  ASSERT_TRUE(test::writeTextFile(dir.file("claims_huge.png"), test::pngClaimingSize(100000, 100000)));
  // One pixel above the limit is refused and exactly 4096 is accepted, which pins the boundary;
  // the limit holds for each side, however small the other is.
  ASSERT_TRUE(test::writeTextFile(dir.file("too_wide.png"), test::solidPng(4097, 1)));
  ASSERT_TRUE(test::writeTextFile(dir.file("widest.png"), test::solidPng(4096, 1)));
  // A format other than PNG has no header the cache reads, so the decoder refuses it.
  SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  // The content is a BMP under a .png name, so it is refused for its bytes and not for its
  // extension.
  ASSERT_EQ(SDL_SaveBMP(bmp, dir.file("bitmap.png").c_str()), 0);
  SDL_FreeSurface(bmp);

  // The search paths are shared by the whole process, so they are kept here and put back at the
  // end.
  auto saved = FileUtils::shared().getSearchPaths();
  FileUtils::shared().addSearchPath(dir.path(), /*front=*/true);
  TextureCache& cache = TextureCache::shared();
  // Both providers use this fixture's renderer, so they have to be removed from the shared cache
  // before the renderer is closed.
  cache.setProvider(SdlTextureProvider::create(sdl_));
  cache.setMemoryProvider(SdlTextureProvider::createMemory(sdl_));
  test::LogCapture log;

  struct Case {
    const char* file;
    const char* line;  // the log line, "" for an image that loads
  } cases[] = {
      {"claims_huge.png",
       "TextureCache: refusing image claims_huge.png: 100000 x 100000 pixels is above the limit of 4096 "
       "pixels a side"},
      {"too_wide.png",
       "TextureCache: refusing image too_wide.png: 4097 x 1 pixels is above the limit of 4096 pixels a side"},
      {"bitmap.png", "image: cannot decode bitmap.png: not a PNG image"},
      {"widest.png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Clearing the log for each case makes the count of 1 below belong to this image alone.
    log.clear();
    RefPtr<Texture> t = cache.get(c.file);
    if (*c.line) {
      EXPECT_FALSE(t);
      EXPECT_EQ(log.count(c.line), 1) << (log.lines().empty() ? "" : log.lines().front());
    } else {
      ASSERT_TRUE(t);
      EXPECT_EQ(t->width(), 4096);
      EXPECT_NE(t->handle(), nullptr);
    }
  }
  // Bytes embedded in a content file pass the same check.
  std::string wide = test::solidPng(5000, 2);
  log.clear();
  EXPECT_FALSE(
      cache.getFromMemory("wide#embedded", reinterpret_cast<const unsigned char*>(wide.data()), wide.size()));
  EXPECT_EQ(log.count("refusing image wide#embedded: 5000 x 2 pixels"), 1);

  cache.setProvider({});
  cache.setMemoryProvider({});
  // Clearing removes the temporary directory's path, and the saved paths are then added back in
  // their old order.
  FileUtils::shared().clearSearchPaths();
  for (const auto& p : saved) FileUtils::shared().addSearchPath(p);
}

TEST_F(SdlRendererTest, WorkThatChangesNoPixelIsLeftOut) {
  auto red = solid({255, 0, 0, 255});
  auto green = solid({0, 255, 0, 255});
  auto sky = solid({40, 90, 200, 255}, 16, 16);
  auto small = solid({250, 250, 0, 255});
  const Color4B white{255, 255, 255, 255};
  struct Case {
    const char* what;
    std::function<void()> draw;
    int calls;  // with the images known to be opaque
  };
  // Quads that cannot touch the view are dropped, and one that covers the whole view with opaque
  // colour also discards what was gathered before it. The last four cases each break one condition
  // for such a cover, so both of their quads must be drawn.
  const Case cases[] = {
      {"off-screen and zero-size quads are dropped",
       [&] {
         quad(red.get(), Rect(-100, 200, 50, 50));
         quad(green.get(), Rect(700, 200, 50, 50));
         quad(red.get(), Rect(100, 1200, 50, 50));
         quad(green.get(), Rect(100, 100, 0, 50));
         // It spans x 620..670 and y 1100..1150, so its lower left part is inside the 640 x 1136
         // view.
         quad(red.get(), Rect(620, 1100, 50, 50));  // partly on screen: kept
       },
       1},
      {"outside the clip is dropped",
       [&] {
         renderer_->pushClip(Rect(0, 0, 320, 568));
         quad(green.get(), Rect(400, 700, 50, 50));
         quad(red.get(), Rect(10, 10, 50, 50));
         renderer_->popClip();
       },
       1},
      {"an opaque background hides what was drawn before it",
       [&] {
         quad(red.get(), Rect(10, 10, 300, 300));
         quad(nullptr, Rect(200, 200, 100, 100), {0, 0, 255, 255});
         // This covers x -112..752 and y -184..1320, more than the view, so the two quads before
         // it are discarded. The cover and the small quad after it make two calls instead of four.
         quad(sky.get(), Rect(-112, -184, 864, 1504), white);
         quad(small.get(), Rect(300, 500, 40, 40), white);
       },
       2},
      {"so does a flat colour filling the view",
       [&] {
         quad(red.get(), Rect(10, 10, 300, 300));
         quad(nullptr, Rect(0, 0, 640, 1136), {0, 0, 255, 255});
         quad(small.get(), Rect(300, 500, 40, 40), white);
       },
       2},
      {"not when it is faded",
       [&] {
         quad(red.get(), Rect(10, 10, 300, 300));
         // At alpha 200 the red below still shows through, so it has to stay even though the image
         // is opaque.
         quad(sky.get(), Rect(0, 0, 640, 1136), {255, 255, 255, 200});
       },
       2},
      {"not inside a clip",
       [&] {
         quad(red.get(), Rect(10, 10, 300, 300));
         // The clip spans the full view and would hide nothing, but a cover drawn inside a clip is
         // still not used to discard earlier drawing.
         renderer_->pushClip(Rect(0, 0, 640, 1136));
         quad(sky.get(), Rect(0, 0, 640, 1136), white);
         renderer_->popClip();
       },
       2},
      {"not when it leaves a gap",
       [&] {
         quad(red.get(), Rect(0, 0, 640, 1136));
         // Starting at y = 1 leaves a strip of about a tenth of a pixel at the bottom, and even
         // that keeps the red quad.
         quad(sky.get(), Rect(0, 1, 640, 1136), white);
       },
       2},
      {"not when it is turned",
       [&] {
         quad(red.get(), Rect(0, 0, 640, 1136));
         // This is a diamond around (320, 568) reaching 1120 units sideways and 1368 up and down.
         // It does contain the view: for a corner, 320 / 1120 + 568 / 1368 is about 0.70, below 1.
         // Still, a turned quad is not taken as a cover, so both calls remain.
         Vertex v[4] = {{Vec2(-800, 568), white, Vec2(0, 1)},
                        {Vec2(320, -800), white, Vec2(1, 1)},
                        {Vec2(320, 1936), white, Vec2(0, 0)},
                        {Vec2(1440, 568), white, Vec2(1, 0)}};
         renderer_->drawQuad(sky.get(), v, BlendFunc::alpha());
       },
       2},
  };
  for (const auto& c : cases) {
    // The same drawing with images not known to be opaque is the reference.
    std::vector<Uint32> expected, got;
    // The pass with opaque off comes first and supplies the expected pixels; the call count is
    // checked in the second pass, where the images are marked opaque.
    for (bool opaque : {false, true}) {
      for (auto* t : {red.get(), green.get(), sky.get(), small.get()}) t->setOpaque(opaque);
      renderer_->beginFrame({0, 0, 0, 255});
      c.draw();
      renderer_->endFrame();
      (opaque ? got : expected) = pixels();
      if (opaque) {
        EXPECT_EQ(renderer_->drawCallsLastFrame(), c.calls) << c.what;
      }
    }
    // Whatever was left out, the picture must be the same pixel for pixel.
    EXPECT_EQ(got, expected) << c.what;
  }
}

TEST_F(SdlRendererTest, AnOpaqueImageAtFullOpacityReplacesWhatIsUnderIt) {
  // Pixels that claim to be opaque but are not show whether the destination was read.
  auto liar = solid({0, 0, 255, 0});
  // The texels are blue with alpha 0, so blending them changes nothing, while copying them shows
  // blue.
  liar->setOpaque(true);
  auto bg = solid({255, 0, 0, 255});
  // At 255 the opaque mark allows a plain copy, so blue replaces the red. At 254 the quad has to
  // be blended, and the texels' alpha of 0 leaves the red as it was.
  for (uint8_t alpha : {uint8_t(255), uint8_t(254)}) {
    renderer_->beginFrame({0, 0, 0, 255});
    quad(bg.get(), Rect(0, 0, 640, 1136), {255, 255, 255, 255});
    quad(liar.get(), Rect(0, 0, 320, 568), {255, 255, 255, alpha});
    renderer_->endFrame();
    Uint32 px = pixels()[size_t(H - 10) * W + 10];
    EXPECT_EQ(rgb(px), alpha == 255 ? 0x0000ffu : 0xff0000u) << int(alpha);
  }
}

TEST_F(SdlRendererTest, TexelsLandingOneToOneOnPixelsAreSampledNearest) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  // Neighbouring pixels differ strongly, red by 37 and blue by 53 per step modulo 256, so any
  // mixing between texels would show up in the comparison.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      static_cast<Uint32*>(s->pixels)[y * W + x] =
          0xff000000u | Uint32((x * 37) % 256) << 16 | Uint32((y * 53) % 256);
  // The expected pixels are copied out now because the surface is freed before they are compared.
  std::vector<Uint32> image(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + W * H);
  auto t = SdlRenderer::adopt(sdl_, SDL_CreateTextureFromSurface(sdl_, s), "pattern", W, H);
  SDL_FreeSurface(s);
  // Reads the scale mode that the last draw left on the SDL texture.
  auto mode = [&] {
    SDL_ScaleMode m;
    SDL_GetTextureScaleMode(static_cast<SDL_Texture*>(t->handle()), &m);
    return m;
  };
  const Color4B white{255, 255, 255, 255};
  renderer_->beginFrame({0, 0, 0, 255});
  quad(t.get(), Rect(0, 0, 640, 1136), white);  // one texel per pixel
  renderer_->endFrame();
  EXPECT_EQ(mode(), SDL_ScaleModeNearest);
  // With one texel per pixel, nearest sampling has to return the image unchanged, alpha byte
  // included.
  EXPECT_EQ(pixels(), image);

  struct Case {
    const char* what;
    Rect at;
  };
  // Half size squeezes 64 texels into 32 pixels, and an offset of 5 design units is half a pixel.
  // Both need linear sampling, and as they follow the nearest draw, they also show that the mode
  // is switched back.
  const Case scaled[] = {{"half size", Rect(0, 0, 320, 568)}, {"between pixels", Rect(5, 0, 640, 1136)}};
  for (const Case& c : scaled) {
    renderer_->beginFrame({0, 0, 0, 255});
    quad(t.get(), c.at, white);
    renderer_->endFrame();
    EXPECT_EQ(mode(), SDL_ScaleModeLinear) << c.what;
  }
}
