/*
 * Runs the bath close-up as a chain of steps. Tool_Entry_Exit brings in the next tool,
 * Tool_Indication opens touch and shows the hint, Pick_Up starts a drag and Tool_Action tests it;
 * a passed test calls Next_Step_After, which leads round to Tool_Entry_Exit. Tool_Step goes up as
 * that switch reads it, so the other methods see a number one higher than the case that set them
 * up. Progress lives in node tags. The steps share Moving_Tool, the bar and Tool_Sound_Id, so a
 * drag must be ended before the step number changes.
 */
#include "scenes/morning/Bathzoom_View.h"

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "platform/BridgeClass.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::Rect;
using mew::RefPtr;
using mew::Vec2;

namespace {

// One spot's share of the bar, 100 / 12, so it must change with kLatherCount. Twelve float
// additions may land a hair off 100, which is why the end tests ask for 99.99.
constexpr float kSpotPercent = 8.3333333333f;

}  // namespace

// Spans x 397 to 497 and y 436 to 536 in the layer. The hint for the plate ends at (477, 455),
// inside it, so a player who copies the hand succeeds; move the two together.
const Rect Bathzoom_View::kFlowerArea{397, 436, 100, 100};

// These are in Cat_Face's own space, unlike the drop and petal tables, which are in the layer's.
// Lather_Rect converts them before a hit test.
const Vec2 Bathzoom_View::kLatherAt[kLatherCount] = {
    {110.62f, 620.44f}, {142.48f, 794.61f}, {305.45f, 732.37f}, {488.79f, 744.6f},
    {643.32f, 762.06f}, {872.68f, 801.32f}, {923.55f, 645.19f}, {776.24f, 665.23f},
    {572.49f, 622.06f}, {378.25f, 613.64f}, {220.18f, 608.82f}, {740.11f, 727.85f}};
// The order matters: Tap_Indication points at the lowest index still wet, and Drop_Show picks the
// drip speed by even or odd index.
const Vec2 Bathzoom_View::kDropAt[kDropCount] = {{203, 763}, {262, 745}, {339, 758}, {403, 765}, {243, 614},
                                                 {394, 626}, {354, 604}, {299, 700}, {181, 631}, {246, 549},
                                                 {319, 544}, {286, 543}, {352, 543}, {181, 698}};
const Vec2 Bathzoom_View::kPetalAt[kPetalCount] = {{151.89f, 579.94f}, {106.67f, 485.22f}, {98.13f, 392.21f},
                                                   {215.89f, 412.69f}, {339.63f, 422.93f}, {463.36f, 532.16f},
                                                   {487.25f, 418.66f}};

Bathzoom_View::Bathzoom_View() {
  config.name = "Bathzoom_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &BTHZV_STN;
  config.hand = &BTHZV_Hand;
  config.background = "BTHZV_BathroomBg.png";
  config.bar = Bar_Style::Left_Linear;
  config.barRestX = 35;
  config.exchange = Exchange_Style::A;
  // The same distance as the moves in Tool_Entry_Exit, and the tray tools are built that far to
  // the right of their rest places: the plate starts at x 900 and rests at 400. Change them
  // together.
  config.trayDistance = 500;
  config.exchangeSound = false;
  config.enterEffectDelay = 0;
  // One below the first playable step: case -2 of Tool_Entry_Exit only waits for the hint and
  // leaves the count at -1, the value under which the tap answers.
  config.initialStep = -2;
  config.firstStepDelay = 1;
  config.hintDelay = 0.51f;
}

RefPtr<mew::Scene> Bathzoom_View::createScene() { return Make_Scene<Bathzoom_View>(); }

bool Bathzoom_View::init() {
  if (!Activity_View::init()) return false;
  // Done after the base init, and skipped if there is no bar. Order 1 lifts it over the tub, the
  // cat and the water, which sit at 0 and would otherwise cover it as later children.
  if (Progress_Back) Progress_Back->setLocalZOrder(1);
  return true;
}

