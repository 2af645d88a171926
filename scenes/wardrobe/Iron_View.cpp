/*
 * Runs the ironing of a pile of clothes as a loop over Tool_Step. Touches enter through
 * onTouchesBegan and Pick_Up. While something is dragged, Tool_Action sends it to the drop or
 * stroke test of the current step. A successful test calls Tool_Entry_Exit, at once or after a
 * delay, which advances the step and stages what comes next. Current_Cloth selects the images and
 * the basket entries throughout, and Reset_Board must restore the board before the next round.
 * Running actions on the scene, Background and the bar double as timers, so stopping or adding
 * actions there changes the throttling.
 */
#include "scenes/wardrobe/Iron_View.h"

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::Rect;
using mew::RefPtr;
using mew::Vec2;

namespace {

// The bar moves this far between its open place and its place off-screen.
constexpr float kBarAway = 1000;
// One stroke's share of the bar (100 / 51).
constexpr float kStrokePercent = 1.9607843137f;

}  // namespace

// This is a fixed rectangle around the baskets' resting point: they start at y = -363 and rise by
// 500 to 137, and the rectangle's centre is (217 + 104, 88 + 49) = (321, 137). It does not follow
// a moving basket, so a change to the start position or the rise must be repeated here.
const Rect Iron_View::kBasketArea{217, 88, 208, 98};
const Rect Iron_View::kBoardArea{235, 500, 120, 120};

Iron_View::Iron_View() {
  config.name = "Iron_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &IV_STN;
  config.hand = &IV_Hand;
  config.background = "IV_bg.png";
  config.bar = Bar_Style::Fill_Then_Close;
  config.enterEffectDelay = 0;
  config.initialStep = 0;
  config.firstStepDelay = 0.5f;
  config.hintDelay = -1;        // the hint comes back at once when the finger lifts
  config.sendToolBack = false;  // Tool_End below sends each source back itself
}

RefPtr<mew::Scene> Iron_View::createScene() { return Make_Scene<Iron_View>(); }

bool Iron_View::init() {
  // The base init must succeed first, because the lines below restyle Progress_Back, Progress_Bar
  // and Moving_Tool without creating them.
  if (!Activity_View::init()) return false;
  // This scene's bar: the common frame and fill, upright, growing upward from its bottom edge,
  // resting at (G + 50, 550) and waiting 1000 points to the left of it.
  Progress_Back->setTexture("Common_Progress_Back.png");
  Progress_Back->setRotation(0);
  Progress_Back->setScale(Item_Scale + 0.1f);
  Progress_Back->setPosition(Max_Gap_WIDTH + 50 - kBarAway, 550);
  auto fill = mew::Sprite::create("Common_Progress_Up.png");
  Progress_Bar->setSprite(fill.get());
  Progress_Bar->setMidpoint({1, 0});
  // With no change in x the fill keeps its full width, so of the midpoint just the y value
  // matters.
  Progress_Bar->setBarChangeRate({0, 1});
  mew::Size back = Progress_Back->getContentSize();
  Progress_Bar->setPosition(back.width / 2, back.height / 2);
  Progress_Bar->setPercentage(0);
  // The dragged object hangs from its bottom centre.
  Moving_Tool->setAnchorPoint({0.5f, 0});
  return true;
}

