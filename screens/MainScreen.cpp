/*
 * Builds the title screen and runs it on timers and node actions. init places the sprites, the
 * kitten and the settings panel, then queues Enter_Move at 0.1 s, Enter_Effect at 1.0 s and
 * Touch_Enable at 3.0 s; from the entrance on, Character_Animation keeps rescheduling itself. Two
 * nodes double as state: an action running on the background means the voice is cooling down, and
 * the play button's tag says whether play was already chosen. PopupOpen, set by the panel, blocks
 * this screen's buttons.
 */
#include "screens/MainScreen.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "automation/SceneInfo.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "platform/BridgeClass.h"
#include "screens/LevelScreen.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "state/Level_Routes.h"

namespace {

const char* const kSkyImage = "MS_BG_SKY.png";
const char* const kBackgroundImage = "MS_BG.png";
const char* const kTouchEnableKey = "Touch_Enable";
const char* const kCharacterKey = "Character_Animation";
// The shortest wait between two idle animations, for a skeleton that lacks one of them.
constexpr float kMinimumAnimationWait = 0.5f;

void playEffect(const char* file) { mew::AudioEngine::shared().playEffect(file, false); }

// Joins prefix and number, so "Cap_" and 10 give "Cap_10". A result longer than 63 characters is
// cut, not written past the buffer.
std::string slotName(const std::string& prefix, int number) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%d", prefix.c_str(), number);
  return name;
}

}  // namespace

std::vector<std::string> MainScreen::backdropImages() { return {kSkyImage, kBackgroundImage}; }

// The texture scope is opened before the layer is created because init loads the images. If the
// layer cannot be created, the caller gets an empty scene rather than null.
mew::RefPtr<mew::Scene> MainScreen::createScene() {
  auto scene = mew::Scene::create();
  mew::TextureCache::SceneScope images(mew::automation::classNameOf<MainScreen>());
  if (auto layer = mew::createNode<MainScreen>()) scene->addChild(layer.get());
  return scene;
}

