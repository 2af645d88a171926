/*
 * Runs the kitten's care level as a chain of steps, from throwing away the dirty diaper to
 * feeding. Tool_Step is the shared state: Tool_Entry_Exit raises it and swaps the props, Pick_Up,
 * Tool_Pose and Tool_Action switch on it during a drag, and the action that detects success
 * schedules the next Tool_Entry_Exit. Tags record progress, with -1 meaning untouched. Delays are
 * matched by hand to the animations they wait for, so a changed duration needs a changed wait.
 */
#include "scenes/care/Care_View.h"

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "platform/BridgeClass.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::Rect;
using mew::RefPtr;
using mew::Vec2;

namespace {

constexpr float kFar = 100000000.0f;  // 1e8: where idle particle systems wait
const char* const kFoodFrames = "CRV_Food_Anim_";

}  // namespace

// Entry k is the slot healed by Wound_Spot[k], so the order follows the spots array in Build_Scene
// and not the numbers in the names: cream on spot 0 at (195, 414) clears Injury_2.
const char* const Care_View::kWoundSlot[3] = {"Injury_2", "Injury_3", "Injury_1"};
// Nail centres in the local space of Nail_Popup, the parent of the nails. Index k means the same
// nail in Popup_Nail, Filed_Nail and Nail_Clipping.
const Vec2 Care_View::kLeftNail[4] = {{930, 1251.33f}, {1080, 1018}, {1281.67f, 1003}, {1540, 1164.66f}};
// The clippings are children of the layer, so these are layer points, not popup points like
// kLeftNail.
const Vec2 Care_View::kLeftClipping[4] = {{115, 476}, {202, 339}, {325, 327}, {479, 429}};
const Vec2 Care_View::kRightNail[4] = {
    {946.67f, 1193}, {1248.33f, 991.33f}, {1426.67f, 1016.33f}, {1560, 1246.33f}};
const Vec2 Care_View::kRightClipping[4] = {{116, 479}, {207, 340}, {327, 330}, {481, 427}};

Care_View::Care_View() {
  config.name = "Care_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &CRV_STN;
  config.hand = &CRV_Hand;
  config.background = "CRV_CareBg.png";
  config.bar = Bar_Style::Left_Linear;
  config.barRestX = 35;
  config.trayDistance = 500;
  config.enterEffectDelay = 0;
  // Tool_Entry_Exit switches on the value before the increment, so its first call runs case -1 and
  // leaves Tool_Step at 0, the dirty diaper step.
  config.initialStep = -1;
  config.firstStepDelay = 1.0f;
  // Slightly longer than the 0.5 s a dropped tool needs to travel back in Tool_End, so the tray
  // hint appears when the tool is home.
  config.hintDelay = 0.51f;
  config.defaultBottomSlot = true;
}

RefPtr<mew::Scene> Care_View::createScene() { return Make_Scene<Care_View>(); }

void Care_View::update(float) {}

// Needs Moving_Tool to exist already, because the temperature label and the filing dust become its
// children. Props that slide in are created 500 points to the right of their resting place (the
// bowl 500 to the left), the distance by which Leaves, Enters and Commom_Tool_Done move them.
bool Care_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"CRV_CreamUse.png", "CRV_Cut_Nail_2.png", "CRV_Food_Anim_2.png", "CRV_Food_Anim_3.png",
                "CRV_Food_Anim_4.png", "CRV_MagnifireUse.png", "CRV_NailCutUse_1.png", "CRV_NailCutUse_2.png",
                "CRV_NailTrimUse.png", "CRV_PowderUse.png", "CRV_R_Nail_Popup.png", "CRV_TempratureUse.png",
                "CRV_TowelUse.png", "CRV_Tube_Cream.png", "SLV_LipsUse.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects(
      {"DropItem.mp3", "Nail_Filer.mp3", "New_Cat_Happ_1.mp3", "New_Cat_Happ_2.mp3", "New_Cat_Happ_4.mp3",
       "New_Cat_Sad_2.mp3", "Trash_Object.mp3", "WKP_Cat_Kiss_SFX.mp3", "WKP_Eat1.mp3", "WKP_Eat_Laugh.mp3",
       "WKP_Eat_Laugh2.mp3", "WaterClean.mp3", "beep_01.mp3", "nail_clipper.mp3", "shake_salt.mp3",
       "tubeapply.mp3"});
  const float g = Max_Gap_WIDTH;
  const float s = Item_Scale;

  // Works as hit box and counter for Towel_Action: its opacity counts down from 255 while the
  // Nose_Dirt slot of the skeleton fades in parallel.
  Nose_Area = Add_Sprite(this, "CRV_Diaper_1.png", {313, 618}, s - 0.4f, -1, false);

  auto kitten = mew::SkeletonAnimation::createWithJsonFile("Kitty.json", "Kitty.atlas", 1);
  Cat_Skeleton = kitten.get();
  Cat_Skeleton->setPosition(309, 160);
  Cat_Skeleton->setScale(s);
  Cat_Skeleton->setOpacity(255);
  addChild(Cat_Skeleton, 0);
  // Must run before Hide_All_Slot below, which builds the wardrobe slot names from these prefixes.
  Set_Wardrobe_Prefixes();

  Dustbin = Add_Sprite(this, "SLPNG_TrashBack.png", {1015, 155}, s, 0, true);
  // Added between the back and the front image of the bin at the same z, so the front is drawn
  // over it, and as a child it leaves with the bin. Its tag marks the diaper as thrown away.
  Bin_Diaper = Add_Sprite(Dustbin, "CRV_Diaper_2.png", {155, 388}, 0.5f, 0, true);
  mew::Size bin = Dustbin->getContentSize();
  Add_Sprite(Dustbin, "SLPNG_TrashFront.png", {bin.width / 2, bin.height / 2}, 1, 0, false);
  Diaper_Area = Add_Sprite(this, "CRV_Diaper_2.png", {319.15f, 341.86f}, s, -1, false);

  // Example of the 500 point rule: the tray is created at g + 1000 and comes to rest at g + 500
  // after one entry. A new start position here also shifts the resting place.
  Tool_Tray = Add_Sprite(this, "CRV_DishHand.png", {g + 1000, 115}, s, 2, true);
  New_Diaper_Thumb = Add_Sprite(this, "CRV_Diaper_3.png", {g + 895, 145}, s, 2, true);
  Towel_Thumb = Add_Sprite(this, "CRV_TowelThumb.png", {g + 895, 145}, s, 2, true);
  Thermometer_Thumb = Add_Sprite(this, "CRV_TempratureThumb.png", {g + 970, 137}, s, 2, true);
  // The same anchor as Tool_Pose gives Moving_Tool in step 3, so a position means the same point
  // of the image for both and the returning tool lines up with its thumb. Cream_Thumb is paired
  // with step 4 in the same way.
  Thermometer_Thumb->setAnchorPoint({0.8f, 0.5f});

  auto label = mew::Label::createWithTTF("00", "DS-DIGI.TTF", 30);
  Temperature_Label = label.get();
  Temperature_Label->enableBold();
  Temperature_Label->setTextColor({255, 255, 0, 255});
  Temperature_Label->setPosition(360, 55);
  Temperature_Label->setScale(1.5f);
  Temperature_Label->setVisible(false);
  // As a child of Moving_Tool the reading travels with the thermometer, but it would show on any
  // other tool as well, so it is visible only around step 3.
  Moving_Tool->addChild(Temperature_Label);

  Cream_Thumb = Add_Sprite(this, "CRV_CreamThumb.png", {g + 905, 100}, s, 2, true);
  Cream_Thumb->setAnchorPoint({0.6f, 0.0f});
  const Vec2 spots[3] = {{195, 414}, {258, 266}, {352, 493}};
  // Cream_Action tests the bounding boxes of these spots and makes a spot visible once it carries
  // the cream texture. The tag, -1 until then, keeps a spot from being counted twice.
  for (int k = 0; k < 3; ++k) Wound_Spot[k] = Add_Sprite(this, "CRV_Red_Dot.png", spots[k], s, 0, true);

  Powder_Thumb = Add_Sprite(this, "CRV_PowderThumb.png", {g + 905, 175}, s, 2, true);
  auto powder = mew::ParticleSystem::create("Salt_particle.plist");
  Powder_Particle = powder.get();
  Powder_Particle->setPosition(330, 515);
  // Stopped here so that nothing is emitted before Powder_Action calls resetSystem. The other
  // particle systems below wait in the same way.
  Powder_Particle->stopSystem();
  addChild(Powder_Particle, 1);

  Magnifier_Thumb = Add_Sprite(this, "CRV_MagnifireThumb.png", {g + 900, 140}, s, 2, true);
  Create_NailPopup();

  Nail_Cutter_Thumb = Add_Sprite(this, "CRV_NailCutThumb.png", {885, 135}, s, 2, true);
  Nail_Trimmer_Thumb = Add_Sprite(this, "CRV_NailTrimThumb.png", {880, 130}, s, 2, true);
  Lips_Thumb = Add_Sprite(this, "SLV_LipsThumb.png", {895, 145}, s, 2, true);

  auto hearts = mew::ParticleSystem::create("heartEx.plist");
  Heart_Particle = hearts.get();
  Heart_Particle->setPosition(kFar, kFar);
  Heart_Particle->setScale(s);
  Heart_Particle->stopSystem();
  addChild(Heart_Particle, 2);

  Food_Table = Add_Sprite(this, "CRV_Table.png", {820, 225}, s, 1, true);
  Food_Packet = Add_Sprite(this, "CRV_FoodPacket.png", {965, 354}, s, 2, true);
  // Enters from the left: 500 points to the right of -275 is (225, 325), the place to which
  // Tool_End returns a dropped bowl. Keep the two in step.
  Food_Bowl = Add_Sprite(this, "CRV_Food_Bwl.png", {-275, 325}, s, 2, true);
  mew::Size bowl = Food_Bowl->getContentSize();
  Bowl_Food = Add_Sprite(Food_Bowl, "CRV_Food_Anim_1.png", {bowl.width / 2, bowl.height / 2}, 1, 1, true);

  auto food = mew::ParticleSystem::create("Food_Particle.plist");
  Food_Particle = food.get();
  Food_Particle->setPosition(kFar, kFar);
  Food_Particle->setScale(s);
  Food_Particle->stopSystem();
  addChild(Food_Particle, 2);

  auto dust = mew::ParticleSystem::create("Filter_Particle.plist");
  Filter_Particle = dust.get();
  Filter_Particle->setPosition(45, 457);
  Filter_Particle->stopSystem();
  // A child of Moving_Tool, so the dust follows the file during the drag without being positioned
  // on each move.
  Moving_Tool->addChild(Filter_Particle, 1);

  Hide_All_Slot();
  Cat_Animation("idle_Sad");
  scheduleUpdate();
  return true;
}

