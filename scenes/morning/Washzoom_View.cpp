/*
 * Runs the wash-basin scene as a chain of steps held in Tool_Step, all of it played on sprites
 * that Build_Scene makes up front. Tool_Entry_Exit brings the tools for a step in or out and books
 * a hint; Tool_Indication then turns touch on and points at what to use. Pick_Up answers the
 * touch: a tap acts at once, while a drag hands the image to the shared Moving_Tool, and
 * Tool_Action tests that tool against the paws or the mouth. When a goal is met, touch goes off,
 * Tool_End puts a dragged tool back and Next_Step_After leads to Tool_Entry_Exit again. The tags
 * of the tools and foam spots record what is done, so repeated touches and moves do not count
 * twice.
 */
#include "scenes/morning/Washzoom_View.h"

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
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

// The soap's and the brush's share of the bar.
constexpr float kFoamPercent = 12.5f;
// 100 / 51, so the 51 strokes that take the foam from 0 to 255 also fill the bar. The foam share
// above is 100 / 8 in the same way. Changing the number of spots or the opacity step means
// changing these too, or the bar and the work no longer end together.
constexpr float kStrokePercent = 1.9607843137f;
// The paws at rest.
const Vec2 kLeftPawAt{230, 427};
// The soap step tilts the paws and lowers them by 5, to y 422; the hint of the toothpaste step
// brings them back to these two points.
const Vec2 kRightPawAt{404, 427};

}  // namespace

const Vec2 Washzoom_View::kFoamAt[kFoamCount] = {{317, 257}, {259, 243}, {293, 207}, {357, 229},
                                                 {380, 264}, {328, 208}, {351, 269}, {272, 219}};

Washzoom_View::Washzoom_View() {
  config.name = "Washzoom_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &WSHZV_STN;
  config.hand = &WSHZV_Hand;
  config.background = "WSHBZV_WashbasinBg.png";
  config.bar = Bar_Style::Left_Linear;
  config.barRestX = 35;
  config.exchange = Exchange_Style::A;
  config.trayDistance = 500;
  config.exchangeSound = true;
  config.enterEffectDelay = 0;
  config.initialStep = 10;
  config.firstStepDelay = 1;
  config.hintDelay = 0.51f;
}

RefPtr<mew::Scene> Washzoom_View::createScene() { return Make_Scene<Washzoom_View>(); }

// The base set-up has to come first, because the bar's backing is made there and not in this
// class. It is tested for null before its drawing order is changed.
bool Washzoom_View::init() {
  if (!Activity_View::init()) return false;
  if (Progress_Back) Progress_Back->setLocalZOrder(1);
  return true;
}

