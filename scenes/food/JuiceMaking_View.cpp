/*
 * Plays two rounds of the same pattern, first with the jug and then with the straw.
 * Tool_Entry_Exit slides a tool in and schedules its hint, Pick_Up hides the resting sprite and
 * lends its picture to Moving_Tool, and Tool_Action tests the dragged tool against the glass. When
 * the tool arrives, the step's own action plays the effect and asks for the next step 0.5 s after
 * it. Tool_Step tells which tool is due; the tool's tag goes from −1 to 1 as soon as it is used,
 * so it cannot be used twice while the effect still runs.
 */
#include "scenes/food/JuiceMaking_View.h"

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"
#include "state/Level_Routes.h"

using mew::Rect;
using mew::RefPtr;
using mew::Vec2;

namespace {

// One picture serves the loose straw, the dragged one and the one standing in the glass, so the
// swap between them shows no change.
const char* const kStrawImage = "ETV_Juice_Glass_Straw.png";
// Where every hint of this scene ends: the glass.
const Vec2 kGlassPoint{279, 384};
// Where the jug tips over the glass, and the bursts at the glass.
const Vec2 kPourPoint{372, 703};
const Vec2 kGlassBurst{288, 335};
constexpr float kProbeSide = 50;

}  // namespace

// Spans x 240 to 340 and y 333 to 383, which fits only the glass's resting place at (306, 303). If
// the glass comes to rest elsewhere, this, kGlassPoint, kPourPoint and kGlassBurst must move with
// it.
const Rect JuiceMaking_View::kGlassMouth{240, 333, 100, 50};

JuiceMaking_View::JuiceMaking_View() {
  config.name = "JuiceMaking_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &JMV_STN;
  config.hand = &JMV_Hand;
  config.background = "FCV_BG.png";
  config.bar = Bar_Style::Right_Eased;
  config.barRestX = 620;
  config.enterEffectDelay = 0.5f;
  // With −1 the first call of Tool_Entry_Exit takes the entrance case and leaves Tool_Step at 0,
  // the jug's step.
  config.initialStep = -1;
  config.firstStepDelay = 1.0f;
  config.hintDelay = 0.5f;
}

RefPtr<mew::Scene> JuiceMaking_View::createScene() { return Make_Scene<JuiceMaking_View>(); }

bool JuiceMaking_View::init() {
  if (!Activity_View::init()) return false;
  // Holds only until the first pick-up, since Click_Common_Action sets the anchor anew each time.
  Moving_Tool->setAnchorPoint({0.9f, 0.5f});
  return true;
}

// ---- set-up --------------------------------------------------------------------------------

