/*
 * Lets the player hang two baskets of washing, first the coloured clothes on the upper line and
 * then the white ones on the lower, and plays a drying clock before Iron_View takes over. Nearly
 * every routine takes a white flag that selects one of two parallel sets of arrays, so both loads
 * share one path. Each cloth exists twice: in its basket, and hidden on the line at its final
 * place. Pick_Cloth lends the image to Moving_Tool and makes the place flash, Cloth_Drop_Test
 * watches the drag, and then Hang_Cloth reveals the place or Send_Home hides it again. Clothes
 * must go up in order from 1 to 5, and the fifth one advances Tool_Step.
 */
#include "scenes/wardrobe/ClothHange_View.h"

#include <string>

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "scenes/wardrobe/Iron_View.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::RefPtr;
using mew::Vec2;

namespace {

// The %d is filled by Numbered with the cloth's number, 1 to 5. Basket, line and carried tool all
// use the same picture, so a cloth looks the same wherever it is.
const char* const kColorClothImage = "WMV_Color_Clean_Cloth_%d.png";
const char* const kWhiteClothImage = "WMV_White_Clean_Cloth_%d.png";
const char* const kCloudImage = "MS_Cloud_%d.png";
// Names for the delayed calls given to Schedule_Once; each delayed call of this scene has its own.
const char* const kEnterClockKey = "Enter_Clock";
const char* const kExitClockKey = "Exit_Clock";
const char* const kNextSceneKey = "Next_Scene";

// Where both baskets wait, off-screen to the right; they slide 1000 points in and out.
const Vec2 kBasketStart{1308, 169};
// One travel takes a basket from x 1308 to 308, and the same distance back takes it out again. In
// and out must use the same value, as both are relative moves.
constexpr float kBasketTravel = 1000;
// A basket cloth rises this far out of its basket when it is due.
const Vec2 kClothRise{0, 120};
// Side of the probe square whose lower-left corner is the dragged cloth's centre.
constexpr float kProbeSide = 50;

}  // namespace

// The hanging points and the clip points are in the rope's own space, since both are children of
// the rope. Use To_Scene before comparing them with the finger or the carried cloth.
const Vec2 ClothHange_View::kColorHangPosition[kClothCount] = {
    {213.33f, 58.49f}, {421.67f, 28.49f}, {606.67f, 23.49f}, {825, 28.49f}, {1050, 43.49f}};
const Vec2 ClothHange_View::kColorClipPosition[kClothCount] = {
    {203.33f, 71.83f}, {416.67f, 60.16f}, {646.67f, 48.49f}, {875, 53.49f}, {1098.33f, 63.49f}};
const Vec2 ClothHange_View::kWhiteHangPosition[kClothCount] = {
    {216.67f, 43.49f}, {378.33f, 50.16f}, {626.67f, 55.16f}, {815, 38.49f}, {1030, 43.49f}};
const Vec2 ClothHange_View::kWhiteClipPosition[kClothCount] = {
    {235, 70.16f}, {400, 56.83f}, {605, 50.16f}, {841.67f, 53.49f}, {1055, 61.83f}};
// These points are in the basket's space and give the resting place of each cloth, before it rises
// by kClothRise.
const Vec2 ClothHange_View::kColorBasketPosition[kClothCount] = {
    {315.83f, 214.16f}, {339.17f, 219.16f}, {340.83f, 204.16f}, {345.83f, 209.16f}, {317.5f, 204.16f}};
const Vec2 ClothHange_View::kWhiteBasketPosition[kClothCount] = {
    {340.83f, 229.66f}, {327.5f, 209.66f}, {330.83f, 188}, {329.17f, 183}, {314.17f, 176.33f}};

ClothHange_View::ClothHange_View() {
  config.name = "ClothHange_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &CHV_STN;
  config.hand = &CHV_Hand;
  config.background = "CHV_BG.png";
  config.bar = Bar_Style::Right_Eased;
  config.barRestX = 620;
  config.enterEffectDelay = 0.5f;
  // The first call of Tool_Entry_Exit runs case -1 and leaves the step at 0, the step for the
  // coloured clothes.
  config.initialStep = -1;
  config.firstStepDelay = 1.0f;
  config.hintDelay = 0.5f;
}

RefPtr<mew::Scene> ClothHange_View::createScene() { return Make_Scene<ClothHange_View>(); }

