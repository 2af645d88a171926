/*
 * Plays the waking scene as taps on a clock, a curtain and a blanket, followed by a scripted rise
 * of the kitten. Tool_Entry_Exit raises Tool_Step first and then acts on the new value; after a
 * short wait Tool_Indication opens touch, and Pick_Up sends the tap to the target of that step.
 * Each tap method ends in Next_Step_After, except that the blanket needs five taps. The sleeping
 * sound starts with the clock and stops with the blanket, linked by Sleep_Sound_Id.
 */
#include "scenes/morning/WakeUp_View.h"

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "platform/BridgeClass.h"
#include "scenes/morning/Bathroom_View.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::RefPtr;
using mew::Vec2;

WakeUp_View::WakeUp_View() {
  config.name = "WakeUp_View";
  config.direction = 4;
  config.bannerAdHide = true;
  config.stn = &WKPV_STN;
  config.hand = &WKPV_Hand;
  config.background = "WKP_WakeUpBg.png";
  config.bar = Bar_Style::Left_Eased;
  config.barRestX = 35;
  config.exchange = Exchange_Style::A;
  config.trayDistance = 1000;
  config.enterEffectDelay = 0;
  // One below the first step, because Tool_Entry_Exit counts up before it looks at the value.
  config.initialStep = -1;
  config.firstStepDelay = 1;
  config.hintDelay = 0.51f;
}

RefPtr<mew::Scene> WakeUp_View::createScene() { return Make_Scene<WakeUp_View>(); }

bool WakeUp_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"WKP_BlanketAnim_2.png", "WKP_BlanketAnim_3.png", "WKP_BlanketAnim_4.png",
                "WKP_BlanketAnim_5.png", "WKP_Close_Curtain.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"AlarmSound.mp3", "New_Cat_Happ_1.mp3", "New_Cat_Happ_2.mp3",
                                             "WKP_Cat_Wakeup_SFX.mp3", "WKP_Sleep_SFX.mp3",
                                             "curtain Open.mp3"});
  const float s = Item_Scale;
  Curtain = Add_Sprite(this, "WKP_Open_Curtain.png", {565.99f, 1130.86f}, s);

  auto kitten = mew::SkeletonAnimation::createWithJsonFile("Kitty.json", "Kitty.atlas", 1);
  Cat_Skeleton = kitten.get();
  Cat_Skeleton->setPosition(588, 551);
  Cat_Skeleton->setRotation(-64);
  Cat_Skeleton->setScale(s - 0.3f);
  Cat_Skeleton->setOpacity(255);
  addChild(Cat_Skeleton, 0);
  Cat_Skeleton->setAnimation(0, "Sleeping", true);
  Set_Wardrobe_Prefixes();
  Hide_All_Slot();

  Blanket = Add_Sprite(this, "WKP_BlanketAnim_1.png", {482.99f, 597.86f}, s);

  auto sleep = mew::ParticleSystem::create("sleeping_node.plist");
  Sleep_Particles = sleep.get();
  Sleep_Particles->setPosition(310, 760);
  Sleep_Particles->setPositionType(mew::ParticleSystem::PositionType::Grouped);
  addChild(Sleep_Particles, 0);

  // Covers the room until Clock_Tap clears it. The clock is added after it and so stays visible in
  // the dark.
  Black_Screen = Add_Sprite(this, "Black_Screen.png", {320, 568}, 2);
  Black_Screen->setOpacity(255);

  Clock = Add_Sprite(this, "WKP_Clock.png", {320, 350}, s);
  Clock->setAnchorPoint({0.5f, 0});
  Hour_Hand = Add_Sprite(Clock, "WKP_Hours.png", {349.87f, 358.93f}, 1);
  // The hands are anchored at the middle of their lower end, so they turn about that point near
  // the clock's centre.
  Hour_Hand->setAnchorPoint({0.5f, 0});
  Hour_Hand->setRotation(150);
  Minute_Hand = Add_Sprite(Clock, "WKP_Minutes.png", {361.81f, 341.01f}, 1);
  Minute_Hand->setAnchorPoint({0.5f, 0});
  Second_Hand = Add_Sprite(Clock, "WKP_Seconds.png", {360.52f, 347.42f}, 1);
  Second_Hand->setAnchorPoint({0.5f, 0});
  Clock_Dot = Add_Sprite(Clock, "WKP_ClockDot.png", {359.25f, 346.98f}, 1);
  return true;
}