void Care_View::Create_NailPopup() {
  auto popup = mew::Sprite::create("CRV_L_Nail_Popup.png");
  Nail_Popup = popup.get();
  // Scale 0 is the closed state. This one popup serves both paws: Open_NailPopup scales it up, and
  // Close_NailPopup swaps its image and nails for the right paw.
  Nail_Popup->setPosition(127, 320);
  Nail_Popup->setScale(0);
  addChild(Nail_Popup, 0);
  for (int k = 0; k < 4; ++k) {
    Nail_Clipping[k] = Add_Sprite(this, "CRV_Cut_Nail_3.png", kLeftClipping[k], Item_Scale, 0, true);
    Nail_Clipping[k]->setFlippedX(true);
    // Popup_Nail and Filed_Nail lie on the same point. Filing fades the first out and the second
    // in, so their opacities must be changed together.
    Popup_Nail[k] = Add_Sprite(Nail_Popup, "CRV_Cut_Nail_1.png", kLeftNail[k], 1, 0, false);
    Popup_Nail[k]->setFlippedX(true);
    Filed_Nail[k] = Add_Sprite(Nail_Popup, "CRV_Cut_Nail_4.png", kLeftNail[k], 1, 0, false);
    Filed_Nail[k]->setOpacity(0);
    Filed_Nail[k]->setFlippedX(true);
  }
}

// Sets the starting look of the kitten rather than hiding everything: the dirt, the injuries and
// the diaper are shown, the rest is cleared. Calling it again in mid-level would bring back dirt
// and wounds already treated.
void Care_View::Hide_All_Slot() {
  if (!Cat_Skeleton) return;
  for (const char* slot : {"Nose_Dirt", "Injury_1", "Injury_2", "Injury_3", "Dirty_Diaper", "Inner_Diaper"})
    Set_Slot(slot, 1);
  for (const char* slot : {"Mouth_Dirt", "Shampoo_Liquid", "Default_Bottom", "New_Diaper"}) Set_Slot(slot, 0);
  // Clears slots 1 to 10 of each of the nine wardrobe prefixes, 90 slots in all.
  for (const std::string& prefix : Wardrobe_Prefix)
    for (int n = 1; n <= 10; ++n) Cat_Skeleton->setSlotAlpha(Slot_Name(prefix, n), 0);
}

void Care_View::Set_Slot(const char* slot, float alpha) {
  if (Cat_Skeleton) Cat_Skeleton->setSlotAlpha(slot, alpha);
}

void Care_View::Enter_Effect() { Play("New_Cat_Sad_2.mp3"); }

// ---- tray moves and hints ------------------------------------------------------------------

void Care_View::Leaves(mew::Node* node) {
  // The move is relative, so a prop must be at its resting place when this starts. Each departure
  // has to be balanced by an entry before the prop is used again, or it ends 500 points off.
  node->runAction(mew::Sequence({mew::EaseBackIn(mew::MoveBy(0.75f, {500, 0})), mew::Hide()}));
}

// Waits 0.95 s because a departure started at the same time takes 0.75 s. The same node can
// therefore leave and come back in one exchange, as Tool_Tray does: out and hidden at 0.75 s,
// shown at 0.95 s, at rest at 1.7 s.
void Care_View::Enters(mew::Node* node) {
  node->runAction(
      mew::Sequence({mew::DelayTime(0.95f), mew::Show(), mew::EaseBackOut(mew::MoveBy(0.75f, {-500, 0}))}));
}