// ---- set-up --------------------------------------------------------------------------------

bool ClothHange_View::Build_Scene() {
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"AlarmSound12.mp3", "ClockSound.mp3", "item_pick_up.mp3"});
  // The panel has just been made; this scene shows no icon ad.
  if (Setting_Panel* panel = STN()) panel->Icon_Hide();

  mew::Random& random = mew::Random::shared();
  // The loop variable is a reference to the array slot, so the assignment fills Cloud itself. The
  // clouds have no picture yet; Cloud_Action gives them one when the scene opens.
  for (mew::Sprite*& cloud : Cloud) {
    auto sprite = mew::Sprite::create();
    cloud = sprite.get();
    const int x = random.uniformInt(-100, 800);
    const int y = random.uniformInt(600, 1136);
    cloud->setPosition(static_cast<float>(x), static_cast<float>(y));
    cloud->setOpacity(static_cast<uint8_t>(random.uniformInt(150, 200)));
    cloud->setScale(random.uniformFloat(0.4f, 0.6f));
    addChild(cloud);
  }

  // Clouds, lines and baskets have the same drawing order, so the order of adding counts: the
  // baskets come last and pass in front of the lines.
  Build_Line(false);
  Build_Line(true);
  Build_Basket(false);
  Build_Basket(true);

  auto dark = mew::Sprite::create("Black_Screen.png");
  Dark_Screen = dark.get();
  Dark_Screen->setScale(2);
  Dark_Screen->setPosition(320, 568);
  // Present from the start but transparent. Its order of 2 puts it over lines and baskets, and the
  // clock, added after it with the same order, stays bright on top.
  Dark_Screen->setOpacity(0);
  addChild(Dark_Screen, 2);

  auto clock = mew::Sprite::create("WKP_Clock.png");
  Clock = clock.get();
  Clock->setPosition(320, 568);
  Clock->setScale(Item_Scale);
  Clock->setVisible(false);
  addChild(Clock, 2);
  auto minutes = mew::Sprite::create("WKP_Minutes.png");
  Minute_Hand = minutes.get();
  // The anchor at the middle of the lower edge makes a hand turn round its foot, not its centre.
  // The hour hand needs the same.
  Minute_Hand->setAnchorPoint({0.5f, 0});
  Minute_Hand->setPosition(361.33f, 334.16f);
  Clock->addChild(Minute_Hand);
  auto hours = mew::Sprite::create("WKP_Hours.png");
  Hour_Hand = hours.get();
  Hour_Hand->setAnchorPoint({0.5f, 0});
  Hour_Hand->setPosition(364.67f, 335.83f);
  Hour_Hand->setRotation(90);
  Clock->addChild(Hour_Hand);
  // Added after both hands, so it covers the point where they meet.
  auto dot = mew::Sprite::create("WKP_ClockDot.png");
  Clock_Dot = dot.get();
  Clock_Dot->setPosition(364.67f, 339.16f);
  Clock->addChild(Clock_Dot);

  return true;
}

// Fills the arrays of one line: upper for the coloured clothes at y 853, lower for the white ones
// at y 623. The pointers chosen by the flag alias the member arrays, so writing through them sets
// the members.
void ClothHange_View::Build_Line(bool white) {
  auto line = mew::Sprite::create("CHV_Rope.png");
  mew::Sprite* rope = line.get();
  rope->setScale(Item_Scale);
  rope->setPosition(320, white ? 623.0f : 853.0f);
  addChild(rope);
  mew::Sprite** hang = white ? White_Hang_Cloth : Color_Hang_Cloth;
  mew::Sprite** clip = white ? White_Clip : Color_Clip;
  const Vec2* hangAt = white ? kWhiteHangPosition : kColorHangPosition;
  const Vec2* clipAt = white ? kWhiteClipPosition : kColorClipPosition;
  for (int n = 1; n <= kClothCount; ++n) {
    auto cloth = mew::Sprite::create(Numbered(white ? kWhiteClothImage : kColorClothImage, n));
    hang[n - 1] = cloth.get();
    cloth->setScale(0.7f);
    cloth->setRotation(-60);
    // Near the upper right corner, where the cloth is pinned. The position names that point, and
    // the swaying started in Hang_Cloth turns the cloth round it.
    cloth->setAnchorPoint({0.9f, 1});
    cloth->setPosition(hangAt[n - 1]);
    // Already in its final pose but unseen. A hidden place still gives its position to the hint
    // and to the drop test.
    cloth->setVisible(false);
    rope->addChild(cloth.get());
  }
  // Clips after the clothes, so they are drawn over them.
  for (int n = 1; n <= kClothCount; ++n) {
    auto peg = mew::Sprite::create("CHV_Clip.png");
    clip[n - 1] = peg.get();
    peg->setPosition(clipAt[n - 1]);
    rope->addChild(peg.get());
  }
  (white ? White_Line : Color_Line) = rope;
}

