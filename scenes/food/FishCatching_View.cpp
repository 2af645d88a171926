/*
 * Runs a net-dragging catch game: a repeating timer spawns short-lived fish, and moves of the held
 * net test its mouth against each fish's box. A hit goes through Catch_Fish, which hides the fish,
 * raises Catch_Count and plays a short sequence on the net that ends in After_Catch. While that
 * sequence keeps the net Busy, moves are ignored, so catches come one at a time. The tenth catch
 * stops the timer, sends the net home through Tool_End and asks for the next step, whose branch
 * leads to View_Done and the following scene.
 */
#include "scenes/food/FishCatching_View.h"

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "scenes/food/FishCutting_View.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::RefPtr;
using mew::Vec2;

namespace {

// Where the catch box waits while no move has placed it.
constexpr float kFar = 100000000.0f;
// Shared by schedule and unschedule; the timer repeats forever, so After_Catch can stop it only
// with this same key.
const char* const kFishGenerateKey = "Fish_Generate";
// A catch box carries its fish's tag plus this.
constexpr int kBoxTag = 100;
// A leaping fish lives this long.
constexpr float kFishLife = 1.5f;
// Opacity doubles as the fish's state, since 254 looks no different from 255. Fading a fish would
// therefore make it impossible to catch.
constexpr uint8_t kFree = 255;
constexpr uint8_t kCaught = 254;

}  // namespace

const Vec2 FishCatching_View::kNetFishPosition[kCatchGoal] = {
    {156.9f, 578}, {148.5f, 528}, {156.9f, 643},    {143.5f, 611.3f}, {170.2f, 709.7f},
    {150.2f, 678}, {176.9f, 763}, {146.9f, 704.7f}, {146.9f, 738},    {150.2f, 784.7f}};
const Vec2 FishCatching_View::kJumpFishPosition{170.2f, 954.7f};
const Vec2 FishCatching_View::kNetRest{365, 0};
const Vec2 FishCatching_View::kMouthOffset{-50, 400};
const Vec2 FishCatching_View::kHintFrom{337, 217};
const Vec2 FishCatching_View::kHintTo{314, 649};

FishCatching_View::FishCatching_View() {
  config.name = "FishCatching_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &FICV_STN;
  config.hand = &FICV_Hand;
  config.background = "FICV_BG1.png";
  config.bar = Bar_Style::Right_Eased;
  config.barRestX = 620;
  config.exchange = Exchange_Style::B;
  config.enterEffectDelay = 0.5f;
  config.initialStep = -1;
  config.firstStepDelay = 1.0f;
  config.hintDelay = 0.5f;
  config.sendToolBack = false;
}

RefPtr<mew::Scene> FishCatching_View::createScene() { return Make_Scene<FishCatching_View>(); }

// ---- set-up --------------------------------------------------------------------------------

