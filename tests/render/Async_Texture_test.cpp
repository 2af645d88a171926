// Images decoded off the main thread: the area filter that stores an image at a fraction of its
// pixels, the cache's pending textures (finished on the spot, uploaded by pump, released or
// abandoned mid-decode, failures reported on the main thread) with a scripted provider, and the
// SDL provider's decode + upload against the synchronous load, pixel for pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/render/ImageResample.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlTextureProvider.h"
#include "engine/storage/FileUtils.h"
#include "tests/render/Software_Renderer_Test.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestImages.h"

using namespace mew;

namespace {

using Pixel = std::array<uint8_t, 4>;  // three colour bytes, then alpha

std::vector<uint8_t> flatten(const std::vector<Pixel>& pixels) {
  std::vector<uint8_t> out;
  for (const Pixel& p : pixels) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Pixel at(const std::vector<uint8_t>& image, int width, int x, int y) {
  const uint8_t* p = image.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(ImageResample, AreaFilterAveragesWhatEachPixelCovers) {
  // 4 x 4 → 2 x 2: each result is the mean of its 2 x 2 block.
  const Pixel k{0, 0, 0, 255}, w{255, 255, 255, 255}, r{200, 0, 0, 255}, b{0, 0, 100, 255};
  std::vector<uint8_t> src = flatten({
      k, w, r, r,  //
      w, k, r, r,  //
      b, b, k, k,  //
      b, b, w, w,  //
  });
  std::vector<uint8_t> dst(2 * 2 * 4);
  resampleArea(src.data(), 4, 4, 16, dst.data(), 2, 2, 8);
  EXPECT_EQ(at(dst, 2, 0, 0), (Pixel{128, 128, 128, 255}));
  EXPECT_EQ(at(dst, 2, 1, 0), (Pixel{200, 0, 0, 255}));
  EXPECT_EQ(at(dst, 2, 0, 1), (Pixel{0, 0, 100, 255}));
  EXPECT_EQ(at(dst, 2, 1, 1), (Pixel{128, 128, 128, 255}));

  // 3 x 1 → 2 x 1: the middle pixel is split half and half.
  src = flatten({Pixel{0, 0, 0, 255}, Pixel{90, 90, 90, 255}, Pixel{180, 180, 180, 255}});
  dst.assign(2 * 4, 0);
  resampleArea(src.data(), 3, 1, 12, dst.data(), 2, 1, 8);
  EXPECT_EQ(at(dst, 2, 0, 0), (Pixel{30, 30, 30, 255}));
  EXPECT_EQ(at(dst, 2, 1, 0), (Pixel{150, 150, 150, 255}));
}

TEST(ImageResample, TransparentNeighboursDoNotDarkenAnEdge) {
  // An opaque orange column beside transparent black: the shrunk edge pixel is half covered
  // and keeps its colour (a straight average would give a dark brown fringe).
  const Pixel o{250, 130, 20, 255}, clear{0, 0, 0, 0};
  std::vector<uint8_t> src = flatten({o, clear, o, clear});
  std::vector<uint8_t> dst(2 * 4);
  resampleArea(src.data(), 2, 2, 8, dst.data(), 1, 2, 4);
  EXPECT_EQ(at(dst, 1, 0, 0), (Pixel{250, 130, 20, 128}));
  EXPECT_EQ(at(dst, 1, 0, 1), (Pixel{250, 130, 20, 128}));
  // Fully transparent stays fully transparent.
  src = flatten({clear, clear, clear, clear});
  resampleArea(src.data(), 2, 2, 8, dst.data(), 1, 1, 4);
  EXPECT_EQ(at(dst, 1, 0, 0), (Pixel{0, 0, 0, 0}));
}

TEST(ImageResample, StoredSidesAndOpacity) {
  struct Case {
    int size;
    float scale;
    int side;
  } cases[] = {{1900, 1.0f / 3.0f, 634}, {100, 0.3f, 30}, {101, 0.5f, 51}, {7, 0.01f, 1},
               {64, 1.0f, 64},           {64, 0.0f, 64},  {64, 2.0f, 64}};
  for (const Case& c : cases) EXPECT_EQ(scaledSide(c.size, c.scale), c.side) << c.size << " at " << c.scale;

  std::vector<uint8_t> image = flatten({Pixel{1, 2, 3, 255}, Pixel{4, 5, 6, 255}});
  EXPECT_TRUE(allOpaque(image.data(), 2, 1, 8));
  image[7] = 254;
  EXPECT_FALSE(allOpaque(image.data(), 2, 1, 8));
}

// ---- the cache with a scripted provider --------------------------------------------------------

// Decodes that wait until the test lets them through, so that the order of events is the test's.
struct Scripted {
  struct Decoded : TextureCache::Decoded {
    int marker = 0;
  };
  std::mutex mutex;
  std::condition_variable cv;
  bool open = false;
  std::set<std::string> failing;
  std::vector<float> scales;
  std::vector<std::string> uploaded;
  int nextHandle = 1;

  void release() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      open = true;
    }
    cv.notify_all();
  }
  TextureCache::AsyncProvider provider() {
    TextureCache::AsyncProvider p;
    p.decode = [this](const TextureCache::DecodeRequest& request) -> std::unique_ptr<TextureCache::Decoded> {
      std::unique_lock<std::mutex> lock(mutex);
      cv.wait(lock, [&] { return open; });
      scales.push_back(request.scale);
      auto d = std::make_unique<Decoded>();
      if (failing.count(request.name)) {
        d->error = "image: cannot decode " + request.name + ": broken";
        return d;
      }
      // The 12 x 8 test images at the fraction asked for.
      d->pixelWidth = int(std::lround(12 * request.scale));
      d->pixelHeight = int(std::lround(8 * request.scale));
      d->opaque = true;
      return d;
    };
    p.upload = [this](Texture& texture, TextureCache::Decoded&) {
      uploaded.push_back(texture.name());
      // A stand-in handle: any non-null address, never freed (no deleter).
      static char handles[64];
      Texture stand("stand", 1, 1, &handles[nextHandle++ % 64]);
      texture.adoptPixels(stand);
      return true;
    };
    return p;
  }
};

class AsyncCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = FileUtils::shared().getSearchPaths();
    FileUtils::shared().addSearchPath(dir_.path(), /*front=*/true);
    for (const char* name : {"a.png", "b.png", "c.png", "broken.png"})
      ASSERT_TRUE(test::writeTextFile(dir_.file(name), test::solidPng(12, 8)));
    TextureCache::shared().setAsyncProvider(scripted_.provider(), 2);
  }
  void TearDown() override {
    scripted_.release();
    TextureCache::shared().setStorageScale(nullptr);
    TextureCache::shared().setProvider({});
    FileUtils::shared().clearSearchPaths();
    for (const auto& p : saved_) FileUtils::shared().addSearchPath(p);
  }
  test::TempDir dir_;
  std::vector<std::string> saved_;
  Scripted scripted_;
};

