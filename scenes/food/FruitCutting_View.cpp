/*
 * Prepares an apple and a banana through fourteen playable steps, 0 to 13, and hands over to the
 * mixing scene. Fruit is dragged to the board, cut with knives that are first placed and then
 * pressed down, and carried to the bowl. Touches enter through Pick_Up and onTouchesMoved,
 * Tool_Action judges the move for the current step, and Tool_Entry_Exit advances the step and
 * moves the props. Hidden sprites at their final places double as drop targets. Tags, visibility,
 * line opacity and two lock flags keep an act from being done twice.
 */
#include "scenes/food/FruitCutting_View.h"

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "scenes/food/FruitMixing_View.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::Rect;
using mew::RefPtr;
using mew::Vec2;

namespace {

const char* const kApplePartImage = "FCV_Fruit_Cut_Part_%d_%d.png";
const char* const kBananaPartImage = "FCV_Banana_Part_%d.png";
const char* const kPeelImage = "FCV_Banana_%d.png";
const char* const kKnifeImage = "FCV_knife_Thumb.png";
const char* const kLeaveKey = "Leave";

// Bowl pieces: entries 1 to 4 the apple quarters, 5 and 6 the banana pieces.
const char* const kBowlFruitImage[FruitCutting_View::kBowlFruitCount] = {
    "FRMV_Jug_Fruit_1.png", "FRMV_Jug_Fruit_2.png", "FRMV_Jug_Fruit_1.png",
    "FRMV_Jug_Fruit_2.png", "FRMV_Jug_Fruit_3.png", "FRMV_Jug_Fruit_4.png"};
// Measured in the bowl's own space, since these sprites are its children and travel with it.
const Vec2 kBowlFruitAt[FruitCutting_View::kBowlFruitCount] = {{228.66f, 96.16f},  {103.66f, 131.16f},
                                                               {152, 114.5f},      {275.33f, 134.5f},
                                                               {123.66f, 141.16f}, {283.66f, 142.83f}};
// 1 the whole apple, 2 and 3 its halves, 4 to 7 the quarters.
const Vec2 kApplePartAt[FruitCutting_View::kApplePartCount] = {{217, 277}, {135, 260}, {293, 260}, {107, 256},
                                                               {179, 256}, {254, 256}, {325, 256}};
// Line k and standing knife k belong together: 1 is for the whole apple, 2 for the left half and 3
// for the right half. Chop_Column uses the same numbers.
const Vec2 kCutLineAt[FruitCutting_View::kCutLineCount] = {{220, 282}, {139, 282}, {288, 282}};
const Vec2 kChopKnifeAt[FruitCutting_View::kCutLineCount] = {{182, 235}, {104, 209}, {257, 209}};
// Entry 1 is the whole peeled banana, 2 and 3 are the pieces that replace it.
const Vec2 kBananaPartAt[FruitCutting_View::kBananaPartCount] = {{224, 255}, {166, 252}, {313, 253}};

// Where the side plate's hints start: the fruit lying on the resting plate.
const Vec2 kPlateFruitPoint{499, 156};
// Side of the squares whose lower-left corners sit at the centres of two boxes.
constexpr float kProbeSide = 50;

// Two such squares have equal sides, so they meet when the two centres are at most 50 points apart
// in both x and y. This is stricter than comparing the full boxes of long things such as a knife
// or a banana.
Rect Probe_At(const Rect& box) { return {box.midX(), box.midY(), kProbeSide, kProbeSide}; }

}  // namespace

// Fixed in scene coordinates around the resting bowl: 1508 − 1000 = 508 lies within x 422 to 589.
// It doesn't follow the bowl, so a new resting place needs a new area.
const Rect FruitCutting_View::kBowlArea{422, 97, 167, 78};

FruitCutting_View::FruitCutting_View() {
  config.name = "FruitCutting_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &FRCV_STN;
  config.hand = &FRCV_Hand;
  config.background = "FCV_BG.png";
  config.bar = Bar_Style::Right_Eased;
  config.barRestX = 620;
  config.enterEffectDelay = 0.5f;
  config.initialStep = -1;
  config.firstStepDelay = 1.0f;
  config.hintDelay = 0.5f;
}

RefPtr<mew::Scene> FruitCutting_View::createScene() { return Make_Scene<FruitCutting_View>(); }

bool FruitCutting_View::init() {
  if (!Activity_View::init()) return false;
  // With this anchor the finger holds a dragged thing at the middle of its lower edge, which
  // decides where its box lies in the drop tests.
  Moving_Tool->setAnchorPoint({0.5f, 0});
  return true;
}