// Adds the nodes from back to front, since nodes of equal order are drawn as they were added: the
// cat sits between Water_Back and Water_Front, and Tub_Front covers all three. Moving one call
// changes what hides what.
bool Bathzoom_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"BTHZV_FlowerPlate_2.png", "BTHZV_ShampooUse_1.png", "BTHZV_ShampooUse_2.png",
                "BTHZV_ShowerUse.png", "BTHZV_TowelUse.png", "Particle_Star.png", "WKP_MouthClose.png",
                "WSHBSNZ_WaterAnim_2.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects(
      {"Mask.mp3", "New_Cat_Happ_2.mp3", "ShowerSFX.mp3", "Throw_SFX.mp3", "Toilet_water.mp3",
       "Towel_RUB.mp3", "WKP_Dressup_SFX_1.mp3", "WKP_Dressup_SFX_2.mp3", "WKP_Dressup_SFX_3.mp3",
       "WKP_Dressup_SFX_6.mp3", "drop_11.mp3"});
  const float s = Item_Scale;
  const float H = Max_Gap_HEIGHT;
  Tub_Back = Add_Sprite(this, "BTHZV_TubBack.png", {303, 339}, s);
  Water_Back = Add_Sprite(this, "BTHZV_WaterBack.png", {15.36f, 320.53f}, s - 0.6f);
  // Anchored at the bottom left corner, so the growth to Item_Scale in Switch_Tap goes up and
  // right from a fixed point. Water_Front has the same place, anchor and scale so that both fill
  // as one.
  Water_Back->setAnchorPoint({0, 0});

  Cat_Body = Add_Sprite(this, "WKP_Body.png", {302.08f, 445.12f}, s - 0.3f);
  Cat_Body->runAction(
      mew::RepeatForever(mew::Sequence({mew::ScaleTo(1, s - 0.305f), mew::ScaleTo(1, s - 0.3f)})));
  Tail = Add_Sprite(Cat_Body, "WKP_Tail.png", {122.95f, 465.48f}, s, -1);
  Tail->setAnchorPoint({0.9f, 0.1f});
  Tail->runAction(mew::RepeatForever(mew::Sequence({mew::RotateBy(1, -20), mew::RotateBy(1, 20)})));
  Left_Paw = Add_Sprite(Cat_Body, "WKP_LeftHand.png", {111.93f, 887.25f}, 1, 1);
  Left_Paw->setAnchorPoint({0.9f, 0.9f});
  Right_Paw = Add_Sprite(Cat_Body, "WKP_RightHand.png", {490.18f, 887.25f}, 1, 1);
  Right_Paw->setAnchorPoint({0.1f, 0.9f});
  Cat_Face = Add_Sprite(Cat_Body, "WKP_Face.png", {346.18f, 903.62f}, 1, 2);
  Cat_Face->setAnchorPoint({0.55f, 0.05f});

  // Negative orders are drawn behind the face image itself. The lather at 0 lies over the face but
  // under the mouth, nose and blink at 1.
  Add_Sprite(Cat_Face, "WKP_WhitePart.png", {511.97f, 404.69f}, 1, -2);
  Add_Sprite(Cat_Face, "WKP_EyeBall.png", {515.42f, 392.25f}, 1, -1);
  mew::Sprite* blink = Add_Sprite(Cat_Face, "WKP_EyeBlink.png", {522.23f, 428.3f}, 1, 1);
  // Visible for 0.25 s, then hidden for 1.5 s, so a blink comes every 1.75 s.
  blink->runAction(mew::RepeatForever(
      mew::Sequence({mew::DelayTime(0.25f), mew::Hide(), mew::DelayTime(1.5f), mew::Show()})));
  Cat_Mouth = Add_Sprite(Cat_Face, "WKP_MouthOpen.png", {525.47f, 162.54f}, 1, 1);
  Add_Sprite(Cat_Face, "WKP_Shave.png", {528.93f, 136.84f}, 1, 1);
  Add_Sprite(Cat_Face, "WKP_Nose.png", {520.65f, 262.99f}, 1, 1);
  // A child of the face, so it follows the head when that swings. Shampoo_Drop belongs to the
  // layer, and at the end of its fall this one takes its place.
  Head_Drop = Add_Sprite(Cat_Face, "BTHZV_Drop.png", {525.51f, 713.19f}, 1.4f, 1, true);
  Add_Sprite(Cat_Face, "BTHZV_ShampooMask.png", {518.96f, 707.73f}, 1.5f, 1)->setOpacity(0);
  for (int k = 0; k < kLatherCount; ++k)
    Lather[k] = Add_Sprite(Cat_Face, "Wkp_Shmpoo_Bubbles.png", kLatherAt[k], 3, 0, true);

  for (int k = 0; k < kDropCount; ++k) {
    Water_Drops[k] = Add_Sprite(this, "BTHZV_WaterDrop.png", kDropAt[k], s - 0.35f);
    Water_Drops[k]->setOpacity(0);
  }
  Water_Front = Add_Sprite(this, "BTHZV_WaterFront.png", {15.36f, 320.53f}, s - 0.6f);
  Water_Front->setAnchorPoint({0, 0});
  const float petalScale[kPetalCount] = {s - 0.3f, s - 0.2f, s - 0.3f, s, s, s - 0.3f, s - 0.2f};
  for (int k = 0; k < kPetalCount; ++k) {
    Petals[k] = Add_Sprite(this, "BTHZV_FlowerUse.png", kPetalAt[k], petalScale[k]);
    Petals[k]->setOpacity(0);
  }
  Shampoo_Drop = Add_Sprite(this, "BTHZV_Drop.png", {389, 796}, s - 0.6f, 0, true);
  Shampoo_Drop->setAnchorPoint({0.5f, 1});
  Shampoo_Drop->setRotation(20);
  // Fully transparent: it serves as the hit box of the head for the shampoo and for picking up the
  // hand. Its tag becomes 1 once the shampoo is poured.
  Head_Target = Add_Sprite(this, "BTHZV_ShampooMask.png", {305, 775}, s, -1);
  Head_Target->setOpacity(0);
  Head_Target->setTag(-1);
  Hand_Tool = Add_Sprite(this, "BTHZV_Hand.png", {353, 751}, s, -1);
  Tap_Water = Add_Sprite(this, "WSHBSNZ_WaterAnim_1.png", {78.51f, 382.82f}, s - 0.3f, 0, true);
  Tub_Front = Add_Sprite(this, "BTHZV_TubUp.png", {303, 339}, s);
  Tap_Nozzle = Add_Sprite(this, "WSHBSNZ_Nozzole.png", {52.05f, 424.64f}, s - 0.3f, 1);
  Tap_Switch = Add_Sprite(this, "WSHBSNZ_Washbasin_OffOn.png", {30.72f, 382.82f}, s - 0.3f, 1);
  Tap_Switch->setTag(-1);
  Flower_Plate = Add_Sprite(this, "BTHZV_FlowerPlate_1.png", {900, 150 - H}, s - 0.1f, 0, true);
  Shampoo = Add_Sprite(this, "BTHZV_Shampoo.png", {1021, 164 - H}, s, 0, true);
  Shower = Add_Sprite(this, "BTHZV_Shower.png", {850, 100 - H}, s, 0, true);
  Towel = Add_Sprite(this, "BTHZV_TowelThumb.png", {980, 100 - H}, s, 0, true);
  Flying_Flowers = Add_Sprite(this, "BTHZV_FlowersMove.png", {530, 502}, s - 0.3f, 2, true);

  auto bubbles = mew::ParticleSystem::create("WSHBSN_soapBubbles.plist");
  // The member is a plain pointer. The local RefPtr ends with this method, so from then on the
  // node lives through its parent, Moving_Tool.
  Soap_Particles = bubbles.get();
  Soap_Particles->setPosition(65, 90);
  Soap_Particles->setScale(2);
  Soap_Particles->setPositionType(mew::ParticleSystem::PositionType::Grouped);
  Soap_Particles->stopSystem();
  Moving_Tool->addChild(Soap_Particles, 1);
  auto spray = mew::ParticleSystem::create("SPV_Shower_Particle.plist");
  Shower_Particles = spray.get();
  Shower_Particles->setPosition(73, 2162);
  // Cancels a scale of Item_Scale on the parent, so the spray keeps its designed size while its
  // position is still given in the tool image's own units.
  Shower_Particles->setScale(1 / s);
  Shower_Particles->setPositionType(mew::ParticleSystem::PositionType::Grouped);
  Shower_Particles->stopSystem();
  Moving_Tool->addChild(Shower_Particles, 1);

  // The drops go in by pointer, in index order, and the count equals the length of the list.
  // Towel_Action ends the step when Towel_Rub.done gets to the same fourteen.
  for (mew::Sprite* drop : Water_Drops) Towel_Rub.targets.push_back(drop);
  Towel_Rub.count = kDropCount;
  Towel_Rub.halfSize = 40;
  Towel_Rub.barTime = 0.05f;
  Towel_Rub.sound = "Towel_RUB.mp3";
  Towel_Rub.throttle = 0.79f;
  return true;
}

