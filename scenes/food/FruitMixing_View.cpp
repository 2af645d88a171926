/*
 * Runs the blender stage as a chain of numbered steps: lid off, bowl of fruit poured in, lid back
 * on, switch on, switch off, then the juice making scene. Tool_Entry_Exit advances Tool_Step and
 * brings in what the new step needs; Pick_Up accepts the touch that belongs to that step. The taps
 * finish inside Pick_Up and its helpers, while the bowl is dragged as Moving_Tool and tested by
 * Tool_Action. Sprite tags remember what has already been used, because Tool_Step stays the same
 * until the animation of a step has ended.
 */
#include "scenes/food/FruitMixing_View.h"

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "scenes/food/JuiceMaking_View.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::Rect;
using mew::RefPtr;
using mew::Vec2;

namespace {

// The six pieces: two apple images and two banana images, in the order the bowl was filled.
const char* const kFruitImage[FruitMixing_View::kFruitCount] = {
    "FRMV_Jug_Fruit_1.png", "FRMV_Jug_Fruit_2.png", "FRMV_Jug_Fruit_1.png",
    "FRMV_Jug_Fruit_2.png", "FRMV_Jug_Fruit_3.png", "FRMV_Jug_Fruit_4.png"};
// Where they lie in the jug (the blender's space) and in the bowl (the bowl's space).
const Vec2 kJugFruitAt[FruitMixing_View::kFruitCount] = {
    {139.5f, 329}, {101.17f, 417.33f}, {246.17f, 350.66f}, {244.5f, 434}, {176.17f, 355.66f}, {174.5f, 454}};
// Both the resting bowl and the dragged one place their fruit from this table, so a change here
// moves the pieces in both.
const Vec2 kBowlFruitAt[FruitMixing_View::kFruitCount] = {{228.66f, 96.16f},  {103.66f, 131.16f},
                                                          {152, 114.5f},      {275.33f, 134.5f},
                                                          {123.66f, 141.16f}, {283.66f, 142.83f}};

// The lid's place on the jug and on the table, in the layer's space.
const Vec2 kCapOnJug{209, 526};
const Vec2 kCapOnTable{211, 143};
// Where the switch hint points: the middle of the switch.
const Vec2 kSwitchHint{207, 242};
// Where the bowl tips its fruit in, and the bursts over the jug.
const Vec2 kPourPoint{390, 583};
const Vec2 kPourBurst{210, 491};
const Vec2 kLidBurst{206, 505};
// Side of the square that stands for the dragged bowl when it is tested against the jug's mouth.
constexpr float kProbeSide = 50;

}  // namespace

// In the layer's space. Its middle is 182 + 25 = 207 and 221 + 21 = 242, the point kSwitchHint
// shows, so the two must be changed together.
const Rect FruitMixing_View::kSwitchArea{182, 221, 50, 42};
const Rect FruitMixing_View::kJugTop{125, 473, 100, 50};

FruitMixing_View::FruitMixing_View() {
  config.name = "FruitMixing_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &FRMV_STN;
  config.hand = &FRMV_Hand;
  config.background = "FCV_BG.png";
  config.bar = Bar_Style::Right_Eased;
  config.barRestX = 620;
  config.enterEffectDelay = 0.5f;
  // The first call of Tool_Entry_Exit must find -1 here, since that case slides the blender in.
  config.initialStep = -1;
  config.firstStepDelay = 1.0f;
  config.hintDelay = 0.5f;
}

RefPtr<mew::Scene> FruitMixing_View::createScene() { return Make_Scene<FruitMixing_View>(); }

bool FruitMixing_View::init() {
  if (!Activity_View::init()) return false;
  // The base init has to succeed first, as Moving_Tool is used from here on. The anchor at the
  // bottom middle makes the bowl stand above the finger and tip around its base.
  Moving_Tool->setAnchorPoint({0.5f, 0});
  return true;
}

// ---- set-up --------------------------------------------------------------------------------