void Care_View::Arrow_Hint(Vec2 at, float delay, float scale) {
  // A negative scale stands for Item_Scale; the towel hint passes its own 0.5.
  if (Hand_Indication* hand = Hand())
    hand->Arrow1Indi(at, delay, scale < 0 ? Item_Scale : scale, 180, -1, false);
}

void Care_View::Swipe_Hint(Vec2 from, Vec2 to) {
  if (Hand_Indication* hand = Hand()) hand->OneWayMove(from, to, -150, 0, 0.5f, -1);
}

void Care_View::Nail_Hint() {
  // What counts as still to do depends on the tool. For the cutter it is a nail with tag -1. For
  // the file it is a nail at full opacity, so a partly filed nail gets no arrow. The first match
  // wins, and with no match no arrow is shown.
  bool cutting = Tool_Step == 10 || Tool_Step == 14;
  for (int k = 0; k < 4; ++k) {
    bool due = cutting ? Popup_Nail[k]->getTag() == -1 : Popup_Nail[k]->getOpacity() == 255;
    if (!due) continue;
    Arrow_Hint(Nail_Scene_Position(k) + Vec2(0, 100));
    return;
  }
}

// ---- tool exchange -------------------------------------------------------------------------

void Care_View::Commom_Tool_Done(mew::Node* outgoing, mew::Node* incoming) {
  // Takes Moving_Tool off to the left while the tray props leave and enter on the right. Either
  // argument may be null, and both may be the same node, because the entry waits until the
  // departure is over.
  Moving_Tool->runAction(mew::EaseBackIn(mew::MoveBy(0.5f, {-1200, 0})));
  if (outgoing) Leaves(outgoing);
  if (incoming)
    incoming->runAction(mew::Sequence({mew::DelayTime(0.95f), mew::Show(), Play_Action("Tool_Exit.mp3"),
                                       mew::EaseBackOut(mew::MoveBy(0.75f, {-500, 0}))}));
  // The entry ends at 0.95 + 0.75 = 1.7 s, so the hint, which also turns touch on, comes just
  // after it. A second call in the same step replaces this pending hint instead of adding another.
  Hint_After(1.71f);
}

// ---- the step machine ----------------------------------------------------------------------

// Keyed by the value of Tool_Step before the increment.
void Care_View::Tool_Entry_Exit() {
  // Inside the cases Tool_Step already holds the new value, and so it does in the hints and
  // callbacks they schedule. Case 11, for example, runs with Tool_Step at 12, which is what
  // Paw_Change later tests.
  switch (Tool_Step++) {
    case -1:  // the dustbin slides in
      // Touch stays off until the hint: the bin needs 0.75 s to slide in, and Tool_Indication
      // enables touch at 0.8 s.
      Touch_Disable();
      Dustbin->runAction(mew::Sequence(
          {Play_Action("Tool_Exit.mp3"), mew::Show(), mew::EaseBackOut(mew::MoveBy(0.75f, {-500, 0}))}));
      Hint_After(0.8f);
      break;
    case 0:  // dirty diaper thrown away: the tray brings the clean one
      Cat_Animation("idle_Normal");
      // The bin goes out in place of the tray, which is still off screen. In the following steps
      // the tray is both the outgoing and the incoming node.
      Commom_Tool_Done(Dustbin, Tool_Tray);
      Enters(New_Diaper_Thumb);
      break;
    case 1:  // clean diaper on: the towel
      Cat_Animation("idle_Normal");
      Commom_Tool_Done(Tool_Tray, Tool_Tray);
      Enters(Towel_Thumb);
      break;
    case 2:  // nose clean: the bar leaves, the thermometer
      // The bar was opened by the first touch of the towel in Pick_Up; the same call now closes
      // it. Steps 11 and 15 pair the calls in the same way for the file.
      Progress_Entry_Exit();
      Commom_Tool_Done(Tool_Tray, Tool_Tray);
      Leaves(Towel_Thumb);
      Enters(Thermometer_Thumb);
      break;
    case 3:  // temperature taken: the cream
      Cat_Animation("idle_Normal");
      Commom_Tool_Done(Tool_Tray, Tool_Tray);
      Leaves(Thermometer_Thumb);
      Enters(Cream_Thumb);
      break;
    case 4:  // wounds creamed: the powder
      Commom_Tool_Done(Tool_Tray, Tool_Tray);
      Leaves(Cream_Thumb);
      Enters(Powder_Thumb);
      break;
    case 5:  // powder dusted: the magnifier
      Commom_Tool_Done(Tool_Tray, Tool_Tray);
      Leaves(Powder_Thumb);
      Enters(Magnifier_Thumb);
      break;
    // Reached through Open_NailPopup, which sets Tool_Step to 9 or 13 itself. Values 7 and 8 are
    // therefore skipped, and the cutter step is 10 for the left paw and 14 for the right.
    case 9:   // left paw in the popup: the cutter
    case 13:  // right paw in the popup: the cutter
      Cat_Animation("idle_Normal");
      Commom_Tool_Done(Tool_Tray, Tool_Tray);
      Leaves(Magnifier_Thumb);
      Enters(Nail_Cutter_Thumb);
      break;
    case 10:  // nails cut: the file
    case 14:
      Commom_Tool_Done(Tool_Tray, Tool_Tray);
      // The first call exchanges the tray, this one the tools on it. Both schedule the hint under
      // the same key, so it appears once.
      Commom_Tool_Done(Nail_Cutter_Thumb, Nail_Trimmer_Thumb);
      break;
    case 11:  // nails filed: the bar and the tray leave, then the paw changes
    case 15:
      Progress_Entry_Exit();
      Leaves(Tool_Tray);
      // Paw_Change starts after the file has left, because it brings in the next tool and must not
      // overlap this departure.
      Nail_Trimmer_Thumb->runAction(mew::Sequence({mew::EaseBackIn(mew::MoveBy(0.75f, {500, 0})), mew::Hide(),
                                                   mew::CallFunc([this] { Paw_Change(); })}));
      break;
    case 16:  // kissed: the food table, packet and bowl
      Commom_Tool_Done(Tool_Tray, Food_Table);
      Leaves(Lips_Thumb);
      Enters(Food_Packet);
      // The bowl comes from the left and so cannot use Enters; its timing is the same, which makes
      // it arrive together with table and packet.
      Food_Bowl->runAction(mew::Sequence({mew::DelayTime(0.95f), mew::Show(), mew::MoveBy(0.75f, {500, 0})}));
      break;
    case 17:  // food poured: the packet leaves
      Cat_Animation("idle_Happy");
      Leaves(Food_Packet);
      // No tool enters here, so the hint waits only for the 0.75 s departure of the packet.
      Hint_After(0.8f);
      break;
    case 18:  // fed: bowl and table leave
      Touch_Enable();
      Play("WKP_Eat_Laugh2.mp3");
      Leaves(Food_Bowl);
      Leaves(Food_Table);
      Next_Step_After(1.2f);
      break;
    case 19:  // the kitten jumps, the level is done
      Play("New_Cat_Happ_2.mp3");
      Cat_Animation("idle_jump", false);
      View_Done_After(2.5f);
      break;
    default:
      break;
  }
}