// Builds a basket in three layers: the back, the clothes, and the front rim added last, so the rim
// covers the lower part of the clothes. Everything is a child of the back and slides along with
// it.
void ClothHange_View::Build_Basket(bool white) {
  auto back = mew::Sprite::create(white ? "WMV_Back_Basket_2.png" : "WMV_Back_Basket_1.png");
  mew::Sprite* basket = back.get();
  basket->setScale(Item_Scale);
  basket->setPosition(kBasketStart);
  addChild(basket);
  mew::Sprite** clothes = white ? White_Basket_Cloth : Color_Basket_Cloth;
  const Vec2* at = white ? kWhiteBasketPosition : kColorBasketPosition;
  // Cloth 5 first, so that cloth 1 lies on top.
  for (int n = kClothCount; n >= 1; --n) {
    auto cloth = mew::Sprite::create(Numbered(white ? kWhiteClothImage : kColorClothImage, n));
    clothes[n - 1] = cloth.get();
    cloth->setPosition(at[n - 1]);
    // -1 means still to be hung; Hang_Cloth sets 1. The hint, the pick-up and the drop test all go
    // by this mark.
    cloth->setTag(-1);
    basket->addChild(cloth.get());
  }
  auto up = mew::Sprite::create(white ? "WMV_Up_Basket_2.png" : "WMV_Up_Basket_1.png");
  mew::Sprite* rim = up.get();
  const mew::Size size = basket->getContentSize();
  rim->setPosition(size.width / 2, size.height / 2);
  basket->addChild(rim);
  if (white) {
    White_Basket = basket;
    White_Basket_Rim = rim;
  } else {
    Color_Basket = basket;
    Color_Basket_Rim = rim;
  }
}

// ---- the step machine ----------------------------------------------------------------------

// Keyed by the step that just ended.
void ClothHange_View::Tool_Entry_Exit() {
  // The switch sees the old step while hints and touches see the new one: case 0 runs when the
  // upper line is full and leaves Tool_Step at 1, the step for the white clothes.
  switch (Tool_Step++) {
    case -1:  // the coloured basket slides in and its first cloth rises
      Play("Tool_Exit.mp3");
      Color_Basket->setVisible(true);
      // The slide ends at 1.0 s, the first cloth rises from 1.2 to 1.7 s and the hint comes at 1.8
      // s. The hint reads the cloth's position once, so it must not come before the rise is over.
      Color_Basket->runAction(mew::EaseBackOut(mew::MoveBy(1.0f, {-kBasketTravel, 0})));
      Color_Basket_Item(1)->runAction(mew::Sequence({mew::DelayTime(1.2f), mew::MoveBy(0.5f, kClothRise)}));
      Hint_After(1.8f);
      break;
    case 0:  // upper line full: the white basket replaces the coloured one
      // The coloured basket is gone at 1.0 s. The white one slides from 1.2 to 2.2 s, its first
      // cloth rises from 2.3 to 2.8 s, and the hint follows at 2.9 s. Lengthening one part means
      // shifting those after it.
      Color_Basket->runAction(
          mew::Sequence({mew::Show(), mew::EaseBackIn(mew::MoveBy(1.0f, {kBasketTravel, 0}))}));
      White_Basket->runAction(
          mew::Sequence({mew::DelayTime(1.2f), mew::CallFunc([] { Play("Tool_Exit.mp3"); }), mew::Show(),
                         mew::EaseBackOut(mew::MoveBy(1.0f, {-kBasketTravel, 0}))}));
      White_Basket_Item(1)->runAction(mew::Sequence({mew::DelayTime(2.3f), mew::MoveBy(0.5f, kClothRise)}));
      Hint_After(2.9f);
      break;
    case 1:  // lower line full: the basket leaves, the drying clock
      White_Basket->runAction(
          mew::Sequence({mew::Show(), mew::EaseBackIn(mew::MoveBy(1.0f, {kBasketTravel, 0}))}));
      // Leaves the basket its 1.0 s to slide out. Tool_Step is now 2, for which Pick_Up accepts
      // nothing, so touches do nothing while the clock runs.
      Schedule_Once(
          kEnterClockKey, [this] { Enter_Clock(); }, 1.2f);
      break;
    case 2:  // dry
      View_Done_After(1.5f);
      break;
    default:
      break;
  }
}