bool JuiceMaking_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"ETV_Glass_Juice_1.png", "ETV_Glass_Juice_2.png", "ETV_Glass_Juice_3.png",
                "ETV_Glass_Juice_4.png", "ETV_Glass_Juice_5.png", "ETV_Glass_Juice_6.png",
                "ETV_Glass_Juice_7.png", "JMV_Juice_Flow_1.png",  "JMV_Juice_Flow_10.png",
                "JMV_Juice_Flow_11.png", "JMV_Juice_Flow_12.png", "JMV_Juice_Flow_13.png",
                "JMV_Juice_Flow_14.png", "JMV_Juice_Flow_2.png",  "JMV_Juice_Flow_3.png",
                "JMV_Juice_Flow_4.png",  "JMV_Juice_Flow_5.png",  "JMV_Juice_Flow_6.png",
                "JMV_Juice_Flow_7.png",  "JMV_Juice_Flow_8.png",  "JMV_Juice_Flow_9.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"Put_Sfx.mp3", "syruf_pour.mp3"});
  // The glass, jug and straw start 1000 points to the side of where they rest: the glass goes from
  // x −694 to 306, the jug from 1513 to 513, the straw from 1526 to 526. A change here needs the
  // matching MoveBy in Tool_Entry_Exit checked too.
  const float s = Item_Scale;
  Juice_Glass = Add_Sprite(this, "ETV_Juice_Glass_back.png", {-694, 303}, s);
  const mew::Size glass = Juice_Glass->getContentSize();
  const Vec2 glassCentre{glass.width / 2, glass.height / 2};
  // The straw stands behind the stream, the stream behind the juice, all behind the front.
  Glass_Straw = Add_Sprite(Juice_Glass, kStrawImage, {161.67f, 243.16f}, 1, 0, true);
  // The stream and the glass's juice are made without a picture, so nothing shows in the glass
  // until the frame animations of the pour supply one.
  auto flow = mew::Sprite::create();
  Juice_Flow = flow.get();
  Juice_Flow->setPosition(105, 251.5f);
  Juice_Glass->addChild(Juice_Flow);
  auto juice = mew::Sprite::create();
  Glass_Juice = juice.get();
  Glass_Juice->setPosition(glassCentre);
  Juice_Glass->addChild(Glass_Juice);
  Glass_Front = Add_Sprite(Juice_Glass, "ETV_Juice_Glass_Front.png", glassCentre, 1);

  Juice_Jug = Add_Sprite(this, "FRMV_Jug_back.png", {1513, 197}, s);
  // Tool_Juice uses the same offset and picture, so the juice keeps its place in the jug when the
  // dragged jug takes over.
  Jug_Juice = Add_Sprite(Juice_Jug, "FRMV_Jug_Mix_4.png", {210, 234.66f}, 1);
  const mew::Size jug = Juice_Jug->getContentSize();
  Jug_Front = Add_Sprite(Juice_Jug, "FRMV_Jug_Up.png", {jug.width / 2, jug.height / 2}, 1);

  Straw = Add_Sprite(this, kStrawImage, {1526, 207}, s);

  // The dragged jug carries its juice and front glass.
  Tool_Juice = Add_Sprite(Moving_Tool, "FRMV_Jug_Mix_4.png", {210, 234.66f}, 1, 0, true);
  Tool_Jug_Front = Add_Sprite(Moving_Tool, "FRMV_Jug_Up.png", {204, 218}, 1, 0, true);
  return true;
}

// ---- the step machine ----------------------------------------------------------------------

void JuiceMaking_View::Tool_Entry_Exit() {
  // The case sees the old value, everything that runs later sees the new one: once case −1 has
  // run, Tool_Step is 0, and 0 is what the hints, Pick_Up and Tool_Action compare with for the
  // jug.
  switch (Tool_Step++) {
    case -1:
      Juice_Glass->runAction(mew::Sequence(
          {Play_Action("Tool_Exit.mp3"), mew::Show(), mew::EaseBackOut(mew::MoveBy(1.0f, {1000, 0}))}));
      Juice_Jug->runAction(mew::Sequence({mew::DelayTime(1.2f), Play_Action("Tool_Exit.mp3"), mew::Show(),
                                          mew::EaseBackOut(mew::MoveBy(1.0f, {-1000, 0}))}));
      // The jug waits 1.2 s and travels for 1 s, so it rests at 2.2 s; the hint follows just
      // after, because its path starts from wherever the jug then is.
      Hint_After(2.3f);
      break;
    case 0:
      Straw->runAction(mew::Sequence(
          {Play_Action("Tool_Exit.mp3"), mew::Show(), mew::EaseBackOut(mew::MoveBy(1.0f, {-1000, 0}))}));
      Hint_After(1.2f);
      break;
    // Reached once the straw is in the glass; there is no further tool to bring in, so only the
    // ending is scheduled.
    case 1:
      View_Done_After(1.0f);
      break;
    default:
      break;
  }
}

// ---- hints ---------------------------------------------------------------------------------

void JuiceMaking_View::Tool_Indication() {
  // Touch is never switched off in this scene, so the hint does not switch it on.
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  if (Tool_Step == 0) hand->OneWayMove(Juice_Jug->getPosition(), kGlassPoint, -180, 0, 0.5f, -1);
  if (Tool_Step == 1) hand->OneWayMove(Straw->getPosition(), kGlassPoint, -180, 0, 0.5f, -1);
}