// ---- set-up --------------------------------------------------------------------------------

bool FruitCutting_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures(
      {"FCV_Banana_1.png", "FCV_Banana_2.png", "FCV_Banana_3.png", "FCV_Banana_4.png", "FCV_Banana_5.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"Put_Sfx.mp3", "snd_knife_select.mp3"});
  const float s = Item_Scale;
  Cutting_Board = Add_Sprite(this, "FCV_Cutting_Bord.png", {-742, 235}, 1);
  // Two knives share one start place off the right edge. The first serves the apple steps, the
  // second waits outside until the banana is peeled.
  Knife = Add_Sprite(this, kKnifeImage, {1564, 182}, s);
  Banana_Knife = Add_Sprite(this, kKnifeImage, {1564, 182}, s);

  // A standing knife is drawn under the part that it cuts.
  for (int k = 1; k <= kApplePartCount; ++k) {
    if (k <= kCutLineCount)
      Chop_Knife[k - 1] = Add_Sprite(this, kKnifeImage, kChopKnifeAt[k - 1], s, 0, true);
    Apple_Part[k - 1] = Add_Sprite(this, Numbered(kApplePartImage, 1, k), kApplePartAt[k - 1], s, 0, true);
    if (k <= kCutLineCount)
      Cut_Line[k - 1] = Add_Sprite(this, "FCV_Fruit_Cut_Line.png", kCutLineAt[k - 1], 1, 0, true);
  }
  for (int n = 1; n <= kBananaPartCount; ++n)
    Banana_Part[n - 1] = Add_Sprite(this, Numbered(kBananaPartImage, n), kBananaPartAt[n - 1], s, 0, true);
  // These sprites stay hidden until they are needed. The boxes of Board_Knife and Board_Banana are
  // used as drop targets before the sprites are shown.
  Board_Knife = Add_Sprite(this, kKnifeImage, {206, 181}, s, 0, true);
  Board_Banana = Add_Sprite(this, "FCV_Banana_Thumb.png", {237, 268}, s, 0, true);
  Peel_Banana = Add_Sprite(this, "FCV_Banana_0.png", {264, 330}, s, 0, true);

  // One plate serves both fruits. They are its children, so their positions are in plate space,
  // and just one of them is shown on a visit.
  Side_Plate = Add_Sprite(this, "ETV_Side_Plate.png", {1594, 83}, s, 0, true);
  Plate_Apple = Add_Sprite(Side_Plate, "FCV_Fruit_Cut_Part_1_1.png", {269.66f, 281.83f}, 1, 0, true);
  Plate_Banana = Add_Sprite(Side_Plate, "FCV_Banana_Thumb.png", {273, 231.83f}, 0.8f, 0, true);

  // Adding the back, then the fruit, then the front makes the fruit look as if it lies inside the
  // bowl.
  Fruit_Bowl = Add_Sprite(this, "FRMV_Bowel_Back.png", {1508, 135}, s);
  for (int n = 1; n <= kBowlFruitCount; ++n)
    Bowl_Fruit[n - 1] = Add_Sprite(Fruit_Bowl, kBowlFruitImage[n - 1], kBowlFruitAt[n - 1], 1, 0, true);
  const mew::Size bowl = Fruit_Bowl->getContentSize();
  Bowl_Front = Add_Sprite(Fruit_Bowl, "FRMV_Bowel_Front.png", {bowl.width / 2, bowl.height / 2}, 1);
  return true;
}

// ---- small pieces --------------------------------------------------------------------------

void FruitCutting_View::Jelly(mew::Node* node) {
  const float s = Item_Scale;
  node->runAction(mew::Sequence(
      {mew::ScaleTo(0.2f, s - 0.05f, s + 0.1f), mew::ScaleTo(0.2f, s, s + 0.05f), mew::ScaleTo(0.2f, s)}));
}

// Moves the node 1000 points left over 1 s. The entry callback runs before the node is shown, so a
// change of content made there isn't seen; an empty callback is skipped.
void FruitCutting_View::Slide_In(mew::Node* node, std::function<void()> entry) {
  node->runAction(mew::Sequence({mew::CallFunc([entry] {
                                   Play("Tool_Exit.mp3");
                                   if (entry) entry();
                                 }),
                                 mew::Show(), mew::EaseBackOut(mew::MoveBy(1.0f, {-1000, 0}))}));
}

// Fruit on the plate has its box in plate space, so a touch must be converted before it can be
// compared with that box.
Vec2 FruitCutting_View::In_Plate(Vec2 point) const {
  return Side_Plate->convertToNodeSpace(convertToWorldSpace(point));
}

// The dragged copy glides home and hides after 0.5 s, at the moment when the source shows again,
// so it looks like one object. The home point must be in scene coordinates.
void FruitCutting_View::Return_To(mew::Sprite* source, Vec2 home) {
  Moving_Tool->runAction(mew::Sequence({mew::MoveTo(0.5f, home), mew::Hide()}));
  source->runAction(mew::Sequence({mew::DelayTime(0.5f), mew::Show()}));
}

void FruitCutting_View::Press_Hint(const mew::Sprite* knife) {
  if (Hand_Indication* hand = Hand()) {
    // The stroke covers 230 points downwards: for a knife at (182, 235) it runs from y 355 to y
    // 125.
    const Vec2 at = knife->getPosition();
    hand->OneWayMove(at + Vec2(0, 120), at - Vec2(0, 110), 0, 0, 0.4f, -1);
  }
}

// ---- the step machine ----------------------------------------------------------------------

void FruitCutting_View::Tool_Entry_Exit() {
  // The cases are keyed by the step that has just ended, while Tool_Step already holds the next.
  // Case 0 thus clears away the apple's plate and brings the knife for step 1, and a hint called
  // here shows the new step.
  switch (Tool_Step++) {
    case -1:
      Cutting_Board->runAction(mew::Sequence(
          {Play_Action("Tool_Exit.mp3"), mew::Show(), mew::EaseBackOut(mew::MoveBy(1.0f, {1000, 0}))}));
      // The plate starts after the board has landed and arrives at 2.2 s, just before the hint.
      Side_Plate->runAction(mew::Sequence({mew::DelayTime(1.2f), mew::CallFunc([this] {
                                             Plate_Apple->setVisible(true);
                                             Play("Tool_Exit.mp3");
                                           }),
                                           mew::Show(), mew::EaseBackOut(mew::MoveBy(1.0f, {-1000, 0}))}));
      Hint_After(2.3f);
      break;
    case 0:
      Side_Plate->runAction(mew::Sequence({mew::Show(), mew::EaseBackIn(mew::MoveBy(1.0f, {1000, 0}))}));
      Knife->runAction(mew::Sequence({mew::DelayTime(1.2f), Play_Action("Tool_Exit.mp3"), mew::Show(),
                                      mew::EaseBackOut(mew::MoveBy(1.0f, {-1000, 0}))}));
      Hint_After(2.3f);
      break;
    case 1:
    case 3:
    case 5:
      // A knife now stands on the fruit, so one chop is allowed again. Tap_Indication is called
      // directly because the press hint exists there and not in Tool_Indication.
      Chop_Lock = 0;
      Tap_Indication();
      break;
    case 2:
    case 4:
      // The standing knife has done its chop, so the tray knife comes back for the next cut. After
      // the third cut, case 6, it stays away.
      Knife->setVisible(true);
      Hint_After(0.1f);
      break;
    case 6:
      Slide_In(Fruit_Bowl);
      Hint_After(1.2f);
      break;
    case 7:
      // The plate returns with the banana. The contents change in the callback, while the plate is
      // still out of sight.
      Slide_In(Side_Plate, [this] {
        Plate_Apple->setVisible(false);
        Plate_Banana->setVisible(true);
      });
      Hint_After(1.2f);
      break;
    case 8:
      Side_Plate->runAction(mew::Sequence({mew::Show(), mew::EaseBackIn(mew::MoveBy(1.0f, {1000, 0}))}));
      Hint_After(1.2f);
      break;
    case 9:
    case 11:
      Hint_After(0);
      break;
    case 10:
      Slide_In(Banana_Knife);
      Hint_After(1.2f);
      break;
    case 12:
      // The bowl comes back by the same 1000 points that it left by, still showing the four apple
      // quarters.
      Slide_In(Fruit_Bowl);
      Hint_After(1.2f);
      break;
    case 13:
      Cutting_Board->runAction(mew::Sequence({mew::Show(), mew::EaseBackIn(mew::MoveBy(1.0f, {-1000, 0}))}));
      // The bowl starts once the board has gone and reaches its place at 1.7 s, before the end of
      // the scene is requested at 2.5 s.
      Fruit_Bowl->runAction(mew::Sequence({mew::DelayTime(1.2f), mew::MoveTo(0.5f, {300, 241})}));
      View_Done_After(2.5f);
      break;
    default:
      break;
  }
}

// ---- hints ---------------------------------------------------------------------------------

void FruitCutting_View::Tool_Indication() {
  // Touch is never switched off in this scene, so the hint does not switch it on.
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  auto toward = [hand](Vec2 from, Vec2 to) { hand->OneWayMove(from, to, -180, 0, 0.5f, -1); };
  auto blink = [hand](Vec2 at) { hand->Blink(at, -180, 0, 0.5f, -1); };
  switch (Tool_Step) {
    case 0:
      toward(kPlateFruitPoint, Apple(1)->getPosition());
      break;
    case 1:
    case 3:
    case 5:
      toward(Knife->getPosition(), Apple(1)->getPosition());
      break;
    case 7:
      // Leads from the first part still lying on the board. After three cuts the parts 1 to 3 are
      // hidden, so this starts with quarter 4 and moves on as quarters go into the bowl.
      for (int k = 1; k <= kApplePartCount; ++k) {
        if (!Apple(k)->isVisible()) continue;
        toward(Apple(k)->getPosition(), Fruit_Bowl->getPosition());
        break;
      }
      break;
    case 8:
      toward(kPlateFruitPoint, Board_Banana->getPosition());
      break;
    case 9:
      blink(Board_Banana->getPosition());
      break;
    case 10:
      blink(Peel_Banana->getPosition());
      break;
    case 11:
      toward(Banana_Knife->getPosition(), Banana(1)->getPosition());
      break;
    case 12:
      Press_Hint(Board_Knife);
      break;
    case 13:
      // Part 2 comes first; once it is in the bowl the hint leads from part 3, and with both gone
      // there is no hand.
      if (Banana(2)->isVisible()) {
        toward(Banana(2)->getPosition(), Fruit_Bowl->getPosition());
      } else if (Banana(3)->isVisible()) {
        toward(Banana(3)->getPosition(), Fruit_Bowl->getPosition());
      }
      break;
    default:  // 2, 4 and 6 show their press hint from the step machine only
      break;
  }
}

void FruitCutting_View::Tap_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  switch (Tool_Step) {
    case 0:
      hand->Blink(Apple(1)->getPosition(), -180, 0, 0.5f, -1);
      break;
    case 1:
    case 3:
    case 5:
      // While the knife is dragged the cut lines take the place of the hand.
      Line_Show_Call();
      break;
    case 2:
    case 4:
    case 6:
      // Finds the knife that Knife_Action has made visible; the others are hidden, so the first
      // hit is the right one.
      for (int k = 1; k <= kCutLineCount; ++k) {
        if (!Chop(k)->isVisible()) continue;
        Press_Hint(Chop(k));
        break;
      }
      break;
    case 7:
    case 13:
      hand->Blink(Fruit_Bowl->getPosition(), -180, 0, 0.5f, -1);
      break;
    case 8:
      hand->Blink(Board_Banana->getPosition(), -180, 0, 0.5f, -1);
      break;
    default:
      break;
  }
}