// ---- opening -------------------------------------------------------------------------------

void ClothHange_View::Enter_Effect() { Cloud_Action(); }

void ClothHange_View::Cloud_Action() {
  mew::Random& random = mew::Random::shared();
  const int image[kCloudCount] = {1, 2, 1, 2};
  for (int i = 0; i < kCloudCount; ++i) {
    mew::Sprite* cloud = Cloud[i];
    cloud->setTexture(Numbered(kCloudImage, image[i]));
    // One path per cloud, drawn once: across to the right, then back to a new height on the left.
    const int a = random.uniformInt(25, 50);
    // a is the crossing time in seconds, b the x at the far right, -c the restart x on the left
    // and d the restart height. With b 1600, c 200 and d 800, a cloud at height 700 drifts to
    // (1600, 700), jumps to (-200, 800) and then sinks back towards 700 on each later crossing.
    const int b = random.uniformInt(1500, 1700);
    const int c = random.uniformInt(100, 300);
    const int d = random.uniformInt(600, 1100);
    const float y = cloud->getPositionY();
    cloud->runAction(
        mew::RepeatForever(mew::Sequence({mew::MoveTo(static_cast<float>(a), {static_cast<float>(b), y}),
                                          mew::Place({static_cast<float>(-c), static_cast<float>(d)})})));
  }
}

// ---- hints ---------------------------------------------------------------------------------

void ClothHange_View::Tool_Indication() {
  // Touch stays on throughout this scene, so the hint does not switch it on.
  Hide_All_Hints();
  switch (Tool_Step) {
    case 0:
      Point_Next(false);
      break;
    case 1:
      Point_Next(true);
      break;
    default:
      break;
  }
}

// Shows the way for the first cloth not yet hung. Since clothes are accepted in number order, this
// is also the one that has risen and that Pick_Cloth will take.
void ClothHange_View::Point_Next(bool white) {
  Hand_Indication* hand = Hand();
  if (!hand) return;
  for (int n = 1; n <= kClothCount; ++n) {
    mew::Sprite* cloth = white ? White_Basket_Item(n) : Color_Basket_Item(n);
    if (cloth->getTag() != -1) continue;
    mew::Sprite* place = white ? White_Hang(n) : Color_Hang(n);
    // Cloth and place have different parents, so both points are brought into scene space before
    // the hand moves between them.
    const Vec2 from = To_Scene(cloth->getParent(), cloth->getPosition());
    const Vec2 to = To_Scene(place->getParent(), place->getPosition());
    hand->OneWayMove(from, to, -180, 0, 0.5f, -1);
    return;
  }
}

// ---- picking up ----------------------------------------------------------------------------

bool ClothHange_View::onTouchesBegan(mew::Touch* touch, mew::Event* event) {
  const Vec2 world = touch->getLocation();
  // Stored before the base handler runs, because Pick_Cloth compares these points with boxes in
  // basket space. Converting at each touch takes in the basket's current position and scale.
  Color_Basket_Touch = Color_Basket->convertToNodeSpace(world);
  White_Basket_Touch = White_Basket->convertToNodeSpace(world);
  return Activity_View::onTouchesBegan(touch, event);
}

bool ClothHange_View::Pick_Up() {
  // A basket that is still sliding cannot be touched.
  if (Busy(Color_Basket) || Busy(White_Basket)) return false;
  switch (Tool_Step) {
    case 0:
      return Pick_Cloth(false);
    case 1:
      return Pick_Cloth(true);
    default:
      return false;
  }
}