void JuiceMaking_View::Tap_Indication() {
  Hide_All_Hints();
  // From step 2 on nothing is left to place, so no hint may point at the glass.
  if (Tool_Step >= 2) return;
  if (Hand_Indication* hand = Hand()) hand->Blink(kGlassPoint, -180, 0, 0.5f, -1);
}

// ---- taking and dragging -------------------------------------------------------------------

bool JuiceMaking_View::Pick_Up() {
  const Vec2 p = Touch_Location;
  // Tag −1 means not yet poured. Tool_Step stays 0 during the whole pour, so the step alone would
  // not keep the jug from being taken again.
  if (Tool_Step == 0 && Juice_Jug->getBoundingBox().containsPoint(p) && Juice_Jug->isVisible() &&
      !Busy(Juice_Jug) && Juice_Jug->getTag() == -1) {
    Click_Common_Action(Juice_Jug, "FRMV_Jug_back.png", p);
    return true;
  }
  if (Tool_Step == 1 && Straw->getBoundingBox().containsPoint(p) && Straw->isVisible() && !Busy(Straw) &&
      Straw->getTag() == -1) {
    Click_Common_Action(Straw, kStrawImage, p);
    return true;
  }
  return false;
}

void JuiceMaking_View::Click_Common_Action(mew::Sprite* tool, const std::string& image, Vec2 point) {
  Hide_All_Hints();
  Play("Tap_Button.mp3");
  Tool_Held = true;
  if (tool) tool->setVisible(false);
  // Moving_Tool is one sprite shared by both steps, so whatever the last drag or pour left on it
  // is reset before it shows the new tool.
  Moving_Tool->setRotation(0);
  Moving_Tool->setOpacity(255);
  Moving_Tool->setTexture(image);
  Moving_Tool->setVisible(true);
  Moving_Tool->setScale(Item_Scale);
  Moving_Tool->setAnchorPoint({0.5f, 0});
  Moving_Tool->setPosition(point);
  Moving_Tool->setFlippedX(false);
  // The dragged jug carries its juice and turns about a point near its handle.
  const bool jug = Tool_Step == 0;
  // Both are children of Moving_Tool and would otherwise appear on the dragged straw as well.
  Tool_Jug_Front->setVisible(jug);
  Tool_Juice->setVisible(jug);
  // Has to follow the general anchor set above. The position stays at the touch point, so the
  // finger ends up holding the jug at this anchor, and the later tip turns about it.
  if (jug) Moving_Tool->setAnchorPoint({0.9f, 0.5f});
  Tap_Indication();
  if (Setting_Panel* panel = STN()) panel->Hide_All_Btn();
}

void JuiceMaking_View::Tool_Action() {
  if (Tool_Step == 0) Juice_Action();
  if (Tool_Step == 1) Straw_Action();
}

bool JuiceMaking_View::Reaches_Glass() const {
  const Rect box = Moving_Tool->getBoundingBox();
  // The test uses the centre of the bounding box, not the position, because the jug's anchor lies
  // far off its centre. A tool centred at (200, 300) gives a square from (200, 300) to (250, 350),
  // which overlaps the mouth; one centred at (180, 300) ends at x 230 and misses it.
  return Rect{box.midX(), box.midY(), kProbeSide, kProbeSide}.intersectsRect(kGlassMouth);
}

