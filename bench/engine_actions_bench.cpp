// Cost of the action system: 10,000 nodes, each running
// RepeatForever(Sequence(MoveBy, ScaleBy, FadeTo, MoveBy, ScaleBy, FadeTo)), ticked at 1/60 s
// through the Director, against the same tweening arithmetic done by a plain loop over an array
// of structs. Prints the ratio engine / plain at the end. The plain loop keeps each element's
// time within its cycle and wraps it at the cycle's end, as a repeating sequence does, rather
// than taking a floating-point remainder every tick (a library call the engine never makes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kNodes = 10000;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kPart = 0.5f;  // seconds per part of the cycle

// Every tick's time is kept: the machine may be shared, so the ratio uses medians.
struct Timing {
  double ns = 0;
  long long ticks = 0;
  std::vector<double> samples;
  void add(double t) {
    ns += t;
    ++ticks;
    samples.push_back(t);
  }
  double median() {
    if (samples.empty()) return 0;
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
  }
  double perTick() const { return ticks ? ns / double(ticks) : 0; }
};
Timing engineTiming, plainTiming;

void BM_EngineActions(benchmark::State& state) {
  using namespace mew;
  Director& d = Director::instance();
  d.reset();
  auto scene = Scene::create();
  for (int i = 0; i < kNodes; ++i) {
    auto n = Node::create();
    n->setPosition(float(i % 640), float(i / 640));
    scene->addChild(n.get());
    n->runAction(
        RepeatForever(Sequence({MoveBy(kPart, {10, 0}), ScaleBy(kPart, 1.1f), FadeTo(kPart, 100),
                                MoveBy(kPart, {-10, 0}), ScaleBy(kPart, 1 / 1.1f), FadeTo(kPart, 255)})));
  }
  d.runWithScene(scene);
  d.tick(0);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    d.tick(kDt);
    auto t1 = std::chrono::steady_clock::now();
    engineTiming.add(std::chrono::duration<double, std::nano>(t1 - t0).count());
  }
  benchmark::DoNotOptimize(scene->getChildren()[kNodes / 2]->getPositionX());
  state.counters["nodes"] = kNodes;
  d.reset();
}
BENCHMARK(BM_EngineActions)->Unit(benchmark::kMicrosecond);

// The same work without the engine: per element, the elapsed time in the cycle (wrapped at its
// end), the part it is in, start values captured when a part begins, and a lerp of position,
// scale or opacity. Two things the engine's tweens must do are done here too: a part that ends
// is set to its end value before the next one captures its start (a sequence finishes each
// part), and a move takes in any change made to the position since its own last write
// (moves are stackable: two moves at once add up, and a position set from outside shifts the
// rest of the path), so it reads the position back every tick.
struct Plain {
  float x, y, scale = 1, opacity = 255;
  float startX = 0, lastX = 0, startScale = 1, startOpacity = 255;
  double cycle = 0;
  int part = -1;
};

inline void tween(Plain& p, int part, float t) {
  switch (part % 3) {
    case 0:
      p.startX += p.x - p.lastX;
      p.lastX = p.startX + (part == 0 ? 10.0f : -10.0f) * t;
      p.x = p.lastX;
      break;
    case 1:
      p.scale = p.startScale + (p.startScale * (part == 1 ? 1.1f : 1 / 1.1f) - p.startScale) * t;
      break;
    default: {
      float to = part == 2 ? 100.0f : 255.0f;
      p.opacity = float(int(p.startOpacity + (to - p.startOpacity) * t));
    }
  }
}

void BM_PlainLoop(benchmark::State& state) {
  std::vector<Plain> items(kNodes);
  for (int i = 0; i < kNodes; ++i) {
    items[i].x = float(i % 640);
    items[i].y = float(i / 640);
  }
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (auto& p : items) {
      p.cycle += kDt;
      if (p.cycle >= 6 * kPart) p.cycle -= 6 * kPart;
      const double cycle = p.cycle;
      int part = int(cycle / kPart);
      if (part != p.part) {
        if (p.part >= 0) tween(p, p.part, 1);
        p.part = part;
        p.startX = p.lastX = p.x;
        p.startScale = p.scale;
        p.startOpacity = p.opacity;
      }
      tween(p, part, float((cycle - part * kPart) / kPart));
    }
    benchmark::ClobberMemory();
    auto t1 = std::chrono::steady_clock::now();
    plainTiming.add(std::chrono::duration<double, std::nano>(t1 - t0).count());
  }
  benchmark::DoNotOptimize(items[kNodes / 2].x);
  state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (engineTiming.ticks && plainTiming.ticks && plainTiming.perTick() > 0) {
    double e = engineTiming.median(), p = plainTiming.median();
    std::printf(
        "per tick of %d nodes (median): engine actions %.1f us, plain loop %.1f us, ratio %.2fx "
        "(means %.1f / %.1f us)\n",
        kNodes, e / 1000, p / 1000, e / p, engineTiming.perTick() / 1000, plainTiming.perTick() / 1000);
  }
  return 0;
}
