/*
 * Runs a feeding level in which the kitten eats fish from a fork, drinks juice and eats cat food
 * by the spoonful, with a towel wipe of its mouth after each. Tool_Entry_Exit drives it: a call
 * raises Tool_Step, and the hints, Pick_Up, Tool_Pose, Tool_Action and Tool_End choose their case
 * by the new value. A drag that reaches its target starts a timed sequence, whose end asks for the
 * next step or for another hint. Eating and drinking raise Dirt_Level and the mouth-dirt opacity
 * together, and the towel brings both back to zero. Between the first wipe and the juice another
 * scene is pushed, and the level goes on after it pops.
 */
#include "scenes/food/Eating_View.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "platform/BridgeClass.h"
#include "scenes/food/FruitCutting_View.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::Rect;
using mew::RefPtr;
using mew::Vec2;

namespace {

// Props below the screen enter by this much; the side plate comes in from the right.
const Vec2 kUp{0, 500};
// Negative x, because the plate is created 1000 to the right of its resting place (572 + 1000 =
// 1572) and enters by moving left.
const Vec2 kFromRight{-1000, 0};
const Vec2 kMouthFishAt{336, 506};
const Vec2 kMouthForkAt{410, 382};
// Where the side of the fork tray moves after the first and the second bite.
const Vec2 kForkAfterBite[2] = {{420, 130}, {493, 130}};
const Vec2 kMouthBurst{327, 566};
const Vec2 kSipPlace{281, 283};
const Vec2 kPourPlace{222, 385};
const Vec2 kSpoonfulPlace{477, 578};
// A fixed point in the layer's space: the tin is a child of Side_Plate, so its own position could
// not be given to the hand directly.
const Vec2 kTinHint{485, 160};
const char* const kDirtFadeKey = "Dirt_Fade";

// Plays "Tool_Exit.mp3", shows the prop and slides it by `by` over 1 s with back-out easing,
// after `wait`; `sound` false leaves the sound out.
RefPtr<mew::Action> Enters(Vec2 by, float wait = 0, bool sound = true) {
  // The slide is relative and ends in the right place only if the prop starts exactly `by` away
  // from it. Build_Scene therefore creates the props at their resting place minus the same vector
  // that is passed here.
  std::vector<RefPtr<mew::Action>> steps;
  if (wait > 0) steps.push_back(mew::DelayTime(wait));
  if (sound) steps.push_back(Play_Action("Tool_Exit.mp3"));
  steps.push_back(mew::Show());
  steps.push_back(mew::EaseBackOut(mew::MoveBy(1.0f, by)));
  return mew::Sequence(steps);
}

// Shows the prop and slides it back by −`by` over 1 s with back-in easing.
RefPtr<mew::Action> Leaves(Vec2 by) {
  // The exact opposite of Enters. A prop that is to come back, such as the towel, needs the two in
  // strict turn and without overlap, since two relative moves in the same direction would leave it
  // 500 off.
  return mew::Sequence({mew::Show(), mew::EaseBackIn(mew::MoveBy(1.0f, -by))});
}

unsigned Play_Loop(const std::string& file) { return mew::AudioEngine::shared().playEffect(file, true); }
void Stop(unsigned id) { mew::AudioEngine::shared().stopEffect(id); }

}  // namespace

Scene_Factory Eating_View::Juice_Chain_Scene = FruitCutting_View::createScene;
const Rect Eating_View::kMouthZone{277, 531, 100, 60};
const Vec2 Eating_View::kMouthHint{322, 538};

Eating_View::Eating_View() {
  config.name = "Eating_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &ETV_STN;
  config.hand = &ETV_Hand;
  config.background = "ETV_BG1.png";
  config.bar = Bar_Style::Left_Eased;
  config.barRestX = 45;
  config.exchange = Exchange_Style::B;
  config.enterEffectDelay = 0.5f;
  // Makes the first call of Tool_Entry_Exit run case −1, which brings in the fish, fork and towel
  // and leaves Tool_Step at 0, the fish step.
  config.initialStep = -1;
  config.firstStepDelay = 1.0f;
  config.hintDelay = 0.5f;
}

RefPtr<mew::Scene> Eating_View::createScene() { return Make_Scene<Eating_View>(); }

// ---- set-up --------------------------------------------------------------------------------