bool Washzoom_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"WKP_Gargling_2.png", "WKP_MouthClose.png", "WKP_MouthHappy.png", "WSHBSN_BrushUse.png",
                "WSHBSN_GlassAnim_1.png", "WSHBSN_GlassAnim_2.png", "WSHBSN_GlassAnim_3.png",
                "WSHBSN_GlassAnim_4.png", "WSHBSN_GlassAnim_5.png", "WSHBSN_GlassAnim_6.png",
                "WSHBSN_GlassAnim_7.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"Mirror_View_Gargle.mp3", "New_Cat_Happ_2.mp3",
                                             "New_Cat_Sad_2.mp3", "Shower.mp3", "Teeth brush.mp3",
                                             "WKP_Dressup_SFX_1.mp3", "WKP_Dressup_SFX_6.mp3",
                                             "drinkGlass.mp3", "soap rub.mp3", "tooth paste apply.mp3"});
  const float s = Item_Scale;
  Cat_Body = Add_Sprite(this, "WKP_Body.png", {324.27f, 222.37f}, s - 0.1f, 0);
  Left_Paw = Add_Sprite(this, "WKP_LeftHand.png", kLeftPawAt, s - 0.1f, 1);
  // The anchors sit near the upper outer corner of each paw image, mirrored left and right, so the
  // later rotations swing the paws from there instead of spinning them round their middle.
  Left_Paw->setAnchorPoint({0.9f, 0.9f});
  Right_Paw = Add_Sprite(this, "WKP_RightHand.png", kRightPawAt, s - 0.1f, 1);
  Right_Paw->setAnchorPoint({0.1f, 0.9f});
  // Fully transparent and never faded in: it serves as a fixed point on the paws that
  // Tap_Indication aims its arrow at.
  Paw_Marker = Add_Sprite(this, "WSHBSN_HandFoam.png", {320, 230}, s + 0.2f, 1);
  Paw_Marker->setOpacity(0);
  for (int k = 0; k < kFoamCount; ++k)
    Soap_Foam[k] = Add_Sprite(this, "BTV_Shmpoo_Bubbls.png", kFoamAt[k], 1, 1, true);

  Cat_Face = Add_Sprite(this, "WKP_Face.png", {349, 415}, s - 0.1f, 2);
  Cat_Face->setAnchorPoint({0.55f, 0.05f});
  // The white is ordered below the eyeball, and both below the lid, which has order 1. As children
  // of the face they rock with it in Happy_Anim.
  Add_Sprite(Cat_Face, "WKP_WhitePart.png", {512.65f, 404.99f}, 1, -2);
  Add_Sprite(Cat_Face, "WKP_EyeBall.png", {516.65f, 388.99f}, 1, -1);
  mew::Sprite* blink = Add_Sprite(Cat_Face, "WKP_EyeBlink.png", {514.65f, 406.99f}, 1, 1);
  // A cycle of 1.75 s: the lid shows for 0.25 s, then stays hidden for 1.5 s.
  blink->runAction(mew::RepeatForever(
      mew::Sequence({mew::DelayTime(0.25f), mew::Hide(), mew::DelayTime(1.5f), mew::Show()})));
  Cat_Mouth = Add_Sprite(Cat_Face, "WKP_MouthOpen.png", {524.65f, 172.99f}, 1, 1);
  Gargle = Add_Sprite(Cat_Face, "WKP_Gargling_1.png", {560.65f, 214.99f}, 1, 1, true);
  Add_Sprite(Cat_Face, "WKP_Shave.png", {526.65f, 138.99f}, 1, 1);
  Add_Sprite(Cat_Face, "WKP_Nose.png", {520.65f, 262.99f}, 1, 1);

  Basin_Back = Add_Sprite(this, "WSHBSNZ_Washbasin_1.png", {320, -30}, s, 0);
  // This sprite is also the mouth's target area. Its opacity counts the brushing, from 0 up to
  // 255, and after it has faded out again the glass step still uses its position and box.
  Tooth_Foam = Add_Sprite(this, "WSHBSN_Foam.png", {329, 474}, 1, 2);
  Tooth_Foam->setScale(s - 0.3f, s);
  Tooth_Foam->setRotation(90);
  Tooth_Foam->setOpacity(0);

  auto water = mew::ParticleSystem::create("WSHRM_Waterjug_Particle.plist");
  Water_Particles = water.get();
  Water_Particles->setPosition(209.92f, 303.46f);
  // The negative x scale mirrors the jet left to right. The emitter is stopped at once and stays
  // idle until the first tap on the switch restarts it.
  Water_Particles->setScale(-s, s);
  Water_Particles->setPositionType(mew::ParticleSystem::PositionType::Grouped);
  Water_Particles->stopSystem();
  addChild(Water_Particles, 1);

  Basin_Front = Add_Sprite(this, "WSHBSNZ_Washbasin_2.png", {320, -30}, s, 1);
  Tap_Nozzle = Add_Sprite(this, "WSHBSNZ_Nozzole2.png", {114.35f, 198.5f}, s, 1);
  Tap_Switch = Add_Sprite(this, "WSHBSNZ_Washbasin_OffOn.png", {81.07f, 122.56f}, s, 1);
  Tap_Switch->setTag(-1);

  // Back, soap and front share order 1, so the order of adding decides the drawing: the soap lies
  // between the two halves of its stand. Keep these three lines in this order.
  Soap_Stand_Back = Add_Sprite(this, "WSHBSN_SoapStand_1.png", {1007, 113}, s, 1, true);
  Soap = Add_Sprite(this, "WSHBSN_Soap.png", {1021, 109}, s, 1, true);
  Soap_Stand_Front = Add_Sprite(this, "WSHBSN_SoapStand_2.png", {1007, 113}, s, 1, true);
  Brush = Add_Sprite(this, "WSHBSN_BrushThumb.png", {900, 80}, s, 1, true);
  // A child of the brush at scale 0, so it slides in unseen with the brush and appears on it when
  // Toothpaste_Tap scales it to 1.
  Paste_Blob = Add_Sprite(Brush, "WSHBSN_Paste.png", {25.6f, 89.28f}, 0, 0);
  Paste_Blob->setAnchorPoint({0, 0});
  Toothpaste = Add_Sprite(this, "WSHBSN_ToothPaste.png", {744.05f, 105.61f}, s, 1, true);
  Toothpaste->setAnchorPoint({0, 0.45f});
  Toothpaste->setRotation(-30);
  Toothpaste->setTag(-1);
  Glass = Add_Sprite(this, "WSHBSN_GlassThumb.png", {900, 140}, s, 1, true);
  Water_Splash = Add_Sprite(this, "WKP_Water_Splash.png", {330, 489}, 0, 2);

  auto bubbles = mew::ParticleSystem::create("WSHBSN_soapBubbles.plist");
  Soap_Particles = bubbles.get();
  Soap_Particles->setPosition(129, 65);
  Soap_Particles->setScale(2);
  Soap_Particles->setPositionType(mew::ParticleSystem::PositionType::Grouped);
  Soap_Particles->stopSystem();
  // The bubbles hang on the carried tool and follow the finger without further code. Soap and
  // brush share this emitter; the brush's hint moves it to another point of the tool.
  Moving_Tool->addChild(Soap_Particles, 1);
  return true;
}

