/*
 * Plays the washing machine level as a chain of steps held in Tool_Step. Pick_Up checks a touch
 * against the current step and either performs a tap action at once or starts a drag; Tool_Action
 * then tests the dragged object against its target, and Tool_End sends it home. A finished step
 * calls Tool_Entry_Exit, which advances Tool_Step, changes the stage and brings on the next hint.
 * Sprite names such as CLOSE and OFF hold the state of door, drawer and switch, and Cloth_Image
 * holds the pictures of the current load. Unloading the first load sets the step back to 0 for the
 * second.
 */
#include "scenes/wardrobe/Washing_Machine.h"

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "state/Globals.h"
#if __has_include("scenes/wardrobe/ClothHange_View.h")
#include "scenes/wardrobe/ClothHange_View.h"
#define MEW_HAS_CLOTHES_LINE 1
#endif
#include "screens/Setting_Panel.h"

using mew::Rect;
using mew::RefPtr;
using mew::Vec2;

namespace {

const char* const kTapIndicationKey = "Tap_Indication";
const char* const kCloseDoorKey = "Close_Door_Action";
const char* const kDrawerCloseKey = "Liquid_Box_Close";
const char* const kEnterEffectKey = "Enter_Effect";
const char* const kNextSceneKey = "Next_Scene";

// Every hint of the scene: scale 0.5, rotation −45, until hidden.
constexpr float kHintScale = 0.5f;
constexpr int kHintRotation = -45;
constexpr int kForever = -1;
// How far a basket cloth rises out of the basket to be picked (basket image space).
constexpr float kLift = 250;

}  // namespace

const Vec2 Washing_Machine::kDrumPosition[kClothCount] = {
    {293, 410}, {289, 362}, {282, 415}, {293, 379}, {284, 402}};
const Vec2 Washing_Machine::kBasketPosition[kClothCount] = {
    {324, 244}, {332, 238}, {347, 226}, {327, 261}, {353, 260}};
const Rect Washing_Machine::kDoorArea{293, 515, 103, 97};
const Rect Washing_Machine::kBasketArea{253, 234, 148, 136};
const Rect Washing_Machine::kDrawerArea{192, 716, 85, 40};
const Rect Washing_Machine::kSwitchArea{425, 714, 55, 50};
const Rect Washing_Machine::kBasketDrop{215, 160, 168, 84};

Washing_Machine::Washing_Machine() {
  config.name = "Washing_Machine";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &WM_STN;
  config.hand = &WM_Hand;
  config.background = "WMV_Bg.png";
  config.bar = Bar_Style::None;
  config.enterEffectDelay = 0.5f;
  // The first call of Tool_Entry_Exit runs case -1 and leaves Tool_Step at 0, the door step.
  config.initialStep = -1;
  config.firstStepDelay = 1.0f;
  config.hintDelay = -1;        // the hint comes back at once when the finger lifts
  config.sendToolBack = false;  // Tool_End below has its own return
}

RefPtr<mew::Scene> Washing_Machine::createScene() { return Make_Scene<Washing_Machine>(); }