// ---- opening and steps ---------------------------------------------------------------------

void WakeUp_View::Enter_Effect() {
  Touch_Disable();
  // The alarm rings at once and every 2 s until the clock is tapped; the clock shakes with it.
  Hour_Hand->runAction(mew::RepeatForever(mew::Sequence({Play_Action("AlarmSound.mp3"), mew::DelayTime(2)})));
  Second_Hand->runAction(mew::RepeatForever(mew::RotateBy(50, 360)));
  const float s = Item_Scale;
  Clock->runAction(
      mew::RepeatForever(mew::Sequence({mew::ScaleTo(0.1f, s + 0.03f, s - 0.03f), mew::ScaleTo(0.1f, s)})));
}

void WakeUp_View::Tool_Entry_Exit() {
  switch (++Tool_Step) {
    case 0:
    case 1:
    case 2:
      Hint_After(0.5f);
      break;
    case 3:
      Get_Up();
      break;
    default:
      break;
  }
}

// Touch is opened even when there is no hand to show. Step 0 has no hand hint; the ringing,
// shaking clock has to draw the tap.
void WakeUp_View::Tool_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  switch (Tool_Step) {
    case 0:
      Touch_Enable();
      break;
    case 1:
      Touch_Enable();
      if (hand) hand->TapEffect(Curtain->getPosition() + Vec2(-100, -260), 0.15f, 0.5f, -1, 0);
      break;
    case 2:
      Touch_Enable();
      if (hand) hand->TapEffect(Blanket->getPosition() + Vec2(0, 50), 0.15f, 0.5f, -1, -180);
      break;
    default:
      break;
  }
}

void WakeUp_View::Tap_Sound() {
  Hide_All_Hints();
  Play(Tool_Step == 1 || Tool_Step == 2 ? "curtain Open.mp3" : "Tap_Button.mp3");
}

// ---- taps ----------------------------------------------------------------------------------

bool WakeUp_View::Pick_Up() {
  const Vec2 p = Touch_Location;
  auto hit = [p](const mew::Node* node) { return node->getBoundingBox().containsPoint(p); };
  switch (Tool_Step) {
    case 0:
      if (!hit(Clock) || Clock->getTag() != -1) return false;
      Clock_Tap();
      return true;
    case 1:
      if (!hit(Curtain) || Curtain->getTag() != -1) return false;
      Curtain_Tap();
      return true;
    case 2:
      if (!hit(Blanket) || Blanket->getTag() != -1) return false;
      Blanket_Tap();
      return true;
    default:
      return false;
  }
}

void WakeUp_View::Clock_Tap() {
  Tap_Sound();
  BridgeClass::Vibrate(35);
  // The shake may be stopped halfway, with unequal width and height, so the scale is set back
  // before the shrink starts.
  Clock->stopAllActions();
  Clock->setScale(Item_Scale);
  Clock->setTag(1);
  Hour_Hand->stopAllActions();
  Black_Screen->setOpacity(0);
  Clock->runAction(
      mew::Sequence({mew::Spawn({mew::ScaleTo(0.5f, Item_Scale - 0.4f), mew::MoveTo(0.5f, {75, 485})}),
                     mew::CallFunc([this] {
                       Appriciation();
                       Particle(this, Clock->getPosition() + Vec2(0, 100), 0.1f, false, 2);
                       // Loops through the curtain and blanket steps, so the id is kept for
                       // Blanket_Tap to stop it.
                       Sleep_Sound_Id = mew::AudioEngine::shared().playEffect("WKP_Sleep_SFX.mp3", true);
                       Next_Step_After(1);
                     })}));
}