// ---- hints ---------------------------------------------------------------------------------

// The tool waiting in the tray; touch comes on with every hint.
void Care_View::Tool_Indication() {
  // Old hints go first, so a repeated call never leaves two on screen. A value without a case,
  // such as 9 or 13, shows nothing and leaves touch as it was, so touch cannot come on by this
  // route in the middle of a popup change.
  Hide_All_Hints();
  switch (Tool_Step) {
    case 0:
      Touch_Enable();
      if (Bin_Diaper->getTag() == -1) Arrow_Hint(Diaper_Area->getPosition() + Vec2(0, 110));
      break;
    case 1:
      Touch_Enable();
      Swipe_Hint(New_Diaper_Thumb->getPosition(), {315, 393});
      break;
    case 2:
      Touch_Enable();
      Arrow_Hint(Towel_Thumb->getPosition() + Vec2(0, 100), 0, 0.5f);
      break;
    case 3:
      Touch_Enable();
      Swipe_Hint(Thermometer_Thumb->getPosition(), {325, 630});
      break;
    case 4:
      Touch_Enable();
      // Points to the first wound without cream, so after each treated spot the hint moves on to
      // the next one.
      for (mew::Sprite* spot : Wound_Spot) {
        if (spot->getTag() != -1) continue;
        Swipe_Hint(Cream_Thumb->getPosition(), spot->getPosition());
        break;
      }
      break;
    case 5:
      Touch_Enable();
      Swipe_Hint(Powder_Thumb->getPosition(), {325, 530});
      break;
    case 6:
      Touch_Enable();
      Swipe_Hint(Magnifier_Thumb->getPosition(), {145, 350});
      break;
    case 10:
    case 14:
      Touch_Enable();
      Arrow_Hint(Nail_Cutter_Thumb->getPosition() + Vec2(0, 100));
      break;
    case 11:
    case 15:
      Touch_Enable();
      Arrow_Hint(Nail_Trimmer_Thumb->getPosition() + Vec2(0, 100));
      break;
    case 12:
      Touch_Enable();
      Swipe_Hint(Magnifier_Thumb->getPosition(), {470, 350});
      break;
    case 16:
      Touch_Enable();
      Swipe_Hint(Lips_Thumb->getPosition(), {334, 625});
      break;
    case 17:
      Touch_Enable();
      Swipe_Hint(Food_Packet->getPosition() + Vec2(0, 100), {240, 410});
      break;
    case 18:
      Touch_Enable();
      Swipe_Hint(Food_Bowl->getPosition() + Vec2(0, 50), {320, 660});
      break;
    default:
      break;
  }
}

// The target of the tool in hand.
void Care_View::Tap_Indication() {
  // Steps without a case get no target hint once the tool is in hand; their swipe hint has already
  // shown the way from tray to target.
  Hide_All_Hints();
  switch (Tool_Step) {
    case 0:
      Arrow_Hint(Dustbin->getPosition() + Vec2(0, 160));
      break;
    case 2:
      Arrow_Hint(Nose_Area->getPosition() + Vec2(0, 75));
      break;
    case 10:
    case 11:
    case 14:
    case 15:
      Nail_Hint();
      break;
    default:
      break;
  }
}

// ---- taking a tool -------------------------------------------------------------------------

bool Care_View::Pick_Up() {
  // Tools with this requirement can be taken until their action sets a tag, which blocks a second
  // pick-up during the wait for the next step.
  const unsigned fresh = Need_Visible | Need_Untagged;
  switch (Tool_Step) {
    case 0:  // the dirty diaper comes off the kitten
      if (!Touched(Diaper_Area, fresh)) return false;
      // The diaper on the kitten is a skeleton slot, so it is cleared when the copy on Moving_Tool
      // takes its place. Tool_End restores it if the drag fails.
      Set_Slot("Dirty_Diaper", 0);
      Click_Common_Action(Diaper_Area, "CRV_Diaper_2.png", Touch_Location);
      return true;
    case 1:
      return Pick(New_Diaper_Thumb, "CRV_Diaper_3.png", fresh);
    case 2:  // the first touch of the towel opens the bar
      if (!Pick(Towel_Thumb, "CRV_TowelUse.png")) return false;
      // The towel may be dropped and taken again, so the tag makes sure the bar is opened once. A
      // second Progress_Entry_Exit would close it.
      if (Towel_Thumb->getTag() == -1) {
        Towel_Thumb->setTag(1);
        Progress_Entry_Exit();
      }
      return true;
    case 3:
      if (!Pick(Thermometer_Thumb, "CRV_TempratureUse.png", fresh)) return false;
      Temperature_Label->setVisible(true);
      return true;
    case 4:
      return Pick(Cream_Thumb, "CRV_CreamUse.png");
    case 5:
      return Pick(Powder_Thumb, "CRV_PowderUse.png");
    case 6:
    case 12:
      return Pick(Magnifier_Thumb, "CRV_MagnifireUse.png");
    case 10:
    case 14:
      return Pick(Nail_Cutter_Thumb, "CRV_NailCutUse_1.png", fresh);
    case 11:
    case 15:  // the first touch of the file opens the bar (before the tap sound)
      // The file's tag has three states: -1 not yet touched, 1 bar opened, 2 filing finished. Only
      // 2 blocks the pick-up, so the file can be dropped and taken again halfway.
      if (!Touched(Nail_Trimmer_Thumb, Need_Visible | Need_Not_Tag2)) return false;
      if (Nail_Trimmer_Thumb->getTag() == -1) {
        Nail_Trimmer_Thumb->setTag(1);
        Progress_Entry_Exit();
      }
      Click_Common_Action(Nail_Trimmer_Thumb, "CRV_NailTrimUse.png", Touch_Location);
      return true;
    case 16:
      return Pick(Lips_Thumb, "SLV_LipsUse.png", Need_Visible | Need_Opaque);
    case 17:
      return Pick(Food_Packet, "CRV_FoodPacket.png", fresh);
    case 18:  // the bowl itself is dragged, not a copy on Moving_Tool
      // Click_Common_Action is bypassed because it would drag Moving_Tool. Hiding the hints, the
      // tap sound, Tool_Held and the panel buttons are therefore handled here.
      if (!Touched(Food_Bowl, fresh)) return false;
      Hide_All_Hints();
      Play("Tap_Button.mp3");
      Tool_Held = true;
      if (Setting_Panel* panel = STN()) panel->Hide_All_Btn();
      Food_Bowl->setPosition(Touch_Location);
      return true;
    default:
      return false;
  }
}

