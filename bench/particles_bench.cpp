// Particle cost against plain quads, in one run: a full pool of 1,000 gravity-mode particles
// (colour, size and spin changing over their lives) updated and drawn each frame, against 1,000
// sprites moved and drawn each frame. Both draw into a counting renderer, so the figures are the
// engine's own CPU cost. The sprites move as particles do, by a velocity that gravity changes,
// with no trigonometry per frame (the particle update calls none either). Prints the ratio,
// then runs the Google Benchmark cases.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/FrameTiming.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/PropertyList.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/RecordingRenderer.h"

using namespace mew;
using mew::bench::secondsPer;

namespace {

constexpr int kCount = 1000;
constexpr float kFrame = 1.0f / 60;

std::shared_ptr<const ParticleData> makeData() {
  std::string xml = "<plist><dict>";
  auto key = [&](const char* k, const std::string& v) {
    xml += std::string("<key>") + k + "</key><real>" + v + "</real>";
  };
  key("emitterType", "0");
  key("maxParticles", std::to_string(kCount));
  key("duration", "-1");
  key("particleLifespan", "1000");
  key("angle", "90");
  key("angleVariance", "60");
  key("speed", "40");
  key("speedVariance", "20");
  key("gravityy", "-5");
  key("radialAcceleration", "2");
  key("tangentialAcceleration", "3");
  key("startParticleSize", "12");
  key("finishParticleSize", "2");
  key("rotationEnd", "360");
  key("startColorRed", "1");
  key("startColorAlpha", "1");
  key("finishColorBlue", "1");
  key("finishColorAlpha", "0.2");
  xml += "</dict></plist>";
  PropertyList::Value root;
  std::string error;
  PropertyList::parse(xml, root, error);
  auto data = ParticleData::fromPropertyList(root, error);
  if (!data) std::fprintf(stderr, "particles_bench: %s\n", error.c_str());
  data->texture = make<Texture>("dot.png", 32, 32);
  return data;
}

struct Fixture {
  RefPtr<ParticleSystem> particles;
  RefPtr<Node> sprites = Node::create();
  RefPtr<Texture> texture = make<Texture>("quad.png", 32, 32);
  std::vector<Vec2> velocity;
  test::RecordingRenderer renderer{false};
  float time = 0;
  Fixture() {
    particles = ParticleSystem::createWithData(makeData());
    particles->setPosition(320, 200);
    particles->setEmissionRate(1e6f);
    particles->update(0.01f);  // fill the pool at once; nobody dies within the run
    for (int i = 0; i < kCount; ++i) {
      auto s = Sprite::createWithTexture(texture);
      s->setScale(12.0f / 32);
      s->setPosition(320, 200);
      sprites->addChild(s.get());
      // Directions and speeds spread as the emitter's angle and speed variances spread them.
      float angle = (90.0f + 60.0f * std::sin(float(i))) * 3.14159265f / 180.0f;
      float speed = 40.0f + 20.0f * std::cos(float(i) * 1.7f);
      velocity.push_back(Vec2(speed * std::cos(angle), speed * std::sin(angle)));
    }
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void particleFrame() {
  Fixture& f = fixture();
  f.particles->update(kFrame);
  f.particles->visit(f.renderer, AffineTransform::identity(), 255);
}

void spriteFrame() {
  Fixture& f = fixture();
  f.time += kFrame;
  size_t i = 0;
  for (const auto& child : f.sprites->getChildren()) {
    Vec2& v = f.velocity[i++];
    v.y += -5.0f * kFrame;
    child->setPosition(child->getPositionX() + v.x * kFrame, child->getPositionY() + v.y * kFrame);
  }
  f.sprites->visit(f.renderer, AffineTransform::identity(), 255);
}

void BM_ParticlesUpdateAndDraw(benchmark::State& state) {
  for (auto _ : state) particleFrame();
}
void BM_SpritesMoveAndDraw(benchmark::State& state) {
  for (auto _ : state) spriteFrame();
}
BENCHMARK(BM_ParticlesUpdateAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesMoveAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Fixture& f = fixture();
  double particles = secondsPer(particleFrame, 1000), sprites = secondsPer(spriteFrame, 1000);
  f.renderer.reset();
  particleFrame();
  size_t particleCalls = f.renderer.callCount;
  f.renderer.reset();
  spriteFrame();
  std::printf(
      "%d particles update+draw %.1f us (%zu draw call), %d sprites move+draw %.1f us (%zu calls), "
      "ratio %.2fx (live particles %d)\n",
      kCount, particles * 1e6, particleCalls, kCount, sprites * 1e6, f.renderer.callCount,
      particles / sprites, f.particles->getParticleCount());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  f.particles = nullptr;
  f.sprites = nullptr;
  Director::instance().reset();
  return 0;
}