void Washzoom_View::Enter_Effect() { Play("New_Cat_Sad_2.mp3"); }

// ---- the step machine ----------------------------------------------------------------------

void Washzoom_View::Tool_Entry_Exit() {
  // The sign of dx chooses the direction. A negative dx is an entry, so the node is shown before
  // it moves; a positive one is an exit, so it is hidden after the move. Both take 0.75 s, which
  // the hint delays below allow for.
  auto slide = [](mew::Node* node, float dx) {
    if (dx < 0) {
      node->runAction(mew::Sequence({mew::Show(), mew::EaseBackOut(mew::MoveBy(0.75f, {dx, 0}))}));
    } else {
      node->runAction(mew::Sequence({mew::EaseBackIn(mew::MoveBy(0.75f, {dx, 0})), mew::Hide()}));
    }
  };
  // The labels are the old value, but the rest of the class sees the new one. With Tool_Step at 10
  // the first case runs, and the hint it books finds 11, as do Pick_Up, Tool_Action and Tool_End.
  switch (Tool_Step++) {
    case 10:
      Play("Tool_Exit.mp3");
      for (mew::Node* part : {Soap_Stand_Back, Soap, Soap_Stand_Front}) slide(part, -500);
      Hint_After(0.8f);
      break;
    case -1:
      // Second call for the soap; the first was made when the soap was first picked up. The brush
      // has the same pair, with its second call in case 2.
      Progress_Entry_Exit();
      Play("Tool_Exit.mp3");
      for (mew::Node* part : {Soap_Stand_Back, Soap, Soap_Stand_Front}) slide(part, 500);
      Hint_After(0.8f);
      break;
    case 0:
      Play("Tool_Exit.mp3");
      slide(Brush, -500);
      // The tube waits for the brush's 0.75 s slide and then takes 0.5 s itself, 1.25 s in all, so
      // the hint at 1.3 s finds both at rest and reads their final positions.
      Toothpaste->runAction(mew::Sequence({mew::DelayTime(0.75f), Play_Action("Tool_Exit.mp3"), mew::Show(),
                                           mew::EaseBackOut(mew::MoveBy(0.5f, {-500, 0}))}));
      Hint_After(1.3f);
      break;
    case 1:
      Hint_After(0.5f);
      break;
    case 2:
      Progress_Entry_Exit();
      Commom_Tool_Done(Brush, Glass);
      break;
    case 3:
      // No hint is booked here. The glass leaves in 0.5 s, then Gargle_Start plays by itself and
      // asks for the next step; Tool_Step is 4 meanwhile, for which Pick_Up accepts nothing.
      Play("Tool_Exit.mp3");
      Glass->runAction(mew::Sequence(
          {mew::EaseBackIn(mew::MoveBy(0.5f, {500, 0})), mew::CallFunc([this] { Gargle_Start(); })}));
      break;
    case 4:
      Happy_Anim();
      Play("New_Cat_Happ_2.mp3");
      View_Done_After(2);
      break;
    default:
      break;
  }
}