bool Washing_Machine::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"WMV_Back_Basket_2.png",
                "WMV_Box_Open.png",
                "WMV_Color_Clean_Cloth_1.png",
                "WMV_Color_Clean_Cloth_2.png",
                "WMV_Color_Clean_Cloth_3.png",
                "WMV_Color_Clean_Cloth_4.png",
                "WMV_Color_Clean_Cloth_5.png",
                "WMV_Door_Open.png",
                "WMV_Light_ON.png",
                "WMV_Powder_Use.png",
                "WMV_Up_Basket_2.png",
                "WMV_White_Clean_Cloth_1.png",
                "WMV_White_Clean_Cloth_2.png",
                "WMV_White_Clean_Cloth_3.png",
                "WMV_White_Clean_Cloth_4.png",
                "WMV_White_Clean_Cloth_5.png",
                "WMV_White_Dirty_Cloth_1.png",
                "WMV_White_Dirty_Cloth_2.png",
                "WMV_White_Dirty_Cloth_3.png",
                "WMV_White_Dirty_Cloth_4.png",
                "WMV_White_Dirty_Cloth_5.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"Machine_ON_OFF.mp3", "Put_Sfx.mp3", "Washing_machine_cycle.mp3",
                                             "add_powder.mp3", "door_close.mp3", "door_open.mp3"});
  const float s = Item_Scale;

  Machine = Add_Sprite(this, "WMV_Machine.png", {389, 325}, s);
  // Anchored at the bottom centre, so the shaking in ON_Click stretches the machine upwards while
  // its foot stays put.
  Machine->setAnchorPoint({0.5f, 0});
  // The drum clothes lie under the door, so the door's glass covers them.
  Set_Cloth_Images("WMV_Color_Dirty_Cloth_%d.png");
  for (int k = 1; k <= kClothCount; ++k) {
    Drum_Cloth[k - 1] = Add_Sprite(Machine, Cloth_Image[k - 1], kDrumPosition[k - 1], 0.5f);
    Drum_Cloth[k - 1]->setVisible(false);
  }
  Door = Add_Sprite(Machine, "WMV_Door_Close.png", {176, 407}, 1);
  Door->setName("CLOSE");
  Light = Add_Sprite(Machine, "WMV_Light_OFF.png", {410, 694}, 1);
  Switch = Add_Sprite(Machine, "WMV_OFF_btn.png", {463, 692}, 1);
  Switch->setName("OFF");
  Drawer = Add_Sprite(Machine, "WMV_Box_Close.png", {109, 692}, 1);
  Drawer->setName("CLOSE");
  // Scale 0 means an empty drawer; Powder_Action grows the heap to 0.3 and Liquid_Box_Close sets
  // it back.
  Drawer_Powder = Add_Sprite(Drawer, "WMV_Powder.png", {69, 58}, 0);

  // Starts left of the screen: Enter_Effect moves it by 500 to x 304, and Basket_Out takes the
  // same 500 off again, so the second load can repeat the trip.
  Basket = Add_Sprite(this, "WMV_Back_Basket_1.png", {-196, 136}, s);
  Basket->setVisible(false);
  // Added from 1 to 5, so cloth 5 lies on top and is the first to be taken; the rim is added after
  // them and so is drawn over them.
  for (int k = 1; k <= kClothCount; ++k)
    Basket_Cloth[k - 1] = Add_Sprite(Basket, Cloth_Image[k - 1], kBasketPosition[k - 1], 1);
  mew::Size basket = Basket->getContentSize();
  Basket_Rim = Add_Sprite(Basket, "WMV_Up_Basket_1.png", {basket.width / 2, basket.height / 2}, 1);

  Powder_Pack = Add_Sprite(this, "WMV_Powder_Thumb.png", {-417, 327}, s - 0.15f);
  Powder_Pack->setAnchorPoint({0.5f, 0});
  Powder_Pack->setVisible(false);

  Moving_Tool->setAnchorPoint({0.5f, 0});
  auto stream = mew::ParticleSystem::create("Powder_Particle.plist");
  Powder_Stream = stream.get();
  Powder_Stream->setScale(2);
  Powder_Stream->setPosition(18, 305);
  Powder_Stream->setPositionType(mew::ParticleSystem::PositionType::Grouped);
  Powder_Stream->stopSystem();
  Moving_Tool->addChild(Powder_Stream);

  return true;
}

// ---- the step machine ----------------------------------------------------------------------