bool Iron_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"IV_Pressed_Cloth_1.png", "IV_Pressed_Cloth_10.png", "IV_Pressed_Cloth_2.png",
                "IV_Pressed_Cloth_3.png", "IV_Pressed_Cloth_4.png", "IV_Pressed_Cloth_5.png",
                "IV_Pressed_Cloth_6.png", "IV_Pressed_Cloth_7.png", "IV_Pressed_Cloth_8.png",
                "IV_Pressed_Cloth_9.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"iron_move.mp3"});
  const float s = Item_Scale;

  Crumpled_Basket = Add_Sprite(this, "IV_Basket_1.png", {321, -363}, s, 0);
  Crumpled_Basket->setVisible(false);
  Folded_Basket = Add_Sprite(this, "IV_Basket_2.png", {321, -363}, s, 0);
  Folded_Basket->setVisible(false);

  // Crumpled clothes 10 down to 1, so that cloth 1 lies on top; each is named after its image.
  mew::Size basket = Crumpled_Basket->getContentSize();
  // The array is indexed from 0 while cloths count from 1, hence n - 1 here and in Crumpled() and
  // Folded(), neither of which checks its argument.
  for (int n = kClothCount; n >= 1; --n) {
    std::string file = Numbered("IV_Criss_Cloth_%d.png", n);
    mew::Sprite* cloth = Add_Sprite(Crumpled_Basket, file, {basket.width / 2, basket.height / 2}, 0.8f, 0);
    // Pick_Up and YB_To_Table read this name back as the image file for the dragged object and the
    // board, so it must stay a loadable file name.
    cloth->setName(file);
    Crumpled_Cloth[n - 1] = cloth;
  }
  mew::Size folded = Folded_Basket->getContentSize();
  for (int n = 1; n <= kClothCount; ++n) {
    // The z order n puts later cloths above earlier ones, so the folded pile grows upward as
    // clothes arrive. They are children of the basket and travel with it.
    mew::Sprite* cloth = Add_Sprite(Folded_Basket, Numbered("IV_Fold_Cloth_%d.png", n),
                                    {folded.width / 2, folded.height / 2}, 0.8f, n);
    cloth->setVisible(false);
    Folded_Cloth[n - 1] = cloth;
  }

  Board_Cloth = Add_Sprite(this, "", {319, 548}, s, 0);
  Board_Cloth->setVisible(false);
  // It shares the board cloth's place and is added after it, so it fades in over the crumpled
  // image. It starts transparent but visible, since the fade changes opacity alone.
  Pressed_Cloth = Add_Sprite(this, "", {319, 548}, s, 0);
  Pressed_Cloth->setOpacity(0);

  // The small starting scale lets the first entrance grow the iron to Item_Scale. Its
  // bottom-centre anchor matches that of Moving_Tool, so Tool_End can use the iron's own position
  // as the flight's target.
  Iron = Add_Sprite(this, "IV_Iron.png", {479, 255}, 0.2f, 0);
  Iron->setAnchorPoint({0.5f, 0});
  Iron->setVisible(false);
  Iron->setTag(-1);

  auto steam = mew::ParticleSystem::create("Iron_Particle.plist");
  Steam = steam.get();
  Steam->setPosition(193, 206);
  Steam->setPositionType(mew::ParticleSystem::PositionType::Grouped);
  Steam->stopSystem();
  // As a child of Moving_Tool the steam follows the dragged iron. It is stopped here, started by a
  // stroke in Iron_Method and stopped again in Tool_End.
  Moving_Tool->addChild(Steam, -1);

  return true;
}

// ---- the step machine ----------------------------------------------------------------------

// Keyed by the value of Tool_Step before the increment.
void Iron_View::Tool_Entry_Exit() {
  // The increment happens before the case body runs, so hints requested inside a case already see
  // the new step: case 1 shows the hint for step 2.
  switch (Tool_Step++) {
    case 0:
      Play("Tool_Exit.mp3");
      Crumpled_Basket->setVisible(true);
      Crumpled_Basket->runAction(mew::EaseBackOut(mew::MoveBy(0.5f, {0, 500})));
      Hint_After(0.5f);
      break;
    case 1:
      // The iron stays out after its first entrance, so from the second cloth on there is no
      // animation to wait for and the hint comes immediately.
      if (Iron->isVisible()) {
        Tool_Indication();
      } else {
        Play("Tool_Exit.mp3");
        Iron->setVisible(true);
        Iron->runAction(mew::EaseBackOut(mew::ScaleTo(0.5f, Item_Scale)));
        Hint_After(0.3f);
      }
      break;
    case 2:
      Tool_Indication();
      break;
    case 3:
      Play("Tool_Exit.mp3");
      Crumpled_Basket->runAction(mew::Sequence({mew::EaseBackIn(mew::MoveBy(0.5f, {0, -500})), mew::Hide()}));
      // The delay equals the crumpled basket's 0.5 s exit. Both baskets use the same place, so the
      // folded one rises once that place is free.
      Schedule_Once(
          "Green_Basket_Enter", [this] { Green_Basket_Enter(); }, 0.5f);
      break;
    case 4:
      // The increment has already made this 5. Setting it to 0 makes the next call bring in the
      // crumpled basket again, and it also makes Pick_Up refuse touches during the pause.
      Tool_Step = 0;
      ++Current_Cloth;
      Play("Tool_Exit.mp3");
      Folded_Basket->runAction(mew::Sequence({mew::EaseBackIn(mew::MoveBy(0.5f, {0, -500})), mew::Hide()}));
      // After the tenth cloth Current_Cloth is 11, which exceeds Cloth_Count, so no further step
      // is scheduled and the finish follows in 2 s.
      if (Current_Cloth > Cloth_Count) {
        View_Done_After(2);
      } else {
        Reset_Board();
        Next_Step_After(0.5f);
      }
      break;
    default:
      break;
  }
}