void Care_View::Tool_Pose() {
  // Runs after Click_Common_Action has set anchor (0.5, 0) and Item_Scale, so a step without a
  // case keeps those. The hit tests measure from the bounding box of Moving_Tool, so a new anchor
  // or scale also shifts where the tool touches its target.
  switch (Tool_Step) {
    case 2:
    case 5:
    case 17:
      Moving_Tool->setAnchorPoint({0.5f, 0.5f});
      break;
    case 3:
      Moving_Tool->setAnchorPoint({0.8f, 0.5f});
      break;
    case 4:
      Moving_Tool->setAnchorPoint({0.6f, 0.0f});
      break;
    case 6:
    case 12:
      Moving_Tool->setAnchorPoint({0.75f, 0.25f});
      Moving_Tool->setScale(Item_Scale - 0.4f);
      break;
    case 10:
    case 14:
      Moving_Tool->setAnchorPoint({0.7f, 0.5f});
      break;
    case 11:
    case 15:
      Moving_Tool->setAnchorPoint({0.5f, 0.3f});
      break;
    default:
      break;
  }
}

void Care_View::Tool_Action() {
  switch (Tool_Step) {
    case 0:
      Dustbin_Action();
      break;
    case 1:
      NewDiaper_Action();
      break;
    case 2:
      Towel_Action();
      break;
    case 3:
      Temprature_Action();
      break;
    case 4:
      Cream_Action();
      break;
    case 5:
      Powder_Action();
      break;
    case 6:
      Magnifire_Action();
      break;
    case 10:
    case 14:
      NailCut_Action();
      break;
    case 11:
    case 15:
      NailTrim_Action();
      break;
    case 12:
      Magnifire_Action_2();
      break;
    case 16:
      Kissing_Action();
      break;
    case 17:
      Packet_Action();
      break;
    case 18:
      // The bowl is moved before the test, so Food_Bowl_Action sees its current place and not that
      // of the previous move.
      Food_Bowl->setPosition(Touch_Location);
      Food_Bowl_Action();
      break;
    default:
      break;
  }
}

// The particles stop first; every tool goes back to its tray place.
void Care_View::Tool_End() {
  // Runs both for a dropped tool and at the end of a successful action. It chooses the tray by
  // Tool_Step, so a delayed call must come before the next Tool_Entry_Exit, or the wrong tool is
  // sent back.
  Heart_Particle->stopSystem();
  Food_Particle->stopSystem();
  Filter_Particle->stopSystem();
  Moving_Tool->stopAllActions();
  switch (Tool_Step) {
    case 0:  // the dirty diaper shows on the kitten again
      Send_Back(Diaper_Area);
      // The 0.5 s equals the flight time of Send_Back, so the slot reappears as the dragged copy
      // arrives. The label in step 3 and its thermometer are matched in the same way.
      runAction(
          mew::Sequence({mew::DelayTime(0.5f), mew::CallFunc([this] { Set_Slot("Dirty_Diaper", 1); })}));
      break;
    case 1:
      Send_Back(New_Diaper_Thumb);
      break;
    case 2:
      Send_Back(Towel_Thumb);
      break;
    case 3:
      Send_Back(Thermometer_Thumb);
      Temperature_Label->runAction(mew::Sequence({mew::DelayTime(0.5f), mew::Hide()}));
      break;
    case 4:
      Send_Back(Cream_Thumb);
      break;
    case 5:
      Send_Back(Powder_Thumb);
      break;
    case 6:
    case 12:
      Send_Back(Magnifier_Thumb);
      break;
    case 10:
    case 14:
      Send_Back(Nail_Cutter_Thumb);
      break;
    case 11:
    case 15:
      Send_Back(Nail_Trimmer_Thumb);
      break;
    case 16:
      Send_Back(Lips_Thumb);
      break;
    case 17:
      Send_Back(Food_Packet);
      break;
    case 18:  // the bowl glides back to its place on the table
      Food_Bowl->runAction(mew::MoveTo(0.5f, {225, 325}));
      break;
    default:
      break;
  }
  Reset_Began();
}

// ---- the first six tools -------------------------------------------------------------------

void Care_View::Dustbin_Action() {
  // The rectangle lies at the opening of the bin, which rests at (515, 155). The tag lets the
  // throw count once.
  if (!Moving_Tool->getBoundingBox().intersectsRect(Rect(453, 217, 134, 53)) || Bin_Diaper->getTag() != -1)
    return;
  Bin_Diaper->setTag(1);
  Moving_Tool->runAction(mew::Sequence(
      {mew::Spawn({mew::RotateTo(0.3f, 0), mew::ScaleTo(0.3f, 0.5f), mew::JumpTo(0.3f, {520, 237}, 0, 1)}),
       mew::Hide()}));
  // Waits for the 0.3 s flight of Moving_Tool, then takes over from it. All motion ends by 0.6 s,
  // well before the next step at 1.0 s.
  Bin_Diaper->runAction(
      mew::Sequence({mew::DelayTime(0.3f), mew::Show(), Play_Action("Trash_Object.mp3"),
                     mew::Spawn({mew::RotateBy(0.3f, 360), mew::MoveTo(0.3f, Bin_Target)})}));
  Dustbin->runAction(
      mew::Sequence({mew::DelayTime(0.3f), mew::MoveBy(0.1f, {0, -15}), mew::MoveBy(0.1f, {0, 15})}));
  // Ends the drag without Tool_End, so the diaper is not sent back to the kitten.
  Reset_Began();
  Appriciation();
  Particle(this, {516, 239}, 0.1f, false, 2);
  Touch_Disable();
  Next_Step_After(1.0f);
}

// The diaper counts as put on when its centre is within 40 points of the centre of Diaper_Area on
// both axes, since two squares of half size 20 are compared. The tag on the thumb then keeps it
// from being picked up again during the 2 s wait.
void Care_View::NewDiaper_Action() {
  Rect a = Square(Center(Moving_Tool->getBoundingBox()), 20);
  Rect d = Square(Center(Diaper_Area->getBoundingBox()), 20);
  if (!a.intersectsRect(d) || Diaper_Area->getTag() != -1) return;
  BridgeClass::Vibrate(35);
  Cat_Animation("Ear_Move");
  Set_Slot("New_Diaper", 1);
  Touch_Duration(0.25f);
  New_Diaper_Thumb->setTag(1);
  Appriciation();
  Particle(this, Diaper_Area->getPosition(), 0, false, 1);
  Moving_Tool->setVisible(false);
  Moving_Tool->runAction(mew::Sequence({mew::MoveBy(0, {-1200, 0}), mew::Hide()}));
  Reset_Began();
  Touch_Disable();
  Next_Step_After(2.0f);
  runAction(mew::Sequence({mew::DelayTime(0.5f), Play_Action("New_Cat_Happ_1.mp3")}));
}