// Keyed by the step before the increment.
void Washing_Machine::Tool_Entry_Exit() {
  // The case is picked by the old value, but Tool_Step already holds the new one inside the cases.
  // After the door opens, for example, case 0 runs while Tool_Step is 1, so Tool_Indication shows
  // the hint for loading.
  switch (Tool_Step++) {
    case -1:  // the door is due
      Tool_Indication();
      break;
    case 0:  // door open: the top cloth rises out of the basket
      Play("Tool_Exit.mp3");
      // Cloth_Count is 5 here in both loads: it starts so, and Machine_To_Basket leaves it at 5
      // after the last clean cloth.
      Lift_Basket_Cloth(Cloth_Count);
      Tool_Indication();
      break;
    case 1:  // all clothes in: the door closes by itself
      // The step is already 2 during this half second; Pick_Up refuses the drawer until the door's
      // name is CLOSE again.
      Schedule_Once(
          kCloseDoorKey, [this] { Close_Door_Action(); }, 0.5f);
      Hint_After(0.5f);
      break;
    case 2:  // drawer open: the powder pack slides in
      Play("Tool_Exit.mp3");
      Powder_Pack->setVisible(true);
      Powder_Pack->runAction(mew::EaseBackOut(mew::MoveBy(0.5f, {500, 0})));
      Hint_After(0.5f);
      break;
    case 3:  // powder poured: the pack leaves, the drawer closes
      Play("Tool_Exit.mp3");
      Powder_Pack->runAction(mew::Sequence({mew::EaseBackIn(mew::MoveBy(0.5f, {-500, 0})), mew::Hide()}));
      Schedule_Once(
          kDrawerCloseKey, [this] { Liquid_Box_Close(); }, 0.25f);
      Tool_Indication();
      break;
    case 4:  // washed, door open: unloading
      Tool_Indication();
      break;
    case 5:  // unloaded: the white load, or the end
      if (Second_Load) {
        View_Done_After(3);
      } else {
        // Overrides the 6 left by the increment, so the second load starts at the door step
        // without passing case -1.
        Tool_Step = 0;
        Second_Load = true;
        // Only the names change now. The sprites still show the clean clothes while the basket
        // slides out in 0.5 s; Enter_Effect swaps the textures at 1.0 s, with the basket hidden,
        // and the hint follows at 1.5 s when it has arrived.
        Set_Cloth_Images("WMV_White_Dirty_Cloth_%d.png");
        Schedule_Once(
            kEnterEffectKey, [this] { Enter_Effect(); }, 1.0f);
        Hint_After(1.5f);
      }
      Basket_Out();
      break;
    default:
      break;
  }
}

// ---- hints ---------------------------------------------------------------------------------

// Every hint: scale 0.5, rotation −45, until hidden; touch comes on with each.
void Washing_Machine::Tool_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  switch (Tool_Step) {
    case 0:  // tap the door
      Touch_Enable();
      hand->TapEffect({369, 550}, 0, kHintScale, kForever, kHintRotation);
      break;
    case 1:  // basket cloth into the drum
      Touch_Enable();
      hand->OneWayMove({329, 270}, {369, 550}, kHintRotation, 0.2f, kHintScale, kForever);
      break;
    case 2:  // tap the drawer
      Touch_Enable();
      hand->TapEffect({261, 740}, 0, kHintScale, kForever, kHintRotation);
      break;
    case 3: {  // the pack to the drawer
      Touch_Enable();
      // Read at the time of the hint: the pack is at x 83 only after its slide, which is why case
      // 2 of Tool_Entry_Exit waits 0.5 s before the hint.
      Vec2 pack = Powder_Pack->getPosition();
      hand->OneWayMove({pack.x, pack.y + 25}, {261, 740}, kHintRotation, 0.2f, kHintScale, kForever);
      break;
    }
    case 4:  // the switch
      Touch_Enable();
      hand->TapEffect({453, 739}, 0, kHintScale, kForever, kHintRotation);
      break;
    case 5:  // drum cloth into the basket
      Touch_Enable();
      hand->OneWayMove({345, 565}, {312, 163}, kHintRotation, 0.2f, kHintScale, kForever);
      break;
    default:
      break;
  }
}

void Washing_Machine::Tap_Indication() {
  Hide_All_Hints();
  switch (Tool_Step) {
    case 1:  // the held cloth goes into the drum
      Hand()->TapEffect({369, 550}, 0, kHintScale, kForever, kHintRotation);
      break;
    default:
      break;
  }
}

// ---- the load ----------------------------------------------------------------------------

void Washing_Machine::Set_Cloth_Images(const char* format) {
  for (int k = 1; k <= kClothCount; ++k) Cloth_Image[k - 1] = Numbered(format, k);
}

// A cloth counts as over its target a little before its centre gets there: with the centre at x
// 280 the square spans 260 to 300 and already overlaps the door area, which begins at 293.
Rect Washing_Machine::Drop_Square() const { return Square(Center(Moving_Tool->getBoundingBox()), 20); }

// A relative move, so it must run just once per cloth and load: for cloth 5 when the door opens,
// for 4 to 1 from Basket_To_Machine. OFF_Click takes the same kLift off all five.
void Washing_Machine::Lift_Basket_Cloth(int k) { Basket_Item(k)->runAction(mew::MoveBy(0.2f, {0, kLift})); }

void Washing_Machine::Basket_Out() {
  Play("Tool_Exit.mp3");
  Basket->runAction(mew::Sequence({mew::EaseBackIn(mew::MoveBy(0.5f, {-500, 0})), mew::Hide()}));
}