bool FruitMixing_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"FRMV_Bowel_Back_2.png", "FRMV_Jug_Mix_2.png", "FRMV_Jug_Mix_3.png", "FRMV_Jug_Mix_4.png",
                "FRMV_Mixer_On.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects(
      {"MV_Item_Drop.mp3", "Mixture.mp3", "Put_Sfx.mp3", "mixer on off.mp3"});
  const float s = Item_Scale;
  // The blender: the fruit and the juice lie between the jug's back and its front glass.
  Mixer = Add_Sprite(this, "FRMV_Mixer_Back.png", {-779, 396}, s);
  // Children of the blender have scale 1 because they inherit Item_Scale from it; passing s here
  // would apply the scale twice.
  Jug_Back = Add_Sprite(Mixer, "FRMV_Jug_back.png", {219.5f, 384}, 1);
  Jug_Middle = Add_Sprite(Mixer, "FRMV_Jug_Middle.png", {182.83f, 279}, 1);
  for (int n = 1; n <= kFruitCount; ++n)
    Jug_Fruit[n - 1] = Add_Sprite(Mixer, kFruitImage[n - 1], kJugFruitAt[n - 1], 1, 0, true);
  Jug_Mix = Add_Sprite(Mixer, "FRMV_Jug_Mix_1.png", {217.83f, 397.33f}, 1);
  // Made clear through opacity rather than hidden, because Switch_On brings the juice in with
  // FadeIn, which would show nothing on an invisible sprite.
  Jug_Mix->setOpacity(0);
  Jug_Up = Add_Sprite(Mixer, "FRMV_Jug_Up.png", {219.5f, 384}, 1);
  Mixer_Switch = Add_Sprite(Mixer, "FRMV_Mixer_Off.png", {209.5f, 342.33f}, 1);
  // The lid exists twice: this one belongs to the blender and slides in with it, Loose_Cap belongs
  // to the layer and does the jumping.
  Jug_Cap = Add_Sprite(Mixer, "FRMV_Jug_Cap.png", {187.83f, 552.33f}, 1);

  // Waits hidden where Jug_Cap ends up after the slide, so swapping the two shows no jump. If the
  // blender's resting place changes, kCapOnJug must follow.
  Loose_Cap = Add_Sprite(this, "FRMV_Jug_Cap.png", kCapOnJug, s, 0, true);

  Fruit_Bowl = Add_Sprite(this, "FRMV_Bowel_Back.png", {1492, 215}, s);
  for (int n = 1; n <= kFruitCount; ++n)
    Bowl_Fruit[n - 1] = Add_Sprite(Fruit_Bowl, kFruitImage[n - 1], kBowlFruitAt[n - 1], 1);
  const mew::Size bowl = Fruit_Bowl->getContentSize();
  // Added after the fruit and centred on the bowl, so the rim covers the lower part of the pieces.
  Bowl_Front = Add_Sprite(Fruit_Bowl, "FRMV_Bowel_Front.png", {bowl.width / 2, bowl.height / 2}, 1);

  // The dragged bowl carries its own fruit and front rim.
  for (int n = 1; n <= kFruitCount; ++n)
    Tool_Fruit[n - 1] = Add_Sprite(Moving_Tool, kFruitImage[n - 1], kBowlFruitAt[n - 1], 1, 0, true);
  Tool_Bowl_Front = Add_Sprite(Moving_Tool, "FRMV_Bowel_Front.png", {197, 151.66f}, 1, 0, true);
  return true;
}

// ---- the step machine ----------------------------------------------------------------------

void FruitMixing_View::Tool_Entry_Exit() {
  // The case is the value before the increment, while hints and touches test the value after it.
  // For example, case 0 slides the bowl in with Tool_Step already 1, the step in which Pick_Up
  // lets it be lifted.
  switch (Tool_Step++) {
    case -1:
      Mixer->runAction(mew::Sequence(
          {Play_Action("Tool_Exit.mp3"), mew::Show(), mew::EaseBackOut(mew::MoveBy(1.0f, {1000, 0}))}));
      Hint_After(1.1f);
      break;
    case 0:
      Fruit_Bowl->runAction(mew::Sequence(
          {Play_Action("Tool_Exit.mp3"), mew::Show(), mew::EaseBackOut(mew::MoveBy(1.0f, {-1000, 0}))}));
      // Longer than the slide of 1.0 s, because the hint starts from the bowl's position at that
      // moment: 1492 - 1000 = 492 once it has come to rest.
      Hint_After(1.1f);
      break;
    case 1:
    case 2:
    case 3:
      Hint_After(0);
      break;
    case 4:
      // Tool_Step is 5 by now, which no branch of Pick_Up accepts, so the wait before the end
      // takes no more input.
      View_Done_After(1.0f);
      break;
    default:
      break;
  }
}