bool MainScreen::init() {
  if (!mew::Layer::init()) return false;
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"BT_OFF.png", "MS_Cloud_1.png", "MS_Cloud_2.png"});
  // Play leads to the level screen, whose tile transition draws it from its first frame.
  {
    mew::TextureCache::SceneScope forLevelScreen(mew::automation::classNameOf<LevelScreen>());
    keepTextures(Level_Images(0));
  }
  // Effects played later (the settings panel names its own), decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"New_Cat_Happ_1.mp3", "New_Cat_Happ_2.mp3", "Sparkle.mp3"});
  auto& audio = mew::AudioEngine::shared();
  auto& random = mew::Random::shared();

  audio.stopAllEffects();
  // Direction and Selected_Level are inputs to Setting_Panel::init, so they are set before the
  // panel is created: 2 puts its buttons in a row from the right edge, and -1 selects its
  // main-screen variant.
  Direction = 2;
  Selected_Level = -1;
  BANNER_AD_HIDE = false;
  BridgeClass::Screen_Name("MainScreen");

  auto settings = mew::createNode<Setting_Panel>();
  if (!settings) return false;
  panel = settings.get();
  MS_STN = panel;
  addChild(panel, 3);

  // Has to follow the panel's creation: with music on, the panel's init sets the volume to 0.02,
  // and this raises it to 0.05.
  audio.setBackgroundMusicVolume(mew::UserDefault::shared().getBoolForKey("MusicOn") ? 0.05f : 0.0f);

  // Returns a plain pointer; the layer holds the sprite once it is added. A null file gives a
  // sprite without an image, which the clouds have until Enter_Move sets their textures.
  auto add = [this](const char* file, mew::Vec2 at, float scale) {
    auto sprite = file ? mew::Sprite::create(file) : mew::Sprite::create();
    sprite->setPosition(at);
    sprite->setScale(scale);
    addChild(sprite.get());
    return sprite.get();
  };

  // Siblings of equal z order draw in the order they are added, so the clouds drift in front of
  // the sky and behind the background. The title (1) and the panel (3) lie above them all.
  sky = add(kSkyImage, {320, 568}, 1.0f);
  for (auto*& cloud : clouds) {
    float x = static_cast<float>(random.uniformInt(-100, 800));
    float y = static_cast<float>(random.uniformInt(600, 1136));
    cloud = add(nullptr, {x, y}, 1.0f);
    cloud->setOpacity(static_cast<uint8_t>(random.uniformInt(150, 200)));
    cloud->setScale(random.uniformFloat(0.4f, 0.6f));
  }
  background = add(kBackgroundImage, {320, 568}, 1.0f);

  auto skeleton = mew::SkeletonAnimation::createWithJsonFile("Kitty.json", "Kitty.atlas");
  kitten = skeleton.get();
  kitten->setPosition(302, 108);
  kitten->setScale(Item_Scale - 0.2f);
  kitten->setOpacity(255);
  kitten->setAnimation(0, "idle_Happy", true);
  currentAnimation = "idle_Happy";
  addChild(kitten);

  const char* prefixes[] = {"R_Shoes_",  "Bottom_",   "L_Shoes_",  "Specs_", "Cap_",
                            "Necklace_", "L_Sleeve_", "R_Sleeve_", "Top_"};
  for (int i = 1; i <= 9; ++i) outfitPrefix[i] = prefixes[i - 1];
  for (const char* slot : {"Nose_Dirt", "Injury_1", "Injury_2", "Injury_3", "Mouth_Dirt", "Dirty_Diaper",
                           "Inner_Diaper", "Shampoo_Liquid", "Default_Bottom", "New_Diaper"}) {
    kitten->setSlotAlpha(slot, 0.0f);
  }
  // Hides 90 outfit slots, 9 prefixes times items 1 to 10. It has to run before the outfit below
  // is shown, or it would hide that again.
  for (int p = 1; p <= 9; ++p) {
    for (int item = 1; item <= 10; ++item) kitten->setSlotAlpha(slotName(outfitPrefix[p], item), 0.0f);
  }
  // The fixed outfit: cap 10, necklace 6, top 9, bottom 8, shoes 5, sleeves 9; no glasses.
  const std::pair<const char*, int> outfit[] = {{"Cap_", 10},     {"Necklace_", 6}, {"Top_", 9},
                                                {"Bottom_", 8},   {"R_Shoes_", 5},  {"L_Shoes_", 5},
                                                {"L_Sleeve_", 9}, {"R_Sleeve_", 9}};
  for (const auto& [prefix, item] : outfit) kitten->setSlotAlpha(slotName(prefix, item), 1.0f);

  // The entrance moves the title by -1000, so it comes to rest at 800 + Max_Gap_HEIGHT.
  title = add("LD_Title.png", {320, 1800 + Max_Gap_HEIGHT}, Item_Scale);
  title->setLocalZOrder(1);
  title->setVisible(false);
  // The three buttons start at scale 0, which leaves them an empty box that onTouchesBegan cannot
  // hit until they grow.
  moreBtn = add("BT_MORE.png", {590 + Max_Gap_WIDTH, 720 + Max_Gap_HEIGHT}, 0.0f);
  playBtn = add("MS_Play.png", {517, 124}, 0.0f);
  playBtn->setTag(-1);
  auto particles = mew::ParticleSystem::create("PlayParticle.plist");
  playParticles = particles.get();
  playParticles->setScale(Item_Scale);
  playParticles->setPosition(playBtn->getPosition());
  playParticles->stopSystem();
  addChild(playParticles);
  privacyBtn = add("BT_privacy_policy.png", {590 + Max_Gap_WIDTH, 820 + Max_Gap_HEIGHT}, 0.0f);

  touchListener = mew::EventListenerTouchAllAtOnce::create();
  touchListener->onTouchesBegan = [this](const std::vector<mew::Touch*>& touches, mew::Event* event) {
    onTouchesBegan(touches, event);
  };
  touchListener->onTouchesEnded = [this](const std::vector<mew::Touch*>& touches, mew::Event* event) {
    onTouchesEnded(touches, event);
  };
  mew::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
  setScale(Max_ScaleX, Max_ScaleY);
  // The panel scales its own container by the same factors, so the inverse here keeps it from
  // being scaled twice. With Max_ScaleX 1.25 the panel gets 0.8, and the product is 1.
  panel->setScale(1 / Max_ScaleX, 1 / Max_ScaleY);

  scheduleOnce([this](float) { Enter_Effect(); }, 1.0f, "Enter_Effect");
  scheduleOnce([this](float) { Enter_Move(); }, 0.1f, "Enter_Move");
  // Uses touchListener, so it comes after the listener is created. The timer's key lets a tap on
  // play cancel a pending switch-on.
  Touch_Disable();
  scheduleOnce([this](float) { Touch_Enable(); }, 3.0f, kTouchEnableKey);
  return true;
}