void Bathzoom_View::Enter_Effect() { Play("New_Cat_Happ_2.mp3"); }

// ---- the step machine ----------------------------------------------------------------------

void Bathzoom_View::Tool_Entry_Exit() {
  auto enter = [](mew::Node* tool) {
    Play("Tool_Exit.mp3");
    tool->runAction(mew::Sequence({mew::Show(), mew::EaseBackOut(mew::MoveBy(0.75f, {-500, 0}))}));
  };
  auto leave = [](mew::Node* tool) {
    Play("Tool_Exit.mp3");
    tool->runAction(mew::Sequence({mew::EaseBackIn(mew::MoveBy(0.75f, {500, 0})), mew::Hide()}));
  };
  switch (Tool_Step++) {
    case -2:
      Touch_Disable();
      Hint_After(0.5f);
      break;
    case -1:
      enter(Flower_Plate);
      Hint_After(0.8f);
      break;
    case 0:
      enter(Shampoo);
      Hint_After(0.8f);
      break;
    case 1:
      leave(Shampoo);
      Hint_After(0.8f);
      break;
    case 2:
      Touch_Enable();
      enter(Shower);
      Hint_After(0.8f);
      break;
    case 3:
      Commom_Tool_Done(Shower, Towel);
      break;
    case 4:
      Touch_Enable();
      leave(Towel);
      // Waits out the 0.75 s slide of the towel before case 5 plays the farewell. No hint is asked
      // for, as nothing is left to touch.
      Next_Step_After(1);
      break;
    case 5:
      Happy_Anim();
      Play("New_Cat_Happ_2.mp3");
      View_Done_After(2);
      break;
    default:
      break;
  }
}