void FruitCutting_View::Line_Show_Call() {
  // Also protects the Group_End lookup below, where a Group_Start of 0 would read entry −1.
  if (Group_Start < 1 || Group_Start > kCutLineCount) return;
  for (int j = Group_Start; j <= Group_End[Group_Start - 1]; ++j) {
    mew::Sprite* line = Line(j);
    // Clears the old blinking first; repeated calls would otherwise pile up endless actions on one
    // line.
    line->stopAllActions();
    if (Line_Show) {
      // Showing a spent line has no visible effect, because its opacity is 0 and the tint changes
      // just the colour.
      line->setVisible(true);
      line->runAction(mew::RepeatForever(
          mew::Sequence({mew::TintTo(0.15f, 100, 100, 100), mew::TintTo(0.15f, 255, 255, 255)})));
    } else {
      // The blinking may have stopped at a dark tint, so the colour is put back before the line is
      // hidden.
      line->setColor(mew::Color3B::white());
      line->setVisible(false);
    }
  }
}

// ---- taking things -------------------------------------------------------------------------

bool FruitCutting_View::Pick_Up() {
  const Vec2 p = Touch_Location;
  const Vec2 onPlate = In_Plate(p);
  // A plate fruit can be taken when it is touched, visible, not used yet, and neither it nor the
  // plate is moving. Testing the plate matters because the fruit is carried by it and has no
  // action of its own during the slide.
  auto plateReady = [&](mew::Sprite* fruit) {
    return fruit->getBoundingBox().containsPoint(onPlate) && fruit->isVisible() && fruit->getTag() == -1 &&
           !Busy(fruit) && !Busy(Side_Plate);
  };
  auto tapSound = [this] {
    Hide_All_Hints();
    Play("Tap_Button.mp3");
  };
  bool acted = true;
  if (Tool_Step == 0 && plateReady(Plate_Apple)) {
    Click_Common_Action(Plate_Apple, "FCV_Fruit_Cut_Part_1_1.png", p);
  } else if (Tool_Step == 8 && plateReady(Plate_Banana)) {
    Click_Common_Action(Plate_Banana, "FCV_Banana_Thumb.png", p);
  } else if (Tool_Step == 9 && Board_Banana->getBoundingBox().containsPoint(p) && Board_Banana->isVisible() &&
             Board_Banana->getTag() == -1) {
    tapSound();
    Board_Banana->setTag(1);
    Board_Banana->setVisible(false);
    Peel_Banana->setVisible(true);
    Burst(Peel_Banana->getPosition());
    Next_Step_After(0.5f);
  } else if (Tool_Step == 10 && Peel_Banana->getBoundingBox().containsPoint(p) && Peel_Banana->isVisible() &&
             Peel_Banana->getTag() == -1) {
    tapSound();
    ++Peel_Taps;
    // Taps 1 to 3 show the peel pictures 1 to 3 at the same place; the step goes on until the
    // fourth tap.
    if (Peel_Taps < 4) {
      Peel_Banana->setTexture(Numbered(kPeelImage, Peel_Taps));
      Hint_After(0.1f);
    } else {
      // The fourth tap: the peel slides away and the peeled fruit lies down on the board.
      Peel_Banana->setTag(1);
      Board_Banana->setTexture("FCV_Banana_5.png");
      // Copied before the peel starts to move, so the peeled fruit appears exactly where the peel
      // was.
      Board_Banana->setPosition(Peel_Banana->getPosition());
      Board_Banana->setVisible(true);
      Peel_Banana->setTexture("FCV_Banana_4.png");
      Peel_Banana->runAction(mew::Sequence({mew::MoveBy(0.5f, {-500, 0}), mew::Hide()}));
      // The fruit waits 0.5 s for the peel to leave and then turns by 0.5 s. After that the lying
      // banana, part 1, takes its place, so the step request comes about 1 s after the tap.
      Board_Banana->runAction(
          mew::Sequence({mew::DelayTime(0.5f), mew::RotateTo(0.5f, 90), mew::Hide(), mew::CallFunc([this] {
                           Banana(1)->setVisible(true);
                           Burst(Banana(1)->getPosition());
                           Next_Step_After(0.5f);
                         })}));
    }
  } else if ((Tool_Step == 1 || Tool_Step == 3 || Tool_Step == 5) &&
             Knife->getBoundingBox().containsPoint(p) && Knife->isVisible()) {
    // Must be set before the pick, since the lines are drawn from this flag during that call.
    Line_Show = true;
    Click_Common_Action(Knife, kKnifeImage, p);  // its Tap_Indication makes the lines blink
  } else if (Tool_Step == 11 && Banana_Knife->getBoundingBox().containsPoint(p) && !Busy(Banana_Knife)) {
    Click_Common_Action(Banana_Knife, kKnifeImage, p);
  } else if (Tool_Step == 12 && Board_Knife->getBoundingBox().containsPoint(p) && Board_Knife->isVisible()) {
    // A press holds no dragged sprite. Tool_Held just makes onTouchesMoved listen, and Press_Point
    // is the height from which the downward stroke is measured.
    Tool_Held = true;
    tapSound();
    Press_Point = p;
  } else {
    acted = false;
  }

  // These run whatever the chain above did.
  if (Tool_Step == 2 || Tool_Step == 4 || Tool_Step == 6) {
    for (int k = 1; k <= kCutLineCount; ++k) {
      if (!Chop(k)->getBoundingBox().containsPoint(p) || !Chop(k)->isVisible()) continue;
      // Remembers which knife is pressed; Knife_Move uses it to choose the half that is split.
      Chop_Column = k;
      Tool_Held = true;
      tapSound();
      Press_Point = p;
      acted = true;
      break;
    }
  }
  if (Tool_Step == 7) {
    for (int k = 1; k <= kApplePartCount; ++k) {
      if (!Apple(k)->getBoundingBox().containsPoint(p) || !Apple(k)->isVisible()) continue;
      // Remembered so that a drop lights the right bowl entry and an early release returns the
      // right quarter.
      Dragged_Part = k;
      Click_Common_Action(Apple(k), Numbered(kApplePartImage, 1, k), p);
      acted = true;
      break;
    }
  }
  if (Tool_Step == 13) {
    // Starts at 2 because part 1 is the whole banana, which isn't carried to the bowl.
    for (int n = 2; n <= kBananaPartCount; ++n) {
      mew::Sprite* piece = Banana(n);
      if (!piece->getBoundingBox().containsPoint(p) || Busy(piece) || !piece->isVisible() ||
          piece->getTag() != -1)
        continue;
      Dragged_Banana_Part = n;
      Click_Common_Action(piece, Numbered(kBananaPartImage, n), p);
      acted = true;
      break;
    }
  }
  return acted;
}