bool Eating_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"ETV_Bowl_FoodTin_1.png", "ETV_Bowl_FoodTin_2.png", "ETV_Bowl_FoodTin_3.png",
                "ETV_Bowl_FoodTin_4.png", "ETV_Bowl_FoodTin_5.png", "ETV_Frok_Use.png",
                "ETV_Glass_Juice_1.png", "ETV_Glass_Juice_2.png", "ETV_Glass_Juice_3.png",
                "ETV_Glass_Juice_4.png", "ETV_Glass_Juice_5.png", "ETV_Glass_Juice_6.png",
                "ETV_Glass_Juice_7.png", "ETV_Towel_Use.png", "ETV_Use_CatFoodtin.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects(
      {"Cotton_rub.mp3", "ETV_Eating.mp3", "New_Cat_Happ_2.mp3", "Put_Sfx.mp3", "WKP_Chracter_Hungry.mp3",
       "WKP_Dressup_SFX_1.mp3", "WKP_Dressup_SFX_2.mp3", "WKP_Dressup_SFX_5.mp3", "WKP_Eat1.mp3",
       "maker_pouring_sugar 2.mp3"});
  const float s = Item_Scale;
  Set_Wardrobe_Prefixes();
  auto kitten = mew::SkeletonAnimation::createWithJsonFile("Kitty.json", "Kitty.atlas", 1);
  Cat_Skeleton = kitten.get();
  Cat_Skeleton->setPosition(328, 88);
  Cat_Skeleton->setScale(s);
  Cat_Skeleton->setOpacity(255);
  addChild(Cat_Skeleton, 0);
  Cat_Animation("Eyes_Moving");
  Hide_All_Slot();

  Foreground = Add_Sprite(this, "ETV_BG2.png", {320, 568}, 1);
  // Rests at (115, 71) but starts at y = 71 − 500 = −429, below the screen, until Enters(kUp)
  // brings it up. The other props written with "- kUp" work the same way.
  Towel = Add_Sprite(this, "ETV_Towel_Thumb.png", Vec2(115, 71) - kUp, s);

  Fish_Plate = Add_Sprite(this, "FMV_Plate.png", Vec2(332, 207) - kUp, s);
  const Vec2 pieces[kFishPieces] = {{396.2f, 121.8f}, {287.8f, 125.2f}, {179.5f, 118.5f}};
  for (int n = 1; n <= kFishPieces; ++n)
    Plate_Fish[n - 1] = Add_Sprite(Fish_Plate, "FCV_CutFish_4.png", pieces[n - 1], 1);

  Fork = Add_Sprite(this, "ETV_Frok_Thumb.png", Vec2(344, 126) - kUp, s);

  // The children are drawn in the order they are added: juice and straw over the back of the
  // glass, and the front over both, so they look as if they were inside it.
  Juice_Glass = Add_Sprite(this, "ETV_Juice_Glass_back.png", Vec2(344, 221) - kUp, s);
  const mew::Size glass = Juice_Glass->getContentSize();
  Glass_Juice = Add_Sprite(Juice_Glass, "ETV_Glass_Juice_8.png", {glass.width / 2, glass.height / 2}, 1);
  Glass_Straw = Add_Sprite(Juice_Glass, "ETV_Juice_Glass_Straw.png", {161.7f, 243.2f}, 1);
  Glass_Front = Add_Sprite(Juice_Glass, "ETV_Juice_Glass_Front.png", {glass.width / 2, glass.height / 2}, 1);

  Food_Bowl = Add_Sprite(this, "ETV_Food_Bowl.png", Vec2(311, 187) - kUp, s);
  // Has no picture until FoodTin_Action runs the filling frames on it, so the bowl looks empty
  // before the tin is poured.
  auto food = mew::Sprite::create();
  Bowl_Food = food.get();
  Bowl_Food->setPosition(184.3f, 188.3f);
  Food_Bowl->addChild(Bowl_Food);
  // Stays hidden until SpoonPut_Action swaps the dragged spoon for it; from then on it is the item
  // picked up in step 8.
  Bowl_Spoon = Add_Sprite(Food_Bowl, "ETV_FoodTin_Spoon.png", {297.7f, 260}, 1.4f, 0, true);

  Side_Plate = Add_Sprite(this, "ETV_Side_Plate.png", Vec2(572, 66) - kFromRight, s);
  Food_Tin = Add_Sprite(Side_Plate, "ETV_CatFoodTin_Thumb.png", {274.7f, 288.5f}, 1);
  Spoon = Add_Sprite(this, "ETV_FoodTin_Spoon.png", Vec2(479, 103) - kUp, 1);

  // The dragged tool hangs from its upper right by default and carries the glass's and the
  // spoon's extra parts.
  Moving_Tool->setAnchorPoint({0.8f, 0.8f});
  // These four parts start hidden, and Tool_Pose shows only the ones that belong to the item being
  // taken. As children of Moving_Tool they follow its moves without code of their own.
  Tool_Glass_Front = Add_Sprite(Moving_Tool, "ETV_Juice_Glass_Front.png", {145, 215}, 1, 0, true);
  Tool_Juice = Add_Sprite(Moving_Tool, "ETV_Glass_Juice_8.png", {145, 215}, 1, 0, true);
  Tool_Straw = Add_Sprite(Moving_Tool, "ETV_Juice_Glass_Straw.png", {161.7f, 243.2f}, 1, 0, true);
  Tool_Spoon_Food = Add_Sprite(Moving_Tool, "ETV_Spoon_Foodtin.png", {50.4f, 43}, 1, 0, true);
  return true;
}