// ---- hints ---------------------------------------------------------------------------------

void Bathzoom_View::Tool_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  switch (Tool_Step) {
    case -1:
      Touch_Enable();
      hand->TapEffect(Tap_Switch->getPosition() + Vec2(30, 10), 0.15f, 0.5f, -1, -90);
      break;
    case 0:
      Touch_Enable();
      hand->OneWayMove(Flower_Plate->getPosition(), {477, 455}, -150, 0, 0.5f, -1);
      break;
    case 1:
      Touch_Enable();
      hand->OneWayMove(Shampoo->getPosition(), {305, 765}, -150, 0, 0.5f, -1);
      break;
    case 2:
      Touch_Enable();
      hand->TowWayMove({240, 780}, {360, 780}, -180, 0, 0.5f, -1);
      break;
    case 3:
      Touch_Enable();
      hand->OneWayMove(Shower->getPosition(), {305, 765}, -150, 0, 0.5f, -1);
      break;
    case 4:
      Touch_Enable();
      hand->Arrow1Indi(Towel->getPosition() + Vec2(0, 100), 0, 0.5f, 180, -1, false);
      break;
    default:
      break;
  }
}

// Helps in the towel step alone. It stops at the first drop whose tag is still -1, so there is one
// arrow at a time and dried drops are passed over.
void Bathzoom_View::Tap_Indication() {
  Hide_All_Hints();
  switch (Tool_Step) {
    case 4:
      for (mew::Sprite* drop : Water_Drops) {
        if (drop->getTag() != -1) continue;
        if (Hand_Indication* hand = Hand())
          hand->Arrow1Indi(drop->getPosition() + Vec2(0, 75), 0, 0.5f, 180, -1, false);
        break;
      }
      break;
    default:
      break;
  }
}

// ---- touches -------------------------------------------------------------------------------