TEST_F(AsyncCacheTest, AnImageIsSizedAtOnceAndFinishedWhenNeeded) {
  TextureCache& cache = TextureCache::shared();
  cache.setStorageScale([](const std::string& name) { return name == "b.png" ? 0.25f : 1.0f; });
  const long long loads = cache.loadCount();
  RefPtr<Texture> a = cache.get("a.png");
  RefPtr<Texture> b = cache.get("b.png");
  // Sized from the header before any pixel is decoded; counted when asked for.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->width(), 12);
  EXPECT_EQ(a->height(), 8);
  EXPECT_TRUE(a->pending());
  EXPECT_EQ(a->handle(), nullptr);
  EXPECT_EQ(cache.loadCount(), loads + 2);
  EXPECT_EQ(cache.get("a.png"), a);
  EXPECT_EQ(cache.loadCount(), loads + 2);

  // Needed now: waits for (or runs) the decode and uploads it, whatever the workers are doing.
  scripted_.release();
  cache.finish(b.get());
  EXPECT_FALSE(b->pending());
  EXPECT_NE(b->handle(), nullptr);
  EXPECT_EQ(b->width(), 12);  // the content size stays the file's
  EXPECT_EQ(b->pixelWidth(), 3);
  EXPECT_TRUE(b->opaque());
  EXPECT_EQ(scripted_.uploaded, std::vector<std::string>{"b.png"});

  // The rest arrives through pump; nothing is uploaded twice.
  while (cache.pendingCount() > 0) {
    cache.pump(1.0);
    std::this_thread::yield();
  }
  EXPECT_NE(a->handle(), nullptr);
  EXPECT_EQ(scripted_.uploaded, (std::vector<std::string>{"b.png", "a.png"}));
  // The rule was asked on the main thread and its answer handed to the decode.
  std::multiset<float> scales(scripted_.scales.begin(), scripted_.scales.end());
  EXPECT_EQ(scales, (std::multiset<float>{1.0f, 0.25f}));
}

