// Rendering cost of the engine against SDL used directly, on the same SDL renderer (offscreen,
// 640 x 1136; MEW_RENDERER pins it):
//  (a) one frame of 2,000 small sprites over 8 textures through the scene graph and SdlRenderer,
//      against the same quads sent as one SDL_RenderGeometry call per texture;
//  (b) scene traversal plus vertex-batch building for those sprites (no drawing), against copying
//      a prebuilt vertex array of the same size.
//  (c) a room as the scenes draw one: an opaque 864 x 1504 background at its own size under a
//      translucent one, 40 sprites on them and, on top, a popup's dimming full-screen backdrop with
//      its panel, through the engine (opaque images known as such), against the same quads
//      sent straight to SDL, every one blended and filtered as a plain renderer would.
// Prints the ratios and the draw calls per frame, then runs the Google Benchmark cases.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/FrameTiming.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace mew;
using mew::bench::secondsPer;

namespace {

constexpr int kSprites = 2000, kTextures = 8, kSpriteSize = 24;

struct Fixture {
  std::unique_ptr<SdlView> view;
  RefPtr<Scene> scene;
  std::vector<RefPtr<Texture>> textures;
  std::vector<std::vector<SDL_Vertex>> direct;  // per texture, pixel space
  std::vector<std::vector<int>> directIndices;
};

Fixture& fixture() {
  static Fixture f = [] {
    Fixture f;
    SdlView::Options o;
    o.headless = true;
    o.size = Size(640, 1136);
    std::string error;
    f.view = SdlView::open("bench", o, error);
    if (!f.view) {
      std::fprintf(stderr, "no view: %s\n", error.c_str());
      std::exit(1);
    }
    SDL_Renderer* r = f.view->sdlRenderer();
    for (int t = 0; t < kTextures; ++t) {
      SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormat(0, kSpriteSize, kSpriteSize, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(30 * t), Uint8(255 - 30 * t), 128, 255));
      std::string name = "bench_" + std::to_string(t) + ".png";
      f.textures.push_back(
          SdlRenderer::adopt(r, SDL_CreateTextureFromSurface(r, s), name, kSpriteSize, kSpriteSize));
      SDL_FreeSurface(s);
      TextureCache::shared().add(name, f.textures.back());
    }
    // One group node per texture, so that drawing order keeps a texture's sprites together.
    Random rng(7);
    f.scene = Scene::create();
    f.direct.resize(kTextures);
    f.directIndices.resize(kTextures);
    for (int t = 0; t < kTextures; ++t) {
      auto group = Node::create();
      f.scene->addChild(group.get());
      for (int i = 0; i < kSprites / kTextures; ++i) {
        auto s = Sprite::create("bench_" + std::to_string(t) + ".png");
        float x = rng.uniformFloat(20, 620), y = rng.uniformFloat(20, 1116);
        s->setPosition(x, y);
        group->addChild(s.get());
        // The same quad for the direct path, already in pixels (the view is 640 x 1136).
        float x0 = x - kSpriteSize / 2.0f, x1 = x + kSpriteSize / 2.0f;
        float y0 = 1136 - (y + kSpriteSize / 2.0f), y1 = 1136 - (y - kSpriteSize / 2.0f);
        int base = int(f.direct[size_t(t)].size());
        SDL_Color white{255, 255, 255, 255};
        f.direct[size_t(t)].push_back({{x0, y1}, white, {0, 1}});
        f.direct[size_t(t)].push_back({{x1, y1}, white, {1, 1}});
        f.direct[size_t(t)].push_back({{x0, y0}, white, {0, 0}});
        f.direct[size_t(t)].push_back({{x1, y0}, white, {1, 0}});
        for (int k : {0, 1, 2, 2, 1, 3}) f.directIndices[size_t(t)].push_back(base + k);
      }
    }
    Director::instance().runWithScene(f.scene);
    Director::instance().tick(0);
    return f;
  }();
  return f;
}

// (c): the room.
struct Room {
  RefPtr<Scene> scene;
  std::vector<RefPtr<Texture>> textures;  // sky, wall, sprite, backdrop, panel
  std::vector<std::vector<SDL_Vertex>> direct;
};