// ---- hints ---------------------------------------------------------------------------------

void FruitMixing_View::Tool_Indication() {
  // Touch is never switched off in this scene, so the hint does not switch it on.
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  // Without a hand the hint is skipped and the step can still be played.
  if (!hand) return;
  switch (Tool_Step) {
    case 0:
      hand->TapEffect({207, 537}, 0, 0.5f, -1, -180);
      break;
    case 1:
      hand->OneWayMove(Fruit_Bowl->getPosition(), {205, 518}, -180, 0, 0.5f, -1);
      break;
    case 2:
      hand->TapEffect(Loose_Cap->getPosition(), 0, 0.5f, -1, -180);
      break;
    case 3:
    case 4:
      hand->TapEffect(kSwitchHint, 0, 0.5f, -1, -180);
      break;
    default:
      break;
  }
}

void FruitMixing_View::Tap_Indication() {
  Hide_All_Hints();
  // Step 1 is the one drag of the scene, so no other step has a target to blink.
  if (Tool_Step != 1) return;
  if (Hand_Indication* hand = Hand()) hand->Blink({205, 518}, -180, 0, 0.5f, -1);
}

// ---- taps and the bowl ---------------------------------------------------------------------

void FruitMixing_View::Tap_Click() {
  Hide_All_Hints();
  Play("Tap_Button.mp3");
}

bool FruitMixing_View::Pick_Up() {
  const Vec2 p = Touch_Location;
  // Jug_Cap is a child of the blender and its box is in the blender's space. The bowl, the loose
  // lid and the switch area are tested in the layer's space with p itself.
  const Vec2 inMixer = Mixer->convertToNodeSpace(convertToWorldSpace(p));
  if (Tool_Step == 0 && Jug_Cap->getBoundingBox().containsPoint(inMixer) && !Busy(Mixer) &&
      Jug_Cap->getTag() == -1) {
    // The lid jumps off the jug onto the table.
    Tap_Click();
    // A hidden sprite keeps its bounding box and the step lasts until after the jump, so this tag
    // is what stops a second tap from starting the jump again.
    Jug_Cap->setTag(1);
    Jug_Cap->setVisible(false);
    Loose_Cap->setVisible(true);
    Loose_Cap->runAction(
        mew::Sequence({mew::DelayTime(0.2f), mew::JumpTo(1.0f, kCapOnTable, 50, 1), mew::CallFunc([this] {
                         Burst(kCapOnTable);
                         Next_Step_After(0.5f);
                       })}));
    return true;
  }
  if (Tool_Step == 1 && Fruit_Bowl->getBoundingBox().containsPoint(p) && !Busy(Fruit_Bowl) &&
      Fruit_Bowl->getTag() == -1 && Fruit_Bowl->isVisible()) {
    Click_Common_Action(Fruit_Bowl, "FRMV_Bowel_Back_2.png", p);
    return true;
  }
  // Taking the lid off marked Jug_Cap and left the tag of Loose_Cap at -1, so that tag is still
  // free to guard the way back.
  if (Tool_Step == 2 && Loose_Cap->getBoundingBox().containsPoint(p) && !Busy(Loose_Cap) &&
      Loose_Cap->getTag() == -1 && Loose_Cap->isVisible()) {
    // The lid jumps back onto the jug.
    Tap_Click();
    Loose_Cap->setTag(1);
    Loose_Cap->runAction(
        mew::Sequence({mew::JumpTo(1.0f, kCapOnJug, 20, 1), mew::Hide(), mew::CallFunc([this] {
                         Jug_Cap->setVisible(true);
                         Burst(kLidBurst);
                         Next_Step_After(0.5f);
                       })}));
    return true;
  }
  // The area is fixed in the layer, so the shaking of the blender does not move it. Busy is asked
  // about the switch and not about Mixer, whose endless shake would otherwise block switching off.
  const bool onSwitch = kSwitchArea.containsPoint(p) && !Busy(Mixer_Switch) && Mixer_Switch->isVisible();
  // The switch's tag goes from -1 to 1 in Switch_On and to 2 in Switch_Off, so each of them runs
  // once.
  if (Tool_Step == 3 && onSwitch && Mixer_Switch->getTag() == -1) {
    Switch_On();
    return true;
  }
  if (Tool_Step == 4 && onSwitch && Mixer_Switch->getTag() == 1) {
    Switch_Off();
    return true;
  }
  return false;
}