TEST_F(AsyncCacheTest, ReleasedOrAbandonedDecodesAreDiscarded) {
  TextureCache& cache = TextureCache::shared();
  RefPtr<Texture> kept = cache.get("a.png");
  cache.get("b.png");  // held by nothing but the cache
  RefPtr<Texture> held = cache.get("c.png");
  EXPECT_EQ(cache.releaseUnused(), 1u);
  EXPECT_FALSE(cache.contains("b.png"));
  held = nullptr;  // c.png dies in the cache's hands at the next release
  EXPECT_EQ(cache.releaseUnused(), 1u);
  EXPECT_EQ(cache.pendingCount(), 1u);

  scripted_.release();
  cache.finishAll();
  EXPECT_EQ(scripted_.uploaded, std::vector<std::string>{"a.png"});
  EXPECT_EQ(cache.pump(1.0), 0u);

  // A new provider abandons what is still pending: the texture keeps its size and draws nothing.
  Scripted other;
  cache.setAsyncProvider(other.provider(), 1);
  RefPtr<Texture> orphan = cache.get("a.png");
  ASSERT_TRUE(orphan && orphan->pending());
  other.release();
  cache.setProvider({});  // joins the worker; whatever it decoded is dropped
  EXPECT_FALSE(orphan->pending());
  EXPECT_EQ(orphan->handle(), nullptr);
  EXPECT_EQ(orphan->width(), 12);
  EXPECT_TRUE(other.uploaded.empty());
  cache.finish(orphan.get());  // harmless
}

// A scene alive that draws an image larger gets it stored finer, in the same texture object
// (sprites keep it); when that scene is gone it goes back down.
TEST_F(AsyncCacheTest, ImagesAreStoredAgainWhenTheScenesAliveNeedOtherPixels) {
  TextureCache& cache = TextureCache::shared();
  cache.setStorageScale([&cache](const std::string& name) {
    const auto& scenes = cache.scenes();
    const bool near = std::find(scenes.begin(), scenes.end(), "Near") != scenes.end();
    return name == "a.png" && !near ? 0.25f : 1.0f;
  });
  cache.setScenes({"Far"});
  RefPtr<Texture> a = cache.get("a.png");
  RefPtr<Texture> b = cache.get("b.png");
  scripted_.release();
  cache.finishAll();
  ASSERT_EQ(a->pixelWidth(), 3);
  EXPECT_FLOAT_EQ(cache.storedScale("a.png"), 0.25f);
  EXPECT_EQ(cache.rescale(), 0u) << "nothing changed";

  const long long loads = cache.loadCount();
  cache.setScenes({"Far", "Near"});
  EXPECT_EQ(cache.rescale(), 1u) << "only the image whose fraction changed";
  EXPECT_EQ(cache.loadCount(), loads + 1);
  EXPECT_TRUE(a->pending());
  EXPECT_EQ(a->handle(), nullptr) << "the old pixels are never drawn again: they are freed at once";
  EXPECT_FALSE(b->pending());
  EXPECT_EQ(cache.get("a.png"), a);
  cache.finish(a.get());
  EXPECT_EQ(a->pixelWidth(), 12);
  EXPECT_EQ(a->pixelHeight(), 8);
  EXPECT_EQ(a->width(), 12);

  // Down, up and down again before a decode is in: the last answer wins, uploaded once.
  cache.setScenes({"Near"});
  EXPECT_EQ(cache.rescale(), 0u);
  for (std::vector<std::string> scenes : {std::vector<std::string>{}, {"Near"}, {}}) {
    cache.setScenes(scenes);
    EXPECT_EQ(cache.rescale(), 1u);
  }
  const size_t uploads = scripted_.uploaded.size();
  cache.finishAll();
  EXPECT_EQ(a->pixelWidth(), 3);
  EXPECT_EQ(scripted_.uploaded.size(), uploads + 1);

  // An open scope adds its scene to those that requests are for, until it closes.
  {
    TextureCache::SceneScope scope("Near");
    EXPECT_EQ(cache.scenes(), std::vector<std::string>{"Near"});
    cache.remove("a.png");
    a = cache.get("a.png");
  }
  EXPECT_TRUE(cache.scenes().empty());
  cache.finish(a.get());
  EXPECT_EQ(a->pixelWidth(), 12);
  cache.setStorageScale(nullptr);
  EXPECT_EQ(cache.rescale(), 0u) << "no rule: nothing to store again";
}