bool Bathzoom_View::Pick_Up() {
  const Vec2 p = Touch_Location;
  auto hit = [p](const mew::Node* node) { return node->getBoundingBox().containsPoint(p); };
  switch (Tool_Step) {
    case -1:
      if (!hit(Tap_Switch) || Tap_Switch->getTag() != -1) return false;
      Switch_Tap();
      return true;
    case 0:
      return Pick(Flower_Plate, "BTHZV_FlowerPlate_1.png", Need_Visible | Need_Untagged);
    case 1:
      return Pick(Shampoo, "BTHZV_ShampooUse_1.png");
    case 2:
      // The lather starts from the head; the hand lies hidden behind it.
      if (!hit(Head_Target)) return false;
      Click_Common_Action(Hand_Tool, "BTHZV_Hand.png", p);
      if (Hand_Tool->getTag() == -1) {
        Progress_Entry_Exit();
        Hand_Tool->setTag(1);
      }
      return true;
    case 3:
      if (!Pick(Shower, "BTHZV_ShowerUse.png")) return false;
      if (Shower->getTag() == -1) {
        Progress_Entry_Exit();
        Shower->setTag(1);
      }
      // The spray runs until Tool_End stops it. The sound loops, so its id has to be kept or it
      // could not be stopped by itself.
      Shower_Particles->resetSystem();
      Tool_Sound_Id = mew::AudioEngine::shared().playEffect("ShowerSFX.mp3", true);
      return true;
    case 4:
      if (!Pick(Towel, "BTHZV_TowelUse.png")) return false;
      if (Towel->getTag() == -1) {
        Progress_Entry_Exit();
        Towel->setTag(1);
      }
      return true;
    default:
      return false;
  }
}

// The anchor is the point of the image that sits on Moving_Tool's position, so it also shifts the
// bounding box that the actions test. The shower is held near its top left, the corner from which
// ShampooShower_Action measures the spray.
void Bathzoom_View::Tool_Pose() {
  switch (Tool_Step) {
    case 0:
      Moving_Tool->setAnchorPoint({0.5f, 0.5f});
      Moving_Tool->setScale(Item_Scale - 0.1f);
      break;
    case 3:
      Moving_Tool->setAnchorPoint({0.3f, 0.85f});
      break;
    case 1:
    case 2:
    case 4:
      Moving_Tool->setAnchorPoint({0.5f, 0.5f});
      break;
    default:
      break;
  }
}

// The first tap leaves the tag at -1, so Pick_Up accepts a second one; the second sets it to 1 and
// closes the step. Touch is off after either. After the first it returns with the hint at 2.1 s,
// just past the 2 s fill.
void Bathzoom_View::Switch_Tap() {
  Hide_All_Hints();
  Play("Tap_Button.mp3");
  BridgeClass::Vibrate(35);
  Touch_Disable();
  ++Switch_Taps;
  if (Switch_Taps == 1) {
    Play("Toilet_water.mp3");
    Tap_Switch->setRotation(90);
    Water_Back->runAction(mew::ScaleTo(2, Item_Scale));
    Water_Front->runAction(mew::ScaleTo(2, Item_Scale));
    Tap_Water->setVisible(true);
    Frame_Animation_WO_SOUND(Tap_Water, 0, 1, 2, "WSHBSNZ_WaterAnim_", -1, 0.25f);
    Hint_After(2.1f);
    return;
  }
  Happy_Anim();
  Tap_Switch->setTag(1);
  Tap_Water->stopAllActions();
  Tap_Water->setVisible(false);
  Tap_Switch->setRotation(0);
  Particle(this, Tap_Switch->getPosition(), 0.1f, false, 2);
  Next_Step_After(1);
}

// ---- tool actions --------------------------------------------------------------------------

void Bathzoom_View::Tool_Action() {
  switch (Tool_Step) {
    case 0:
      Flower_Action();
      break;
    case 1:
      Shampoo_Action();
      break;
    case 2:
      Mask_Action();
      break;
    case 3:
      ShampooShower_Action();
      break;
    case 4:
      Towel_Action();
      break;
    default:
      break;
  }
}