// Takes the touched cloth if it is the one due, and returns false otherwise. The clothes overlap,
// so a cloth that fails a test is passed over and the search goes on: with cloth 2 due, a touch
// that also lies in cloth 1's box still finds cloth 2.
bool ClothHange_View::Pick_Cloth(bool white) {
  const int step = white ? 1 : 0;
  const int next = white ? Next_White_Cloth : Next_Color_Cloth;
  const Vec2 touch = white ? White_Basket_Touch : Color_Basket_Touch;
  for (int n = 1; n <= kClothCount; ++n) {
    mew::Sprite* cloth = white ? White_Basket_Item(n) : Color_Basket_Item(n);
    if (!cloth->getBoundingBox().containsPoint(touch)) continue;
    // Busy shuts out a cloth that is still rising; if it were taken then, its place in the basket
    // would go on changing during the drag.
    if (Busy(cloth) || !cloth->isVisible() || cloth->getTag() != -1) continue;
    if (Tool_Step != step || n != next) continue;
    (white ? Held_White_Cloth : Held_Color_Cloth) = n;
    // The place of the cloth flashes dark and light while it is carried.
    mew::Sprite* place = white ? White_Hang(n) : Color_Hang(n);
    // The place is shown here as a target. Either Hang_Cloth keeps it visible or Send_Home hides
    // it again, so each drag has to end in one of the two.
    place->setVisible(true);
    place->runAction(
        mew::RepeatForever(mew::Sequence({mew::TintTo(0.2f, 50, 50, 50), mew::TintTo(0.2f, 150, 150, 150)})));
    Click_Common_Action(cloth, Numbered(white ? kWhiteClothImage : kColorClothImage, n), Touch_Location);
    return true;
  }
  return false;
}

// The carried cloth leans as it does on the line; the white ones are drawn a little larger.
void ClothHange_View::Tool_Pose() {
  switch (Tool_Step) {
    case 0:
      Moving_Tool->setScale(Item_Scale - 0.2f);
      Moving_Tool->setRotation(-60);
      break;
    case 1:
      Moving_Tool->setScale(Item_Scale - 0.1f);
      Moving_Tool->setRotation(-60);
      break;
    default:
      break;
  }
}

// ---- dropping ------------------------------------------------------------------------------

void ClothHange_View::ColorCloth_Action() { Cloth_Drop_Test(false); }
void ClothHange_View::WhiteCloth_Action() { Cloth_Drop_Test(true); }

void ClothHange_View::Tool_Action() {
  switch (Tool_Step) {
    case 0:
      ColorCloth_Action();
      break;
    case 1:
      WhiteCloth_Action();
      break;
    default:
      break;
  }
}

// Called on moves, not on release: the cloth hangs itself as soon as it comes near its place. The
// target areas are worked out anew each time from where the places are now.
void ClothHange_View::Cloth_Drop_Test(bool white) {
  mew::Rect* rects = white ? White_Target_Rect : Color_Target_Rect;
  Vec2* points = white ? White_Target_Point : Color_Target_Point;
  for (int k = 1; k <= kClothCount; ++k) {
    mew::Sprite* place = white ? White_Hang(k) : Color_Hang(k);
    const Vec2 p = To_Scene(place->getParent(), place->getPosition());
    const mew::Size size = place->getContentSize();
    points[k - 1] = p;
    // A box of the picture's full size centred on the hanging point, without regard to scale or
    // tilt. A place at (200, 800) with a picture of 160 by 200 gives x 120 to 280 and y 700 to
    // 900.
    rects[k - 1] = mew::Rect(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height);
  }
  const Vec2 centre = Center(Moving_Tool->getBoundingBox());
  const mew::Rect probe(centre.x, centre.y, kProbeSide, kProbeSide);
  const int held = white ? Held_White_Cloth : Held_Color_Cloth;
  for (int k = 1; k <= kClothCount; ++k) {
    // Just the place with the number of the held cloth can match; passing over the others has no
    // effect.
    if (k != held || !probe.intersectsRect(rects[k - 1])) continue;
    mew::Sprite* cloth = white ? White_Basket_Item(k) : Color_Basket_Item(k);
    // A cloth already hung is passed over, so a further move can't hang it twice and push the
    // counter on by two.
    if (cloth->getTag() != -1) continue;
    Hang_Cloth(white, k);
    return;
  }
}