// ---- hints ---------------------------------------------------------------------------------

void Washzoom_View::Tool_Indication() {
  // Each playable step turns touch on here, not when its tools start to move, so the player can't
  // grab a tool before its hint is due. The switch step comes through here twice, once for each
  // tap.
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  switch (Tool_Step) {
    case 11:
      Touch_Enable();
      hand->Arrow1Indi(Soap->getPosition() + Vec2(0, 75), 0, 0.5f, 180, -1, false);
      break;
    case 0:
      Touch_Enable();
      hand->TapEffect(Tap_Switch->getPosition() + Vec2(60, 30), 0.15f, 0.5f, -1, -90);
      break;
    case 1:
      Touch_Enable();
      // Undoes the washing pose. The second switch tap stops the rocking at whatever angle it has
      // reached, so the paws are led back to 0 degrees and their rest points over 0.25 s.
      Left_Paw->runAction(mew::Spawn({mew::RotateTo(0.25f, 0), mew::MoveTo(0.25f, kLeftPawAt)}));
      Right_Paw->runAction(mew::Spawn({mew::RotateTo(0.25f, 0), mew::MoveTo(0.25f, kRightPawAt)}));
      hand->TapEffect(Toothpaste->getPosition() + Vec2(75, 100), 0.15f, 0.5f, -1, -180);
      break;
    case 2:
      Touch_Enable();
      // The point is in the carried tool's own space and replaces the one set for the soap in
      // Build_Scene, because the brush image is a different shape.
      Soap_Particles->setPosition(50, 200);
      hand->OneWayMove(Brush->getPosition(), Tooth_Foam->getPosition() + Vec2(0, 20), -150, 0, 0.5f, -1);
      break;
    case 3:
      Touch_Enable();
      hand->OneWayMove(Glass->getPosition() + Vec2(0, 50), Tooth_Foam->getPosition() + Vec2(0, 20), -150, 0,
                       0.5f, -1);
      break;
    default:
      break;
  }
}

void Washzoom_View::Tap_Indication() {
  Hide_All_Hints();
  switch (Tool_Step) {
    case 11:
      if (Hand_Indication* hand = Hand())
        hand->Arrow1Indi(Paw_Marker->getPosition() + Vec2(0, 50), 0, 0.5f, 180, -1, false);
      break;
    default:
      break;
  }
}

// ---- touches -------------------------------------------------------------------------------

void Washzoom_View::Tap_Response() {
  Hide_All_Hints();
  Play("Tap_Button.mp3");
  BridgeClass::Vibrate(35);
  // Shuts out further taps while the animation plays. Touch comes back with the next
  // Tool_Indication, so each tap handler has to book a hint or a next step or the scene would
  // stand still.
  Touch_Disable();
}