// ---- opening -------------------------------------------------------------------------------

void Washing_Machine::Enter_Effect() {
  if (Second_Load) {
    Basket->setTexture("WMV_Back_Basket_2.png");
    Basket_Rim->setTexture("WMV_Up_Basket_2.png");
    for (int k = 1; k <= kClothCount; ++k) {
      Basket_Item(k)->setTexture(Cloth_Image[k - 1]);
      Drum(k)->setTexture(Cloth_Image[k - 1]);
      Drum(k)->setScale(0.7f);
    }
  }
  Play("Tool_Exit.mp3");
  Basket->setVisible(true);
  Basket->runAction(mew::EaseBackOut(mew::MoveBy(0.5f, {500, 0})));
}

// ---- touches -------------------------------------------------------------------------------

void Washing_Machine::Tap_Sound() {
  Cancel(kTapIndicationKey);
  Hide_All_Hints();
  // Step 4 is the switch, which has its own click sound. OFF_Click gets here twice, the second
  // time through Open_Door_Action, while the step is still 4, so both stay quiet.
  if (Tool_Step != 4) Play("Button_Press.mp3");
}

bool Washing_Machine::Pick_Up() {
  // The basket is touchable only while it rests.
  if (Busy(Basket)) return false;
  const Vec2 p = Touch_Location;
  switch (Tool_Step) {
    case 0:
      if (!kDoorArea.containsPoint(p) || Door->getName() != "CLOSE") return false;
      Open_Door_Action();
      return true;
    case 1: {
      mew::Sprite* cloth = Basket_Item(Cloth_Count);
      if (!kBasketArea.containsPoint(p) || !cloth->isVisible()) return false;
      Click_Common_Action(cloth, Cloth_Image[Cloth_Count - 1], p);
      return true;
    }
    case 2:
      if (!kDrawerArea.containsPoint(p) || Door->getName() != "CLOSE") return false;
      Liquid_Box_Open();
      return true;
    case 3:
      if (Busy(Powder_Pack)) return false;
      return Pick(Powder_Pack, "WMV_Powder_Use.png");
    case 4:
      if (!kSwitchArea.containsPoint(p)) return false;
      // The step stays 4 after switching on, so the next accepted tap comes here again and
      // switches off; OFF_Click is what leads on to step 5.
      if (Switch->getName() == "OFF") {
        ON_Click();
      } else {
        OFF_Click();
      }
      return true;
    case 5: {
      mew::Sprite* cloth = Drum(Cloth_Count);
      if (!kDoorArea.containsPoint(p) || !cloth->isVisible()) return false;
      Click_Common_Action(cloth, Cloth_Image[Cloth_Count - 1], p);
      return true;
    }
    default:
      return false;
  }
}

// The dragged powder pack keeps the pack's own scale.
void Washing_Machine::Tool_Pose() {
  switch (Tool_Step) {
    case 3:
      Moving_Tool->setAnchorPoint({0.5f, 0});
      Moving_Tool->setScale(Item_Scale - 0.15f);
      break;
    default:
      break;
  }
}

// Steps 0, 2 and 4 are missing because they are taps, finished in Pick_Up. The three drop methods
// return without any effect while the target is not reached, so they can be called repeatedly
// during one drag.
void Washing_Machine::Tool_Action() {
  switch (Tool_Step) {
    case 1:
      Basket_To_Machine();
      break;
    case 3:
      Powder_Action();
      break;
    case 5:
      Machine_To_Basket();
      break;
    default:
      break;
  }
}

// A dragged object that is let go flies back to its place in 0.2 s.
void Washing_Machine::Tool_End() {
  Moving_Tool->stopAllActions();
  mew::Sprite* source = nullptr;
  Vec2 home;
  switch (Tool_Step) {
    case 1:
      source = Basket_Item(Cloth_Count);
      // Basket clothes have coordinates within the basket, while the flight back takes place in
      // the scene's space, so the place is converted. The powder pack is a direct child of the
      // scene and needs no conversion.
      home = To_Scene(Basket, source->getPosition());
      break;
    case 3:
      source = Powder_Pack;
      home = Powder_Pack->getPosition();
      break;
    case 5:
      source = Drum(Cloth_Count);
      home = To_Scene(Machine, source->getPosition());
      break;
    default:
      break;
  }
  Fly_Back(source, home, 0.2f);
  Reset_Began();
}