bool Eating_View::init() {
  if (!Activity_View::init()) return false;
  // The bite's fork and piece and the falling food are drawn over the dragged tool.
  Mouth_Fork = Add_Sprite(this, "ETV_Frok_Thumb.png", kMouthForkAt, Item_Scale, 2, true);
  Mouth_Fork->setRotation(10);
  // Besides showing the bite, this sprite marks the mouth: Mouth_Box measures from it even while
  // it is hidden, and its tag blocks a second bite while one is running. Moving it therefore also
  // moves the target of the fork, the glass and the spoon.
  Mouth_Fish = Add_Sprite(this, "FCV_CutFish_4.png", kMouthFishAt, Item_Scale, 2, true);
  Mouth_Fish->setRotation(-45);
  auto particle = mew::ParticleSystem::create("CatFood_Particls.plist");
  Food_Particle = particle.get();
  Food_Particle->setPosition(301, 345);
  Food_Particle->stopSystem();
  addChild(Food_Particle, 2);
  return true;
}

void Eating_View::Hide_All_Slot() {
  Activity_View::Hide_All_Slot();
  // The kitten keeps its own bottom in this scene.
  if (Cat_Skeleton) Cat_Skeleton->setSlotAlpha("Default_Bottom", 1);
}

void Eating_View::Set_Mouth_Dirt(float alpha) {
  Mouth_Dirt_Alpha = alpha;
  if (Cat_Skeleton) Cat_Skeleton->setSlotAlpha("Mouth_Dirt", alpha);
}

void Eating_View::Enter_Effect() { Play("WKP_Chracter_Hungry.mp3"); }

// ---- the step machine ----------------------------------------------------------------------

void Eating_View::Tool_Entry_Exit() {
  // The cases test the old value, while the rest of the class sees the new one: case 0 starts step
  // 1, the first wipe. Steps 2, 5 and 10 have no drag; they give props time to move and then ask
  // for the next step themselves.
  switch (Tool_Step++) {
    case -1:
      Fish_Plate->runAction(Enters(kUp));
      Fork->runAction(Enters(kUp, 0, false));
      Towel->runAction(Enters(kUp, 1.2f));
      // The towel waits 1.2 s and slides for 1 s, so it is at rest after 2.2 s. Tool_Indication
      // reads the props' positions when it runs, and during a slide it would point from a place on
      // the way.
      Hint_After(2.3f);
      break;
    case 0:
      Cat_Animation("idle_Normal");
      Tool_Indication();
      break;
    case 1:
      Fork->runAction(Leaves(kUp));
      Fish_Plate->runAction(Leaves(kUp));
      Towel->runAction(Leaves(kUp));
      Next_Step_After(1.2f);
      break;
    case 2:
      // No hint or next step is asked for here: Juice_Return does that after the pushed scene has
      // popped.
      Open_Juice_Chain();
      break;
    case 3:
      Cat_Animation("idle_Normal");
      Tool_Indication();
      break;
    case 4:
      Cat_Animation("Eyes_Moving");
      Juice_Glass->runAction(Leaves(kUp));
      // Both actions start now on the same sprite, but their moves do not overlap: the towel
      // leaves from 0 to 1 s and returns from 2.3 to 3.3 s. The bowl rises between them, from 1.2
      // to 2.2 s, and the next step comes at 3.4 s.
      Towel->runAction(Leaves(kUp));
      Towel->runAction(Enters(kUp, 2.3f));
      Food_Bowl->runAction(Enters(kUp, 1.2f));
      Next_Step_After(3.4f);
      break;
    case 5:
      // The second wipe left the tag at 2. With −1 the first pick-up of the third wipe brings the
      // bar in again.
      Towel->setTag(-1);
      Side_Plate->runAction(Enters(kFromRight));
      Hint_After(1.2f);
      break;
    case 6:
      Cat_Animation("Eyes_Moving");
      Side_Plate->runAction(Leaves(kFromRight));
      Spoon->runAction(Enters(kUp, 1.2f));
      Hint_After(2.3f);
      break;
    case 7:
    case 8:
      Tool_Indication();
      break;
    case 9:
      Food_Bowl->runAction(Leaves(kUp));
      Towel->runAction(Leaves(kUp));
      Next_Step_After(1.1f);
      break;
    case 10:
      Play("New_Cat_Happ_2.mp3");
      Cat_Animation("idle_jump", false);
      View_Done_After(2);
      break;
    default:
      break;
  }
}

