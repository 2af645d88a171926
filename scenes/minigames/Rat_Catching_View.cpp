/*
 * Keeps a self-restarting chain of rat cycles going and breaks into it when a tap hits.
 * Rat_Frame_Animation raises and lowers a rat, then draws the next; Hammer_Action stops that
 * cycle, hands the rat to Rat_Down_Animation, which restarts the chain, and runs the strike in
 * parallel. Hit_End closes the strike, updates the shown count and, at the goal, schedules
 * View_Done. Sinking and strike are timed separately, so their durations have to be changed
 * together.
 */
#include "scenes/minigames/Rat_Catching_View.h"

#include <string>
#include <vector>

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::RefPtr;
using mew::Vec2;

namespace {

const char* const kRatFrame = "Rat_Catch_Anim_%d.png";
const char* const kToolIndicationKey = "Tool_Indication";
const char* const kViewDoneKey = "View_Done";

std::vector<std::string> Rat_Frames(std::initializer_list<int> numbers) {
  std::vector<std::string> frames;
  for (int n : numbers) frames.push_back(Numbered(kRatFrame, n));
  return frames;
}

}  // namespace

const Vec2 Rat_Catching_View::kHole[kRatCount] = {{110, 160}, {106, 356}, {321, 421},
                                                  {323, 228}, {529, 357}, {531, 161}};

Rat_Catching_View::Rat_Catching_View() {
  config.name = "Rat_Catching_View";
  config.direction = 2;
  config.bannerAdHide = true;
  config.stn = &RCV_STN;
  config.hand = &RCV_Hand;
  config.background = "Rat_Catch_Bg.png";
  config.bar = Bar_Style::None;
  config.exchange = Exchange_Style::B;
  config.enterEffectDelay = 0.5f;
  config.initialStep = -1;
  config.firstStepDelay = 1.0f;
  config.hintDelay = 0.5f;
  config.sendToolBack = false;
}

RefPtr<mew::Scene> Rat_Catching_View::createScene() { return Make_Scene<Rat_Catching_View>(); }

// The remainder is taken before the cast, while the value is still unsigned, so the result cannot
// be negative: 13 % 6 + 1 gives 2.
int Rat_Catching_View::Draw_Rat_Index() { return static_cast<int>(mew::arc4random() % kRatCount) + 1; }

bool Rat_Catching_View::Build_Scene() {
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"HammerTap.mp3", "Rat_Hammer_Action.mp3"});
  const float s = Item_Scale;

  auto board = mew::Sprite::create("Rat_Catch_Label.png");
  Counter_Board = board.get();
  Counter_Board->setPosition(320, Max_Gap_HEIGHT + 940);
  Counter_Board->setScale(s + 0.2f);
  addChild(Counter_Board, 0);

  auto text = mew::Label::createWithTTF("0/7", "IMPACT.TTF", 50);
  Counter_Text = text.get();
  Counter_Text->setTextColor({255, 255, 255, 255});
  Counter_Text->enableBold();
  mew::Size board_size = Counter_Board->getContentSize();
  Counter_Text->setPosition(board_size.width / 2 + 35, board_size.height / 2 + 5);
  Counter_Board->addChild(Counter_Text);
  Show_Count();

  for (int k = 0; k < kRatCount; ++k) {
    auto rat = mew::Sprite::create(Numbered(kRatFrame, 7));
    Rats[k] = rat.get();
    Rats[k]->setScale(s);
    Rats[k]->setTag(-1);
    addChild(Rats[k], 0);
  }

  auto ring =
      mew::SkeletonAnimation::createWithJsonFile("Circle_animation.json", "Circle_animation.atlas", 1);
  Smash_Effect = ring.get();
  Smash_Effect->setScale(s);
  Smash_Effect->setPosition(849, 7);
  Smash_Effect->setTimeScale(2);
  Smash_Effect->setAnimation(0, "smash_hammer_Animation", true);
  Smash_Effect->setVisible(false);
  addChild(Smash_Effect, 3);

  auto plate = mew::Sprite::create("Rat_Catch_Plate.png");
  Plate = plate.get();
  Plate->setScale(s - 0.2f);
  // Starts off the left edge: Enter_Effect adds 500, which brings the plate to x 100 and
  // Tray_Hammer to x 200.
  Plate->setPosition(-400, 650);
  addChild(Plate, 0);

  auto tray_hammer = mew::Sprite::create("Rat_Catch_Hammer.png");
  Tray_Hammer = tray_hammer.get();
  Tray_Hammer->setScale(0.3f);
  Tray_Hammer->setAnchorPoint({1, 0.5f});
  Tray_Hammer->setPosition(-300, 690);
  addChild(Tray_Hammer, 0);

  // A second sprite with the same picture does the striking, so Tray_Hammer can keep its place and
  // mark where Tool_End must return. The anchor at the right end is the pivot of the swing.
  auto swing_hammer = mew::Sprite::create("Rat_Catch_Hammer.png");
  Swing_Hammer = swing_hammer.get();
  Swing_Hammer->setAnchorPoint({1, 0.5f});
  Swing_Hammer->setScale(s - 0.15f);
  Swing_Hammer->setPosition(90, 690);
  Swing_Hammer->setVisible(false);
  addChild(Swing_Hammer, 4);

  Catch_Count = 0;
  // The first cycle starts in the same frame as the holes get their places.
  Rat_Index = Draw_Rat_Index();
  Rat_Frame_Animation(Rat_Index);
  for (int k = 0; k < kRatCount; ++k) Rats[k]->setPosition(kHole[k]);
  return true;
}