bool Washzoom_View::Pick_Up() {
  const Vec2 p = Touch_Location;
  // The bounding box is in the parent's space. The test works for the switch and the tube because
  // both are direct children of the scene; a node nested deeper would need its point converted
  // first.
  auto hit = [p](const mew::Node* node) { return node->getBoundingBox().containsPoint(p); };
  switch (Tool_Step) {
    case 11:
      if (!Pick(Soap, "WSHBSN_Soap.png")) return false;
      // Only the first pick-up gets in here. If the soap is dropped and taken again its tag is
      // already 1, so the bar isn't called for again and the paws are not reset.
      if (Soap->getTag() == -1) {
        Progress_Entry_Exit();
        Soap->setTag(1);
        Left_Paw->setRotation(-30);
        Left_Paw->setPosition(kLeftPawAt.x, kLeftPawAt.y - 5);
        Right_Paw->setRotation(30);
        Right_Paw->setPosition(kRightPawAt.x, kRightPawAt.y - 5);
      }
      return true;
    case 0:
      // The tag stays -1 after the first tap, since the same switch has to be tapped again to stop
      // the water. The second tap sets it to 1.
      if (!hit(Tap_Switch) || Tap_Switch->getTag() != -1) return false;
      Switch_Tap();
      return true;
    case 1:
      if (!hit(Toothpaste) || Toothpaste->getTag() != -1) return false;
      Toothpaste_Tap();
      return true;
    case 2:
      if (!Pick(Brush, "WSHBSN_BrushUse.png")) return false;
      // Outside the tag test on purpose of order: every pick-up of the brush shows the teeth
      // again, also after a drop.
      Cat_Mouth->setTexture("WKP_MouthHappy.png");
      if (Brush->getTag() == -1) {
        Progress_Entry_Exit();
        Brush->setTag(1);
      }
      return true;
    case 3:
      // The glass keeps its tag of -1 while it is merely carried; Glass_Action sets it when the
      // mouth is reached.
      return Pick(Glass, "WSHBSN_GlassAnim_1.png");
    default:
      return false;
  }
}

void Washzoom_View::Tool_Pose() {
  switch (Tool_Step) {
    case 2:
      Moving_Tool->setAnchorPoint({0.5f, 0.5f});
      break;
    default:
      break;
  }
}

void Washzoom_View::Switch_Tap() {
  Tap_Response();
  // The count tells water on from water off. The first tap leaves Tool_Step alone and books the
  // same hint again after 2.1 s; the second one cleans up and moves on.
  ++Switch_Taps;
  if (Switch_Taps == 1) {
    // The water runs: the paws rock under it and the lather rinses away.
    Left_Paw->runAction(
        mew::RepeatForever(mew::Sequence({mew::RotateTo(0.5f, -35), mew::RotateTo(0.5f, -30)})));
    // The right paw starts 0.1 s after the left, so they don't rock in step. The endless action is
    // started on the paw itself, where the second tap's stopAllActions ends it.
    Right_Paw->runAction(mew::Sequence({mew::DelayTime(0.1f), mew::CallFunc([this] {
                                          Right_Paw->runAction(mew::RepeatForever(mew::Sequence(
                                              {mew::RotateTo(0.5f, 35), mew::RotateTo(0.5f, 30)})));
                                        })}));
    Cat_Mouth->setTexture("WKP_MouthClose.png");
    Tap_Switch->setRotation(90);
    Water_Particles->resetSystem();
    // The spots fade one after another: the first starts at 0.1 s, the eighth at 0.8 s, and that
    // one is gone at 3.8 s. The fades belong to the spots, so turning the water off early doesn't
    // interrupt them.
    for (int k = 0; k < kFoamCount; ++k)
      Soap_Foam[k]->runAction(mew::Sequence({mew::DelayTime(0.1f * (k + 1)), mew::FadeOut(3)}));
    // The shower sound is started anew each second by an action on the switch, and Tool_Sound_Id
    // keeps the latest id. Ending it therefore takes both steps of the second tap: stop the
    // action, then stop the effect.
    Tap_Switch->runAction(mew::RepeatForever(
        mew::Sequence({mew::CallFunc([this] { Tool_Sound_Id = Play("Shower.mp3"); }), mew::DelayTime(1)})));
    Hint_After(2.1f);
    return;
  }
  Left_Paw->stopAllActions();
  Right_Paw->stopAllActions();
  Happy_Anim();
  Tap_Switch->stopAllActions();
  mew::AudioEngine::shared().stopEffect(Tool_Sound_Id);
  Tap_Switch->setTag(1);
  Tap_Switch->setRotation(0);
  Water_Particles->stopSystem();
  Particle(this, Tap_Switch->getPosition(), 0.1f, false, 2);
  Next_Step_After(1);
}

