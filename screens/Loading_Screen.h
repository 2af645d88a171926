#pragma once
// The first scene of every run: the title bouncing over a filling progress bar with its
// percentage. It is also the consent gate: the bar only moves while the player has given consent
// or the device is offline, and it speeds up once the host reports an interstitial ad loaded.
// At the end it tells analytics whether loading took less than a minute ("Below60") or not
// ("Above60"), asks the host for its app-open action and fades to the main screen.
#include <nlohmann/json.hpp>

#include "engine/app/StateReporter.h"
#include "engine/scene/Layer.h"

namespace mew {
class Label;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace mew

class Loading_Screen : public mew::Layer, public mew::StateReporter {
 public:
  static mew::RefPtr<mew::Scene> createScene();

  bool init() override;

  // Starts the two repeating timers: a progress tick every 0.6 s and an ad poll every 1.0 s.
  void Enter_Effect();
  // One progress tick: the consent gate, then one percent more; the 101st leaves the screen.
  void progress_done(float dt);
  // One ad poll: once an interstitial is loaded, the bar fills at one percent per 0.05 s.
  void AdLoad(float dt);

  int getCount() const { return count; }
  bool isAdLoaded() const { return adLoaded; }
  mew::ProgressTimer* getBar() const { return bar; }
  mew::Label* getPercentLabel() const { return percentLabel; }
  mew::Sprite* getTitle() const { return title; }
  mew::Sprite* getRunner() const { return runner; }

  void dumpState(nlohmann::json& state) const override;

 private:
  void Leave();

  mew::Layer* container = nullptr;
  mew::Sprite* background = nullptr;
  mew::Sprite* title = nullptr;
  mew::Sprite* barFrame = nullptr;
  mew::ProgressTimer* bar = nullptr;
  mew::Sprite* runner = nullptr;
  mew::Label* percentLabel = nullptr;
  int count = 0;
  bool adLoaded = false;
  bool leaving = false;
};