void Care_View::Towel_Action() {
  // While the bar slides in or fills, moves are ignored. Otherwise the next increment would start
  // from a half-finished percentage, and the nose would be clean before the bar was full.
  if (Busy(Progress_Bar)) return;
  Rect r = Square(Center(Moving_Tool->getBoundingBox()), 25);
  if (r.intersectsRect(Nose_Area->getBoundingBox()) && Nose_Area->getTag() == -1 &&
      Nose_Area->getOpacity() != 0) {
    if (Hand_Indication* hand = Hand()) hand->HideArrow1();
    Nose_Dirt_Alpha -= 0.02f;
    if (Nose_Dirt_Alpha <= 0.05f) Nose_Dirt_Alpha = 0;
    Set_Slot("Nose_Dirt", Nose_Dirt_Alpha);
    // 255 / 5 gives 51 rubs, and 51 x 1.9607843137 gives 100 percent, so nose and bar finish
    // together. The subtraction lands exactly on 0 and the test above stops there, so the byte
    // cannot wrap around. A change of either step needs a change of the other.
    Nose_Area->setOpacity(static_cast<uint8_t>(Nose_Area->getOpacity() - 5));
    Progress_Bar->runAction(mew::ProgressTo(0.01f, Progress_Bar->getPercentage() + 1.9607843137f));
    if (Nose_Area->getOpacity() == 0) {
      Set_Slot("Nose_Dirt", 0);
      Appriciation();
      Particle(this, Nose_Area->getPosition(), 0.1f, false, 2);
      Nose_Area->setTag(1);
    }
    Throttled_Sound("WaterClean.mp3", 2.5f);
  }
  // Compared with 99.99 because the summed fractions may fall just short of 100. The last
  // increment still has to run, so the end is noticed on a later move.
  if (Progress_Bar->getPercentage() >= 99.99f) {
    Play("New_Cat_Happ_1.mp3");
    Touch_Disable();
    Tool_End();
    Next_Step_After(0.51f);
  }
}

void Care_View::Temprature_Action() {
  Rect box = Moving_Tool->getBoundingBox();
  // A strip 50 wide at the left edge and 40 high around the middle stands for the tip, so the rest
  // of the thermometer does not trigger the reading.
  Rect r(box.minX(), box.midY() - 20, 50, 40);
  if (!r.intersectsRect(Rect(268, 580, 50, 35)) || Thermometer_Thumb->getTag() != -1) return;
  Reset_Began();
  Cat_Animation("idle_Happy");
  Thermometer_Thumb->setTag(1);
  Moving_Tool->runAction(mew::MoveTo(0.1f, {509, 595}));
  // Runs four times, at 0.1, 0.6, 1.1 and 1.6 s after contact. The last pause ends at 2.1 s, and
  // the closing callback below follows at 2.2 s.
  auto count = mew::CallFunc([this] {
    ++Temperature_Value;
    Play("beep_01.mp3");
    Temperature_Label->setString(std::to_string(Temperature_Value));
  });
  Temperature_Label->runAction(mew::Sequence(
      {mew::DelayTime(0.1f), mew::Show(), mew::Repeat(mew::Sequence({count, mew::DelayTime(0.5f)}), 4)}));
  runAction(mew::Sequence({mew::DelayTime(2.2f), mew::CallFunc([this] {
                             Touch_Disable();
                             Cat_Animation("Ear_Move");
                             Tool_End();
                             Appriciation();
                             Particle(this, {328, 627}, 0.2f, false, 2);
                             Next_Step_After(0.51f);
                           })}));
}

void Care_View::Cream_Action() {
  // Treats at most one spot per move, because the loop returns after the first untreated spot it
  // meets. The hit box is a small area at the left edge of the tube.
  for (int k = 0; k < 3; ++k) {
    Rect box = Moving_Tool->getBoundingBox();
    Rect r(box.minX(), box.midY() - 5, 20, 30);
    mew::Sprite* spot = Wound_Spot[k];
    if (!r.intersectsRect(spot->getBoundingBox()) || spot->getTag() != -1) continue;
    BridgeClass::Vibrate(30);
    if (Hand_Indication* hand = Hand()) hand->HideArrow1();
    Tool_Sound_Id = Play("tubeapply.mp3");
    spot->setTexture("CRV_Tube_Cream.png");
    spot->setVisible(true);
    spot->setTag(1);
    ++Cream_Count;
    const char* slot = kWoundSlot[k];
    // The wound slot is cleared after 1 s while the cream still covers it, and then the cream
    // fades out for another second. The wait of 2.0 s before the next step lets the last spot
    // finish this.
    spot->runAction(mew::Sequence(
        {mew::DelayTime(1), mew::CallFunc([this, slot] { Set_Slot(slot, 0); }), mew::FadeTo(1, 0)}));
    if (Cream_Count == 3) {
      Cat_Animation("idle_Happy");
      Play("New_Cat_Happ_1.mp3");
      Touch_Disable();
      Particle(this, {350, 332}, 0.2f, false, 2);
      Tool_End();
      Next_Step_After(2.0f);
    }
    return;
  }
}

void Care_View::Powder_Action() {
  Vec2 c = Center(Moving_Tool->getBoundingBox());
  // Starts at the centre of the shaker and reaches 70 points to the right and up, not to both
  // sides like Square.
  Rect r(c.x, c.y, 70, 70);
  if (!r.intersectsRect(Rect(248, 419, 50, 50)) || Powder_Thumb->getTag() != -1) return;
  Powder_Thumb->setTag(1);
  Reset_Began();
  // One shake takes 0.4 s and its two moves cancel out, so repeating it does not make the shaker
  // drift.
  auto shake = mew::Sequence({mew::MoveBy(0.2f, {-20, -10}), mew::CallFunc([this] {
                                Play("shake_salt.mp3");
                                Powder_Particle->resetSystem();
                              }),
                              mew::MoveBy(0.2f, {20, 10})});
  Moving_Tool->runAction(mew::Sequence({mew::Show(), mew::MoveTo(0.3f, {416, 595}), mew::RotateBy(0.3f, -130),
                                        mew::Repeat(shake, 5), mew::RotateBy(0.3f, 130)}));
  // The pouring takes 0.3 + 0.3 + 5 x 0.4 + 0.3 = 2.9 s, so at 3 s the shaker is upright again
  // when Tool_End sends it back.
  runAction(mew::Sequence({mew::DelayTime(3), mew::CallFunc([this] {
                             Cat_Animation("Ear_Move");
                             Play("WKP_Eat_Laugh.mp3");
                             Tool_End();
                             Touch_Disable();
                             Particle(this, {320, 483}, 0.5f, false, 1);
                             Next_Step_After(1.2f);
                           })}));
}

// ---- nails ---------------------------------------------------------------------------------

Vec2 Care_View::Nail_Scene_Position(int k) const {
  // Converted from popup space, so the result depends on the popup's present scale and is
  // meaningful once the popup is fully open.
  return To_Scene(Nail_Popup, Popup_Nail[k]->getPosition());
}

// Centres the rectangle on the nail in layer space but takes the content size unscaled, so the
// popup's scale affects its position and not its size. It is worked out anew on each test and also
// kept in Nail_Rect.
Rect Care_View::Compute_Nail_Rect(int k) {
  Vec2 p = Nail_Scene_Position(k);
  mew::Size size = Popup_Nail[k]->getContentSize();
  Nail_Rect[k] = Rect(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height);
  return Nail_Rect[k];
}