void Washzoom_View::Toothpaste_Tap() {
  Tap_Response();
  Paste_Blob->runAction(mew::Sequence({Play_Action("tooth paste apply.mp3"), mew::ScaleTo(0.5f, 1)}));
  Toothpaste->setTag(1);
  // The moves add up to 0.5 + 0.25 + 0.25 + 0.75 = 1.75 s, so the next step at 2 s comes after the
  // tube has gone. The paste grows during the first 0.5 s, while the tube travels to the brush.
  Toothpaste->runAction(mew::Sequence({mew::MoveTo(0.5f, {302.08f, 120.85f}), mew::DelayTime(0.25f),
                                       mew::RotateTo(0.25f, 0), mew::MoveTo(0.75f, {1000, 120})}));
  Next_Step_After(2);
}

// ---- tool actions --------------------------------------------------------------------------

void Washzoom_View::Tool_Action() {
  switch (Tool_Step) {
    case 11:
      Soap_Action();
      break;
    case 2:
      Brush_Action();
      break;
    case 3:
      Glass_Action();
      break;
    default:
      break;
  }
}

void Washzoom_View::Soap_Action() {
  // While the bar is still moving nothing counts. Each addition starts from the current
  // percentage, so one made halfway through an animation would lose the rest of the earlier share
  // and the bar would end short of 100.
  if (Busy(Progress_Bar)) return;
  const Rect area = Square(Center(Moving_Tool->getBoundingBox()), 25);
  for (mew::Sprite* foam : Soap_Foam) {
    // Finished spots are skipped, and the break below lets one call make at most one spot, even if
    // the soap touches several. Each spot thus gets its own 12.5 %; the third takes the bar from
    // 25 to 37.5.
    if (foam->getTag() != -1 || !area.intersectsRect(foam->getBoundingBox())) continue;
    Cat_Mouth->setTexture("WKP_MouthClose.png");
    // Restarted only when idle; a restart at each spot would cut off bubbles already in the air.
    if (!Soap_Particles->isActive()) Soap_Particles->resetSystem();
    foam->setTag(1);
    foam->setVisible(true);
    foam->runAction(mew::RepeatForever(mew::Sequence({mew::ScaleTo(1, 1.3f), mew::ScaleTo(1, 1)})));
    ++Foam_Count;
    Throttled_Sound("soap rub.mp3", 1.28f);
    if (Hand_Indication* hand = Hand()) hand->HideArrow1();
    Progress_Bar->runAction(mew::ProgressTo(0.2f, Progress_Bar->getPercentage() + kFoamPercent));
    break;
  }
  // After the eighth spot the bar is busy, so the step ends on a later move, once the 0.2 s have
  // passed. The limit of 99.99 leaves room for rounding in the sum.
  if (Progress_Bar->getPercentage() < 99.99f || Busy(Progress_Bar)) return;
  Appriciation();
  Play("WKP_Dressup_SFX_1.mp3");
  Touch_Disable();
  // Tool_End has to run while Tool_Step is still 11, because it looks up the tool to send back by
  // the step. Setting -1 first would leave the soap where it is.
  Tool_End();
  Tool_Step = -1;
  Happy_Anim();
  Next_Step_After(1);
}