void Rat_Catching_View::Show_Count() { Counter_Text->setString(Numbered("%d/%d", Catch_Count, kCatchGoal)); }

// ---- opening and hint ----------------------------------------------------------------------

void Rat_Catching_View::Enter_Effect() {
  Play("PanelIn.mp3");
  Plate->runAction(mew::EaseBackOut(mew::MoveBy(0.5f, {500, 0})));
  Tray_Hammer->runAction(mew::EaseBackOut(mew::MoveBy(0.5f, {500, 0})));
  // The 0.51 s let the 0.5 s slide finish before the arrow appears.
  Schedule_Once(
      kToolIndicationKey, [this] { Tool_Indication(); }, 0.51f);
}

void Rat_Catching_View::Tool_Indication() {
  Hide_All_Hints();
  mew::Sprite* rat = Rat(Rat_Index);
  if (Hand_Indication* hand = Hand(); hand && rat)
    hand->Arrow1Indi(rat->getPosition() + Vec2(0, 100), 0, Item_Scale, 180, -1, false);
}

// ---- the rats ------------------------------------------------------------------------------

void Rat_Catching_View::Rat_Frame_Animation(int rat_number) {
  mew::Sprite* rat = Rat(rat_number);
  if (!rat) return;
  // An undisturbed cycle takes 2.7 s: six frames up (0.6 s), 1.5 s at the top, six frames down
  // (0.6 s). Frame 1 is the highest and 7 the lowest. The last step starts the next cycle as a new
  // action, so stopping a rat's actions midway breaks the chain.
  rat->runAction(mew::Sequence({
      mew::Show(),
      mew::Animate(Rat_Frames({6, 5, 4, 3, 2, 1}), 0.1f),
      mew::CallFunc([rat] { rat->setTag(1); }),
      mew::DelayTime(1.5f),
      mew::CallFunc([this, rat] {
        rat->setTag(-1);
        if (Hand_Indication* hand = Hand()) hand->HideArrow1();
      }),
      mew::Animate(Rat_Frames({2, 3, 4, 5, 6, 7}), 0.1f),
      mew::Hide(),
      mew::CallFunc([this] {
        Rat_Index = Draw_Rat_Index();
        Rat_Frame_Animation(Rat_Index);
      }),
  }));
}

void Rat_Catching_View::Rat_Down_Animation(mew::Sprite* rat, int index) {
  (void)index;
  // The same sink_step runs three times, so the frame number has to live outside it: the passes
  // show frames 3, 4 and 5.
  Sink_Frame = 3;
  auto sink_step = mew::Sequence({
      mew::DelayTime(0.3f),
      mew::CallFunc([this, rat] {
        rat->setTexture(Numbered(kRatFrame, Sink_Frame));
        ++Sink_Frame;
      }),
      mew::DelayTime(0.3f),
  });
  // Counted from the hit, the picture changes at 0.6, 1.2 and 1.8 s, the rat hides at 2.1 s and
  // the next cycle is due at 2.6 s, just after the hammer is back on its tray at 2.4 s.
  rat->runAction(mew::Sequence({
      mew::DelayTime(0.3f),
      mew::Repeat(sink_step, 3),
      mew::Hide(),
      mew::DelayTime(0.5f),
      mew::CallFunc([this] {
        // Hammer_Action has already counted this catch, so the seventh arrives here as 7 > 6 and
        // ends the chain.
        if (Catch_Count > kCatchGoal - 1) return;
        Rat_Index = Draw_Rat_Index();
        Rat_Frame_Animation(Rat_Index);
      }),
  }));
}

// ---- the hammer ----------------------------------------------------------------------------

bool Rat_Catching_View::onTouchesBegan(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
  // A strike moves Swing_Hammer for 2.2 s and its way back takes 0.2 s more; dropping taps
  // meanwhile keeps a second strike from mixing with the first.
  if (PopupOpen || Tool_Held || Busy(Swing_Hammer) || Busy(Tray_Hammer)) return true;
  Hammer_Action();
  return true;
}