TEST_F(AsyncCacheTest, AFailedDecodeIsReportedOnceAndDrawsNothing) {
  TextureCache& cache = TextureCache::shared();
  scripted_.failing = {"broken.png"};
  test::LogCapture log;
  RefPtr<Texture> t = cache.get("broken.png");
  ASSERT_TRUE(t);
  EXPECT_TRUE(log.lines().empty());  // nothing is reported from a worker
  scripted_.release();
  cache.finish(t.get());
  EXPECT_EQ(log.count("image: cannot decode broken.png: broken"), 1);
  EXPECT_EQ(log.count("TextureCache: cannot load image broken.png"), 1);
  EXPECT_FALSE(t->pending());
  EXPECT_EQ(t->handle(), nullptr);
  // Later requests answer the same, whenever they come, and report nothing more.
  EXPECT_EQ(cache.get("broken.png"), t);
  cache.pump(1.0);
  EXPECT_EQ(log.count("broken.png"), 2);
  EXPECT_TRUE(scripted_.uploaded.empty());
}

// ---- the SDL provider ----------------------------------------------------------------------------

class SdlAsyncTest : public Software_Renderer_Test {
 protected:
  static constexpr int W = 40, H = 71;
  void SetUp() override {
    Open_Window(W, H);
    if (HasFatalFailure()) return;
    saved_ = FileUtils::shared().getSearchPaths();
    FileUtils::shared().addSearchPath(dir_.path(), /*front=*/true);
  }
  void TearDown() override {
    TextureCache::shared().setStorageScale(nullptr);
    TextureCache::shared().setProvider({});
    TextureCache::shared().setMemoryProvider({});
    FileUtils::shared().clearSearchPaths();
    for (const auto& p : saved_) FileUtils::shared().addSearchPath(p);
    Close_Window();
  }