void Washzoom_View::Brush_Action() {
  if (Busy(Progress_Bar)) return;
  const Rect box = Moving_Tool->getBoundingBox();
  // The bristles are taken as the 50 by 50 square in the upper left corner of the tool's box: a
  // box with left edge 200 and top 600 gives x 200 to 250 and y 550 to 600.
  const Rect head(box.minX(), box.maxY() - 50, 50, 50);
  if (head.intersectsRect(Tooth_Foam->getBoundingBox()) && Tooth_Foam->getTag() == -1 &&
      Tooth_Foam->getOpacity() < 255) {
    if (!Soap_Particles->isActive()) Soap_Particles->resetSystem();
    if (Hand_Indication* hand = Hand()) hand->HideArrow1();
    // Worked out as int and then clamped, because a byte would wrap below 0 or above 255. The
    // first stroke takes the foam from 0 to 5, the 51st from 250 to 255, where the tag shuts out
    // more strokes.
    int paste = Paste_Blob->getOpacity() - 5;
    Paste_Blob->setOpacity(static_cast<uint8_t>(paste < 0 ? 0 : paste));
    int foam = Tooth_Foam->getOpacity() + 5;
    Tooth_Foam->setOpacity(static_cast<uint8_t>(foam > 255 ? 255 : foam));
    ++Stroke_Count;
    Progress_Bar->runAction(mew::ProgressTo(0.01f, Progress_Bar->getPercentage() + kStrokePercent));
    if (Tooth_Foam->getOpacity() == 255) {
      Tooth_Foam->setTag(1);
      Particle(this, Tooth_Foam->getPosition(), 0.1f, false, 2);
    }
    Throttled_Sound("Teeth brush.mp3", 1.26f);
  }
  // The last stroke has only started the bar's action, from about 98.04 %, so the end is normally
  // seen on a later move. That is why this test stands outside the stroke block, which the full
  // foam no longer enters.
  if (Progress_Bar->getPercentage() < 99.99f) return;
  Happy_Anim();
  Play("WKP_Dressup_SFX_6.mp3");
  Tooth_Foam->runAction(mew::FadeTo(2, 0));
  Appriciation();
  Touch_Disable();
  Tool_End();
  Next_Step_After(1);
}

void Washzoom_View::Glass_Action() {
  // One touch of the mouth is enough. The tag keeps further moves from starting the drinking
  // again.
  if (!Moving_Tool->getBoundingBox().intersectsRect(Tooth_Foam->getBoundingBox()) || Glass->getTag() != -1)
    return;
  Moving_Tool->setPosition(333, 277);
  Glass->setTag(1);
  // The drag ends here: the glass stays at the mouth while the kitten drinks.
  Hide_All_Hints();
  Background->stopAllActions();
  mew::AudioEngine::shared().stopEffect(Tool_Sound_Id);
  if (Setting_Panel* panel = STN()) panel->Show_All_Btn();
  Tool_Held = false;
  BridgeClass::Vibrate(25);
  Cat_Mouth->setTexture("WKP_MouthHappy.png");
  Frame_Animation_WO_SOUND(Moving_Tool, 0, 1, 7, "WSHBSN_GlassAnim_", 1, 0.25f);
  // Five sips of 0.3 s and a pause of 0.25 s make 1.75 s, as long as seven pictures of 0.25 s
  // each. The sequence runs on the scene because Tool_End stops the actions of Moving_Tool.
  runAction(mew::Sequence({
      mew::Repeat(mew::Sequence({Play_Action("drinkGlass.mp3"), mew::DelayTime(0.3f)}), 5),
      mew::DelayTime(0.25f),
      mew::CallFunc([this] {
        Touch_Disable();
        Tool_End();
        Cat_Mouth->setTexture("WKP_MouthClose.png");
        Appriciation();
        Particle(this, Tooth_Foam->getPosition(), 0.1f, false, 2);
        Next_Step_After(1);
      }),
  }));
}