void Eating_View::Open_Juice_Chain() {
  // The wait after the push counts only while this scene runs: through the 0.5 s of the
  // transition, then again once the chain has popped back (a pushed-over scene is paused).
  auto open = mew::CallFunc([this] {
    ++Juice_Chain_Opens;
    // Without a factory the sequence simply runs on, so the glass still arrives 1.5 s later and
    // the level can be finished.
    if (!Juice_Chain_Scene) {
      mew::log("Eating_View: no juice chain scene is set; going on with the glass");
      return;
    }
    mew::Director::instance().pushScene(Juice_Chain_Scene(), mew::Transition::FadeTR, 0.5f);
  });
  runAction(mew::Sequence(
      {mew::DelayTime(0.2f), open, mew::DelayTime(1.5f), mew::CallFunc([this] { Juice_Return(); })}));
}

void Eating_View::Juice_Return() {
  Play("WKP_Chracter_Hungry.mp3");
  Direction = 1;
  if (Setting_Panel* panel = STN()) panel->Icon_Show();
  // Readies the towel for the wipe after the juice, as the first wipe left its tag at 2; without
  // this Pick_Up would not call for the bar again.
  Towel->setTag(-1);
  Towel->runAction(Enters(kUp, 1.2f));
  Juice_Glass->runAction(Enters(kUp));
  Hint_After(2.3f);
}

// ---- hints ---------------------------------------------------------------------------------

void Eating_View::Tool_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  auto point = [hand](Vec2 from, Vec2 to) { hand->OneWayMove(from, to, -180, 0, 0.5f, -1); };
  switch (Tool_Step) {
    case 0:
      point(Fork->getPosition(), kMouthHint);
      break;
    case 1:
    case 4:
    case 9:
      point(Towel->getPosition(), kMouthHint);
      break;
    case 3:
      point(Juice_Glass->getPosition(), kMouthHint);
      break;
    case 6:
      point(kTinHint, Food_Bowl->getPosition());
      break;
    case 7:
      point(Spoon->getPosition(), Food_Bowl->getPosition());
      break;
    case 8:
      point(Food_Bowl->getPosition(), kMouthHint);
      break;
    default:
      break;
  }
}

void Eating_View::Tap_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  switch (Tool_Step) {
    case 0:
    case 3:
    case 8:
      hand->Blink(kMouthHint, -180, 0, 0.5f, -1);
      break;
    case 1:
    case 4:
    case 9:
      // Strokes from side to side at y = 577, inside kMouthZone (x 277 to 377, y 531 to 591), so a
      // player who copies the hand really cleans.
      hand->TowWayMove({286, 577}, {374, 577}, -180, 0, 0.5f, -1);
      break;
    case 6:
    case 7:
      hand->Blink(Food_Bowl->getPosition(), -180, 0, 0.5f, -1);
      break;
    default:
      break;
  }
}

// ---- touches -------------------------------------------------------------------------------