// Clearing Tool_Held ends the drag but leaves Moving_Tool on screen for the caller to animate. The
// actions on Background are mere timers, so stopping them changes nothing visible.
void Bathzoom_View::Release_Tool() {
  Hide_All_Hints();
  Background->stopAllActions();
  mew::AudioEngine::shared().stopEffect(Tool_Sound_Id);
  if (Setting_Panel* panel = STN()) panel->Show_All_Btn();
  Tool_Held = false;
}

void Bathzoom_View::Flower_Action() {
  if (!Square(Center(Moving_Tool->getBoundingBox()), 20).intersectsRect(kFlowerArea)) return;
  Release_Tool();
  Touch_Disable();
  Flower_Plate->setTag(1);
  Moving_Tool->setPosition(550, 491);
  Moving_Tool->runAction(mew::Sequence({
      mew::RotateTo(0.2f, -30),
      mew::CallFunc([this] {
        Moving_Tool->setTexture("BTHZV_FlowerPlate_2.png");
        Play("Throw_SFX.mp3");
      }),
      mew::DelayTime(0.5f),
      mew::RotateTo(0.2f, 0),
      mew::MoveBy(0.5f, {500, 0}),
      mew::Hide(),
  }));
  Flying_Flowers->runAction(mew::Sequence({
      mew::DelayTime(0.2f),
      mew::Show(),
      mew::Spawn({mew::JumpTo(0.5f, {225, 485}, 100, 1), mew::ScaleTo(0.5f, Item_Scale - 0.15f)}),
      mew::Hide(),
      mew::CallFunc([this] {
        for (int k = 0; k < kPetalCount; ++k) {
          BridgeClass::Vibrate(35);
          Petals[k]->setOpacity(255);
          // Ten out and ten back in 4 s, so a petal ends each round where it began.
          const float dx =
              k == 0 || k == 2 || k == 4 ? 10.0f : -10.0f;  // petals 1, 3 and 5 first to the right
          Petals[k]->runAction(
              mew::RepeatForever(mew::Sequence({mew::MoveBy(2, {dx, 0}), mew::MoveBy(2, {-dx, 0})})));
        }
      }),
      mew::DelayTime(0.5f),
      mew::CallFunc([this] {
        Happy_Anim();
        Appriciation();
        Play("WKP_Dressup_SFX_6.mp3");
        Particle(this, {320, 457}, 0, false, 15);
        Next_Step_After(1);
      }),
  }));
}

// The tag makes the pour happen once, although this runs on every move. Times from the hit: the
// bottle is in place at 0.25 s, squeezes at 0.5 s, the drop lands at 0.75 s and the step closes at
// 1 s.
void Bathzoom_View::Shampoo_Action() {
  if (!Moving_Tool->getBoundingBox().intersectsRect(Head_Target->getBoundingBox()) ||
      Head_Target->getTag() != -1)
    return;
  Cat_Mouth->setTexture("WKP_MouthClose.png");
  Head_Target->setTag(1);
  Release_Tool();
  BridgeClass::Vibrate(25);
  Moving_Tool->runAction(mew::Sequence({
      mew::MoveTo(0.25f, {435, 730}),
      mew::DelayTime(0.25f),
      mew::CallFunc([this] {
        BridgeClass::Vibrate(35);
        Play("drop_11.mp3");
        Moving_Tool->setTexture("BTHZV_ShampooUse_2.png");
        Shampoo_Drop->runAction(
            mew::Sequence({mew::Show(),
                           mew::Spawn({mew::ScaleTo(0.25f, Item_Scale - 0.2f), mew::MoveTo(0.25f, {308, 795}),
                                       mew::RotateTo(0.25f, 0)}),
                           mew::Hide()}));
        Head_Drop->runAction(mew::Sequence({mew::DelayTime(0.25f), mew::Show()}));
      }),
  }));
  // Timed on the layer and not on Moving_Tool, because Tool_End stops all actions of Moving_Tool.
  runAction(mew::Sequence({mew::DelayTime(1), mew::CallFunc([this] {
                             Touch_Disable();
                             Play("WKP_Dressup_SFX_1.mp3");
                             Particle(this, Head_Target->getPosition(), 1, false, 2);
                             Tool_End();
                             Next_Step_After(1);
                           })}));
}