bool FishCatching_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"ETV_Star.png", "FICV_Fish_Frame_1.png", "FICV_Fish_Frame_10.png", "FICV_Fish_Frame_11.png",
                "FICV_Fish_Frame_12.png", "FICV_Fish_Frame_13.png", "FICV_Fish_Frame_14.png",
                "FICV_Fish_Frame_15.png", "FICV_Fish_Frame_2.png", "FICV_Fish_Frame_3.png",
                "FICV_Fish_Frame_4.png", "FICV_Fish_Frame_5.png", "FICV_Fish_Frame_6.png",
                "FICV_Fish_Frame_7.png", "FICV_Fish_Frame_8.png", "FICV_Fish_Frame_9.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects(
      {"New_Cat_Happ_1.mp3", "New_Cat_Happ_2.mp3", "New_Cat_Happ_3.mp3"});
  const float s = Item_Scale;
  Pond_Water = Add_Sprite(this, "FICV_Water_Frame_1.png", {320, 568}, 1);
  Frame_Animation_WO_SOUND(Pond_Water, 0, 1, 21, "FICV_Water_Frame_", -1, 0.12f);
  Pond_Front = Add_Sprite(this, "FICV_BG3.png", {320, 568}, 1);

  Counter_Board = Add_Sprite(this, "ETV_Fish_Catch_Label.png", {320, Max_Gap_HEIGHT + 940}, s + 0.2f);
  auto label = mew::Label::createWithTTF(Numbered("%d/10", Catch_Count), "IMPACT.TTF", 50);
  Counter_Text = label.get();
  Counter_Text->setTextColor({255, 255, 255, 255});
  Counter_Text->enableBold();
  mew::Size board = Counter_Board->getContentSize();
  Counter_Text->setPosition(board.width / 2 + 35, board.height / 2 + 5);
  Counter_Board->addChild(Counter_Text);

  // The net hangs from its handle: the finger holds it at (0.8, 0.2) of the image.
  Net_Back = Add_Sprite(this, "FICV_Net_back.png", kNetRest + Vec2(0, -1000), s, 2);
  Net_Back->setAnchorPoint({0.8f, 0.2f});
  for (int k = 1; k <= kCatchGoal; ++k)
    Net_Fish[k - 1] = Add_Sprite(Net_Back, "FICV_Net_fish.png", kNetFishPosition[k - 1], 1, 0, true);
  // Child of the net, so it follows the drag by itself. Its order 2 puts it in front of the net's
  // other parts while it drops.
  Jump_Fish = Add_Sprite(Net_Back, "FICV_Net_fish.png", kJumpFishPosition, 1, 2, true);
  mew::Size net = Net_Back->getContentSize();
  Net_Front = Add_Sprite(Net_Back, "FICV_Net_up.png", {net.width / 2, net.height / 2}, 1, 0);

  Net_Box = Add_Sprite(this, "BT_Done.png", {kFar, kFar}, s, 2, true);
  return true;
}

void FishCatching_View::Enter_Effect() {
  schedule([this](float) { Fish_Generate(); }, 1.0f, mew::Node::kRepeatForever, 1.0f, kFishGenerateKey);
}

// ---- the step machine ----------------------------------------------------------------------

void FishCatching_View::Tool_Entry_Exit() {
  // The increment happens before the branch runs: case -1 leaves Tool_Step at 0, the value that
  // Pick_Up, onTouchesMoved, Tool_Indication and Tool_End test. Case 0 leaves it at 1, which ends
  // play.
  switch (Tool_Step++) {
    case -1:
      Net_Back->runAction(mew::Sequence(
          {Play_Action("Tool_Exit.mp3"), mew::Show(), mew::EaseBackOut(mew::MoveBy(1.0f, {0, 1000}))}));
      // Just after the one-second rise, so the hand points at a net that has arrived.
      Hint_After(1.1f);
      break;
    case 0:
      Net_Back->setLocalZOrder(1);
      View_Done_After(1.1f);
      break;
    default:
      break;
  }
}

void FishCatching_View::Tool_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  switch (Tool_Step) {
    case 0:
      hand->OneWayMove(kHintFrom, kHintTo, -180, 0, 0.4f, -1);
      break;
    default:
      break;
  }
}

// ---- the fish ------------------------------------------------------------------------------

void FishCatching_View::Fish_Generate() {
  // Numbers start at 1 and are not reused, so Fish_Count is also the upper bound of the search in
  // onTouchesMoved.
  const int n = ++Fish_Count;
  const uint32_t r1 = mew::arc4random();
  const uint32_t r2 = mew::arc4random();
  // The remainders keep x in 50..590 and y in 350..770. For example, r1 = 541 gives remainder 0
  // and x = 50.
  const Vec2 at{static_cast<float>(50 + r1 % 541), static_cast<float>(350 + r2 % 421)};

  auto fish = mew::Sprite::create("FICV_Fish_Frame_1.png");
  fish->setScale(Item_Scale);
  fish->setFlippedX(n % 2 == 0);
  fish->setPosition(at);
  addChild(fish.get(), 0, n);
  // Fifteen frames of 0.1 s last 1.5 s, the same as kFishLife, so the fish is removed as its leap
  // ends.
  Frame_Animation_WO_SOUND(fish.get(), 0, 1, 15, "FICV_Fish_Frame_", 1, 0.1f);
  fish->runAction(mew::Sequence({mew::DelayTime(kFishLife), mew::RemoveSelf()}));

  auto box = mew::Sprite::create("BT_Done.png");
  box->setScale(Item_Scale);
  box->setPosition(at);
  // The box stays where the fish was spawned and has the same lifetime, so an uncaught pair
  // disappears together.
  addChild(box.get(), 0, n + kBoxTag);
  box->setVisible(false);
  box->runAction(mew::Sequence({mew::DelayTime(kFishLife), mew::RemoveSelf()}));
}