// Undoes what one cloth leaves behind. After ironing, Board_Cloth is transparent but still
// visible, and YB_To_Table refuses a drop while it is visible, so it must be hidden as well as
// made opaque. Pressed_Cloth must return to opacity 0, or the next pressed image would show before
// any stroke. The iron's tag goes back to -1 so that the bar opens again.
void Iron_View::Reset_Board() {
  Board_Cloth->setVisible(false);
  Board_Cloth->setOpacity(255);
  Pressed_Cloth->setOpacity(0);
  Pressed_Cloth->setVisible(true);
  Iron->setTag(-1);
  Stroke_Count = 0;
}

void Iron_View::Green_Basket_Enter() {
  Play("Tool_Exit.mp3");
  Folded_Basket->setVisible(true);
  Folded_Basket->runAction(mew::EaseBackOut(mew::MoveBy(0.5f, {0, 500})));
  Hint_After(0.5f);
}

// ---- hints ---------------------------------------------------------------------------------

void Iron_View::Tool_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  // These cases use the current step, one ahead of the matching case in Tool_Entry_Exit. Drags are
  // shown as a path from source to target, the fold in step 3 as an arrow above the cloth.
  switch (Tool_Step) {
    case 1:
      hand->OneWayMove({338, 138}, {319, 584}, 45, 0, 0.5f, -1);
      break;
    case 2:
      hand->OneWayMove(Iron->getPosition(), {319, 584}, 45, 0.2f, 0.5f, -1);
      break;
    case 3:
      hand->Arrow1Indi(Board_Cloth->getPosition() + Vec2(0, 120), 0, 0.5f, 180, -1, false);
      break;
    case 4:
      hand->OneWayMove(Board_Cloth->getPosition(), {308, 141}, 45, 0.2f, 0.5f, -1);
      break;
    default:
      break;
  }
}

// Unlike Tool_Indication, this points at the target alone: the board in step 1, a zigzag over the
// cloth in step 2 and the folded basket in step 4. Step 3 is a plain tap and has no entry.
void Iron_View::Tap_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  switch (Tool_Step) {
    case 1:
      hand->Arrow1Indi(Board_Cloth->getPosition(), 0, 0.5f, 180, -1, false);
      break;
    case 2:
      hand->FourMove({219, 601}, {289, 498}, {379, 619}, {456, 496}, -45, 0, 0.5f, -1);
      break;
    case 4:
      hand->Arrow1Indi({318, 155}, 0, 0.5f, 180, -1, false);
      break;
    default:
      break;
  }
}

// ---- touches -------------------------------------------------------------------------------

void Iron_View::Tap_Sound() {
  Hide_All_Hints();
  Play("Button_Press.mp3");
}

// This scene's own gate: a held tool or a moving bar does not block a touch, a moving basket
// does.
bool Iron_View::onTouchesBegan(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
  // A moving basket has to block because kBasketArea describes it at rest. The touch is claimed
  // even when nothing is picked up.
  if (PopupOpen || Busy(Moving_Tool) || Busy(Crumpled_Basket) || Busy(Folded_Basket)) return true;
  Pick_Up();
  return true;
}