// The spots are children of the face and move with it, so the position goes through world space
// into the layer, where the tool's box is measured. The content size leaves out the spot's own
// pulsing scale, so the box keeps its size.
Rect Bathzoom_View::Lather_Rect(int k) const {
  const mew::Sprite* spot = Lather[k];
  Vec2 at = convertToNodeSpace(spot->getParent()->convertToWorldSpace(spot->getPosition()));
  mew::Size size = spot->getContentSize();
  return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}

// Makes at most one spot per call, and none while the bar is moving, since each new target is
// built on the current percentage. Two spots within the same 0.2 s would both start from, say, 25
// and aim at 33.3, and the bar would fall short of 100 with no spots left.
void Bathzoom_View::Mask_Action() {
  if (Busy(Progress_Bar)) return;
  const Vec2 centre = Center(Moving_Tool->getBoundingBox());
  // Rect takes its lower left corner, so this area reaches 50 to the right and up from the centre,
  // not around it.
  const Rect area(centre.x, centre.y, 50, 50);
  for (int k = 0; k < kLatherCount; ++k) {
    mew::Sprite* spot = Lather[k];
    if (spot->getTag() != -1 || !Lather_Rect(k).intersectsRect(area)) continue;
    if (Hand_Indication* hand = Hand()) hand->HideArrow1();
    // The 0.4 s delay on Background is a timer: while it runs, new spots make no further sound.
    if (!Busy(Background)) {
      Tool_Sound_Id = Play("Mask.mp3");
      Background->runAction(mew::DelayTime(0.4f));
    }
    // Steps down by 25 from 255, so ten spots bring it to 5. There it stops, as one more step
    // would wrap round in the unsigned byte.
    if (Head_Drop->getOpacity() != 5)
      Head_Drop->setOpacity(static_cast<uint8_t>(Head_Drop->getOpacity() - 25));
    spot->setTag(1);
    spot->setVisible(true);
    spot->runAction(mew::RepeatForever(mew::Sequence({mew::ScaleTo(1, 3.3f), mew::ScaleTo(1, 3)})));
    Progress_Bar->runAction(mew::ProgressTo(0.2f, Progress_Bar->getPercentage() + kSpotPercent));
    break;
  }
  // The twelfth spot has only started its bar move when this is first read, so the step ends on a
  // later move, after the bar has come to rest at 100.
  if (Progress_Bar->getPercentage() < 99.99f) return;
  Happy_Anim();
  Progress_Entry_Exit();
  Play("WKP_Dressup_SFX_2.mp3");
  Appriciation();
  Touch_Disable();
  // Must come before the step number changes, since Tool_End picks the tool to send back by
  // Tool_Step.
  Tool_End();
  Next_Step_After(1);
}

void Bathzoom_View::ShampooShower_Action() {
  if (Busy(Progress_Bar)) return;
  const Rect box = Moving_Tool->getBoundingBox();
  // A 200 by 200 box at the tool's top left corner: half of it lies left of the tool, and it
  // reaches down from the top edge.
  const Rect spray(box.minX() - 100, box.maxY() - 200, 200, 200);
  for (int k = 0; k < kLatherCount; ++k) {
    mew::Sprite* spot = Lather[k];
    if (!spot->isVisible() || spot->getTag() != 1 || !Lather_Rect(k).intersectsRect(spray)) continue;
    if (Hand_Indication* hand = Hand()) hand->HideArrow1();
    // From 1 to 2, so a spot is rinsed once. The sprite stays visible while it fades; the tag is
    // what keeps it from counting again.
    spot->setTag(2);
    spot->runAction(mew::FadeOut(0.5f));
    Progress_Bar->runAction(mew::ProgressTo(0.2f, Progress_Bar->getPercentage() + kSpotPercent));
    break;
  }
  const float percent = Progress_Bar->getPercentage();
  if (percent >= 99.99f) {
    Progress_Entry_Exit();
    Play("WKP_Dressup_SFX_3.mp3");
    Cat_Mouth->setTexture("WKP_MouthOpen.png");
    Appriciation();
    Touch_Disable();
    Tool_End();
    Next_Step_After(1.5f);
  } else if (percent >= 30 && percent <= 90) {
    // First reached with four spots rinsed, 33.3 %, as three give 25. Ten give 83.3 and eleven
    // 91.7, past the window.
    Drop_Show();
  }
}