mew::Sprite* FishCatching_View::Fish(int n) const { return dynamic_cast<mew::Sprite*>(getChildByTag(n)); }
mew::Sprite* FishCatching_View::Fish_Box(int n) const {
  return dynamic_cast<mew::Sprite*>(getChildByTag(n + kBoxTag));
}

// ---- touches -------------------------------------------------------------------------------

bool FishCatching_View::Pick_Up() {
  switch (Tool_Step) {
    case 0:
      if (!Net_Back->getBoundingBox().containsPoint(Touch_Location)) return false;
      // The tag must still be -1 here; After_Catch sets it to 1, which keeps the net from being
      // taken again during the wind-down.
      if (Busy(Net_Back) || Net_Back->getTag() != -1) return false;
      Hide_All_Hints();
      Play("Tap_Button.mp3");
      Tool_Held = true;
      Net_Back->setPosition(Touch_Location);
      Hide_All_Hints();
      if (Setting_Panel* panel = STN()) panel->Hide_All_Btn();
      return true;
    default:
      return false;
  }
}

void FishCatching_View::onTouchesMoved(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
  if (!Tool_Held || Tool_Step != 0 || Busy(Net_Back)) return;
  Net_Back->setPosition(Touch_Location);
  // With the finger at (400, 200) the box goes to (350, 600).
  Net_Box->setPosition(Touch_Location + kMouthOffset);
  // At most one fish a move: the lowest-numbered one under the mouth.
  for (int n = 1; n <= Fish_Count; ++n) {
    mew::Sprite* fish = Fish(n);
    mew::Sprite* box = Fish_Box(n);
    // Expired fish still count in Fish_Count, so their lookups return null and are skipped.
    if (!fish || !box) continue;
    if (!Net_Box->getBoundingBox().intersectsRect(box->getBoundingBox())) continue;
    // A caught fish can still be found by its tag, so the opacity check is what prevents a second
    // count.
    if (fish->getOpacity() != kFree || Catch_Count == kCatchGoal) continue;
    Catch_Fish(n);
    break;
  }
}

void FishCatching_View::Catch_Fish(int n) {
  Net_Box->setPosition(kFar, kFar);
  mew::Sprite* fish = Fish(n);
  fish->setOpacity(kCaught);
  // This also cancels the pending RemoveSelf, so the caught fish stays in the scene as a hidden
  // child with opacity 254.
  fish->stopAllActions();
  fish->setVisible(false);
  // The jump ends 50 points lower, at y = 904.7, so the start must be restored before each catch.
  Jump_Fish->setPosition(kJumpFishPosition);
  Jump_Fish->setVisible(true);
  Jump_Fish->runAction(mew::JumpBy(0.2f, {0, -50}, 50, 1));
  ++Catch_Count;
  Fish_Box(n)->setPosition(kFar, kFar);

  // The fish lands in the net and is counted once the net's short pause is over.
  auto landed = mew::CallFunc([this] {
    const Vec2 mouth = Net_Back->getPosition() + Vec2(0, 400);
    Coin_Move_Action(mouth, {270, 940});
    // The range check keeps the index k - 1 inside the ten entries of Net_Fish.
    if (Catch_Count >= 1 && Catch_Count <= kCatchGoal) Net_Fish_Item(Catch_Count)->setVisible(true);
    Counter_Text->setString(Numbered("%d/10", Catch_Count));
    // True at catches 3, 6 and 9; one of the three cheers is then drawn at random.
    if (Catch_Count % 3 == 0)
      Play(Numbered("New_Cat_Happ_%d.mp3", static_cast<int>(mew::arc4random() % 3) + 1));
    Appriciation();
    Particle(this, mouth, 0.1f, false, 2);
  });
  auto drop = mew::CallFunc([this, landed] {
    Jump_Fish->runAction(mew::Sequence({mew::DelayTime(0.2f), mew::Hide(), landed}));
  });
  // The drop is started from inside the net's sequence, and the 0.2 s delay matches the fish's
  // fall, so the net is held still until the fish has landed.
  Net_Back->runAction(mew::Sequence({mew::RotateTo(0, 0), drop, mew::RotateTo(0, 0), mew::DelayTime(0.2f),
                                     mew::CallFunc([this] { After_Catch(); })}));
}