void MainScreen::Enter_Move() {
  auto& random = mew::Random::shared();
  const int images[kCloudCount] = {1, 2, 1, 2};
  for (int i = 0; i < kCloudCount; ++i) {
    mew::Sprite* cloud = clouds[i];
    char file[32];
    std::snprintf(file, sizeof file, "MS_Cloud_%d.png", images[i]);
    cloud->setTexture(file);
    // Each cloud draws its path once and keeps it: travel time, goal x, restart point.
    float travel = static_cast<float>(random.uniformInt(25, 50));
    float goalX = static_cast<float>(random.uniformInt(1500, 1700));
    float restartX = -static_cast<float>(random.uniformInt(100, 300));
    float restartY = static_cast<float>(random.uniformInt(600, 1100));
    // The first lap is level, since y is the cloud's own height. Later laps start at restartY and
    // slant back to y: from 700 to 1000 the cloud climbs 300 while crossing. The travel time stays
    // the same, so in 30 s a lap from x 400 to 1600 runs at 40 units per second and one from -200
    // at 60.
    float y = cloud->getPositionY();
    cloud->runAction(mew::RepeatForever(mew::Sequence(
        {mew::MoveTo(travel, mew::Vec2(goalX, y)), mew::Place(mew::Vec2(restartX, restartY))})));
  }
}

// Starts the cool-down but does not check it: Enter_Effect calls this unconditionally, while
// Character_Animation looks at the background's actions first. Any other action run on the
// background would silence the idle voice as well.
void MainScreen::Play_Voice(const char* file) {
  playEffect(file);
  ++voiceCount;
  // The voice cool-down: while the background runs this wait, the kitten stays quiet.
  background->runAction(mew::DelayTime(3.0f));
}

void MainScreen::Enter_Effect() {
  BridgeClass::Show_Overlay_Ad();
  Play_Voice("New_Cat_Happ_2.mp3");
  kitten->setAnimation(0, "idle_jump", false);
  currentAnimation = "idle_jump";
  float length = kitten->findAnimationDuration("idle_jump");
  // Hands over to Character_Animation, which continues the chain under the same key. An animation
  // of 1.2 s waits 1.2 s, one of 0.2 s waits 0.5 s.
  scheduleOnce([this](float) { Character_Animation(); }, std::max(length, kMinimumAnimationWait),
               kCharacterKey);

  playEffect("PanelIn.mp3");
  title->runAction(mew::Sequence({
      mew::Show(),
      mew::EaseBackOut(mew::MoveBy(1.0f, mew::Vec2(0, -1000))),
      mew::CallFunc([this] {
        // Started after the drop has ended, so that the hops do not mix with the fall. One loop
        // lasts 10.5 s: 1 s of rest, 1 s with two hops, 1 s of rest, then three sways of 2.5 s.
        auto sway = mew::Sequence({mew::RotateTo(1.0f, -6), mew::RotateTo(1.0f, 6), mew::RotateTo(0.5f, 0)});
        title->runAction(mew::RepeatForever(mew::Sequence({
            mew::DelayTime(1.0f),
            mew::JumpBy(1.0f, mew::Vec2(0, 0), 50, 2),
            mew::DelayTime(1.0f),
            mew::Repeat(sway, 3),
        })));
      }),
  }));

  // With the entrance at 1.0 s, the button is full size at 1.0 + 1.5 + 0.5 = 3.0 s, just as touch
  // comes on. The pulse that follows runs until the tap, so running actions cannot tell whether
  // this button is ready; its tag does.
  playBtn->runAction(mew::Sequence({
      mew::DelayTime(1.5f),
      mew::CallFunc([] { playEffect("Button_Scale.mp3"); }),
      mew::ScaleTo(0.5f, 0.65f),
      mew::CallFunc([this] {
        playBtn->runAction(
            mew::RepeatForever(mew::Sequence({mew::ScaleTo(1.0f, 0.6f), mew::ScaleTo(1.0f, 0.65f)})));
      }),
  }));
  auto growIn = [](mew::Sprite* button, float delay) {
    button->runAction(
        mew::Sequence({mew::DelayTime(delay), mew::CallFunc([] { playEffect("Button_Scale.mp3"); }),
                       mew::EaseBackOut(mew::ScaleTo(0.5f, Item_Scale))}));
  };
  // Privacy has grown at 1.0 + 1.74 + 0.5 = 3.24 s and more games at 3.48 s, both after touch
  // comes on; onTouchesBegan turns taps down while the growth still runs.
  growIn(privacyBtn, 1.74f);
  growIn(moreBtn, 1.98f);
}