void Rat_Catching_View::onTouchesMoved(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
}

void Rat_Catching_View::onTouchesEnded(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
}

void Rat_Catching_View::Hammer_Action() {
  int index = 0;
  mew::Sprite* rat = nullptr;
  for (int k = 1; k <= kRatCount; ++k) {
    mew::Sprite* candidate = Rat(k);
    if (candidate->getBoundingBox().containsPoint(Touch_Location) && candidate->getTag() == 1 &&
        candidate->isVisible()) {
      rat = candidate;
      index = k;
      break;
    }
  }
  if (!rat) return;

  // Counted at the tap, while the label follows only in Hit_End 2.2 s later.
  ++Catch_Count;
  Reset_Began();

  const Vec2 at = rat->getPosition();
  Smash_Effect->setPosition(at.x, at.y - 120);
  Smash_Effect->runAction(
      mew::Sequence({mew::DelayTime(0.6f), Play_Action("Rat_Hammer_Action.mp3"), mew::Show()}));

  // Must come before Rat_Down_Animation: later it would stop the sinking as well, and without it
  // the old cycle would go on to hide the rat and start a second chain.
  rat->stopAllActions();
  rat->setTag(2);
  Rat_Down_Animation(rat, index);

  Tray_Hammer->setVisible(false);
  Swing_Hammer->setVisible(true);
  Swing_Hammer->setScale(Item_Scale - 0.15f);
  mew::SkeletonAnimation* ring = Smash_Effect;
  // One blow takes 0.7 s: 60 degrees one way, back again, then a drop of 25. The turns cancel out,
  // while the drops add up to 75 over three blows.
  auto blow = mew::Sequence({
      mew::EaseBackOut(mew::RotateBy(0.3f, 60)),
      mew::CallFunc([ring] {
        ring->runAction(mew::MoveBy(0.3f, {0, -20}));
      }),
      mew::EaseBackIn(mew::RotateBy(0.3f, -60)),
      Play_Action("HammerTap.mp3"),
      mew::MoveBy(0.1f, {0, -25}),
  });
  // For the rat at (110, 160) the hammer flies to (240, 280) and ends at (240, 205). With 0.1 s of
  // flight and three blows of 0.7 s, Hit_End comes 2.2 s after the tap.
  Swing_Hammer->runAction(mew::Sequence({
      mew::MoveTo(0.1f, at + Vec2(130, 120)),
      mew::Repeat(blow, 3),
      mew::CallFunc([this, at] { Hit_End(at); }),
  }));
}

void Rat_Catching_View::Hit_End(Vec2 at) {
  Smash_Effect->setVisible(false);
  Tool_Done_Particle(at);
  Show_Count();
  Tool_End();
  if (Catch_Count != kCatchGoal) return;
  Play("PanelOut.mp3");
  // The 0.2 s wait matches Tool_End: the flying hammer lands and Tray_Hammer reappears, then plate
  // and hammer slide back by the 500 of Enter_Effect.
  for (mew::Node* node : {static_cast<mew::Node*>(Plate), static_cast<mew::Node*>(Tray_Hammer)})
    node->runAction(
        mew::Sequence({mew::DelayTime(0.2f), mew::EaseBackIn(mew::MoveBy(0.5f, {-500, 0})), mew::Hide()}));
  Schedule_Once(
      kViewDoneKey, [this] { View_Done(); }, 2.0f);
}

void Rat_Catching_View::Tool_End() {
  Swing_Hammer->stopAllActions();
  // Tray_Hammer has scale 0.3 too, so after 0.2 s both sprites agree in place and size and the
  // swap does not show.
  Swing_Hammer->runAction(mew::Sequence({
      mew::Spawn({mew::MoveTo(0.2f, Tray_Hammer->getPosition()), mew::ScaleTo(0.2f, 0.3f)}),
      mew::Hide(),
  }));
  Tray_Hammer->runAction(mew::Sequence({mew::DelayTime(0.2f), mew::Show()}));
  Reset_Began();
}

// ---- automation ----------------------------------------------------------------------------

void Rat_Catching_View::Dump_Counters(nlohmann::json& state) const {
  state["Catch_Count"] = Catch_Count;
  state["Rat_Index"] = Rat_Index;
  state["Sink_Frame"] = Sink_Frame;
  nlohmann::json rats = nlohmann::json::array();
  for (const mew::Sprite* rat : Rats) {
    if (!rat) continue;
    rats.push_back({{"tag", rat->getTag()},
                    {"visible", rat->isVisible()},
                    {"position", {rat->getPosition().x, rat->getPosition().y}}});
  }
  state["Rats"] = rats;
  if (Setting_Panel* panel = STN()) panel->dumpState(state);
}
