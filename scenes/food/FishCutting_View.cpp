/*
 * Runs a drag-then-chop game on a small step machine. Tool_Entry_Exit brings the props in and
 * later takes the knife away; between those two calls Pick_Up starts the drag, Knife_Action tests
 * for the drop, and further finger moves go through Chop to Cut. Tool_Step, the knife's tag and
 * Cut_Index steer the flow. Knife is the prop on the tray, while Moving_Tool is the sprite that is
 * dragged and then does the chopping. An action running on Moving_Tool works as the lock between
 * chops.
 */
#include "scenes/food/FishCutting_View.h"

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "platform/BridgeClass.h"
#include "scenes/food/Fish_Making_View.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::Rect;
using mew::RefPtr;
using mew::Vec2;

// Scene coordinates, indexed by n − 1. Number 1 is the rightmost, x falling from 330 to 142, so
// the cutting goes from right to left.
const Vec2 FishCutting_View::kSegmentPosition[kSegments] = {{330, 250}, {236, 251}, {142, 241}};
const Vec2 FishCutting_View::kPiecePosition[kSegments] = {{353, 250}, {242, 253}, {132, 236}};
// These give the knife's lower end, because Moving_Tool is anchored at its bottom centre by then.
// A chop keeps its x and drops from y 107 to y 43, 64 points.
const Vec2 FishCutting_View::kKnifeRest[2] = {{251, 107}, {169, 107}};
const Vec2 FishCutting_View::kKnifeCut[2] = {{251, 43}, {169, 43}};

FishCutting_View::FishCutting_View() {
  config.name = "FishCutting_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &FCV_STN;
  config.hand = &FCV_Hand;
  config.background = "FCV_BG.png";
  config.bar = Bar_Style::Right_Eased;
  config.barRestX = 620;
  config.exchange = Exchange_Style::B;
  config.enterEffectDelay = 0.5f;
  // One below the first playable step, so that the first Tool_Entry_Exit call runs case −1 and
  // leaves Tool_Step at 0.
  config.initialStep = -1;
  config.firstStepDelay = 1.0f;
  config.hintDelay = 0.5f;
}

RefPtr<mew::Scene> FishCutting_View::createScene() { return Make_Scene<FishCutting_View>(); }

// ---- set-up --------------------------------------------------------------------------------

bool FishCutting_View::Build_Scene() {
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"Put_Sfx.mp3", "snd_knife_select.mp3"});
  const float s = Item_Scale;
  // The props start 1000 points outside their places: the board at x −741 comes to rest at 259,
  // the knife at 1557 comes to rest at 557. The slides are relative, so moving a start place moves
  // the resting place with it.
  Cutting_Board = Add_Sprite(this, "FCV_Cutting_Bord.png", {-741, 236}, 1);
  Whole_Fish = Add_Sprite(this, "FCV_Fish_Full.png", {-776, 251}, s);
  // Segments and pieces stand at their places from the start and stay hidden until the fish has
  // landed or a cut replaces them.
  for (int n = 1; n <= kSegments; ++n)
    Fish_Segment[n - 1] =
        Add_Sprite(this, Numbered("FCV_Fish_Cut_%d.png", n), kSegmentPosition[n - 1], s, 0, true);
  for (int n = 1; n <= kSegments; ++n)
    Fish_Piece[n - 1] = Add_Sprite(this, "FCV_CutFish_4.png", kPiecePosition[n - 1], s, 0, true);
  Knife = Add_Sprite(this, "FCV_knife_Thumb.png", {1557, 188}, s);
  Moving_Tool->setAnchorPoint({0.5f, 0});
  return true;
}

// ---- the step machine ----------------------------------------------------------------------

