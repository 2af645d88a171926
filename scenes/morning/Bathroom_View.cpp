/*
 * Leads the player through two targets in a fixed order, washbasin then bathtub, each opening its
 * own close-up scene. Tool_Entry_Exit raises Tool_Step and locks touch, Tool_Indication unlocks it
 * with the hint, and Pick_Up accepts a tap on the current target alone. Open_Close_Up then pushes
 * the close-up and asks for the next step, until step 3 ends the scene.
 */
#include "scenes/morning/Bathroom_View.h"

#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "platform/BridgeClass.h"
#include "scenes/morning/Bathzoom_View.h"
#include "scenes/morning/Washzoom_View.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::RefPtr;
using mew::Vec2;

Bathroom_View::Bathroom_View() {
  config.name = "Bathroom_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &BTHRMV_STN;
  config.hand = &BTHRMV_Hand;
  config.background = "BTRM_BathroomBg.png";
  config.bar = Bar_Style::Left_Eased;
  config.barRestX = 35;
  config.exchange = Exchange_Style::A;
  config.trayDistance = 1000;
  config.enterEffectDelay = 0;
  config.initialStep = 0;
  config.firstStepDelay = 1;
  config.hintDelay = 0.51f;
}

RefPtr<mew::Scene> Bathroom_View::createScene() { return Make_Scene<Bathroom_View>(); }

bool Bathroom_View::Build_Scene() {
  Bath_Tub = Add_Sprite(this, "BTRM_Bath.png", {494.08f, 335.89f}, Item_Scale);
  // Tag −1 marks a target as unopened; Open_Close_Up sets 1, and Pick_Up then refuses it.
  Bath_Tub->setTag(-1);
  Wash_Basin = Add_Sprite(this, "BTRM_Washbasin.png", {128.85f, 471.57f}, Item_Scale);
  Wash_Basin->setTag(-1);
  return true;
}

void Bathroom_View::Tool_Entry_Exit() {
  // The step is raised before the choice, so the initial 0 leads to the washbasin first; calls
  // beyond step 3 change nothing else.
  switch (++Tool_Step) {
    case 1:
    case 2:
      Touch_Disable();
      Hint_After(0.5f);
      break;
    case 3:
      Touch_Enable();
      View_Done_After(2);
      break;
    default:
      break;
  }
}

void Bathroom_View::Tool_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  switch (Tool_Step) {
    case 1:
      // Touch comes on outside the check for the hand, so the step stays playable when Hand()
      // gives null.
      Touch_Enable();
      if (hand) hand->TapEffect(Wash_Basin->getPosition() + Vec2(0, 120), 0.15f, 0.5f, -1, -180);
      break;
    case 2:
      Touch_Enable();
      if (hand) hand->TapEffect(Bath_Tub->getPosition() + Vec2(-25, 10), 0.15f, 0.5f, -1, -180);
      break;
    default:
      break;
  }
}

bool Bathroom_View::Pick_Up() {
  const Vec2 p = Touch_Location;
  auto ready = [p](const mew::Sprite* target) {
    return target->getBoundingBox().containsPoint(p) && target->getTag() == -1;
  };
  switch (Tool_Step) {
    case 1:
      if (!ready(Wash_Basin)) return false;
      Open_Close_Up(Wash_Basin, Washzoom_View::createScene);
      return true;
    case 2:
      if (!ready(Bath_Tub)) return false;
      Open_Close_Up(Bath_Tub, Bathzoom_View::createScene);
      return true;
    default:
      return false;
  }
}

void Bathroom_View::Open_Close_Up(mew::Sprite* target, RefPtr<mew::Scene> (*createScene)()) {
  Hide_All_Hints();
  Play("Tap_Button.mp3");
  BridgeClass::Vibrate(25);
  // Set before the push, so another tap cannot open the same close-up twice.
  target->setTag(1);
  // createScene is passed as a function, so the close-up is built only when this action runs.
  runAction(mew::Sequence({
      mew::DelayTime(0),
      mew::CallFunc(
          [createScene] { mew::Director::instance().pushScene(createScene(), mew::Transition::Fade, 0.5f); }),
      mew::DelayTime(1),
      mew::CallFunc([this] {
        Direction = 1;
        if (Setting_Panel* panel = STN()) panel->Icon_Show();
        Next_Step_After(1);
      }),
  }));
}

void Bathroom_View::Dump_Counters(nlohmann::json& state) const {
  // A sprite that does not exist yet reports 0, distinct from the tags −1 and 1.
  state["Wash_Basin_Tag"] = Wash_Basin ? Wash_Basin->getTag() : 0;
  state["Bath_Tub_Tag"] = Bath_Tub ? Bath_Tub->getTag() : 0;
}