  // A gradient with a transparent corner, saved as a PNG.
  void writeGradient(const std::string& name, int w, int h, bool transparentCorner) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = uint8_t(x * 255 / w);
        p[1] = uint8_t(y * 255 / h);
        p[2] = uint8_t((x * y) % 256);
        p[3] = transparentCorner && x < w / 3 && y < h / 3 ? uint8_t(x * 20) : 255;
      }
    ASSERT_EQ(IMG_SavePNG(s, dir_.file(name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }

  std::vector<Uint32> draw(Texture* t) {
    renderer_->beginFrame(Color4B{10, 20, 30, 255});
    Color4B c{255, 255, 255, 255};
    Vertex v[4] = {{Vec2(40, 100), c, Vec2(0, 1)},
                   {Vec2(600, 100), c, Vec2(1, 1)},
                   {Vec2(40, 1000), c, Vec2(0, 0)},
                   {Vec2(600, 1000), c, Vec2(1, 0)}};
    renderer_->drawQuad(t, v, BlendFunc::alpha());
    renderer_->endFrame();
    return Read_Pixels(W, H);
  }

  test::TempDir dir_;
  std::vector<std::string> saved_;
};

TEST_F(SdlAsyncTest, APendingTextureDrawsExactlyAsALoadedOne) {
  writeGradient("gradient.png", 30, 50, true);
  TextureCache& cache = TextureCache::shared();
  cache.setProvider(SdlTextureProvider::create(sdl_));
  RefPtr<Texture> loaded = cache.get("gradient.png");
  ASSERT_TRUE(loaded && loaded->handle());
  const std::vector<Uint32> expected = draw(loaded.get());
  loaded = nullptr;

  cache.setAsyncProvider(SdlTextureProvider::createAsync(sdl_));
  RefPtr<Texture> pending = cache.get("gradient.png");
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->width(), 30);
  EXPECT_EQ(draw(pending.get()), expected);  // finished on the spot, whatever the workers did
  EXPECT_FALSE(pending->pending());
  EXPECT_FALSE(pending->opaque());
}

TEST_F(SdlAsyncTest, DecodesStoreTheViewsResolutionAndFindOpacity) {
  writeGradient("big.png", 90, 60, false);
  writeGradient("corner.png", 9, 9, true);
  ASSERT_TRUE(test::writeTextFile(dir_.file("white.png"), test::solidPng(5, 4)));
  std::string png = test::solidPng(6, 6);
  // A valid header over broken image data.
  std::string broken = png.substr(0, 33) + std::string(40, '\x7f');
  ASSERT_TRUE(test::writeTextFile(dir_.file("broken.png"), broken));

  TextureCache& cache = TextureCache::shared();
  cache.setAsyncProvider(SdlTextureProvider::createAsync(sdl_));
  cache.setStorageScale([](const std::string& name) { return name == "big.png" ? 1.0f / 3.0f : 1.0f; });
  test::LogCapture log;
  struct Case {
    const char* name;
    int width, height, pixelWidth, pixelHeight;
    bool opaque, drawable;
  } cases[] = {
      {"big.png", 90, 60, 30, 20, true, true},
      {"corner.png", 9, 9, 9, 9, false, true},
      {"white.png", 5, 4, 5, 4, true, true},
      {"broken.png", 6, 6, 6, 6, false, false},
  };
  std::vector<RefPtr<Texture>> textures;
  for (const Case& c : cases) textures.push_back(cache.get(c.name));
  cache.finishAll();
  for (size_t i = 0; i < textures.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(textures[i]);
    Texture& t = *textures[i];
    EXPECT_FALSE(t.pending());
    EXPECT_EQ(t.width(), c.width);
    EXPECT_EQ(t.height(), c.height);
    EXPECT_EQ(t.pixelWidth(), c.pixelWidth);
    EXPECT_EQ(t.pixelHeight(), c.pixelHeight);
    EXPECT_EQ(t.opaque(), c.opaque);
    EXPECT_EQ(t.handle() != nullptr, c.drawable);
    if (t.handle()) {
      int w = 0, h = 0;
      SDL_QueryTexture(static_cast<SDL_Texture*>(t.handle()), nullptr, nullptr, &w, &h);
      EXPECT_EQ(w, c.pixelWidth);
      EXPECT_EQ(h, c.pixelHeight);
    }
  }
  EXPECT_EQ(log.count("image: cannot decode broken.png: "), 1);
  EXPECT_EQ(log.count("TextureCache: cannot load image broken.png"), 1);

  // Encoded bytes held in memory take the same path; the caller's buffer may go at once.
  {
    std::string bytes = test::solidPng(7, 3);
    RefPtr<Texture> m = cache.getFromMemory(
        "dot#embedded", reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    bytes.assign(bytes.size(), '\0');
    ASSERT_TRUE(m);
    EXPECT_EQ(m->width(), 7);
    cache.finish(m.get());
    EXPECT_NE(m->handle(), nullptr);
  }
}

}  // namespace