void FishCutting_View::Tool_Entry_Exit() {
  // Inside the cases Tool_Step is already one higher, so a hint requested here belongs to the new
  // step.
  switch (Tool_Step++) {
    case -1:
      Cutting_Board->runAction(mew::Sequence(
          {Play_Action("Tool_Exit.mp3"), mew::Show(), mew::EaseBackOut(mew::MoveBy(1.0f, {1000, 0}))}));
      // The whole fish lands on the board and is replaced by its three segments.
      Whole_Fish->runAction(mew::Sequence(
          {mew::Show(), mew::EaseBackOut(mew::MoveBy(1.0f, {1000, 0})), mew::Hide(), mew::CallFunc([this] {
             for (mew::Sprite* segment : Fish_Segment) segment->setVisible(true);
           })}));
      // The knife waits 1.2 s and travels for 1 s, arriving at 2.2 s. The hint at 2.3 s therefore
      // reads its resting position and not a point on the way.
      Knife->runAction(mew::Sequence({mew::DelayTime(1.2f), Play_Action("Tool_Exit.mp3"), mew::Show(),
                                      mew::EaseBackOut(mew::MoveBy(1.0f, {-1000, 0}))}));
      Hint_After(2.3f);
      break;
    case 0:
      Knife->runAction(mew::Sequence(
          {Play_Action("Tool_Exit.mp3"), mew::Show(), mew::EaseBackIn(mew::MoveBy(1.0f, {1000, 0}))}));
      View_Done_After(2);
      break;
    default:
      break;
  }
}

// ---- hints ---------------------------------------------------------------------------------

void FishCutting_View::Tool_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  switch (Tool_Step) {
    case 0:
      // The hand ends 50 points left of the first segment's position, at (280, 250).
      hand->OneWayMove(Knife->getPosition(), Segment(1)->getPosition() + Vec2(-50, 0), -180, 0, 0.5f, -1);
      break;
    default:
      break;
  }
}

void FishCutting_View::Tap_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  switch (Tool_Step) {
    case 0:
      // One step has two hints: a blink on the fish while the knife is still to be placed, a
      // downward stroke once it stands there. With tag 2 neither is shown.
      if (Knife->getTag() == -1) {
        hand->Blink(Segment(1)->getPosition() + Vec2(-50, 0), -180, 0, 0.5f, -1);
      } else if (Knife->getTag() == 1) {
        // A hand pressing the knife down.
        const Vec2 at = Moving_Tool->getPosition();
        hand->OneWayMove(at + Vec2(0, 320), at + Vec2(0, -30), 0, 0, 0.4f, -1);
      }
      break;
    default:
      break;
  }
}

// ---- touches -------------------------------------------------------------------------------

bool FishCutting_View::Pick_Up() {
  switch (Tool_Step) {
    case 0:
      // While an action still moves the knife it can't be taken; once Knife_Action has tagged it,
      // the Need_Untagged condition keeps it from being picked up again.
      if (Busy(Knife)) return false;
      return Pick(Knife, "FCV_knife_Thumb.png", Need_Visible | Need_Untagged);
    default:
      return false;
  }
}

void FishCutting_View::onTouchesMoved(mew::Touch* touch, mew::Event* event) {
  if (Tool_Held) {
    Activity_View::onTouchesMoved(touch, event);
    return;
  }
  Touch_Location = convertToNodeSpace(touch->getLocation());
  // The busy test covers the 0.5 s of settling and the 0.2 s stroke, so the many move events of
  // one wipe can't start a second chop while the first is under way.
  if (Knife->getTag() == 1 && Tool_Step == 0 && !Busy(Moving_Tool) &&
      Moving_Tool->getBoundingBox().containsPoint(Touch_Location))
    Chop();
}

void FishCutting_View::Tool_Pose() {
  switch (Tool_Step) {
    case 0:
      // Held by its middle: the probe's corner is the finger, wherever the knife's length.
      Moving_Tool->setAnchorPoint({0.5f, 0.5f});
      break;
    default:
      break;
  }
}

void FishCutting_View::Tool_Action() {
  switch (Tool_Step) {
    case 0:
      Knife_Action();
      break;
    default:
      break;
  }
}