// The left edge of the magnifier has to reach the left paw. No tag is set, because the same
// magnifier is needed again for the right paw in step 12.
void Care_View::Magnifire_Action() {
  Rect box = Moving_Tool->getBoundingBox();
  if (!Rect(box.minX(), box.midY(), 50, 50).intersectsRect(Rect(115, 355, 50, 50))) return;
  Touch_Disable();
  Reset_Began();
  Moving_Tool->setVisible(false);
  Moving_Tool->setPosition(247, 271);
  Open_NailPopup();
}

void Care_View::Magnifire_Action_2() {
  Rect box = Moving_Tool->getBoundingBox();
  if (!Rect(box.minX(), box.midY(), 50, 50).intersectsRect(Rect(440, 355, 50, 50))) return;
  Touch_Disable();
  Reset_Began();
  Moving_Tool->setVisible(false);
  Moving_Tool->setPosition(545, 281);
  Open_NailPopup();
}

void Care_View::Open_NailPopup() {
  Play("PanelIn.mp3");
  Nail_Popup->runAction(mew::Sequence({mew::EaseBackOut(mew::ScaleTo(1, Item_Scale)), mew::CallFunc([this] {
                                         // The jump waits until the popup is fully open. From 6 it
                                         // goes to 9 and from 12 to 13, the values for which
                                         // Tool_Entry_Exit brings the cutter. The second test
                                         // cannot catch the result of the first.
                                         if (Tool_Step == 6) Tool_Step = 9;
                                         if (Tool_Step == 12) Tool_Step = 13;
                                         Next_Step_After(0.21f);
                                       })}));
}

void Care_View::Close_NailPopup() {
  Play("PanelOut.mp3");
  Nail_Popup->runAction(mew::Sequence({mew::EaseBackIn(mew::ScaleTo(1, 0)), mew::CallFunc([this] {
                                         // Ready for the right paw.
                                         Nail_Popup->setTexture("CRV_R_Nail_Popup.png");
                                         // Both tools were tagged as finished on the left paw. At
                                         // -1 the cutter can be picked up again, and the first
                                         // touch of the file opens the bar again.
                                         Nail_Cutter_Thumb->setTag(-1);
                                         Nail_Trimmer_Thumb->setTag(-1);
                                         for (int k = 0; k < 4; ++k) {
                                           // The clippings have fallen 1000 points, so visibility
                                           // and position must both be restored before the next
                                           // cut.
                                           Nail_Clipping[k]->setScale(Item_Scale);
                                           Nail_Clipping[k]->setVisible(false);
                                           Nail_Clipping[k]->setFlippedX(false);
                                           Popup_Nail[k]->setTexture("CRV_Cut_Nail_1.png");
                                           Popup_Nail[k]->setOpacity(255);
                                           Popup_Nail[k]->setTag(-1);
                                           Popup_Nail[k]->setFlippedX(false);
                                           Filed_Nail[k]->setOpacity(0);
                                           Filed_Nail[k]->setFlippedX(false);
                                           Popup_Nail[k]->setPosition(kRightNail[k]);
                                           Filed_Nail[k]->setPosition(kRightNail[k]);
                                           Nail_Clipping[k]->setPosition(kRightClipping[k]);
                                         }
                                       })}));
}

// Called when the file has left, with Tool_Step at 12 after the left paw or 16 after the right.
// The first brings the magnifier back for the other paw, the second brings the lips.
void Care_View::Paw_Change() {
  Close_NailPopup();
  auto enter = [](mew::Node* node, bool sound) {
    // The popup takes 1 s to close and is reset at that moment, so the tool enters at 1.5 s. It
    // rests at 2.25 s, and the hint follows at 2.3 s.
    node->runAction(mew::Sequence({mew::DelayTime(1.5f), sound ? Play_Action("Tool_Exit.mp3") : nullptr,
                                   mew::Show(), mew::EaseBackOut(mew::MoveBy(0.75f, {-500, 0}))}));
  };
  if (Tool_Step == 12) enter(Magnifier_Thumb, true);
  if (Tool_Step == 16) enter(Lips_Thumb, true);
  if (Tool_Step == 12 || Tool_Step == 16) enter(Tool_Tray, false);
  Hint_After(2.3f);
}

// The loop does not stop at the first hit, so one move can cut several nails. The tag makes each
// nail count once per paw.
void Care_View::NailCut_Action() {
  for (int k = 0; k < 4; ++k) {
    Rect nail = Compute_Nail_Rect(k);
    Rect box = Moving_Tool->getBoundingBox();
    Rect r(box.minX(), box.midY() - 30, 80, 70);
    if (!r.intersectsRect(nail) || Popup_Nail[k]->getTag() != -1) continue;
    if (Hand_Indication* hand = Hand()) hand->HideArrow1();
    Popup_Nail[k]->setTag(1);
    Popup_Nail[k]->setTexture("CRV_Cut_Nail_2.png");
    Nail_Clipping[k]->setVisible(true);
    Nail_Clipping[k]->runAction(mew::MoveBy(1, {0, -1000}));
    Moving_Tool->setTexture("CRV_NailCutUse_2.png");
    Play("nail_clipper.mp3");
    Moving_Tool->runAction(mew::Sequence(
        {mew::DelayTime(0.1f), mew::CallFunc([this] { Moving_Tool->setTexture("CRV_NailCutUse_1.png"); })}));
  }
  // Passes only when all four nails are cut; then the cutter is tagged so that it cannot be taken
  // again for this paw.
  for (mew::Sprite* nail : Popup_Nail)
    if (nail->getTag() != 1) return;
  Nail_Cutter_Thumb->setTag(1);
  Tool_End();
  Next_Step_After(0.21f);
}

void Care_View::NailTrim_Action() {
  // Waits for the bar to finish entering or filling, which limits filing to about one increment
  // per 0.1 s however fast the finger moves.
  if (Busy(Progress_Bar)) return;
  for (int k = 0; k < 4; ++k) {
    Rect nail = Compute_Nail_Rect(k);
    Rect box = Moving_Tool->getBoundingBox();
    Rect r(box.minX(), box.midY(), 20, 70);
    // A nail at opacity 0 is finished and skipped. The break at the end of the loop keeps one move
    // from filing two nails.
    if (!r.intersectsRect(nail) || Popup_Nail[k]->getOpacity() == 0) continue;
    if (!Filter_Particle->isActive()) Filter_Particle->resetSystem();
    if (Hand_Indication* hand = Hand()) hand->HideArrow1();
    Progress_Bar->runAction(mew::ProgressTo(0.1f, Progress_Bar->getPercentage() + 2.4509803922f));
    uint8_t opacity = Popup_Nail[k]->getOpacity();
    // From 255 ten rubs of 25 lead to 5, and the eleventh takes the other branch and sets the end
    // values. Below 6 nothing is subtracted, so the byte cannot wrap around.
    if (opacity >= 6) {
      Popup_Nail[k]->setOpacity(static_cast<uint8_t>(opacity - 25));
      Filed_Nail[k]->setOpacity(static_cast<uint8_t>(Filed_Nail[k]->getOpacity() + 25));
    } else if (opacity == 5) {
      // Called while this nail is at 5 and so no longer at full opacity, which makes the arrow
      // pick the next untouched nail.
      Tap_Indication();
      Popup_Nail[k]->setOpacity(0);
      Filed_Nail[k]->setOpacity(255);
      Particle(this, Nail_Scene_Position(k), 0.2f, false, 2);
    }
    Throttled_Sound("Nail_Filer.mp3", 0.15f);
    break;
  }
  // The bar decides the end, not the nails: at 2.4509803922 per rub, 40 rubs give about 98 percent
  // and the 41st fills it. Tag 2 then blocks the file.
  if (Progress_Bar->getPercentage() >= 99.99f) {
    Nail_Trimmer_Thumb->setTag(2);
    Appriciation();
    Tool_End();
    Next_Step_After(0.5f);
  }
}