void MainScreen::Character_Animation() {
  auto& random = mew::Random::shared();
  // A voice started at 1.0 s keeps the rounds before 4.0 s quiet; those still pick and start an
  // animation.
  if (background->getNumberOfRunningActions() == 0) {
    Play_Voice(random.uniformInt(1, 2) == 1 ? "New_Cat_Happ_1.mp3" : "New_Cat_Happ_2.mp3");
  }
  static const char* const kIdle[] = {"idle_Happy", "idle_jump", "Ear_Move", "idle_Normal"};
  const char* name = kIdle[random.uniformInt(0, 3)];
  kitten->clearTrack(0);
  kitten->setAnimation(0, name, false);
  currentAnimation = name;
  float length = kitten->findAnimationDuration(name);
  scheduleOnce([this](float) { Character_Animation(); }, std::max(length, kMinimumAnimationWait),
               kCharacterKey);
}

void MainScreen::Touch_Enable() { touchListener->setEnabled(true); }

void MainScreen::Touch_Disable() { touchListener->setEnabled(false); }

bool MainScreen::isTouchEnabled() const { return touchListener->isEnabled(); }

void MainScreen::Side_Button_Tap(mew::Sprite* button, std::function<void()> then) {
  playEffect("Tap_Button.mp3");
  Touch_Disable();
  // Dropping a pending timer first makes the 1 s pause count from this tap. The pulse takes 0.3 s,
  // so the callback has run before touch returns.
  unschedule(kTouchEnableKey);
  scheduleOnce([this](float) { Touch_Enable(); }, 1.0f, kTouchEnableKey);
  button->runAction(mew::Sequence({mew::ScaleTo(0.15f, Item_Scale - 0.1f), mew::ScaleTo(0.15f, Item_Scale),
                                   mew::CallFunc(std::move(then))}));
}

void MainScreen::onTouchesBegan(const std::vector<mew::Touch*>& touches, mew::Event*) {
  if (touches.empty() || PopupOpen) return;
  const mew::Vec2 p = convertToNodeSpace(touches.front()->getLocation());
  auto hit = [&p](const mew::Node* node) {
    mew::Rect box = node->getBoundingBox();
    return node->isVisible() && box.size.width > 0 && box.size.height > 0 && box.containsPoint(p);
  };

  if (hit(playBtn) && playBtn->getTag() == -1) {
    mew::AudioEngine::shared().stopAllEffects();
    playBtn->setTag(1);
    playEffect("Sparkle.mp3");
    playParticles->resetSystem();
    Touch_Disable();
    unschedule(kTouchEnableKey);  // the screen is left: touch stays off
    panel->Icon_Hide();
    playBtn->stopAllActions();
    // The endless pulse may have stopped anywhere between 0.6 and 0.65, so the size is set before
    // the tap's own pulse.
    playBtn->setScale(0.6f);
    playBtn->runAction(mew::Sequence({
        mew::ScaleTo(0.15f, 0.55f),
        mew::ScaleTo(0.15f, 0.6f),
        mew::DelayTime(1.0f),
        mew::CallFunc([] {
          // Reached 1.3 s after the tap. Level_Scene(0) gives the level screen.
          if (auto scene = Level_Scene(0)) {
            mew::Director::instance().replaceScene(scene, mew::Transition::FadeTR, 1.0f);
          }
        }),
    }));
    return;
  }
  if (hit(moreBtn) && moreBtn->getNumberOfRunningActions() == 0) {
    Side_Button_Tap(moreBtn, [] { BridgeClass::MoreGame(); });
    return;
  }
  if (hit(privacyBtn) && privacyBtn->getNumberOfRunningActions() == 0) {
    Side_Button_Tap(privacyBtn, [] { BridgeClass::Open_Privacy_Policy(); });
    return;
  }
}

void MainScreen::onTouchesEnded(const std::vector<mew::Touch*>& touches, mew::Event*) {
  if (!touches.empty()) convertToNodeSpace(touches.front()->getLocation());
}

void MainScreen::dumpState(nlohmann::json& state) const {
  state["voices"] = voiceCount;
  state["animation"] = currentAnimation;
  state["play_tag"] = playBtn ? playBtn->getTag() : 0;
  state["touch_enabled"] = isTouchEnabled();
  if (panel) panel->dumpState(state);
}