// ---- drops ---------------------------------------------------------------------------------

void Washing_Machine::Basket_To_Machine() {
  if (!Drop_Square().intersectsRect(kDoorArea)) return;
  Reset_Began();
  Play("Put_Sfx.mp3");
  Moving_Tool->setVisible(false);
  Drum(Cloth_Count)->setVisible(true);
  Particle(this, {349, 555}, 0.1f, false, 2);
  // Cloth 1 is the last one in. Cloth_Count stays 1, which is just where unloading starts.
  if (Cloth_Count == 1) {
    Tool_Entry_Exit();
    return;
  }
  --Cloth_Count;
  Play("Tool_Exit.mp3");
  Lift_Basket_Cloth(Cloth_Count);
  Tool_Indication();
}

void Washing_Machine::Machine_To_Basket() {
  if (!Drop_Square().intersectsRect(kBasketDrop)) return;
  Reset_Began();
  Play("Put_Sfx.mp3");
  Moving_Tool->setVisible(false);
  Basket_Item(Cloth_Count)->setVisible(true);
  // The last clean cloth leaves the count at 5, ready for the next loading. The door has to be
  // closed too: at step 0 Pick_Up accepts a door tap only with the name CLOSE.
  if (Cloth_Count == kClothCount) {
    Close_Door_Action();
    Tool_Entry_Exit();
    return;
  }
  ++Cloth_Count;
  Particle(this, {312, 181}, 0.1f, false, 2);
  Tool_Indication();
}

void Washing_Machine::Powder_Action() {
  // Tests the whole bounding box of the pack, not the small square used for clothes, so a corner
  // over the drawer is enough.
  if (!Moving_Tool->getBoundingBox().intersectsRect(kDrawerArea)) return;
  Reset_Began();
  auto pour = mew::CallFunc([this] {
    // The pack is tilted by -60 at this point and the stream is its child, so 60 cancels the tilt
    // and the stream keeps its own direction in the scene.
    Powder_Stream->setRotation(60);
    Powder_Stream->resetSystem();
    Drawer_Powder->runAction(mew::Sequence({mew::DelayTime(0.3f), mew::ScaleTo(1.2f, 0.3f)}));
    Play("add_powder.mp3");
  });
  auto shake = mew::Repeat(mew::Sequence({mew::MoveBy(0.2f, {-10, -10}), mew::MoveBy(0.2f, {10, 10})}), 5);
  auto done = mew::CallFunc([this] {
    // Tool_End picks the source by Tool_Step and so has to run while it is still 3;
    // Tool_Entry_Exit raises it to 4.
    Tool_End();
    Particle(this, {235, 750}, 0.1f, false, 2);
    Tool_Entry_Exit();
  });
  // Takes 2.5 s in all: 0.1 to the drawer, 0.2 to tilt, five shakes of 0.4 and 0.2 to turn back.
  // The heap in the drawer has finished growing 1.5 s after the pour starts, before the shaking
  // ends.
  Moving_Tool->runAction(mew::Sequence(
      {mew::MoveTo(0.1f, {400, 785}), mew::RotateBy(0.2f, -60), pour, shake, mew::RotateBy(0.2f, 60), done}));
}

// ---- door, drawer and switch ---------------------------------------------------------------

void Washing_Machine::Open_Door_Action() {
  Tap_Sound();
  Play("door_open.mp3");
  Door->setName("OPEN");
  Door->setTexture("WMV_Door_Open.png");
  Particle(this, {339, 559}, 0.1f, false, 2);
  Tool_Entry_Exit();
}

// Does not advance the step, unlike Open_Door_Action: Tool_Entry_Exit has already done so when it
// schedules the closing, and Machine_To_Basket does it itself.
void Washing_Machine::Close_Door_Action() {
  Play("door_close.mp3");
  Door->setName("CLOSE");
  Door->setTexture("WMV_Door_Close.png");
  Particle(this, {339, 559}, 0.1f, false, 2);
}

void Washing_Machine::Liquid_Box_Open() {
  Tap_Sound();
  Play("door_open.mp3");
  Drawer->setName("OPEN");
  Drawer->setTexture("WMV_Box_Open.png");
  Particle(this, {239, 738}, 0.1f, false, 2);
  Tool_Entry_Exit();
}