// ---- dragging ------------------------------------------------------------------------------

void FruitCutting_View::onTouchesMoved(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
  if (!Tool_Held) return;
  // A pressed standing apple knife stays where it is; everything else follows the finger.
  if (Tool_Step != 2 && Tool_Step != 4 && Tool_Step != 6) Moving_Tool->setPosition(Touch_Location);
  Tool_Action();
}

void FruitCutting_View::Tool_Action() {
  switch (Tool_Step) {
    case 0:
      // Apple(1) is still hidden here, and its box marks the target on the board. The tag keeps
      // the drop from being counted twice.
      if (Moving_Tool->getBoundingBox().intersectsRect(Apple(1)->getBoundingBox()) &&
          Plate_Apple->getTag() == -1) {
        End_Drag();
        Plate_Apple->setTag(1);
        Play("Put_Sfx.mp3");
        Moving_Tool->setVisible(false);
        Apple(1)->setVisible(true);
        Burst(Apple(1)->getPosition());
        Jelly(Apple(1));
        Next_Step_After(0.5f);
      }
      break;
    case 1:
    case 3:
    case 5:
      Knife_Action();
      break;
    case 2:
    case 4:
    case 6:
      // Scene y grows upwards, so the difference is positive for a downward stroke. Sideways or
      // upward movement alone doesn't chop.
      if (Press_Point.y - Touch_Location.y >= kAppleChopDrop) Knife_Move();
      break;
    case 7:
      Apple_To_Bowl();
      break;
    case 8:
      // Both boxes are reduced to squares at their centres, so the banana has to come within 50
      // points of its place in x and y. Touching the edge of the target isn't enough.
      if (Probe_At(Moving_Tool->getBoundingBox()).intersectsRect(Probe_At(Board_Banana->getBoundingBox())) &&
          Plate_Banana->getTag() == -1) {
        End_Drag();
        Plate_Banana->setTag(1);
        Play("Put_Sfx.mp3");
        Moving_Tool->setVisible(false);
        Board_Banana->setVisible(true);
        Burst(Apple(1)->getPosition());
        Jelly(Board_Banana);
        Next_Step_After(0.5f);
      }
      break;
    case 11:
      Knife_Action1();
      break;
    case 12:
      if (Press_Point.y - Touch_Location.y >= kBananaChopDrop) Knife_Move1();
      break;
    case 13:
      Banana_To_Bowl();
      break;
    default:
      break;
  }
}