void FruitMixing_View::Switch_On() {
  Tap_Click();
  Tool_Sound_Id = Play("mixer on off.mp3");
  Mixer_Switch->setTag(1);
  Mixer_Switch->setTexture("FRMV_Mixer_On.png");
  // Looped, so it plays until it is stopped by this id, in Switch_Off or in cleanup.
  Mix_Sound_Id = mew::AudioEngine::shared().playEffect("Mixture.mp3", true);
  // The blender shakes while it runs; the fruit turns into juice that keeps swirling.
  const float s = Item_Scale;
  // Width and height shrink by 0.05 in turn, and the jug, juice and switch wobble along as
  // children.
  Mixer->runAction(mew::RepeatForever(
      mew::Sequence({mew::ScaleTo(0.2f, s - 0.05f, s), mew::ScaleTo(0.2f, s, s - 0.05f)})));
  for (mew::Sprite* piece : Jug_Fruit) piece->runAction(mew::FadeOut(1.0f));
  Jug_Mix->runAction(mew::Sequence({mew::FadeIn(1.0f), mew::CallFunc([this] {
                                      Frame_Animation_WO_SOUND(Jug_Mix, 0, 1, 3, "FRMV_Jug_Mix_", -1, 0.15f);
                                    })}));
  // Step 4 begins after kMixTime; until then a tap on the switch matches neither branch of
  // Pick_Up.
  Next_Step_After(kMixTime);
}

void FruitMixing_View::Switch_Off() {
  Tap_Click();
  mew::AudioEngine::shared().stopEffect(Mix_Sound_Id);
  Tool_Sound_Id = Play("mixer on off.mp3");
  Mixer_Switch->setTag(2);
  // Both the shake and the swirl of the juice repeat without end, so they have to be stopped by
  // hand. The texture and scale are set afterwards, or a running action could overwrite them.
  Mixer->stopAllActions();
  Jug_Mix->stopAllActions();
  Jug_Mix->setTexture("FRMV_Jug_Mix_4.png");
  // The shake may have been cut off at uneven width and height, such as s - 0.05 by s.
  Mixer->setScale(Item_Scale);
  Mixer_Switch->setTexture("FRMV_Mixer_Off.png");
  Burst(kLidBurst);
  Next_Step_After(0.5f);
}

void FruitMixing_View::Click_Common_Action(mew::Sprite* tool, const std::string& image, Vec2 point) {
  Hide_All_Hints();
  Play("Tap_Button.mp3");
  Tool_Held = true;
  if (tool) tool->setVisible(false);
  // Rotation, opacity, scale, anchor and flip are set anew, so nothing left from an earlier use of
  // Moving_Tool shows on the bowl.
  Moving_Tool->setRotation(0);
  Moving_Tool->setOpacity(255);
  Moving_Tool->setTexture(image);
  Moving_Tool->setVisible(true);
  Moving_Tool->setScale(Item_Scale);
  Moving_Tool->setAnchorPoint({0.5f, 0});
  Moving_Tool->setPosition(point);
  Moving_Tool->setFlippedX(false);
  // The dragged bowl carries its fruit.
  const bool carry = Tool_Step == 1;
  Tool_Bowl_Front->setVisible(carry);
  for (mew::Sprite* piece : Tool_Fruit) piece->setVisible(carry);
  Hide_All_Hints();
  if (carry)
    if (Hand_Indication* hand = Hand()) hand->Blink({205, 518}, -180, 0, 0.5f, -1);
  if (Setting_Panel* panel = STN()) panel->Hide_All_Btn();
}

void FruitMixing_View::Tool_Action() {
  if (Tool_Step == 1) FruitBowel_Action();
}