void Washzoom_View::Gargle_Start() {
  Cat_Mouth->setVisible(false);
  Gargle->setVisible(true);
  Frame_Animation_WO_SOUND(Gargle, 0, 1, 2, "WKP_Gargling_", 12, 0.15f);
  Play("Mirror_View_Gargle.mp3");
  // The splash carries the whole timeline: gargling until 1.7 s, the splash grown at 2.2 s, a
  // pause until 3.2 s. Then the next step is booked, and the splash fades and falls for 2 s while
  // it begins.
  Water_Splash->runAction(mew::Sequence({
      mew::DelayTime(1.7f),
      mew::CallFunc([this] {
        Cat_Mouth->setVisible(true);
        Gargle->stopAllActions();
        Gargle->setVisible(false);
      }),
      mew::ScaleTo(0.5f, 1),
      mew::DelayTime(1),
      mew::CallFunc([this] {
        Play("WKP_Dressup_SFX_6.mp3");
        Next_Step_After(1);
        Happy_Anim();
      }),
      mew::Spawn({mew::FadeOut(2), mew::MoveBy(2, {0, -1000})}),
  }));
}

void Washzoom_View::Happy_Anim() {
  // The mouth opens 0.5 s after the call, so a picture set just before it, such as the closed
  // mouth, shows only briefly. The rocking takes 5 × 0.5 = 2.5 s and ends upright.
  Cat_Mouth->runAction(mew::Sequence(
      {mew::DelayTime(0.5f), mew::CallFunc([this] { Cat_Mouth->setTexture("WKP_MouthOpen.png"); })}));
  Cat_Face->runAction(mew::Sequence({mew::RotateTo(0.5f, 3), mew::RotateTo(0.5f, -3), mew::RotateTo(0.5f, 3),
                                     mew::RotateTo(0.5f, -3), mew::RotateTo(0.5f, 0)}));
}

// ---- end of a drag, end of the scene -------------------------------------------------------

void Washzoom_View::Tool_End() {
  // Reached with Tool_Step still at the step of the held tool. The bubbles are stopped first,
  // since their emitter sits on the tool that is being put away.
  Soap_Particles->stopSystem();
  Moving_Tool->stopAllActions();
  switch (Tool_Step) {
    case 11:
      Send_Back(Soap);
      break;
    case 2:
      Send_Back(Brush);
      break;
    case 3:
      // The tag tells a dropped glass from an empty one: -1 brings back the full thumbnail, 1
      // shows the last drinking picture as it goes back.
      Glass->setTexture(Glass->getTag() == -1 ? "WSHBSN_GlassThumb.png" : "WSHBSN_GlassAnim_7.png");
      Send_Back(Glass);
      break;
    default:
      break;
  }
  Reset_Began();
}

void Washzoom_View::View_Done() {
  if (Setting_Panel* panel = STN()) panel->Icon_Hide();
  // Popping, not replacing, uncovers the scene this one was pushed over, with its state as it was
  // left.
  runAction(mew::Sequence({mew::DelayTime(2), mew::CallFunc([] { mew::Director::instance().popScene(); })}));
}

void Washzoom_View::Dump_Counters(nlohmann::json& state) const {
  state["Switch_Taps"] = Switch_Taps;
  state["Foam_Count"] = Foam_Count;
  state["Stroke_Count"] = Stroke_Count;
  // A missing sprite gives 0, which differs from the -1 and 1 used as marks, so the dump also
  // works before the scene is built.
  auto tag = [](const mew::Node* n) { return n ? n->getTag() : 0; };
  state["Soap_Tag"] = tag(Soap);
  state["Brush_Tag"] = tag(Brush);
  state["Glass_Tag"] = tag(Glass);
  state["Toothpaste_Tag"] = tag(Toothpaste);
  state["Tooth_Foam_Opacity"] = Tooth_Foam ? Tooth_Foam->getOpacity() : 0;
  state["Paste_Opacity"] = Paste_Blob ? Paste_Blob->getOpacity() : 0;
}