void WakeUp_View::Curtain_Tap() {
  Tap_Sound();
  Curtain->setTexture("WKP_Close_Curtain.png");
  Next_Step_After(0.5f);
}

// Tap_Sound has just hidden the hint, so taps that only change the image ask for it again. The
// step number stays at 2 until the last tap has played out.
void WakeUp_View::Blanket_Tap() {
  Tap_Sound();
  Sleep_Particles->stopSystem();
  Touch_Duration(0.5f);
  BridgeClass::Vibrate(35);
  ++Blanket_Frame;
  // Taps one to four show images 2 to 5. The fifth makes the number 6, for which no texture is
  // loaded, and the blanket moves away instead.
  if (Blanket_Frame != 6) {
    Blanket->setTexture(Numbered("WKP_BlanketAnim_%d.png", Blanket_Frame));
    Hint_After(0.5f);
    return;
  }
  // The fifth tap: the blanket slides off and the kitten wakes.
  Blanket->runAction(mew::Sequence({mew::MoveBy(0.25f, {50, -25}), mew::CallFunc([this] {
                                      mew::AudioEngine::shared().stopEffect(Sleep_Sound_Id);
                                      Play("WKP_Cat_Wakeup_SFX.mp3");
                                      Cat_Animation("idle_Happy");
                                      Blanket->setTag(1);
                                      Appriciation();
                                      Particle(this, Blanket->getPosition(), 0.1f, false, 2);
                                      Next_Step_After(1);
                                    })}));
}

// The whole rise takes 7.5 s: 0.5 s to stand up, 2 s of idling, 3 s of praying from 2.5 s on, then
// 2 s until View_Done_After is due. Touch is open, but Pick_Up refuses taps in this step.
void WakeUp_View::Get_Up() {
  Touch_Enable();
  // Lifts the kitten over the blanket, which is at 0 and was added later.
  Cat_Skeleton->setLocalZOrder(1);
  Cat_Skeleton->runAction(mew::Sequence({
      mew::Spawn(
          {mew::RotateTo(0.5f, 0), mew::ScaleTo(0.5f, Item_Scale - 0.1f), mew::MoveTo(0.5f, {331, 143})}),
      Play_Action("New_Cat_Happ_1.mp3"),
      mew::DelayTime(2),
      mew::CallFunc([this] { Cat_Animation("Praying"); }),
      mew::DelayTime(3),
      mew::CallFunc([this] {
        Play("New_Cat_Happ_2.mp3");
        // Track and pose are cleared so that nothing of the praying stays in the next animation.
        // The setup pose also resets the slots, so Hide_All_Slot has to follow it, as it did in
        // Build_Scene.
        Cat_Skeleton->clearTrack(0);
        Cat_Skeleton->setToSetupPose();
        Hide_All_Slot();
        Cat_Skeleton->setAnimation(0, "idle_Happy", true);
        View_Done_After(2);
      }),
  }));
}

// Replaces the scene and does not push, so there is no way back to this one from the bathroom.
void WakeUp_View::View_Done() {
  if (Setting_Panel* panel = STN()) panel->Icon_Hide();
  mew::Director::instance().replaceScene(Bathroom_View::createScene(), mew::Transition::FadeTR, 0.5f);
}

void WakeUp_View::Dump_Counters(nlohmann::json& state) const {
  state["Blanket_Frame"] = Blanket_Frame;
  state["Clock_Tag"] = Clock ? Clock->getTag() : 0;
  state["Curtain_Tag"] = Curtain ? Curtain->getTag() : 0;
  state["Blanket_Tag"] = Blanket ? Blanket->getTag() : 0;
  state["Sleep_Sound_Id"] = Sleep_Sound_Id;
}