// Ends the drag from within and lets the sprite on the line take over from the carried one.
// Expects the target points to be fresh from Cloth_Drop_Test, which has just filled them.
void ClothHange_View::Hang_Cloth(bool white, int n) {
  Hide_All_Hints();
  Background->stopAllActions();
  mew::AudioEngine::shared().stopEffect(Tool_Sound_Id);
  if (Setting_Panel* panel = STN()) panel->Show_All_Btn();
  Tool_Held = false;

  Play("item_pick_up.mp3");
  mew::Sprite* cloth = white ? White_Basket_Item(n) : Color_Basket_Item(n);
  cloth->setTag(1);
  Moving_Tool->setVisible(false);

  mew::Sprite* place = white ? White_Hang(n) : Color_Hang(n);
  // The flashing must stop before the colour is set. Otherwise the tint would go on and the cloth
  // would stay grey; white means the picture's own colours.
  place->stopAllActions();
  place->setVisible(true);
  place->setColor(mew::Color3B::white());
  Tool_Done_Particle((white ? White_Target_Point : Color_Target_Point)[n - 1]);

  // Each cloth keeps its own rhythm in the wind.
  mew::Random& random = mew::Random::shared();
  // Each half swing lasts between 1 and 2 s. The turns of -10 and +10 degrees cancel out, so the
  // cloth sways between -60 and -70 degrees and does not creep away over time.
  const float r1 = random.uniformFloat(0, 1);
  const float r2 = random.uniformFloat(0, 1);
  place->runAction(
      mew::RepeatForever(mew::Sequence({mew::RotateBy(1 + r1, -10), mew::RotateBy(1 + r2, 10)})));

  int& next = white ? Next_White_Cloth : Next_Color_Cloth;
  // old is the cloth just hung, and next, a reference to the member, is already the one due.
  // Hanging cloth 2 gives old 2 and next 3, so cloth 3 rises. Hanging cloth 5 leaves next at 6,
  // which matches no cloth, and the step moves on.
  const int old = next++;
  if (old == kClothCount) {
    Next_Step_After(0.52f);
    return;
  }
  mew::Sprite* due = white ? White_Basket_Item(next) : Color_Basket_Item(next);
  // The rise starts at 0.5 s and ends at 1.0 s, just before the hint at 1.1 s reads the cloth's
  // position.
  due->runAction(mew::Sequence({mew::DelayTime(0.5f), mew::MoveBy(0.5f, kClothRise)}));
  Hint_After(1.1f);
}

// The cloth flies back into its basket and its place stops flashing.
void ClothHange_View::Tool_End() {
  // Stopped before the flight home starts, so that no earlier action on the carried tool works
  // against it.
  Moving_Tool->stopAllActions();
  switch (Tool_Step) {
    case 0:
      Send_Home(false);
      break;
    case 1:
      Send_Home(true);
      break;
    default:
      break;
  }
  Reset_Began();
}

void ClothHange_View::Send_Home(bool white) {
  const int held = white ? Held_White_Cloth : Held_Color_Cloth;
  // The number is used to look up sprites in sets of five, so a value outside 1 to 5 must not get
  // past this line.
  if (held < 1 || held > kClothCount) return;
  mew::Sprite* place = white ? White_Hang(held) : Color_Hang(held);
  place->stopAllActions();
  place->setVisible(false);
  mew::Sprite* cloth = white ? White_Basket_Item(held) : Color_Basket_Item(held);
  // The cloth's own sprite stayed in the basket during the drag, so its position is still the
  // raised spot. The carried cloth returns there and can be picked again.
  const Vec2 home = To_Scene(cloth->getParent(), cloth->getPosition());
  Fly_Back(cloth, home, 0.5f);
}

// ---- the drying clock ----------------------------------------------------------------------

void ClothHange_View::Enter_Clock() {
  Dark_Screen->runAction(mew::FadeIn(0.2f));

  const float s = Item_Scale;
  Clock->setVisible(true);
  // After 0.5 s the clock throbs in cycles of 0.2 s, 0.03 wider and lower and then back to its
  // normal scale, until Exit_Clock stops it.
  Clock->runAction(mew::Sequence({mew::EaseBackIn(mew::ScaleTo(0.5f, s)),
                                  mew::RepeatForever(mew::Sequence(
                                      {mew::ScaleTo(0.1f, s + 0.03f, s - 0.03f), mew::ScaleTo(0.1f, s)}))}));

  Minute_Hand->runAction(
      mew::Sequence({mew::DelayTime(0.5f), mew::CallFunc([this] {
                       // This sound loops, so it has to be stopped through its id when the minute
                       // hand has finished. The hour hand starts in the same call, which keeps the
                       // two hands in step: 360 and 20 degrees in 5 s.
                       Tool_Sound_Id = mew::AudioEngine::shared().playEffect("ClockSound.mp3", true);
                       Hour_Hand->runAction(mew::RotateBy(5, 20));
                     }),
                     mew::RotateBy(5, 360),
                     mew::CallFunc([this] { mew::AudioEngine::shared().stopEffect(Tool_Sound_Id); })}));
  // The hands stop at 0.5 + 5 = 5.5 s, so the alarm at 5.6 s starts after the ticking has been
  // stopped and may reuse Tool_Sound_Id.
  Schedule_Once(
      kExitClockKey, [this] { Exit_Clock(); }, 5.6f);
}

