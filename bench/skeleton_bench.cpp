// Skeleton cost against plain sprites, in one run: a skeleton of 120 slots (12 limbs of 10
// bones, every bone keyed by a looping Bézier rotation) advanced, posed and drawn each frame,
// against 120 sprites turned and drawn each frame. Both draw into a counting renderer, so the
// figures are the engine's own CPU cost. Prints the ratio, then runs the Google Benchmark cases.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/FrameTiming.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/engine/RecordingRenderer.h"

using namespace mew;
using mew::bench::secondsPer;

namespace {

constexpr int kLimbs = 12, kBonesPerLimb = 10, kSlots = kLimbs * kBonesPerLimb;
constexpr float kFrame = 1.0f / 60;

// Writes an atlas and a skeleton as text in one loop, then parses both. Slot i gets its own bone,
// region, attachment and keys, named b, s or r plus the number. Those names must agree across the
// strings, because slots, skin and animation refer to bones and regions by name.
std::shared_ptr<const SkeletonData> makeData() {
  std::string atlas = "page.png\nsize: 1024, 1024\n";
  std::string bones = R"([{"name":"root"})", slots = "[", skin = "{", anim = "{";
  for (int i = 0; i < kSlots; ++i) {
    std::string n = std::to_string(i);
    // Regions sit on a 64-pixel grid, 16 to a row, so slot 17 is at 64, 64. The 120 regions take 8
    // rows, 512 pixels, and stay inside the 1024-pixel page.
    atlas += "r" + n + "\nbounds: " + std::to_string(i % 16 * 64) + ", " + std::to_string(i / 16 * 64) +
             ", 60, 60\n";
    // Every tenth bone starts a limb at the root and the others hang from the bone before: b10
    // joins root, b11 joins b10. A parent is thus written before its children.
    std::string parent = i % kBonesPerLimb == 0 ? "root" : "b" + std::to_string(i - 1);
    // Limbs fan out from the root 30 degrees apart, so b20 gets 60; the later bones of a limb each
    // turn 5 degrees from their parent.
    bones += R"(,{"name":"b)" + n + R"(","parent":")" + parent + R"(","x":12,"rotation":)" +
             std::to_string(i % kBonesPerLimb == 0 ? i / kBonesPerLimb * 30 : 5) + "}";
    slots += std::string(i ? "," : "") + R"({"name":"s)" + n + R"(","bone":"b)" + n + R"(","attachment":"r)" +
             n + R"("})";
    skin += std::string(i ? "," : "") + R"("s)" + n + R"(":{"r)" + n + R"(":{"width":20,"height":20}})";
    // The last key returns to the value of the first, so the 2-second loop closes without a jump.
    anim += std::string(i ? "," : "") + R"("b)" + n +
            R"(":{"rotate":[{"value":0,"curve":[0.3,0,0.7,20]},{"time":1,"value":20},{"time":2,"value":0}]})";
  }
  std::string json = R"({"skeleton":{"spine":"4.1.0"},"bones":)" + bones + "],\"slots\":" + slots +
                     R"(],"skins":[{"name":"default","attachments":)" + skin +
                     R"(}}],"animations":{"wave":{"bones":)" + anim + "}}}}";
  std::string error;
  auto parsed = Atlas::parse(atlas, error);
  auto data = SkeletonJson::parse(json, parsed, 1, error);
  if (!data) std::fprintf(stderr, "skeleton_bench: %s\n", error.c_str());
  return data;
}

struct Fixture {
  RefPtr<SkeletonAnimation> skeleton;
  RefPtr<Node> sprites = Node::create();
  RefPtr<Texture> texture = make<Texture>("sprite.png", 64, 64);
  test::RecordingRenderer renderer{false};
  float time = 0;
  Fixture() {
    skeleton = SkeletonAnimation::createWithData(makeData());
    skeleton->setAnimation(0, "wave", true);
    skeleton->setPosition(320, 568);
    for (int i = 0; i < kSlots; ++i) {
      auto s = Sprite::createWithTexture(texture);
      // Shrinks the 64-pixel texture to 20 units, the size of the skeleton's attachments, so both
      // sides draw quads of the same size.
      s->setScale(20.0f / 64);
      s->setPosition(320 + (i % 16) * 12, 568 + (i / 16) * 12);
      sprites->addChild(s.get());
    }
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void skeletonFrame() {
  Fixture& f = fixture();
  f.skeleton->update(kFrame);
  f.skeleton->visit(f.renderer, AffineTransform::identity(), 255);
}

void spriteFrame() {
  Fixture& f = fixture();
  f.time += kFrame;
  // The angle swings between -20 and 20 as time advances, so the sprites' transforms change from
  // frame to frame, as the bones' do.
  float r = 20 * std::sin(f.time);
  for (const auto& child : f.sprites->getChildren()) child->setRotation(r);
  f.sprites->visit(f.renderer, AffineTransform::identity(), 255);
}

void BM_SkeletonUpdateAndDraw(benchmark::State& state) {
  for (auto _ : state) skeletonFrame();
}
void BM_SpritesTurnAndDraw(benchmark::State& state) {
  for (auto _ : state) spriteFrame();
}
BENCHMARK(BM_SkeletonUpdateAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesTurnAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Building the fixture here keeps parsing and node creation out of the timed frames.
  Fixture& f = fixture();
  double skeleton = secondsPer(skeletonFrame, 2000), sprites = secondsPer(spriteFrame, 2000);
  // The timed runs drew into this same renderer, so it is reset before one single frame of each
  // kind. The skeleton's count is copied out before the second reset.
  f.renderer.reset();
  skeletonFrame();
  size_t skeletonCalls = f.renderer.callCount;
  f.renderer.reset();
  spriteFrame();
  std::printf(
      "%d slots: skeleton update+draw %.1f us (%zu draw call), %d sprites turn+draw %.1f us (%zu calls), "
      "ratio %.2fx\n",
      kSlots, skeleton * 1e6, skeletonCalls, kSlots, sprites * 1e6, f.renderer.callCount, skeleton / sprites);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The fixture is static and outlives main, so its nodes are let go here, after the last
  // benchmark has used them.
  f.skeleton = nullptr;
  f.sprites = nullptr;
  Director::instance().reset();
  return 0;
}