void FishCatching_View::After_Catch() {
  // Catches one to nine stop here with Tool_Held unchanged, so the same drag carries on.
  if (Catch_Count != kCatchGoal) return;
  Net_Back->setTag(1);
  unschedule(kFishGenerateKey);
  Hide_All_Hints();
  if (Setting_Panel* panel = STN()) panel->Show_All_Btn();
  Tool_Held = false;
  // Has to run while Tool_Step is still 0, because the move home sits under that case; the next
  // step is asked for 0.5 s later, as long as that move takes.
  Tool_End();
  Next_Step_After(0.5f);
}

void FishCatching_View::Coin_Move_Action(Vec2 from, Vec2 to) {
  for (int k = 1; k <= 3; ++k) {
    mew::Sprite* star = Add_Sprite(this, "ETV_Star.png", from, Item_Scale, 5, true);
    // Staggered starts at 0.05, 0.10 and 0.15 s make the stars arrive at 0.35, 0.40 and 0.45 s.
    // Each removes itself, so nothing has to keep track of them.
    star->runAction(
        mew::Sequence({mew::DelayTime(k * 0.05f), mew::Show(),
                       mew::Spawn({mew::MoveTo(0.3f, to), mew::ScaleTo(0.3f, 0)}), mew::RemoveSelf()}));
  }
}

void FishCatching_View::Tool_End() {
  Net_Box->setPosition(kFar, kFar);
  switch (Tool_Step) {
    case 0:
      Net_Back->runAction(mew::MoveTo(0.5f, kNetRest));
      break;
    default:
      break;
  }
  Hide_All_Hints();
  if (Setting_Panel* panel = STN()) panel->Show_All_Btn();
  Tool_Held = false;
}

// ---- end -----------------------------------------------------------------------------------

void FishCatching_View::View_Done() {
  if (Setting_Panel* panel = STN()) panel->Icon_Hide();
  // The next scene is created only when the two-second wait is over, not when View_Done is called.
  runAction(mew::Sequence({mew::DelayTime(2), mew::CallFunc([] {
                             mew::Director::instance().replaceScene(FishCutting_View::createScene(),
                                                                    mew::Transition::FadeTR, 0.5f);
                           })}));
}

// ---- automation ----------------------------------------------------------------------------

void FishCatching_View::Dump_Counters(nlohmann::json& state) const {
  state["Held_Tool"] = Tool_Held ? "Net" : "";
  state["Catch_Count"] = Catch_Count;
  state["Fish_Count"] = Fish_Count;
  state["Net_Tag"] = Net_Back ? Net_Back->getTag() : 0;
  // Counted from what is visible, so it trails Catch_Count by one while a fish is still dropping.
  int shown = 0;
  for (const mew::Sprite* fish : Net_Fish)
    if (fish && fish->isVisible()) ++shown;
  state["Net_Fish_Shown"] = shown;
  state["Counter_Text"] = Counter_Text ? Counter_Text->getString() : "";
}