void Washing_Machine::Liquid_Box_Close() {
  // Stops a growth still running, which would otherwise enlarge the heap again after the reset;
  // the next load begins with an empty drawer.
  Drawer_Powder->stopAllActions();
  Drawer_Powder->setScale(0);
  Play("door_close.mp3");
  Drawer->setName("CLOSE");
  Drawer->setTexture("WMV_Box_Close.png");
  Particle(this, {239, 738}, 0.1f, false, 2);
}

void Washing_Machine::ON_Click() {
  Tap_Sound();
  // An empty delay that keeps Moving_Tool busy: without it a second tap could switch the machine
  // off right away. Hint_After below waits the same 5 s; change both together.
  Moving_Tool->runAction(mew::DelayTime(5));
  Play("Machine_ON_OFF.mp3");
  Switch->setName("ON");
  Switch->runAction(mew::RotateBy(0.1f, 90));
  Light->setTexture("WMV_Light_ON.png");
  Particle(this, {449, 742}, 0.1f, false, 2);
  Tool_Sound_Id = mew::AudioEngine::shared().playEffect("Washing_machine_cycle.mp3", true);
  const float s = Item_Scale;
  Machine->runAction(
      mew::RepeatForever(mew::Sequence({mew::ScaleTo(0.15f, s, s + 0.01f), mew::ScaleTo(0.15f, s)})));
  for (int k = 1; k <= kClothCount; ++k) Drum(k)->runAction(mew::RepeatForever(mew::RotateBy(0.5f, 360)));
  Hint_After(5);
}

void Washing_Machine::OFF_Click() {
  Tap_Sound();
  mew::AudioEngine::shared().stopEffect(Tool_Sound_Id);
  Machine->stopAllActions();
  // The shaking may have been cut off in mid-stretch, so the scale is set back explicitly.
  Machine->setScale(Item_Scale);
  const char* clean = Second_Load ? "WMV_White_Clean_Cloth_%d.png" : "WMV_Color_Clean_Cloth_%d.png";
  for (int k = kClothCount; k >= 1; --k) {
    Drum(k)->stopAllActions();
    // Cloth_Image has to follow the sprites, since Pick_Up hands its entry to Click_Common_Action
    // when a clean cloth is taken.
    Cloth_Image[k - 1] = Numbered(clean, k);
    Drum(k)->setTexture(Cloth_Image[k - 1]);
    mew::Sprite* cloth = Basket_Item(k);
    cloth->setTexture(Cloth_Image[k - 1]);
    // Undoes the lift made while loading: cloth 1 goes from 494 back to 244. Machine_To_Basket
    // then only has to show it in its place.
    cloth->setPositionY(cloth->getPositionY() - kLift);
  }
  Play("Machine_ON_OFF.mp3");
  Switch->setName("OFF");
  Switch->runAction(mew::RotateBy(0.1f, -90));
  Light->setTexture("WMV_Light_OFF.png");
  // Comes last, with the clean textures in place and the switch back at OFF for the next load;
  // this call raises the step from 4 to 5.
  Open_Door_Action();
}

// ---- the end -------------------------------------------------------------------------------

void Washing_Machine::View_Done() {
  if (Setting_Panel* panel = STN()) panel->Icon_Hide();
  Particle(this, {320, 568}, 0.2f, true, 1);
  // The level goes on with the clothes line; it is not complete yet.
  Schedule_Once(
      kNextSceneKey,
      [] {
#ifdef MEW_HAS_CLOTHES_LINE
        mew::Director::instance().replaceScene(ClothHange_View::createScene(), mew::Transition::FadeTR, 0.5f);
#else
        mew::log("Washing_Machine: the clothes line scene is not part of this build; staying here");
#endif
      },
      2.0f);
}

void Washing_Machine::Dump_Counters(nlohmann::json& state) const {
  state["Cloth_Count"] = Cloth_Count;
  state["Second_Load"] = Second_Load;
  state["Door"] = Door->getName();
  state["Drawer"] = Drawer->getName();
  state["Switch"] = Switch->getName();
  for (int k = 1; k <= kClothCount; ++k) {
    // push_back on a key that does not exist yet creates the array; a state object filled before
    // would get five more entries.
    state["Cloth_Image"].push_back(Cloth_Image[k - 1]);
    state["Drum_Visible"].push_back(Drum(k)->isVisible());
    state["Basket_Visible"].push_back(Basket_Item(k)->isVisible());
  }
}