// The tag of Moving_Tool is the once-only flag. A second run would take a drop's position in
// mid-fall as its home and add another loop on top.
void Bathzoom_View::Drop_Show() {
  if (Moving_Tool->getTag() != -1) return;
  Moving_Tool->setTag(1);
  for (int k = 0; k < kDropCount; ++k) {
    mew::Sprite* drop = Water_Drops[k];
    const Vec2 home = drop->getPosition();
    const float time = k % 2 == 0 ? 0.55f : 0.65f;  // drops 1, 3, 5 … drip a little faster
    drop->runAction(mew::RepeatForever(mew::Sequence(
        {mew::CallFunc([drop] { drop->setOpacity(255); }), mew::MoveBy(time, {0, -20}), mew::Place(home)})));
  }
}

// A negative result from Rub_Test ends the call early. Otherwise the count is copied for
// Dump_Counters and the mouth shuts; after the last drop Happy_Anim opens it again 0.5 s later.
void Bathzoom_View::Towel_Action() {
  const int done = Rub_Test(Towel_Rub);
  if (done < 0) return;
  Dried_Count = Towel_Rub.done;
  Cat_Mouth->setTexture("WKP_MouthClose.png");
  if (Dried_Count < kDropCount) return;
  Play("WKP_Dressup_SFX_6.mp3");
  Progress_Entry_Exit();
  Happy_Anim();
  Appriciation();
  Particle(this, Cat_Body->getPosition() + Vec2(0, 250), 0.1f, false, 2);
  Touch_Disable();
  Tool_End();
  Next_Step_After(1);
}

void Bathzoom_View::Happy_Anim() {
  Cat_Mouth->runAction(mew::Sequence(
      {mew::DelayTime(0.5f), mew::CallFunc([this] { Cat_Mouth->setTexture("WKP_MouthOpen.png"); })}));
  // The angles are absolute and the last is 0, so the head ends upright after 2.5 s.
  Cat_Face->runAction(mew::Sequence({mew::RotateTo(0.5f, 3), mew::RotateTo(0.5f, -3), mew::RotateTo(0.5f, 3),
                                     mew::RotateTo(0.5f, -3), mew::RotateTo(0.5f, 0)}));
}

// ---- end of a drag -------------------------------------------------------------------------

void Bathzoom_View::Tool_End() {
  Soap_Particles->stopSystem();
  Shower_Particles->stopSystem();
  Moving_Tool->stopAllActions();
  switch (Tool_Step) {
    case 0:
      Send_Back(Flower_Plate);
      break;
    case 1:
      Send_Back(Shampoo);
      break;
    case 2:
      Send_Back(Hand_Tool);
      break;
    case 3:
      Send_Back(Shower);
      break;
    case 4:
      Send_Back(Towel);
      break;
    default:
      break;
  }
  Reset_Began();
}

void Bathzoom_View::Dump_Counters(nlohmann::json& state) const {
  state["Switch_Taps"] = Switch_Taps;
  state["Dried_Count"] = Dried_Count;
  // Lathered includes rinsed spots: with five of twelve rinsed it stays 12 and Rinsed is 5. The
  // null checks let this run before the scene is built.
  int lathered = 0, rinsed = 0;
  for (const mew::Sprite* spot : Lather) {
    if (!spot) continue;
    lathered += spot->getTag() >= 1;
    rinsed += spot->getTag() == 2;
  }
  state["Lathered"] = lathered;
  state["Rinsed"] = rinsed;
  state["Drops_Shown"] = Moving_Tool ? Moving_Tool->getTag() == 1 : false;
  state["Head_Drop_Opacity"] = Head_Drop ? Head_Drop->getOpacity() : 0;
  auto tag = [](const mew::Node* n) { return n ? n->getTag() : 0; };
  state["Flower_Plate_Tag"] = tag(Flower_Plate);
  state["Head_Target_Tag"] = tag(Head_Target);
}