void JuiceMaking_View::Juice_Action() {
  if (!Reaches_Glass() || Juice_Jug->getTag() != -1) return;
  Reset_Began();
  // Set before the animation starts, so a further move during the pour fails the tag test above
  // and cannot start a second one.
  Juice_Jug->setTag(1);
  Play("Put_Sfx.mp3");
  // Runs once the jug has tipped. The jug's juice shrinks away in 2.1 s and the jug waits 2.2 s
  // before it rights itself, so it is already empty when it turns back; keep the wait the longer
  // of the two.
  auto pour = [this] {
    Tool_Sound_Id = Play("syruf_pour.mp3");
    Frame_Animation_WO_SOUND(Juice_Flow, 0, 1, 14, "JMV_Juice_Flow_", 1, 0.15f);
    // Fourteen pictures at 0.15 s each take 2.1 s, so the stream vanishes as its run ends instead
    // of freezing on the last picture.
    Juice_Flow->runAction(mew::Sequence({mew::DelayTime(2.1f), mew::Hide()}));
    Frame_Animation_WO_SOUND(Glass_Juice, 0.9f, 1, 8, "ETV_Glass_Juice_", 1, 0.12f);
    // The jug empties while it pours.
    Tool_Juice->runAction(mew::Spawn({mew::ScaleTo(2.1f, 0), mew::MoveBy(2.1f, {-200, 100})}));
  };
  // Up over the glass, tip, pour, right itself and leave to the right, where it stays.
  Moving_Tool->runAction(mew::Sequence({mew::MoveTo(0.5f, kPourPoint), mew::RotateTo(0.3f, -90),
                                        mew::CallFunc(pour), mew::DelayTime(2.2f), mew::RotateTo(0.3f, 0),
                                        mew::MoveBy(0.5f, {500, 0}), mew::CallFunc([this] {
                                          // Comes 3.8 s after the jug reached the glass (0.5 + 0.3
                                          // + 2.2 + 0.3 + 0.5), when it has left; the straw's
                                          // entrance is called 0.5 s later.
                                          Tool_Done_Particle(kGlassBurst);
                                          Next_Step_After(0.5f);
                                        })}));
}

void JuiceMaking_View::Straw_Action() {
  if (!Reaches_Glass() || Straw->getTag() != -1) return;
  Reset_Began();
  Play("Put_Sfx.mp3");
  Straw->setTag(1);
  // The dragged straw is not animated into place: it disappears and the straw already waiting
  // inside the glass, between its back and front, is shown in the same moment.
  Moving_Tool->setVisible(false);
  Glass_Straw->setVisible(true);
  Tool_Done_Particle(kGlassBurst);
  Next_Step_After(0.5f);
}

void JuiceMaking_View::Tool_End() {
  // Stopped first, so no action still running on the tool can go on moving it while it is sent
  // back.
  Moving_Tool->stopAllActions();
  if (Tool_Step == 0) Send_Back(Juice_Jug);
  if (Tool_Step == 1) Send_Back(Straw);
  Reset_Began();
}

// ---- the end -------------------------------------------------------------------------------

void JuiceMaking_View::View_Done() {
  if (Setting_Panel* panel = STN()) panel->Icon_Hide();
  // Back to the scene that pushed the chain, as it was left; no transition. Run on its own, with
  // nothing beneath, a pop would end the game: the level screen follows instead.
  runAction(mew::Sequence({mew::DelayTime(2.0f), mew::CallFunc([] {
                             auto& director = mew::Director::instance();
                             // A count of 1 is this scene alone, and popping it would leave
                             // nothing to show.
                             if (director.getSceneCount() > 1) {
                               director.popScene();
                               return;
                             }
                             mew::log(
                                 "JuiceMaking_View: no scene beneath to return to; showing the level screen");
                             Selected_Level = 0;
                             // If no level scene can be made, this one simply stays on screen.
                             if (auto scene = Level_Scene(0))
                               director.replaceScene(scene, mew::Transition::Fade, 0.5f);
                           })}));
}

// ---- automation ----------------------------------------------------------------------------

void JuiceMaking_View::Dump_Counters(nlohmann::json& state) const {
  state["Held_Tool"] =
      Tool_Held && Moving_Tool && Moving_Tool->isVisible() ? Moving_Tool->getTextureFile() : "";
  // 0 stands for a sprite that was not built; a built one reports −1 before use and 1 after.
  state["Jug_Tag"] = Juice_Jug ? Juice_Jug->getTag() : 0;
  state["Straw_Tag"] = Straw ? Straw->getTag() : 0;
  state["Glass_Juice"] = Glass_Juice ? Glass_Juice->getTextureFile() : "";
  state["Glass_Straw"] = Glass_Straw && Glass_Straw->isVisible();
}
