#pragma once
// The title screen: a sky with drifting clouds, the kitten in its fixed outfit playing its idle
// animations, the title dropping in, and three buttons (play → level screen, more games, privacy
// policy). It carries the main-screen variant of the settings panel, whose back-key Yes ends the
// application. Touches are off for the first 3 s while the buttons grow in; the kitten's voice
// plays at most once every 3 s.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/StateReporter.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/scene/Layer.h"

namespace mew {
class ParticleSystem;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace mew

class Setting_Panel;

class MainScreen : public mew::Layer, public mew::StateReporter {
 public:
  static constexpr int kCloudCount = 4;

  static mew::RefPtr<mew::Scene> createScene();
  // The two full-screen backdrops, the screen's largest images: the loading screen starts their
  // decodes ahead so that the first frame of the main screen need not wait for them.
  static std::vector<std::string> backdropImages();

  bool init() override;

  // The entrance, 1.0 s after init: kitten jump and voice, title drop, buttons growing in.
  void Enter_Effect();
  // Starts the clouds on their paths, 0.1 s after init.
  void Enter_Move();
  // One round of the kitten's idle loop; reschedules itself after the animation it starts.
  void Character_Animation();
  void Touch_Enable();
  void Touch_Disable();
  void onTouchesBegan(const std::vector<mew::Touch*>& touches, mew::Event* event);
  void onTouchesEnded(const std::vector<mew::Touch*>& touches, mew::Event* event);

  mew::Sprite* getSky() const { return sky; }
  mew::Sprite* getCloud(int i) const { return clouds[i]; }
  mew::Sprite* getBackground() const { return background; }
  mew::SkeletonAnimation* getKitten() const { return kitten; }
  mew::Sprite* getTitle() const { return title; }
  mew::Sprite* getMoreButton() const { return moreBtn; }
  mew::Sprite* getPlayButton() const { return playBtn; }
  mew::ParticleSystem* getPlayParticles() const { return playParticles; }
  mew::Sprite* getPrivacyButton() const { return privacyBtn; }
  Setting_Panel* getPanel() const { return panel; }
  bool isTouchEnabled() const;
  // Voices started by the idle loop and the entrance.
  int getVoiceCount() const { return voiceCount; }
  const std::string& getCurrentAnimation() const { return currentAnimation; }

  void dumpState(nlohmann::json& state) const override;

 private:
  void Play_Voice(const char* file);
  // A tap pulse on a side button, then `then`; touch pauses for 1 s.
  void Side_Button_Tap(mew::Sprite* button, std::function<void()> then);

  mew::Sprite* sky = nullptr;
  mew::Sprite* clouds[kCloudCount] = {};
  mew::Sprite* background = nullptr;
  mew::SkeletonAnimation* kitten = nullptr;
  mew::Sprite* title = nullptr;
  mew::Sprite* moreBtn = nullptr;
  mew::Sprite* playBtn = nullptr;
  mew::ParticleSystem* playParticles = nullptr;
  mew::Sprite* privacyBtn = nullptr;
  Setting_Panel* panel = nullptr;
  // Outfit slot prefixes, indexed 1 to 9.
  std::string outfitPrefix[10];
  mew::RefPtr<mew::EventListenerTouchAllAtOnce> touchListener;
  int voiceCount = 0;
  std::string currentAnimation;
};