RefPtr<Texture> solidTexture(SDL_Renderer* r, const std::string& name, int w, int h, Uint32 argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint32 shade = Uint32((x + y) % 32);
      static_cast<Uint32*>(s->pixels)[y * w + x] = argb - (shade << 16) - shade;
    }
  RefPtr<Texture> t = SdlRenderer::adopt(r, SDL_CreateTextureFromSurface(r, s), name, w, h);
  SDL_FreeSurface(s);
  t->setOpaque((argb >> 24) == 0xff);
  TextureCache::shared().add(name, t);
  return t;
}

Room& room() {
  static Room room = [] {
    Room m;
    SDL_Renderer* r = fixture().view->sdlRenderer();
    m.textures = {solidTexture(r, "room_sky.png", 864, 1504, 0xff6090e0u),
                  solidTexture(r, "room_wall.png", 864, 1504, 0x80e0c0a0u),
                  solidTexture(r, "room_toy.png", 96, 96, 0xc0f04040u),
                  solidTexture(r, "room_backdrop.png", 64, 64, 0xc0202020u),
                  solidTexture(r, "room_panel.png", 500, 600, 0xf0ffffffu)};
    m.scene = Scene::create();
    auto add = [&](const char* file, Vec2 at, float scale) {
      auto s = Sprite::create(file);
      s->setPosition(at);
      s->setScale(scale);
      m.scene->addChild(s.get());
    };
    add("room_sky.png", Vec2(320, 568), 1);
    add("room_wall.png", Vec2(320, 568), 1);
    Random rng(11);
    for (int i = 0; i < 40; ++i)
      add("room_toy.png", Vec2(rng.uniformFloat(0, 640), rng.uniformFloat(0, 1136)),
          rng.uniformFloat(0.5f, 1.5f));
    add("room_backdrop.png", Vec2(320, 568), 20);  // 1280 x 1280 over the whole view
    add("room_panel.png", Vec2(320, 568), 1);
    // The direct path: every sprite's quad in pixels (the view is 640 x 1136), in drawing order.
    for (const auto& child : m.scene->getChildren()) {
      Rect b = child->getBoundingBox();
      SDL_Color white{255, 255, 255, 255};
      float x0 = b.minX(), x1 = b.maxX(), y0 = 1136 - b.maxY(), y1 = 1136 - b.minY();
      m.direct.push_back({{{x0, y1}, white, {0, 1}},
                          {{x1, y1}, white, {1, 1}},
                          {{x0, y0}, white, {0, 0}},
                          {{x1, y0}, white, {1, 0}}});
    }
    return m;
  }();
  return room;
}

// Reading one pixel waits until the frame is really drawn.
void sync(SDL_Renderer* r) {
  Uint32 px;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
}

void engineFrame() {
  Fixture& f = fixture();
  SdlRenderer& renderer = f.view->renderer();
  renderer.beginFrame({0, 0, 0, 255});
  Director::instance().drawScene(renderer);
  renderer.endFrame();
  sync(f.view->sdlRenderer());
}

void directFrame() {
  Fixture& f = fixture();
  SDL_Renderer* r = f.view->sdlRenderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (int t = 0; t < kTextures; ++t) {
    auto* tex = static_cast<SDL_Texture*>(f.textures[size_t(t)]->handle());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, tex, f.direct[size_t(t)].data(), int(f.direct[size_t(t)].size()),
                       f.directIndices[size_t(t)].data(), int(f.directIndices[size_t(t)].size()));
  }
  sync(r);
}

void engineRoom() {
  Room& m = room();
  SdlRenderer& renderer = fixture().view->renderer();
  renderer.beginFrame({0, 0, 0, 255});
  m.scene->visit(renderer, AffineTransform(), 255);
  renderer.endFrame();
  sync(fixture().view->sdlRenderer());
}