bool Eating_View::Pick_Up() {
  // Refuses a new drag while a bite is being eaten or while the fork or towel is still on its way
  // back, because those sequences move and show the same sprites a new drag would use.
  if (Busy(Mouth_Fish) || Busy(Mouth_Fork) || Busy(Fork) || Busy(Towel)) return false;
  const Vec2 p = Touch_Location;
  switch (Tool_Step) {
    case 0:
      if (Fish_Left == 0 || !Fork->getBoundingBox().containsPoint(p)) return false;
      if (!Fork->isVisible() || Fork->getTag() != -1) return false;
      // Fish_Left is both the count and the number of the next piece, so the pieces go in the
      // order 3, 2, 1. The plate's piece disappears because the picture of the fork in use takes
      // its place; Tool_End shows it again if the fork misses the mouth.
      Plate_Piece(Fish_Left)->setVisible(false);
      Click_Common_Action(Fork, "ETV_Frok_Use.png", p);
      return true;
    case 1:
    case 4:
    case 9:
      if (!Towel->getBoundingBox().containsPoint(p) || !Towel->isVisible()) return false;
      // Only the first pick-up of a wipe calls for the bar. If the player lets go and takes the
      // towel again, the tag is no longer −1 and the bar is left alone; Towel_Action makes the
      // matching call when the mouth is clean.
      if (Towel->getTag() == -1) {
        Towel->setTag(1);
        Progress_Entry_Exit();
      }
      Click_Common_Action(Towel, "ETV_Towel_Use.png", p);
      return true;
    case 3:
      return !Busy(Juice_Glass) &&
             Pick(Juice_Glass, "ETV_Juice_Glass_back.png", Need_Visible | Need_Untagged);
    case 6: {
      if (Busy(Side_Plate) || Busy(Food_Tin) || !Food_Tin->isVisible() || Food_Tin->getTag() != -1)
        return false;
      // The touch is in the layer's space but the tin's box is in Side_Plate's, so the point goes
      // through world space first. The spoon in the bowl needs the same conversion.
      if (!Food_Tin->getBoundingBox().containsPoint(Side_Plate->convertToNodeSpace(convertToWorldSpace(p))))
        return false;
      Click_Common_Action(Food_Tin, "ETV_Use_CatFoodtin.png", p);
      return true;
    }
    case 7:
      return !Busy(Spoon) && Pick(Spoon, "ETV_FoodTin_Spoon.png", Need_Visible | Need_Untagged);
    case 8: {
      if (Busy(Bowl_Spoon) || !Bowl_Spoon->isVisible() || Bowl_Spoon->getTag() != -1) return false;
      if (!Bowl_Spoon->getBoundingBox().containsPoint(Food_Bowl->convertToNodeSpace(convertToWorldSpace(p))))
        return false;
      Click_Common_Action(Bowl_Spoon, "ETV_FoodTin_Spoon.png", p);
      return true;
    }
    default:
      return false;
  }
}

void Eating_View::Tool_Pose() {
  // Clears what the previous item left showing, so that each case only has to turn on its own
  // parts.
  for (mew::Sprite* part : {Tool_Glass_Front, Tool_Juice, Tool_Straw, Tool_Spoon_Food})
    part->setVisible(false);
  switch (Tool_Step) {
    case 1:
    case 4:
    case 9:
    case 6:
      Moving_Tool->setAnchorPoint({0.5f, 0.5f});
      break;
    case 3:
      Tool_Juice->setTexture("ETV_Glass_Juice_8.png");
      for (mew::Sprite* part : {Tool_Straw, Tool_Juice, Tool_Glass_Front}) part->setVisible(true);
      break;
    case 7:
      Moving_Tool->setAnchorPoint({0.8f, 0.8f});
      Moving_Tool->setScale(1);
      break;
    case 8:
      Moving_Tool->setAnchorPoint({0.8f, 0.8f});
      Moving_Tool->setScale(1);
      // The previous spoonful shrank the food to scale 0, so without this the second spoon would
      // look empty.
      Tool_Spoon_Food->setScale(1);
      Tool_Spoon_Food->setVisible(true);
      break;
    default:
      break;
  }
}

void Eating_View::Tool_Action() {
  switch (Tool_Step) {
    case 0:
      FishEat_Action();
      break;
    case 1:
    case 4:
    case 9:
      Towel_Action();
      break;
    case 3:
      JuiceDrink_Action();
      break;
    case 6:
      FoodTin_Action();
      break;
    case 7:
      SpoonPut_Action();
      break;
    case 8:
      FoodTinEat_Action();
      break;
    default:
      break;
  }
}

// ---- hit boxes -----------------------------------------------------------------------------

Rect Eating_View::Tool_Box(float side) const {
  // The centre becomes the rectangle's origin, so the box reaches `side` to the right and up from
  // it, not around it. With Tool_Box(100) against Mouth_Box(50), the tool's centre may be from 100
  // left of the mouth's to 50 right of it. A new side length shifts the reach as well as the size.
  const Vec2 c = Center(Moving_Tool->getBoundingBox());
  return {c.x, c.y, side, side};
}

Rect Eating_View::Mouth_Box(float side) const {
  // Measured from wherever the last bite left the piece. It rises 30 while shrinking to nothing,
  // so after the fish steps the centre is about (336, 536), and the glass and the spoon are tested
  // against that.
  const Vec2 c = Center(Mouth_Fish->getBoundingBox());
  return {c.x, c.y, side, side};
}

Rect Eating_View::Bowl_Box() const {
  const Vec2 c = Center(Food_Bowl->getBoundingBox());
  return {c.x, c.y, 50, 50};
}

// ---- the fish ------------------------------------------------------------------------------