void FruitCutting_View::Apple_To_Bowl() {
  if (!Moving_Tool->getBoundingBox().intersectsRect(kBowlArea)) return;
  const int entry = Dragged_Part - 3;  // quarter k lights bowl entry k − 3
  // Quarter 4 gives entry 1 and quarter 7 gives entry 4. The whole apple and the halves give 0 or
  // less and are refused.
  if (entry < 1 || entry > 4) return;
  Bowl_Piece(entry)->setVisible(true);
  Moving_Tool->setVisible(false);
  End_Drag();
  Burst(Fruit_Bowl->getPosition());
  if (++Bowl_Count == 4) {
    // All four quarters are in: the bowl leaves to the right at a constant speed.
    Fruit_Bowl->runAction(mew::Sequence({mew::DelayTime(1.0f), Play_Action("Tool_Exit.mp3"), mew::Show(),
                                         mew::EaseOut(mew::MoveBy(1.0f, {1000, 0}), 1)}));
    // The bowl leaves between 1 s and 2 s, so the plate with the banana already comes in while the
    // bowl is on its way out.
    Next_Step_After(1.2f);
  } else {
    Tool_Indication();
  }
}

void FruitCutting_View::Banana_To_Bowl() {
  if (!Moving_Tool->getBoundingBox().intersectsRect(kBowlArea)) return;
  if (Dragged_Banana_Part < 2 || Dragged_Banana_Part > kBananaPartCount) return;
  Moving_Tool->setVisible(false);
  // Part 2 lights entry 5 and part 3 entry 6, next to the apple in entries 1 to 4.
  Bowl_Piece(Dragged_Banana_Part + 3)->setVisible(true);
  End_Drag();
  Burst(Fruit_Bowl->getPosition());
  // Completion is read from the bowl itself, so the order of the two pieces doesn't matter and no
  // counter is needed.
  if (Bowl_Piece(5)->isVisible() && Bowl_Piece(6)->isVisible()) {
    Next_Step_After(0.5f);
  } else {
    Tool_Indication();
  }
}