bool Iron_View::Pick_Up() {
  const Vec2 p = Touch_Location;
  switch (Tool_Step) {
    case 1: {  // the crumpled cloth on top of the basket
      if (Current_Cloth < 1 || Current_Cloth > kClothCount) return false;
      mew::Sprite* cloth = Crumpled(Current_Cloth);
      if (!kBasketArea.containsPoint(p) || !cloth->isVisible()) return false;
      Click_Common_Action(cloth, cloth->getName(), p);
      return true;
    }
    case 2:  // the iron; its first touch opens the bar
      if (!Pick(Iron, "IV_Iron.png")) return false;
      // Progress_Entry_Exit is a toggle, so the tag limits it to one call per cloth here. Without
      // it, picking the iron up a second time in mid-ironing would close the bar.
      if (Iron->getTag() == -1) {
        Progress_Entry_Exit();
        Iron->setTag(1);
      }
      return true;
    case 3:  // a tap folds the pressed cloth
      if (!Touched(Pressed_Cloth)) return false;
      Tap_Sound();
      Scale_In_out(Pressed_Cloth, 0, 1);
      Play("Tool_Exit.mp3");
      // The same sprite now carries the folded image and becomes the object dragged in step 4.
      Pressed_Cloth->setTexture(Numbered("IV_Fold_Cloth_%d.png", Current_Cloth));
      Tool_Entry_Exit();
      return true;
    case 4:  // the folded cloth is dragged to the basket
      if (!Touched(Pressed_Cloth)) return false;
      Tap_Sound();
      Click_Common_Action(Pressed_Cloth, Numbered("IV_Fold_Cloth_%d.png", Current_Cloth), p);
      return true;
    default:
      return false;
  }
}

void Iron_View::Tool_Action() {
  switch (Tool_Step) {
    case 1:
      YB_To_Table();
      break;
    case 2:
      Iron_Method();
      break;
    case 4:
      Table_To_GB();
      break;
    default:
      break;
  }
}

// The dragged object flies back to where it was taken in 0.2 s.
void Iron_View::Tool_End() {
  Steam->stopSystem();
  Moving_Tool->stopAllActions();
  mew::Sprite* source = nullptr;
  Vec2 home;
  switch (Tool_Step) {
    case 1:
      if (Current_Cloth < 1 || Current_Cloth > kClothCount) break;
      source = Crumpled(Current_Cloth);
      // The cloth's position is relative to its basket, so it is converted to scene space. The
      // iron and the pressed cloth are children of the scene and need no conversion.
      home = To_Scene(Crumpled_Basket, source->getPosition());
      break;
    case 2:
      source = Iron;
      home = Iron->getPosition();
      break;
    case 4:
      source = Pressed_Cloth;
      home = Pressed_Cloth->getPosition();
      break;
    default:
      break;
  }
  Fly_Back(source, home, 0.2f);
  Reset_Began();
}

// ---- tool actions --------------------------------------------------------------------------

void Iron_View::Praise(Vec2 at) {
  // The 2 s delay run on the scene is the throttle: while it lasts, Busy(this) skips the spoken
  // praise. Any other action running on the scene would silence it too.
  if (!Busy(this)) {
    Appriciation();
    runAction(mew::DelayTime(2));
  }
  Particle(this, at, 0.1f, false, 2);
}

void Iron_View::Drop_Done() {
  Hide_All_Hints();
  // Ends the sound's 3.12 s timer together with the sound. Quick ironing can finish in about 51 ×
  // 0.03 = 1.53 s, and a leftover timer would keep the next ironing sound from starting.
  Background->stopAllActions();
  mew::AudioEngine::shared().stopEffect(Tool_Sound_Id);
  if (Setting_Panel* panel = STN()) panel->Show_All_Btn();
  Tool_Held = false;
}

void Iron_View::YB_To_Table() {
  Rect probe = Square(Center(Moving_Tool->getBoundingBox()), 25);
  // The visibility test makes the drop count once, since this runs again with every move of the
  // finger.
  if (!probe.intersectsRect(kBoardArea) || Board_Cloth->isVisible()) return;
  Drop_Done();
  Moving_Tool->setVisible(false);
  Board_Cloth->setTexture(Crumpled(Current_Cloth)->getName());
  Board_Cloth->setVisible(true);
  Scale_In_out(Board_Cloth, 0, 1);
  Praise(Board_Cloth->getPosition());
  // The pressed image is loaded while its sprite is still at opacity 0, ready to fade in during
  // the strokes.
  Pressed_Cloth->setTexture(Numbered("IV_Pressed_Cloth_%d.png", Current_Cloth));
  Tool_Entry_Exit();
}