void Eating_View::FishEat_Action() {
  // The tag is what keeps this to one bite: the drag test can succeed on many moves in a row, and
  // Bite_Close sets the tag back to −1 only when another piece is left.
  if (!Tool_Box(100).intersectsRect(Mouth_Box(50)) || Mouth_Fish->getTag() != -1) return;
  Drag_Done();
  Mouth_Fish->setTag(1);
  Moving_Tool->setVisible(false);
  // Undoes the last bite, which ended at scale 0 and 30 higher; otherwise the second piece would
  // be invisible.
  Mouth_Fish->setScale(Item_Scale);
  Mouth_Fish->setPosition(kMouthFishAt);
  Mouth_Fish->setVisible(true);
  Mouth_Fork->setPosition(kMouthForkAt);
  Mouth_Fork->setVisible(true);
  Cat_Animation("Eating_3");
  Tool_Sound_Id = Play_Loop("WKP_Eat1.mp3");
  Mouth_Fish->runAction(mew::Sequence(
      {mew::Spawn({mew::MoveBy(1, {0, 30}), mew::ScaleTo(1, 0)}), mew::CallFunc([this] { Bite_End(); })}));
}

void Eating_View::Bite_End() {
  Cat_Animation("idle_Happy");
  Stop(Tool_Sound_Id);
  // Three bites make 85, 170 and 255, while the dirt's opacity goes up by a third each time.
  Dirt_Level += 85;
  Set_Mouth_Dirt(Mouth_Dirt_Alpha + 1.0f / 3);
  // Fish_Left still counts the piece just eaten, since Bite_Close lowers it half a second later.
  // The fork's place must be set before the next action, which reads it as the target of the fork
  // at the mouth.
  if (Fish_Left == 3) Fork->setPosition(kForkAfterBite[0]);
  if (Fish_Left == 2) Fork->setPosition(kForkAfterBite[1]);
  Mouth_Fork->runAction(mew::Sequence({mew::MoveTo(0.5f, Fork->getPosition()), mew::Hide()}));
  Fork->runAction(
      mew::Sequence({mew::DelayTime(0.5f), mew::Show(), mew::CallFunc([this] { Bite_Close(); })}));
}

void Eating_View::Bite_Close() {
  if (Fish_Left == 3 || Fish_Left == 2) {
    // Frees the mouth for the next piece. On the last one the tag stays at 1, and the fork's tag
    // is set as well so that it cannot be taken again.
    Mouth_Fish->setTag(-1);
    --Fish_Left;
    Hint_After(0.2f);
    return;
  }
  if (Fish_Left != 1) return;
  Play("WKP_Dressup_SFX_1.mp3");
  Mouth_Burst();
  Set_Mouth_Dirt(1);
  Dirt_Level = 255;
  Fork->setTag(1);
  Fish_Left = 0;
  Next_Step_After(0.5f);
}

void Eating_View::Mouth_Burst() {
  Appriciation();
  Particle(this, kMouthBurst, 0.1f, false, 2);
}

// ---- the towel -----------------------------------------------------------------------------

void Eating_View::Towel_Action() {
  // Three conditions for a rub to count: the last 0.1 s bar move is over, the towel is on the
  // mouth, and some dirt is left. The first makes the pace independent of how many moves arrive;
  // the last keeps the ending below from running twice.
  if (Busy(Progress_Bar) || !Tool_Box(100).intersectsRect(kMouthZone) || Dirt_Level == 0) return;
  if (Hand_Indication* hand = Hand()) hand->HideHand();
  float alpha = Mouth_Dirt_Alpha - 0.02f;
  Set_Mouth_Dirt(alpha <= 0.05f ? 0 : alpha);
  // From 255 in steps of 15 the wipe takes 17 counted rubs. By then the opacity has gone from 1 to
  // about 0.66, and the ending below clears the rest at once; Dirt_Level, not the opacity, decides
  // when the mouth is clean.
  Dirt_Level = std::max(0, Dirt_Level - 15);
  // The rub sound at most once per 0.63 s; the previous one is left to finish.
  if (!Busy(Background)) {
    Tool_Sound_Id = Play("Cotton_rub.mp3");
    // The background does not move; its delay serves only as a timer that makes Busy true until
    // the next rub sound may start.
    Background->runAction(mew::DelayTime(0.63f));
  }
  Progress_Bar->runAction(mew::ProgressTo(0.1f, Progress_Bar->getPercentage() + 100.0f / kRubs));
  if (Dirt_Level != 0) return;
  Set_Mouth_Dirt(0);
  Cat_Animation("idle_Happy");
  Play("WKP_Dressup_SFX_5.mp3");
  Mouth_Burst();
  BridgeClass::Vibrate(15);
  Towel->setTag(2);
  // Must come before the step changes, because Tool_End picks the towel as home by Tool_Step. The
  // way back takes 0.5 s, and the next step follows at 0.52 s, when the towel is in place again.
  Tool_End();
  Progress_Entry_Exit();
  Next_Step_After(0.52f);
}

// ---- the juice -----------------------------------------------------------------------------