// ---- the apple knife -----------------------------------------------------------------------

void FruitCutting_View::Knife_Action() {
  // Looks through the lines of the current group and uses the first uncut one that the dragged
  // knife touches.
  if (Group_Start < 1 || Group_Start > kCutLineCount) return;
  for (int j = Group_Start; j <= Group_End[Group_Start - 1]; ++j) {
    // The standing knife's box counts while it is hidden; a cut line is spent at opacity 0.
    if (!Moving_Tool->getBoundingBox().intersectsRect(Chop(j)->getBoundingBox()) ||
        Line(j)->getOpacity() != 255)
      continue;
    Burst(Chop(j)->getPosition());
    Play("Put_Sfx.mp3");
    Moving_Tool->setVisible(false);
    // The lines must stop blinking before this one is marked as spent, because the call works on
    // the whole current group.
    Line_Show = false;
    Line_Show_Call();
    Line(j)->setOpacity(0);
    // The standing knife has to be visible before Tool_Entry_Exit runs, since the press hint shown
    // there searches for a visible one.
    Chop(j)->setVisible(true);
    End_Drag();
    // Called directly, without a delay, so the knife can be pressed as soon as it stands. The
    // method must return afterwards, as the step has changed.
    Tool_Entry_Exit();
    return;
  }
}