void FruitMixing_View::FruitBowel_Action() {
  const Rect box = Moving_Tool->getBoundingBox();
  // The square has its corner, not its middle, at the centre of the dragged bowl and reaches 50
  // right and up. Against kJugTop (x 125 to 225, y 473 to 523) the bowl counts as over the jug
  // with its centre at about x 75 to 225 and y 423 to 523.
  const Rect probe{box.midX(), box.midY(), kProbeSide, kProbeSide};
  if (!probe.intersectsRect(kJugTop) || Fruit_Bowl->getTag() != -1) return;
  Reset_Began();
  // Marks the bowl as used, so it can be neither lifted nor poured again while the pouring runs
  // and Tool_Step is still 1.
  Fruit_Bowl->setTag(1);
  Play("Put_Sfx.mp3");
  // Piece n leaves the bowl for 0.5 s, then piece n of the jug appears and falls 50 for another
  // 0.5 s. That makes 1.0 s, which the 1.1 s delay below covers before the bowl rights itself. The
  // move of {-50, 10} is in the tipped bowl's turned space, not the layer's.
  auto pour = [this] {
    Tool_Sound_Id = Play("MV_Item_Drop.mp3");
    for (int n = 1; n <= kFruitCount; ++n) {
      mew::Sprite* into = Jug_Piece(n);
      Tool_Piece(n)->runAction(
          mew::Sequence({mew::MoveBy(0.5f, {-50, 10}), mew::Hide(), mew::CallFunc([into] {
                           into->setVisible(true);
                           into->runAction(mew::MoveBy(0.5f, {0, -50}));
                         })}));
    }
  };
  // Over the jug, tip, pour, right itself and leave to the right, where it stays.
  Moving_Tool->runAction(mew::Sequence({mew::MoveTo(0.5f, kPourPoint), mew::RotateTo(0.3f, -65),
                                        mew::CallFunc(pour), mew::DelayTime(1.1f), mew::RotateTo(0.3f, 0),
                                        mew::MoveBy(0.5f, {500, 0}), mew::CallFunc([this] {
                                          Burst(kPourBurst);
                                          Next_Step_After(0.5f);
                                        })}));
}

void FruitMixing_View::Tool_End() {
  Moving_Tool->stopAllActions();
  // Reached with the bowl still in hand, this gives it back to its resting sprite, which
  // Click_Common_Action had hidden.
  if (Tool_Step == 1) Send_Back(Fruit_Bowl);
  Reset_Began();
}

// ---- the end -------------------------------------------------------------------------------

void FruitMixing_View::View_Done() {
  if (Setting_Panel* panel = STN()) panel->Icon_Hide();
  runAction(mew::Sequence({mew::DelayTime(2.0f), mew::CallFunc([] {
                             // Replaces this scene instead of pushing, so whatever lies beneath it
                             // on the stack stays as it was.
                             mew::Director::instance().replaceScene(JuiceMaking_View::createScene(),
                                                                    mew::Transition::FadeTR, 0.5f);
                           })}));
}

void FruitMixing_View::cleanup() {
  // Leaving the scene while the blender runs would otherwise let the looped sound play on.
  if (Mix_Sound_Id) mew::AudioEngine::shared().stopEffect(Mix_Sound_Id);
  Activity_View::cleanup();
}

// ---- automation ----------------------------------------------------------------------------

void FruitMixing_View::Dump_Counters(nlohmann::json& state) const {
  // The null checks let the state be read before the sprites have been built.
  state["Held_Tool"] =
      Tool_Held && Moving_Tool && Moving_Tool->isVisible() ? Moving_Tool->getTextureFile() : "";
  state["Switch"] = Mixer_Switch ? Mixer_Switch->getTag() : 0;
  state["Cap_On"] = Jug_Cap && Jug_Cap->isVisible();
  state["Bowl_Tag"] = Fruit_Bowl ? Fruit_Bowl->getTag() : 0;
  state["Mix_Sound_Id"] = Mix_Sound_Id;
  int inJug = 0;
  // Counts visibility, not opacity: 0 before the pour, 6 after it, and still 6 once Switch_On has
  // faded the pieces out.
  for (const mew::Sprite* piece : Jug_Fruit)
    if (piece && piece->isVisible()) ++inJug;
  state["Jug_Fruit_Shown"] = inJug;
  state["Jug_Mix"] = Jug_Mix ? Jug_Mix->getTextureFile() : "";
}