void ClothHange_View::Exit_Clock() {
  // Ends the endless throbbing, which would otherwise fight the shrinking below over the scale.
  Clock->stopAllActions();
  Tool_Sound_Id = Play("AlarmSound12.mp3");
  // The dark lasts 2.5 s more and is gone at 5.2 s. The clock's sequence asks for the next step at
  // 2.82 s, that step begins 0.2 s later, and its own waits of 1.5 and 2 s put the change of scene
  // at about 6.5 s, in full light.
  Dark_Screen->runAction(mew::Sequence({mew::DelayTime(2.5f), mew::FadeOut(2.7f)}));
  // The clock rings, shrinks away, and a moment later the step machine ends the scene.
  Clock->runAction(
      mew::Sequence({mew::Repeat(mew::Sequence({mew::RotateTo(0.12f, 3), mew::RotateTo(0.12f, -3)}), 5),
                     mew::RotateTo(0.12f, 0), mew::EaseBackOut(mew::ScaleTo(0.5f, Item_Scale - 0.1f)),
                     mew::Hide(), mew::DelayTime(1), mew::CallFunc([this] { Next_Step_After(0.2f); })}));
}

// ---- the end -------------------------------------------------------------------------------

void ClothHange_View::View_Done() {
  // The burst of particles gets 2 s on screen before Iron_View replaces this scene with a fade of
  // 0.5 s. The delayed call captures nothing and so uses no member of this view.
  if (CHV_STN) CHV_STN->Icon_Hide();
  Particle(this, {320, 568}, 0.2f, true, 1);
  // The level goes on with ironing; it is not complete yet.
  Schedule_Once(
      kNextSceneKey,
      [] { mew::Director::instance().replaceScene(Iron_View::createScene(), mew::Transition::FadeTR, 0.5f); },
      2.0f);
}

// ---- automation ----------------------------------------------------------------------------

void ClothHange_View::Dump_Counters(nlohmann::json& state) const {
  state["Next_Color_Cloth"] = Next_Color_Cloth;
  state["Next_White_Cloth"] = Next_White_Cloth;
  state["Held_Color_Cloth"] = Held_Color_Cloth;
  state["Held_White_Cloth"] = Held_White_Cloth;
  state["Clock_Visible"] = Clock && Clock->isVisible();
  // Design points of every basket cloth and its place, so that a script can find them.
  nlohmann::json loads = nlohmann::json::object();
  // Pass 0 lists the coloured clothes and pass 1 the white ones.
  for (int w = 0; w < 2; ++w) {
    const bool white = w == 1;
    nlohmann::json clothes = nlohmann::json::array();
    for (int n = 1; n <= kClothCount; ++n) {
      mew::Sprite* cloth = white ? White_Basket_Item(n) : Color_Basket_Item(n);
      mew::Sprite* place = white ? White_Hang(n) : Color_Hang(n);
      // Sprites that don't exist yet are left out, so the list can be shorter than five, and is
      // empty before the scene is built.
      if (!cloth || !place) continue;
      const Vec2 from = cloth->getParent()->convertToWorldSpace(cloth->getPosition());
      const Vec2 to = place->getParent()->convertToWorldSpace(place->getPosition());
      // A visible place alone does not mean hung, because it is also visible while it flashes
      // during a drag. The tag of 1 tells the two apart.
      clothes.push_back({{"tag", cloth->getTag()},
                         {"visible", cloth->isVisible()},
                         {"basket", {from.x, from.y}},
                         {"place", {to.x, to.y}},
                         {"hung", place->isVisible() && cloth->getTag() == 1}});
    }
    loads[white ? "white" : "color"] = clothes;
  }
  state["Clothes"] = loads;
}