void FruitCutting_View::Knife_Move() {
  // A stroke sends many move events beyond the threshold; the first one takes the lock and the
  // rest are ignored. The lock opens again when the next knife is placed.
  if (Chop_Lock) return;
  Chop_Lock = 1;
  End_Drag();
  Play("snd_knife_select.mp3");
  if (Chop_Column < 1 || Chop_Column > kCutLineCount) return;
  // Runs when the blade is down. It swaps one part for two and then moves Group_Start to the lines
  // that are still open.
  auto result = [this] {
    auto split = [this](int whole, int left, int right) {
      Apple(whole)->setVisible(false);
      Apple(left)->setVisible(true);
      Burst(Apple(left)->getPosition());
      Apple(right)->setVisible(true);
      Particle_WO_SFX(this, Apple(right)->getPosition(), 0.1f, false, 2);
    };
    // The first cut turns the whole apple into halves 2 and 3. The halves may then be cut in
    // either order: column 2 gives quarters 4 and 5 and sets Group_Start to 3, column 3 gives 6
    // and 7 and sets it to 2. Lines already cut are skipped by their opacity.
    if (Group_Start == 1) {
      split(1, 2, 3);
      Group_Start = 2;
    } else if ((Group_Start == 2 || Group_Start == 3) && Chop_Column == 2) {
      split(2, 4, 5);
      Group_Start = 3;
    } else if ((Group_Start == 2 || Group_Start == 3) && Chop_Column == 3) {
      split(3, 6, 7);
      Group_Start = 2;
    }
  };
  // The knife falls for 0.5 s, hides, and 0.2 s later the step advances. It isn't moved back up,
  // as a spent line lets no knife stand there again.
  Chop(Chop_Column)
      ->runAction(mew::Sequence({mew::MoveBy(0.5f, {0, -100}), mew::CallFunc(result), mew::Hide(),
                                 mew::DelayTime(0.2f), mew::CallFunc([this] { Tool_Entry_Exit(); })}));
}

// ---- the banana knife ----------------------------------------------------------------------

void FruitCutting_View::Knife_Action1() {
  // Board_Knife is hidden at this point and marks the place where the knife must be dropped,
  // within 50 points in x and y.
  if (!Probe_At(Moving_Tool->getBoundingBox()).intersectsRect(Probe_At(Board_Knife->getBoundingBox())))
    return;
  End_Drag();
  Play("Put_Sfx.mp3");
  Moving_Tool->setVisible(false);
  Board_Knife->setVisible(true);
  Burst(Banana(1)->getPosition());
  Next_Step_After(0.5f);
}