void Eating_View::JuiceDrink_Action() {
  if (!Tool_Box(50).intersectsRect(Mouth_Box(100)) || Juice_Glass->getTag() != -1) return;
  Drag_Done();
  Juice_Glass->setTag(1);
  auto sip = mew::CallFunc([this] {
    Cat_Animation("Eating_2");
    Tool_Sound_Id = Play_Loop("ETV_Eating.mp3");
    // Dirt_Level rises from where it is to 255 over 0.96 s.
    auto elapsed = std::make_shared<float>(0.0f);
    const int from = Dirt_Level;
    schedule(
        [this, elapsed, from](float dt) {
          *elapsed += dt;
          const float t = std::min(1.0f, *elapsed / 0.96f);
          Dirt_Level = from + static_cast<int>((255 - from) * t + 0.5f);
          if (t >= 1) unschedule(kDirtFadeKey);
        },
        kDirtFadeKey);
    Set_Mouth_Dirt(1);
    Reverse_Frame_Animation(Tool_Juice, 0, 1, 8, "ETV_Glass_Juice_", 1, 0.12f);
    Tool_Juice->runAction(mew::Sequence({mew::DelayTime(8 * 0.12f), mew::Hide()}));
  });
  auto sipEnd = mew::CallFunc([this] {
    Play("WKP_Dressup_SFX_2.mp3");
    Cat_Animation("idle_Happy");
    Stop(Tool_Sound_Id);
    Mouth_Burst();
    // Empties the glass standing in the tray, which Tool_End shows again, so it comes back without
    // the juice just drunk.
    Glass_Juice->setScale(0);
    Tool_End();
    Next_Step_After(0.52f);
  });
  Moving_Tool->runAction(mew::Sequence({mew::MoveTo(0.3f, kSipPlace), sip, mew::DelayTime(1), sipEnd}));
}

// ---- the cat food --------------------------------------------------------------------------

void Eating_View::FoodTin_Action() {
  if (!Tool_Box(50).intersectsRect(Bowl_Box()) || Food_Tin->getTag() != -1) return;
  Drag_Done();
  Play("Put_Sfx.mp3");
  Food_Tin->setTag(1);
  auto pourStart = mew::CallFunc([this] {
    Food_Particle->resetSystem();
    Tool_Sound_Id = Play("maker_pouring_sugar 2.mp3");
    Frame_Animation_WO_SOUND(Bowl_Food, 0.2f, 1, 5, "ETV_Bowl_FoodTin_", 1, 0.15f);
  });
  auto pourStop = mew::CallFunc([this] {
    Stop(Tool_Sound_Id);
    Food_Particle->stopSystem();
  });
  auto pourEnd = mew::CallFunc([this] {
    Appriciation();
    Particle(this, Food_Bowl->getPosition(), 0.1f, false, 2);
    Tool_End();
    Next_Step_After(0.52f);
  });
  // The pour begins at 0.8 s and stops at 1.9 s, and the tin is upright at 2.2 s. Only then does
  // pourEnd call Tool_End, so the slide home does not start with a tilted tin.
  Moving_Tool->runAction(mew::Sequence({mew::MoveTo(0.5f, kPourPlace), mew::RotateTo(0.3f, 90), pourStart,
                                        mew::DelayTime(1.1f), pourStop, mew::RotateTo(0.3f, 0), pourEnd}));
}

void Eating_View::SpoonPut_Action() {
  if (!Tool_Box(50).intersectsRect(Bowl_Box()) || Spoon->getTag() != -1) return;
  Drag_Done();
  Play("Put_Sfx.mp3");
  Spoon->setTag(1);
  // Tool_End is not called here: the spoon does not go home but stays in the bowl as Bowl_Spoon,
  // which appears as the dragged one vanishes.
  Moving_Tool->setVisible(false);
  Bowl_Spoon->setVisible(true);
  Next_Step_After(0.52f);
}