void FishCutting_View::Knife_Action() {
  const Rect box = Moving_Tool->getBoundingBox();
  // The square reaches 70 points right and up from the centre of the box: a knife centred at (250,
  // 200) tests x 250 to 320 and y 200 to 270.
  const Rect probe{box.midX(), box.midY(), kKnifeProbe, kKnifeProbe};
  if (!probe.intersectsRect(Segment(1)->getBoundingBox()) || Knife->getTag() != -1) return;
  // The drag has to end here with the knife left on the fish. While Tool_Held is set,
  // onTouchesMoved takes the dragging branch and no chop can begin.
  Reset_Began();
  Tool_Sound_Id = Play("Put_Sfx.mp3");
  Knife->setTag(1);
  // It stands on its point on the fish.
  Moving_Tool->setAnchorPoint({0.5f, 0});
  Moving_Tool->setPosition(kKnifeRest[0]);
  // The knife settles for a moment before it can be chopped.
  Moving_Tool->runAction(mew::DelayTime(0.5f));
  // Comes last because it reads the new tag and position: the stroke runs from (251, 427) down to
  // (251, 77).
  Tap_Indication();
}

void FishCutting_View::Chop() {
  if (Hand_Indication* hand = Hand()) hand->HideHand();
  Play("snd_knife_select.mp3");
  BridgeClass::Vibrate(35);
  const int c = Cut_Index;
  if (c < 1 || c > 2) return;
  // Cut waits until the knife has reached its low point. Chop 1 uses entry 0, (251, 43).
  Moving_Tool->runAction(
      mew::Sequence({mew::MoveTo(0.2f, kKnifeCut[c - 1]), mew::CallFunc([this] { Cut(); })}));
}

void FishCutting_View::Cut() {
  // A segment slides for 0.2 s and then hides; a piece waits the same 0.2 s and then shows. The
  // two times must stay equal or the fish would show a gap or an overlap.
  auto slide = [](mew::Sprite* segment, float dx) {
    segment->runAction(mew::Sequence({mew::MoveBy(0.2f, {dx, 0}), mew::Hide()}));
  };
  auto appear = [](mew::Sprite* piece) {
    piece->runAction(mew::Sequence({mew::DelayTime(0.2f), mew::Show()}));
  };
  if (Cut_Index == 1) {
    slide(Segment(1), 42);
    appear(Piece(1));
  } else {
    slide(Segment(2), 44);
    slide(Segment(3), 36);
    appear(Piece(2));
    appear(Piece(3));
  }
  ++Cut_Index;
  if (Cut_Index == 3) {
    // This stops the very sequence that is calling Cut. Nothing is lost, since the call is that
    // sequence's last entry.
    Tool_End();
    // Tag 2 rules out both a new pick-up and a new chop during the 0.5 s before the next step.
    Knife->setTag(2);
    Appriciation();
    Particle(this, Segment(1)->getPosition(), 0.1f, false, 2);
    Next_Step_After(0.5f);
    return;
  }
  // Cut_Index is 2 here, so the knife jumps to entry 1, (169, 107), and the hint is then drawn at
  // that place.
  Moving_Tool->setPosition(kKnifeRest[Cut_Index - 1]);
  Tap_Indication();
}

void FishCutting_View::Tool_End() {
  // Ends any settling or stroke first, so that it can't pull against the way back to the tray.
  Moving_Tool->stopAllActions();
  switch (Tool_Step) {
    case 0:
      Send_Back(Knife);
      break;
    default:
      break;
  }
  Reset_Began();
}

// ---- end -----------------------------------------------------------------------------------

void FishCutting_View::View_Done() {
  if (Setting_Panel* panel = STN()) panel->Icon_Hide();
  runAction(mew::Sequence({mew::DelayTime(2), mew::CallFunc([] {
                             mew::Director::instance().replaceScene(Fish_Making_View::createScene(),
                                                                    mew::Transition::FadeTR, 0.5f);
                           })}));
}

// ---- automation ----------------------------------------------------------------------------

void FishCutting_View::Dump_Counters(nlohmann::json& state) const {
  state["Held_Tool"] = Tool_Held ? "Knife" : "";
  state["Cut_Index"] = Cut_Index;
  // The null checks let the counters be read before the sprites exist. Pieces_Shown goes from 0 to
  // 1 after the first chop and to 3 after the second.
  state["Knife_Tag"] = Knife ? Knife->getTag() : 0;
  int pieces = 0;
  for (const mew::Sprite* piece : Fish_Piece)
    if (piece && piece->isVisible()) ++pieces;
  state["Pieces_Shown"] = pieces;
}
