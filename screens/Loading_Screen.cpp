#include "screens/Loading_Screen.h"

#include <cstdio>

#include "automation/SceneInfo.h"
#include "common/Effects.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonCache.h"
#include "platform/Advorix.h"
#include "platform/BridgeClass.h"
#include "screens/MainScreen.h"
#include "state/Globals.h"

namespace {
const char* const kProgressKey = "progress_done";
const char* const kAdLoadKey = "AdLoad";
}  // namespace

mew::RefPtr<mew::Scene> Loading_Screen::createScene() {
  auto scene = mew::Scene::create();
  mew::TextureCache::SceneScope images(mew::automation::classNameOf<Loading_Screen>());
  if (auto layer = mew::createNode<Loading_Screen>()) scene->addChild(layer.get());
  return scene;
}

bool Loading_Screen::init() {
  if (!mew::Layer::init()) return false;

  Second_CNT = 0;
  mew::AudioEngine::shared().stopAllEffects();
  BridgeClass::Hide_Icon_Ad();

  auto box = mew::Layer::create();
  container = box.get();
  addChild(container);

  auto bg = mew::Sprite::create("LD_BG.png");
  background = bg.get();
  background->setPosition(320, 568);
  container->addChild(background);

  auto titleSprite = mew::Sprite::create("LD_Title.png");
  title = titleSprite.get();
  title->setPosition(320, 650);
  title->setScale(Item_Scale);
  container->addChild(title);

  auto frame = mew::Sprite::create("LD_Progress_Back.png");
  barFrame = frame.get();
  barFrame->setPosition(320, 400 + 0.6f * Max_Gap_HEIGHT);
  barFrame->setScale(Item_Scale);
  container->addChild(barFrame);

  auto fill = mew::Sprite::create("LD_Progress_Up.png");
  auto timer = mew::ProgressTimer::create(fill.get());
  bar = timer.get();
  bar->setType(mew::ProgressTimer::Type::Bar);
  bar->setBarChangeRate(mew::Vec2(1, 0));
  bar->setMidpoint(mew::Vec2(0, 1));
  bar->setPercentage(0);
  mew::Size frameSize = barFrame->getContentSize();
  bar->setPosition(frameSize.width / 2, frameSize.height / 2);
  barFrame->addChild(bar);

  auto runnerSprite = mew::Sprite::create("LD_Loading_1.png");
  runner = runnerSprite.get();
  mew::Size barSize = bar->getContentSize();
  runner->setPosition(barSize.width / 2, barSize.height / 2 - 150);
  barFrame->addChild(runner);
  Frame_Animation_WO_SOUND(runner, 0, 1, 4, "LD_Loading_", -1, 0.2f);

  auto label = mew::Label::createWithTTF("0%", "MilkyNice-Clean.ttf", 60);
  percentLabel = label.get();
  percentLabel->setPosition(320, 218 + 0.6f * Max_Gap_HEIGHT);
  percentLabel->setTextColor(mew::Color4B{255, 255, 255, 255});
  percentLabel->enableBold();
  percentLabel->enableOutline(mew::Color4B{99, 16, 10, 255}, 5);
  container->addChild(percentLabel);

  // Touches do nothing here; the listener only reads the point, as every screen's does.
  auto listener = mew::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](mew::Touch* touch, mew::Event*) {
    convertToNodeSpace(touch->getLocation());
    return true;
  };
  mew::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

  if (!First_Time_Enter) {
    auto hop = [] { return mew::JumpBy(1.0f, mew::Vec2(0, 0), 50, 1); };
    title->runAction(mew::RepeatForever(mew::Sequence({
        mew::Spawn({hop(), mew::Sequence({mew::RotateBy(0.5f, 10), mew::RotateBy(0.5f, -10)})}),
        mew::DelayTime(0.15f),
        mew::Spawn({hop(), mew::Sequence({mew::RotateBy(0.5f, -10), mew::RotateBy(0.5f, 10)})}),
    })));
    scheduleOnce([this](float) { Enter_Effect(); }, 2.0f, "Enter_Effect");
    First_Time_Enter = true;
  }

  container->setScale(Max_ScaleX, Max_ScaleY);

  // The kitten's skeleton and its atlas pages, the largest images of the game, start decoding now
  // (off the main thread) so that they are ready when the main screen shows the kitten; the
  // skeleton cache keeps them for the whole run.
  // Both are stored at what the main screen draws them at.
  mew::TextureCache::SceneScope forMainScreen(mew::automation::classNameOf<MainScreen>());
  std::string error;
  if (!mew::SkeletonCache::shared().get("Kitty.json", "Kitty.atlas", 1.0f, error))
    mew::log("Loading_Screen: cannot preload the kitten: %s", error.c_str());
  // The main screen's backdrops too, held by this screen until the main screen shows them.
  keepTextures(MainScreen::backdropImages());
  // The effects of the bursts that mark a finished tool or step, played by every scene.
  mew::AudioEngine::shared().preloadEffects({"View_Done_Particle.mp3", "tool_particle.mp3"});
  return true;
}

void Loading_Screen::Enter_Effect() {
  schedule([this](float dt) { progress_done(dt); }, 0.6f, kProgressKey);
  schedule([this](float dt) { AdLoad(dt); }, 1.0f, kAdLoadKey);
}

void Loading_Screen::progress_done(float) {
  if (leaving) return;
  // Consent gate: without consent the bar waits for as long as the device is online.
  if (!BridgeClass::Get_Consent()) {
    if (auto connected = BridgeClass::Is_Connected_To_Internet()) {
      mew::log("is connected: %d", *connected ? 1 : 0);
      if (*connected) return;
    }
  }

  ++count;
  bar->setPercentage(static_cast<float>(count));
  if (count < 101) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", count);
    percentLabel->setString(text);
    return;
  }
  Leave();
}

void Loading_Screen::AdLoad(float) {
  if (leaving || !Advorix::isInterstitalADLoaded()) return;
  adLoaded = true;
  unschedule(kAdLoadKey);
  unschedule(kProgressKey);
  schedule([this](float dt) { progress_done(dt); }, 0.05f, kProgressKey);
}

void Loading_Screen::Leave() {
  leaving = true;
  unschedule(kAdLoadKey);
  unschedule(kProgressKey);
  percentLabel->setVisible(false);
  BridgeClass::AppOpenMethod();
  Advorix::setFirebaseEvent(adLoaded ? "Below60" : "Above60");
  runner->stopAllActions();
  mew::Director::instance().replaceScene(MainScreen::createScene(), mew::Transition::FadeBL, 1.0f);
}

void Loading_Screen::dumpState(nlohmann::json& state) const {
  state["count"] = count;
  state["ad_loaded"] = adLoaded;
  state["percentage"] = bar ? bar->getPercentage() : 0.0f;
}