void Eating_View::FoodTinEat_Action() {
  if (!Tool_Box(50).intersectsRect(Mouth_Box(100)) || Bowl_Spoon->getTag() != -1) return;
  Drag_Done();
  // Closed for the length of the spoonful, so further moves cannot start a second one; spoonfulEnd
  // opens it again unless that was the last.
  Bowl_Spoon->setTag(1);
  ++Spoonful_Count;
  auto spoonful = mew::CallFunc([this] {
    Cat_Animation("Eating_3");
    Tool_Sound_Id = Play_Loop("WKP_Eat1.mp3");
    Tool_Spoon_Food->runAction(mew::ScaleTo(1, 0));
  });
  auto spoonfulEnd = mew::CallFunc([this] {
    Cat_Animation("idle_Happy");
    Stop(Tool_Sound_Id);
    Dirt_Level += 85;
    Set_Mouth_Dirt(Mouth_Dirt_Alpha + 1.0f / 3);
    Tool_End();
    if (Spoonful_Count == kSpoonfuls) {
      Mouth_Burst();
      Play("WKP_Dressup_SFX_1.mp3");
      // Sets the full values outright, so that the wipe starts from exactly 1 and 255 whatever the
      // added thirds came to.
      Set_Mouth_Dirt(1);
      Dirt_Level = 255;
      Next_Step_After(0.52f);
    } else {
      Bowl_Spoon->setTag(-1);
      Hint_After(0.52f);
    }
  });
  Moving_Tool->runAction(
      mew::Sequence({mew::MoveTo(0.2f, kSpoonfulPlace), spoonful, mew::DelayTime(1), spoonfulEnd}));
}

// ---- the end of a drag ---------------------------------------------------------------------

void Eating_View::Tool_End() {
  // Moving_Tool's own actions are not stopped: a sip or a pour calls this from its last step.
  mew::Sprite* home = nullptr;
  switch (Tool_Step) {
    case 0:
      // Reached when the fork is let go without a bite; a bite never calls Tool_End from here. The
      // piece returns after 0.5 s, together with the fork, so it does not lie on the plate while
      // the fork still carries it.
      if (Fish_Left != 0 && Plate_Piece(Fish_Left)->getTag() == -1)
        Plate_Piece(Fish_Left)->runAction(mew::Sequence({mew::DelayTime(0.5f), mew::Show()}));
      home = Fork;
      Tool_Return_Point = home->getPosition();
      break;
    case 1:
    case 4:
    case 9:
      home = Towel;
      Tool_Return_Point = home->getPosition();
      break;
    case 3:
      home = Juice_Glass;
      Tool_Return_Point = home->getPosition();
      break;
    case 7:
      home = Spoon;
      Tool_Return_Point = home->getPosition();
      break;
    case 6:
    case 8:
      home = Tool_Step == 6 ? Food_Tin : Bowl_Spoon;
      // The tin and the bowl's spoon have positions in their parents' space, while Moving_Tool
      // slides in the layer's, so the point is converted first. The other homes are children of
      // the layer and need no conversion.
      Tool_Return_Point = To_Scene(home->getParent(), home->getPosition());
      break;
    default:
      break;
  }
  if (home) {
    Moving_Tool->runAction(mew::Sequence({mew::MoveTo(0.5f, Tool_Return_Point), mew::Hide()}));
    // The delay equals the slide of Moving_Tool, so the real prop appears just as the dragged
    // picture hides on top of it.
    home->runAction(mew::Sequence({mew::DelayTime(0.5f), mew::Show()}));
  }
  Reset_Began();
}

// ---- end -----------------------------------------------------------------------------------

void Eating_View::View_Done() {
  Cat_Animation("idle_Happy");
  Activity_View::View_Done();
}

// ---- automation ----------------------------------------------------------------------------

void Eating_View::Dump_Counters(nlohmann::json& state) const {
  // Worked out from Tool_Step, as no field stores which prop is held; it stays empty while nothing
  // is held or the step has no drag. A new drag step needs a case here too.
  const char* held = "";
  if (Tool_Held) {
    switch (Tool_Step) {
      case 0:
        held = "Fork";
        break;
      case 1:
      case 4:
      case 9:
        held = "Towel";
        break;
      case 3:
        held = "Juice_Glass";
        break;
      case 6:
        held = "Food_Tin";
        break;
      case 7:
        held = "Spoon";
        break;
      case 8:
        held = "Bowl_Spoon";
        break;
      default:
        break;
    }
  }
  state["Held_Tool"] = held;
  state["Fish_Left"] = Fish_Left;
  state["Dirt_Level"] = Dirt_Level;
  state["Mouth_Dirt_Alpha"] = Mouth_Dirt_Alpha;
  state["Spoonful_Count"] = Spoonful_Count;
  state["Juice_Chain_Opens"] = Juice_Chain_Opens;
  // A prop that has not been created yet reports 0, which differs from −1 for not yet used and 1
  // for used.
  state["Tags"] = {{"Fork", Fork ? Fork->getTag() : 0},
                   {"Towel", Towel ? Towel->getTag() : 0},
                   {"Juice_Glass", Juice_Glass ? Juice_Glass->getTag() : 0},
                   {"Food_Tin", Food_Tin ? Food_Tin->getTag() : 0},
                   {"Spoon", Spoon ? Spoon->getTag() : 0},
                   {"Bowl_Spoon", Bowl_Spoon ? Bowl_Spoon->getTag() : 0}};
}