void directRoom() {
  Room& m = room();
  SDL_Renderer* r = fixture().view->sdlRenderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  static const int quad[6] = {0, 1, 2, 2, 1, 3};
  size_t i = 0;
  for (const auto& child : m.scene->getChildren()) {
    auto* tex = static_cast<SDL_Texture*>(static_cast<Sprite*>(child.get())->getTexture()->handle());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_RenderGeometry(r, tex, m.direct[i].data(), 4, quad, 6);
    ++i;
  }
  sync(r);
}

// Collects what the scene hands to a renderer, as a batch builder does, without drawing.
class CollectingRenderer : public Renderer {
 public:
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;
  void drawTriangles(Texture*, const Vertex* v, size_t n, const uint16_t* idx, size_t ni,
                     BlendFunc) override {
    vertices.insert(vertices.end(), v, v + n);
    indices.insert(indices.end(), idx, idx + ni);
  }
  void pushClip(const Rect&) override {}
  void popClip() override {}
  void beginFrame(Color4B) override {
    vertices.clear();
    indices.clear();
  }
  void endFrame() override {}
};

CollectingRenderer& collector() {
  static CollectingRenderer c;
  return c;
}

void traverse() {
  CollectingRenderer& c = collector();
  c.beginFrame({});
  Director::instance().drawScene(c);
  c.endFrame();
  benchmark::DoNotOptimize(c.vertices.data());
}

void copyPrebuilt() {
  static std::vector<Vertex> prebuilt(size_t(kSprites) * 4), out;
  static std::vector<uint16_t> prebuiltIdx(size_t(kSprites) * 6), outIdx;
  out.assign(prebuilt.begin(), prebuilt.end());
  outIdx.assign(prebuiltIdx.begin(), prebuiltIdx.end());
  benchmark::DoNotOptimize(out.data());
  benchmark::DoNotOptimize(outIdx.data());
}

void BM_EngineFrame(benchmark::State& state) {
  for (auto _ : state) engineFrame();
  state.counters["draw_calls"] = fixture().view->renderer().drawCallsLastFrame();
}
void BM_DirectGeometryFrame(benchmark::State& state) {
  for (auto _ : state) directFrame();
}
void BM_TraversalAndBatch(benchmark::State& state) {
  for (auto _ : state) traverse();
}
void BM_CopyPrebuiltVertices(benchmark::State& state) {
  for (auto _ : state) copyPrebuilt();
}
void BM_EngineRoom(benchmark::State& state) {
  for (auto _ : state) engineRoom();
  state.counters["draw_calls"] = fixture().view->renderer().drawCallsLastFrame();
}
void BM_DirectRoom(benchmark::State& state) {
  for (auto _ : state) directRoom();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectGeometryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TraversalAndBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyPrebuiltVertices)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Fixture& f = fixture();
  double engine = secondsPer(engineFrame, 200, 5), direct = secondsPer(directFrame, 200, 5);
  int calls = f.view->renderer().drawCallsLastFrame();
  double walk = secondsPer(traverse, 500, 5), copy = secondsPer(copyPrebuilt, 500, 5);
  std::printf("renderer: %s, %d sprites over %d textures\n", f.view->rendererName(), kSprites, kTextures);
  std::printf(
      "(a) frame: engine %.3f ms, direct SDL_RenderGeometry %.3f ms, ratio %.2fx, %d draw calls per frame\n",
      engine * 1e3, direct * 1e3, engine / direct, calls);
  std::printf("(b) traversal + batch %.3f ms, copy of prebuilt vertices %.3f ms, ratio %.2fx\n", walk * 1e3,
              copy * 1e3, walk / copy);
  double inRoom = secondsPer(engineRoom, 50, 5), directInRoom = secondsPer(directRoom, 50, 5);
  engineRoom();
  std::printf(
      "(c) room: engine %.3f ms (%d draw calls), every quad blended and filtered %.3f ms, ratio %.2fx\n",
      inRoom * 1e3, f.view->renderer().drawCallsLastFrame(), directInRoom * 1e3, inRoom / directInRoom);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Director::instance().reset();
  f.scene = nullptr;
  f.textures.clear();
  room().scene = nullptr;
  room().textures.clear();
  TextureCache::shared().clear();
  f.view.reset();
  return 0;
}