// ---- kiss and food -------------------------------------------------------------------------

void Care_View::Kissing_Action() {
  // The tag lets the kiss count once, although the whole bounding box of the lips is tested
  // against a wide area around the face.
  if (!Moving_Tool->getBoundingBox().intersectsRect(Rect(200, 590, 275, 110)) || Lips_Thumb->getTag() != -1)
    return;
  Cat_Animation("idle_Happy");
  if (!Heart_Particle->isActive()) {
    // The hearts start after 0.25 s, when the lips have arrived at the same point.
    runAction(mew::Sequence({mew::DelayTime(0.25f), mew::CallFunc([this] {
                               Play("WKP_Cat_Kiss_SFX.mp3");
                               Heart_Particle->setPosition(308, 567);
                               Heart_Particle->resetSystem();
                             })}));
  }
  Reset_Began();
  Touch_Disable();
  if (Hand_Indication* hand = Hand()) hand->HideArrow1();
  Lips_Thumb->setTag(1);
  const float s = Item_Scale;
  Moving_Tool->runAction(mew::Sequence({mew::MoveTo(0.25f, {308, 567}), mew::ScaleTo(0.15f, s - 0.05f, s),
                                        mew::ScaleTo(0.15f, s, s - 0.05f), mew::ScaleTo(0.15f, s - 0.05f, s),
                                        mew::ScaleTo(0.15f, s, s - 0.05f), mew::ScaleTo(0.15f, s, s),
                                        Play_Action("New_Cat_Happ_4.mp3")}));
  // The move and the five squeezes take 0.25 + 5 x 0.15 = 1.0 s. Tool_End then needs 0.5 s for the
  // return, which gives the 1.5 s of the next step, and Tool_Step is still 16 when it picks the
  // lips' tray place.
  Schedule_Once(
      "Tool_End", [this] { Tool_End(); }, 1.0f);
  Next_Step_After(1.5f);
}

void Care_View::Packet_Action() {
  Rect r = Square(Center(Moving_Tool->getBoundingBox()), 25);
  if (!r.intersectsRect(Rect(115, 330, 125, 75))) return;
  // The packet gets no tag, so disabling touch and ending the drag here are what keep the pouring
  // from starting twice.
  Touch_Disable();
  Reset_Began();
  auto pour = mew::CallFunc([this] {
    Food_Particle->setPosition(235, 444);
    if (!Food_Particle->isActive()) Food_Particle->resetSystem();
    runAction(mew::Repeat(mew::Sequence({Play_Action("DropItem.mp3"), mew::DelayTime(0.15f)}), 9));
    Bowl_Food->runAction(mew::Sequence({mew::Show(), mew::DelayTime(0.25f), mew::CallFunc([this] {
                                          Frame_Animation_WO_SOUND(Bowl_Food, 0, 1, 4, kFoodFrames, 1, 0.25f);
                                        })}));
  });
  // The pouring starts after 0.4 s, and the packet is upright again at 0.4 + 1.25 + 0.2 = 1.85 s,
  // the moment the callback below sends it back.
  Moving_Tool->runAction(mew::Sequence({mew::MoveTo(0.2f, {320, 495}), mew::RotateTo(0.2f, -90), pour,
                                        mew::DelayTime(1.25f), mew::RotateTo(0.2f, 0)}));
  runAction(mew::Sequence({mew::DelayTime(1.85f), mew::CallFunc([this] {
                             Tool_End();
                             Next_Step_After(0.5f);
                           })}));
}

void Care_View::Food_Bowl_Action() {
  Rect box = Food_Bowl->getBoundingBox();
  Rect r(box.minX(), box.midY(), 100, 50);
  // The upper left part of the bowl has to reach the mouth. The tag blocks a second meal and a new
  // pick-up.
  if (!r.intersectsRect(Rect(266, 588, 89, 33)) || Food_Bowl->getTag() != -1) return;
  BridgeClass::Vibrate(30);
  Reset_Began();
  Touch_Disable();
  Food_Bowl->setTag(1);
  // Plays the filling frames backwards and hides the food after 1.25 s, so the bowl is empty just
  // before the kitten turns happy.
  auto eat = mew::CallFunc([this] {
    Cat_Animation("Eating_3");
    Reverse_Frame_Animation(Bowl_Food, 0, 1, 4, kFoodFrames, 1, 0.25f);
    Bowl_Food->runAction(mew::Sequence({mew::DelayTime(1.25f), mew::Hide()}));
  });
  // 0.1 s to the mouth, 1.3 s of eating and 0.5 s down to the table make 1.9 s, so the bowl stands
  // still when case 18 moves it off at 2.0 s.
  Food_Bowl->runAction(
      mew::Sequence({mew::MoveTo(0.1f, {314, 499}), eat, mew::DelayTime(1.3f),
                     mew::CallFunc([this] { Cat_Animation("idle_Happy"); }), mew::MoveTo(0.5f, {320, 325})}));
  runAction(mew::Repeat(
      mew::Sequence({mew::CallFunc([this] { Tool_Sound_Id = Play("WKP_Eat1.mp3"); }), mew::DelayTime(0.7f)}),
      2));
  Next_Step_After(2.0f);
}

// ---- end -----------------------------------------------------------------------------------

void Care_View::View_Done() {
  // The jump from case 19 was started without looping, so a looping animation is set before the
  // frame closes the level.
  Cat_Animation("idle_Happy");
  Activity_View::View_Done();
}

void Care_View::Dump_Counters(nlohmann::json& state) const {
  state["Cream_Count"] = Cream_Count;
  state["Temperature_Value"] = Temperature_Value;
  state["Nose_Dirt_Alpha"] = Nose_Dirt_Alpha;
  // A sprite that is still null is reported as 0, and null nails are left out of the list, so a
  // dump does not depend on the props being there.
  state["Nose_Opacity"] = Nose_Area ? Nose_Area->getOpacity() : 0;
  state["Nail_Popup_Scale"] = Nail_Popup ? Nail_Popup->getScale() : 0.0f;
  nlohmann::json nails = nlohmann::json::array();
  for (const mew::Sprite* nail : Popup_Nail)
    if (nail) nails.push_back({{"tag", nail->getTag()}, {"opacity", nail->getOpacity()}});
  state["Nails"] = nails;
}