void Iron_View::Iron_Method() {
  // One stroke lasts as long as the bar's 0.03 s action, so faster finger moves do not count as
  // extra strokes.
  if (Busy(Progress_Bar)) return;
  Rect probe = Square(Center(Moving_Tool->getBoundingBox()), 20);
  if (!probe.intersectsRect(Board_Cloth->getBoundingBox())) return;
  if (Hand_Indication* hand = Hand()) hand->HideHand();
  if (!Busy(Background)) {
    Background->runAction(mew::DelayTime(3.12f));
    Tool_Sound_Id = Play("iron_move.mp3");
  }
  if (!Steam->isActive()) Steam->resetSystem();
  // The sum is done in int and clamped before the cast, so it cannot wrap around. From 255 the
  // opacity goes 250, 245 and so on, reaching 0 at stroke 51, when the bar has gained 51 ×
  // 1.9607843137, or about 100 %.
  int board = Board_Cloth->getOpacity() - 5;
  Board_Cloth->setOpacity(static_cast<uint8_t>(board < 0 ? 0 : board));
  int pressed = Pressed_Cloth->getOpacity() + 5;
  Pressed_Cloth->setOpacity(static_cast<uint8_t>(pressed > 255 ? 255 : pressed));
  ++Stroke_Count;
  Progress_Bar->runAction(mew::ProgressTo(0.03f, Progress_Bar->getPercentage() + kStrokePercent));
  if (Board_Cloth->getOpacity() != 0) return;
  Drop_Done();
  Progress_Entry_Exit();
  Praise(Board_Cloth->getPosition());
  // Tool_End picks its source by Tool_Step, so it must run while the step is still 2. The next
  // step waits 0.2 s, the length of the iron's flight back.
  Tool_End();
  Next_Step_After(0.2f);
}

void Iron_View::Table_To_GB() {
  Rect probe = Square(Center(Moving_Tool->getBoundingBox()), 25);
  if (Current_Cloth < 1 || Current_Cloth > kClothCount) return;
  mew::Sprite* folded = Folded(Current_Cloth);
  // An already visible folded cloth means this drop was counted, so repeated moves do nothing
  // more.
  if (!probe.intersectsRect(kBasketArea) || folded->isVisible()) return;
  Drop_Done();
  Moving_Tool->setVisible(false);
  folded->setVisible(true);
  Scale_In_out(folded, 0, 1);
  Praise({316, 137});
  Tool_Entry_Exit();
}

// ---- the bar -------------------------------------------------------------------------------

void Iron_View::Progress_Entry_Exit() {
  if (!Progress_Open()) {
    Activity_View::Progress_Entry_Exit();  // opens from 0 %, moving right by 1000 in 0.5 s
    return;
  }
  // Closing: the bar fills up to the top while its frame waits, then leaves to the left.
  Progress_Bar->stopAllActions();
  // The last stroke's action was stopped just above, so this one alone brings the fill to 100 %.
  // It ends well within the frame's 0.5 s wait, and the player sees a full bar before it leaves.
  Progress_Bar->runAction(mew::ProgressTo(0.1f, 100));
  Progress_Back->setName("CLOSE");
  Play("PanelOut.mp3");
  Progress_Back->runAction(
      mew::Sequence({mew::DelayTime(0.5f), mew::MoveBy(0.5f, {-kBarAway, 0}), mew::Hide()}));
}

// ---- automation ----------------------------------------------------------------------------

void Iron_View::Dump_Counters(nlohmann::json& state) const {
  state["Current_Cloth"] = Current_Cloth;
  state["Cloth_Count"] = Cloth_Count;
  state["Stroke_Count"] = Stroke_Count;
  state["Iron_Tag"] = Iron ? Iron->getTag() : 0;
  // The null checks allow a dump before Build_Scene has filled the pointers.
  state["Board_Cloth"] = {{"visible", Board_Cloth && Board_Cloth->isVisible()},
                          {"opacity", Board_Cloth ? Board_Cloth->getOpacity() : 0}};
  state["Pressed_Cloth"] = {{"visible", Pressed_Cloth && Pressed_Cloth->isVisible()},
                            {"opacity", Pressed_Cloth ? Pressed_Cloth->getOpacity() : 0}};
  int folded = 0;
  for (const mew::Sprite* cloth : Folded_Cloth)
    if (cloth && cloth->isVisible()) ++folded;
  state["Folded_Shown"] = folded;
  state["PopupOpen"] = PopupOpen;
}