void FruitCutting_View::Knife_Move1() {
  // One chop is enough for the banana, so this lock isn't opened again by the later steps.
  if (Banana_Chop_Lock) return;
  Banana_Chop_Lock = 1;
  End_Drag();
  Play("snd_knife_select.mp3");
  // A shorter fall than the apple knife's, 50 points against 100. The parts are swapped in one
  // callback at its end, so no frame lacks a banana.
  Board_Knife->runAction(
      mew::Sequence({mew::MoveBy(0.5f, {0, -50}), mew::CallFunc([this] {
                       Banana(2)->setVisible(true);
                       Banana(3)->setVisible(true);
                       Banana(1)->setVisible(false);
                     }),
                     mew::Hide(), mew::DelayTime(0.2f), mew::CallFunc([this] { Tool_Entry_Exit(); })}));
}

// ---- letting go ----------------------------------------------------------------------------

void FruitCutting_View::Tool_End() {
  // A release must stop running actions first, or they would compete with the way home.
  Moving_Tool->stopAllActions();
  switch (Tool_Step) {
    case 0:
      // The fruit's position is in plate space and the dragged copy moves in the scene, so the
      // home point is converted. Knives and cut parts are children of the scene and need no
      // conversion.
      Return_To(Plate_Apple, To_Scene(Side_Plate, Plate_Apple->getPosition()));
      break;
    case 1:
    case 3:
    case 5:
      Return_To(Knife, Knife->getPosition());
      // With the knife going back there is nothing to aim for, so the blinking lines are switched
      // off.
      Line_Show = false;
      Line_Show_Call();
      break;
    case 7:
      if (Dragged_Part >= 1 && Dragged_Part <= kApplePartCount)
        Return_To(Apple(Dragged_Part), Apple(Dragged_Part)->getPosition());
      break;
    case 8:
      Return_To(Plate_Banana, To_Scene(Side_Plate, Plate_Banana->getPosition()));
      break;
    case 11:
      Return_To(Banana_Knife, Banana_Knife->getPosition());
      break;
    case 13:
      // Protects the lookup when no banana piece has been picked; valid pieces are 2 and 3.
      if (Dragged_Banana_Part >= 2 && Dragged_Banana_Part <= kBananaPartCount)
        Return_To(Banana(Dragged_Banana_Part), Banana(Dragged_Banana_Part)->getPosition());
      break;
    default:  // a press on a standing knife only lets go
      break;
  }
  Reset_Began();
}

// ---- the end -------------------------------------------------------------------------------

void FruitCutting_View::View_Done() {
  if (Setting_Panel* panel = STN()) panel->Icon_Hide();
  // The chain goes on in place: the eating scene stays beneath on the stack.
  runAction(mew::Sequence({mew::DelayTime(2.0f), mew::CallFunc([] {
                             mew::Director::instance().replaceScene(FruitMixing_View::createScene(),
                                                                    mew::Transition::FadeTR, 0.5f);
                           })}));
}

// ---- automation ----------------------------------------------------------------------------

void FruitCutting_View::Dump_Counters(nlohmann::json& state) const {
  // Names the dragged sprite by its picture. A drop hides Moving_Tool, so the visibility test
  // keeps the last picture from being reported.
  state["Held_Tool"] =
      Tool_Held && Moving_Tool && Moving_Tool->isVisible() ? Moving_Tool->getTextureFile() : "";
  // A finger on a standing knife holds no dragged tool.
  const bool pressStep = Tool_Step == 2 || Tool_Step == 4 || Tool_Step == 6 || Tool_Step == 12;
  state["Pressing_Knife"] = Tool_Held && pressStep;
  state["Group_Start"] = Group_Start;
  state["Line_Show"] = Line_Show;
  state["Chop_Lock"] = Chop_Lock;
  state["Banana_Chop_Lock"] = Banana_Chop_Lock;
  state["Chop_Column"] = Chop_Column;
  state["Dragged_Part"] = Dragged_Part;
  state["Bowl_Count"] = Bowl_Count;
  state["Dragged_Banana_Part"] = Dragged_Banana_Part;
  state["Peel_Taps"] = Peel_Taps;
  nlohmann::json bowl = nlohmann::json::array();
  // Lists the six bowl entries in order, the apple quarters first; an entry without a sprite
  // counts as false.
  for (const mew::Sprite* piece : Bowl_Fruit) bowl.push_back(piece && piece->isVisible());
  state["Bowl_Fruit"] = bowl;
}
