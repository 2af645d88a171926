/*
 * Runs a bedtime scene as a chain of eleven steps, from tidying the floor to the lights going out.
 * Tool_Entry_Exit advances Tool_Step and brings on the props, Tool_Indication then turns touch on
 * and shows where to act, and Pick_Up either lifts an item into Moving_Tool or carries out a tap
 * at once. While an item is held, Tool_Action tests it against its goal on each move. The action
 * that finishes a step asks for the next one with Next_Step_After. Node tags are the shared
 * record, -1 for still to do and 1 for done, read by hit tests and hints alike.
 */
#include "scenes/care/Sleeping_View.h"

#include <vector>

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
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

void Vibrate() { BridgeClass::Vibrate(35); }

}  // namespace

const Vec2 Sleeping_View::kToyAt[4] = {
    {299.52f, 333.33f}, {132.27f, 95.25f}, {245.76f, 660.16f}, {401.92f, 670.4f}};
const Vec2 Sleeping_View::kTrashAt[4] = {
    {310.61f, 561.17f}, {441.17f, 597.86f}, {292.69f, 56.85f}, {271.36f, 194.24f}};
// Starting points close to the left and right edges; the sprites are built at scale 0 and get
// their size in Mosquitoes_Take_Off.
const Vec2 Sleeping_View::kMosquitoAt[3] = {{554, 586}, {554, 293}, {22, 398}};
// The opening over which a dragged piece counts as dropped, in this view's space: x 453 to 587, y
// 217 to 270. One rectangle serves both containers because they come to rest almost in the same
// place, the dustbin at x 515 and the toy box at x 485.
const Rect Sleeping_View::kMouth{453, 217, 134, 53};

Sleeping_View::Sleeping_View() {
  config.name = "Sleeping_View";
  config.direction = 3;
  config.bannerAdHide = true;
  config.stn = &SLPNGV_STN;
  config.hand = &SLPNGV_Hand;
  config.background = "SLPNG_SleepingBg.png";
  config.bar = Bar_Style::Left_Eased;
  config.barRestX = 35;
  config.exchange = Exchange_Style::A;
  // The same 500 that Slide_In and Slide_Out travel. The dustbin enters by Slide_In and leaves by
  // the exchange, while the toy box enters by the exchange and leaves by Slide_Out, so the
  // distances have to agree for both to stop at the drop area.
  config.trayDistance = 500;
  config.exchangeSound = true;
  config.enterEffectDelay = 0;
  // Tool_Entry_Exit increments before it switches, so starting from -1 makes the first call land
  // on case 0.
  config.initialStep = -1;
  config.firstStepDelay = 1.0f;
  config.hintDelay = 0.51f;
  config.defaultBottomSlot = false;
}

RefPtr<mew::Scene> Sleeping_View::createScene() { return Make_Scene<Sleeping_View>(); }

bool Sleeping_View::init() {
  if (!Activity_View::init()) return false;
  // The bar's frame is drawn with the held item, above the darkness of the end.
  if (Progress_Back) Progress_Back->setLocalZOrder(2);
  return true;
}

// Deliberately empty, and the base's version is not called: here touches and timed actions move
// the play on, not the frame.
void Sleeping_View::update(float) {}

bool Sleeping_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"SLPNGV_Mosquito_1.png", "SLPNG_Lamp_On.png", "WKP_Open_Curtain.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"DvdSound.mp3", "Insect Bee Fly.mp3", "Kill_Insect.mp3",
                                             "New_Cat_Happ_3.mp3", "Trash_Object.mp3", "WKP_Lamp_OffOn.mp3",
                                             "WKP_Sleep1_SFX.mp3", "WKP_Sleep_SFX.mp3", "WaterClean.mp3",
                                             "curtain Open.mp3"});
  // Sprites placed directly in the view take this scale; children of the toy box, dustbin and
  // radio are given 1, since they already inherit their parent's.
  const float s = Item_Scale;

  Curtain = Add_Sprite(this, "WKP_Close_Curtain.png", {565.99f, 1130.86f}, s, 0, false);
  Pillow_Set = Add_Sprite(this, "SLPNG_PillowSet.png", {271.36f, 664.42f}, s, 0, true);
  Blanket = Add_Sprite(this, "WKP_BlanketAnim_5.png", {582.99f, 550.86f}, s, 2, false);

  auto kitten = mew::SkeletonAnimation::createWithJsonFile("Kitty.json", "Kitty.atlas", 1);
  // Only a raw pointer is kept. The local reference ends with this function, so the node lives on
  // through addChild, and the same holds for the particle systems below.
  Cat_Skeleton = kitten.get();
  // Waits below the screen: step 7 raises it by 1000, from y -788 to 212.
  Cat_Skeleton->setPosition(323, -788);
  Cat_Skeleton->setScale(s - 0.2f);
  Cat_Skeleton->setOpacity(255);
  // Order 1 puts the kitten in front of the furniture at 0 and behind the blanket at 2, so it can
  // lie under the blanket later.
  addChild(Cat_Skeleton, 1);
  Cat_Skeleton->setAnimation(0, "idle_Happy", true);
  Set_Wardrobe_Prefixes();
  Hide_All_Slot();

  auto sleep = mew::ParticleSystem::create("sleeping_node.plist");
  Sleep_Particles = sleep.get();
  Sleep_Particles->setPosition(310, 760);
  Sleep_Particles->setScale(1);
  Sleep_Particles->setPositionType(mew::ParticleSystem::PositionType::Grouped);
  Sleep_Particles->stopSystem();
  addChild(Sleep_Particles, 0);

  Lamp = Add_Sprite(this, "SLPNG_Lamp_Off.png", {69.97f, 573.97f}, s, 0, false);
  Radio = Add_Sprite(this, "SLPNG_Radio.png", {167.25f, 988.69f}, s, 0, false);
  Radio_Antenna = Add_Sprite(Radio, "SLPNG_RadioAntena.png", {168.11f, 224.1f}, 1, 0, false);
  Floor_Dirt = Add_Sprite(this, "SLPNG_Floor_Dirt.png", {312.32f, 195.09f}, s, 0, false);
  // The starting opacity must be a multiple of the 5 that Mob_Action takes off per rub: 255 / 5 =
  // 51 rubs end exactly on 0. Any other value would step past 0 and wrap round in the unsigned
  // byte, and the floor would not count as clean.
  Floor_Dirt->setOpacity(255);
  Pillow_Thumb = Add_Sprite(this, "SLPNG_PillowThumb.png", {116.91f, 270.18f}, s, 0, false);
  // Full opacity marks the pillow as still available: Pick_Up insists on 255, and Pillow_Action
  // sets 0 once it is placed.
  Pillow_Thumb->setOpacity(255);
  for (int k = 0; k < 4; ++k)
    Floor_Toy[k] = Add_Sprite(this, Numbered("SLPNG_Toy_%d.png", k + 1), kToyAt[k], s, 0, false);

  // Starts 500 to the right of its resting place at x 485, beyond the right edge.
  Toy_Box = Add_Sprite(this, "SLPNG_ToyBox_Back.png", {985, 150}, s, 0, true);
  for (int k = 0; k < 4; ++k) {
    // The copies seen inside the box are separate sprites from the toys on the floor. Each waits
    // at y 350 in the box's space and drops 100 to its target at y 250 when Drop_In reveals it.
    Box_Toy[k] = Add_Sprite(Toy_Box, Numbered("SLPNG_ToyMove_%d.png", k + 1), {225, 350}, 1, 0, true);
    Box_Toy_Target[k] = {225, 250};
  }
  mew::Size box = Toy_Box->getContentSize();
  // Added after the toys at the same order, so it is drawn over them and they seem to sink behind
  // the front wall. The dustbin below is layered the same way.
  Toy_Box_Front = Add_Sprite(Toy_Box, "SLPNG_ToyBox_Front.png", {box.width / 2, box.height / 2}, 1, 0, false);

  for (int k = 0; k < 4; ++k)
    Floor_Trash[k] = Add_Sprite(this, Numbered("SLPNG_Trash_%d.png", k + 1), kTrashAt[k], s, 0, false);
  Dustbin = Add_Sprite(this, "SLPNG_TrashBack.png", {1015, 155}, s, 0, true);
  for (int k = 0; k < 4; ++k) {
    Bin_Trash[k] = Add_Sprite(Dustbin, Numbered("SLPNG_Trash_%d.png", k + 1), {155, 388}, 1, 0, true);
    Bin_Trash_Target[k] = {155, 250};
  }
  mew::Size bin = Dustbin->getContentSize();
  Dustbin_Front = Add_Sprite(Dustbin, "SLPNG_TrashFront.png", {bin.width / 2, bin.height / 2}, 1, 0, false);

  Cleaner = Add_Sprite(this, "SLPNG_Cleaner.png", {1034, 331}, s, 2, true);
  Cleaner->setAnchorPoint({0.5f, 0.6f});
  for (int k = 0; k < 3; ++k)
    Mosquito[k] = Add_Sprite(this, "SLPNGV_Mosquito_2.png", kMosquitoAt[k], 0, 2, false);

  // Lights out fades in the bedroom's own night (deep and nearly opaque) rather than the
  // popups' lighter dim, so that the room reads as dark.
  Black_Screen = Add_Sprite(this, "SLPNG_Night.png", {320, 568}, 2, 2, false);
  // Present from the start but fully transparent; Lights_Out fades it to 255.
  Black_Screen->setOpacity(0);

  auto dust = mew::ParticleSystem::create("DIG_DUST_Particle.plist");
  Dust_Particles = dust.get();
  Dust_Particles->setPosition(160, 75);
  Dust_Particles->setScale(2, 1);
  Dust_Particles->setPositionType(mew::ParticleSystem::PositionType::Grouped);
  Dust_Particles->stopSystem();
  // As a child of the held tool the dust follows the cleaner without being moved; its position is
  // in the tool's own space.
  Moving_Tool->addChild(Dust_Particles, 1);

  auto music = mew::ParticleSystem::create("BBV_music_node.plist");
  Music_Particles = music.get();
  Music_Particles->setPosition(215, 993);
  Music_Particles->setScale(1);
  Music_Particles->setPositionType(mew::ParticleSystem::PositionType::Grouped);
  Music_Particles->stopSystem();
  addChild(Music_Particles, 0);

  scheduleUpdate();
  return true;
}

// ---- hints ---------------------------------------------------------------------------------

void Sleeping_View::Arrow_Hint(Vec2 at) {
  // Hand() can give null, in which case the hint is simply skipped; the other hint code guards in
  // the same way.
  if (Hand_Indication* hand = Hand()) hand->Arrow1Indi(at, 0.2f, Item_Scale, 180, -1, false);
}

void Sleeping_View::Tap_Hint(Vec2 at, int rotation) {
  if (Hand_Indication* hand = Hand()) hand->TapEffect(at, 0.15f, 0.5f, -1, rotation);
}

void Sleeping_View::Tap_Sound() {
  Hide_All_Hints();
  // Steps 6 and 8, the curtain and the blanket, share the cloth sound. The step number decides, so
  // this has to be called before the step moves on.
  if (Tool_Step == 6 || Tool_Step == 8) {
    Play("curtain Open.mp3");
  } else if (Tool_Step == 9) {
    Play("WKP_Lamp_OffOn.mp3");
  } else {
    Play("Tap_Button.mp3");
  }
}

Rect Sleeping_View::Kitten_Box() const {
  if (!Cat_Skeleton) return {};
  // The skeleton's bounds are in its own space; the transform brings position, scale and rotation
  // into the view's space, where Touch_Location can be compared with them.
  return Cat_Skeleton->getNodeToParentTransform().applyToRect(Cat_Skeleton->getSkeletonBounds());
}

// ---- the step machine ----------------------------------------------------------------------

namespace {

void Slide_In(mew::Node* node) {
  // Show comes first because the props that enter this way wait hidden as well as off to the
  // right.
  node->runAction(mew::Sequence(
      {Play_Action("Tool_Exit.mp3"), mew::Show(), mew::EaseBackOut(mew::MoveBy(0.75f, {-500, 0}))}));
}

void Slide_Out(mew::Node* node) {
  Activity_View::Play("Tool_Exit.mp3");
  // Hiding comes after the move, so the prop stays visible until it has left; being hidden then
  // also keeps Pick_Up from accepting the cleaner.
  node->runAction(mew::Sequence({mew::EaseBackIn(mew::MoveBy(0.75f, {500, 0})), mew::Hide()}));
}

// The four floor items pulse one after another.
void Pulse(mew::Sprite* const (&items)[4]) {
  const float delays[4] = {0.24f, 0.48f, 0.72f, 0.96f};
  for (int k = 0; k < 4; ++k) Scale_In_out(items[k], delays[k], -1);
}

}  // namespace

// Keyed by the new value of Tool_Step.
void Sleeping_View::Tool_Entry_Exit() {
  // The increment happens inside the switch, so every call advances the play by one step; calling
  // this twice would skip one.
  switch (++Tool_Step) {
    case 0:  // the trash pulses, the dustbin slides in
      Touch_Disable();
      Pulse(Floor_Trash);
      Slide_In(Dustbin);
      Hint_After(0.8f);
      break;
    case 1:  // the toy box replaces the dustbin
      // Unlike the other steps that wait for the player, this one makes no Hint_After call of its
      // own beside the exchange.
      Commom_Tool_Done(Dustbin, Toy_Box);
      // The half-second wait lets the exchange get under way before the toys begin to draw
      // attention.
      runAction(mew::Sequence({mew::DelayTime(0.5f), mew::CallFunc([this] { Pulse(Floor_Toy); })}));
      break;
    case 2:  // the pillow
      Slide_Out(Toy_Box);
      Hint_After(0.8f);
      break;
    case 3:  // the cleaner
      Slide_In(Cleaner);
      Hint_After(0.8f);
      break;
    case 4:  // the mosquitoes
      Slide_Out(Cleaner);
      Hint_After(0.8f);
      break;
    case 5:  // radio, curtain, blanket, lamp
    case 6:
    case 8:
    case 9:
      Hint_After(0.5f);
      break;
    case 7:  // the kitten comes in
      Play("Tool_Exit.mp3");
      Cat_Skeleton->runAction(mew::Sequence(
          {mew::Show(), mew::EaseBackOut(mew::MoveBy(1, {0, 1000})), Play_Action("New_Cat_Happ_3.mp3")}));
      Hint_After(1.1f);
      break;
    case 10:  // asleep
      Play("WKP_Sleep_SFX.mp3");
      View_Done_After(2);
      break;
    default:
      break;
  }
}

// ---- hints ---------------------------------------------------------------------------------

// When a step waits for the player; touch comes on with each.
void Sleeping_View::Tool_Indication() {
  Hide_All_Hints();
  switch (Tool_Step) {
    case 0:
      Touch_Enable();
      for (int k = 0; k < 4; ++k) {
        // Finished trash is marked on its copy in the bin, finished toys on the floor sprite
        // itself. The loop stops at the first piece still at -1, so one arrow shows at a time.
        if (Bin_Trash[k]->getTag() != -1) continue;
        Arrow_Hint(Floor_Trash[k]->getPosition() + Vec2(0, 90));
        break;
      }
      break;
    case 1:
      Touch_Enable();
      for (int k = 0; k < 4; ++k) {
        if (Floor_Toy[k]->getTag() != -1) continue;
        Arrow_Hint(Floor_Toy[k]->getPosition() + Vec2(0, 90));
        break;
      }
      break;
    case 2:
      Touch_Enable();
      if (Hand_Indication* hand = Hand())
        hand->OneWayMove(Pillow_Thumb->getPosition() + Vec2(0, 50), Pillow_Set->getPosition() + Vec2(0, 20),
                         -150, 0, 0.5f, -1);
      break;
    case 3:
      Touch_Enable();
      Arrow_Hint(Cleaner->getPosition() + Vec2(0, 100));
      break;
    case 4:
      Touch_Enable();
      // The flying insects are their own hint. This may run more than once in the step, which
      // Mosquitoes_Take_Off allows for.
      Mosquitoes_Take_Off();
      break;
    case 5:
      Touch_Enable();
      Tap_Hint(Radio->getPosition() + Vec2(25, -40), 0);
      break;
    case 6:
      Touch_Enable();
      Tap_Hint(Curtain->getPosition() + Vec2(-120, -240));
      break;
    case 7:
      Touch_Enable();
      Tap_Hint(Cat_Skeleton->getPosition() + Vec2(0, 150));
      break;
    case 8:
      Touch_Enable();
      Tap_Hint(Blanket->getPosition() + Vec2(0, 50));
      break;
    case 9:
      Touch_Enable();
      Tap_Hint(Lamp->getPosition() + Vec2(0, 80));
      break;
    default:
      break;
  }
}

// While an item is held.
void Sleeping_View::Tap_Indication() {
  Hide_All_Hints();
  switch (Tool_Step) {
    case 0:
      Arrow_Hint(Dustbin->getPosition() + Vec2(0, 160));
      break;
    case 1:
      Arrow_Hint(Toy_Box->getPosition() + Vec2(0, 150));
      break;
    case 2:  // a dark ghost of the pillow blinks where it belongs
      Pillow_Set->setVisible(true);
      // This blinking has no end of its own. Pillow_Action stops it when the pillow is placed and
      // Tool_End when it is let go, and both put the colour back to white, as the tint could stop
      // at any shade.
      Pillow_Set->runAction(mew::RepeatForever(
          mew::Sequence({mew::TintTo(0.2f, 20, 20, 20), mew::TintTo(0.2f, 150, 150, 150)})));
      break;
    default:
      break;
  }
}

// ---- touches -------------------------------------------------------------------------------

bool Sleeping_View::Pick_Up() {
  const Vec2 p = Touch_Location;
  // The tested sprites are direct children of this view, so their bounding boxes share the touch
  // point's space and need no conversion.
  auto hit = [p](const mew::Node* node) { return node->getBoundingBox().containsPoint(p); };
  switch (Tool_Step) {
    case 0:
      for (int k = 0; k < 4; ++k) {
        mew::Sprite* trash = Floor_Trash[k];
        if (!hit(trash) || !trash->isVisible() || trash->getTag() != -1) continue;
        // Indices are stored from 1 to 4, matching the image names; the array is read with the
        // index minus 1, and the actions reject values outside that range.
        Trash_Index = k + 1;
        Click_Common_Action(trash, Numbered("SLPNG_Trash_%d.png", k + 1), p);
        return true;
      }
      return false;
    case 1:
      for (int k = 0; k < 4; ++k) {
        mew::Sprite* toy = Floor_Toy[k];
        if (!hit(toy) || !toy->isVisible() || toy->getTag() != -1) continue;
        Toy_Index = k + 1;
        Click_Common_Action(toy, Numbered("SLPNG_ToyMove_%d.png", k + 1), p);
        return true;
      }
      return false;
    case 2:
      if (!hit(Pillow_Thumb) || Pillow_Thumb->getOpacity() != 255 || !Pillow_Thumb->isVisible()) return false;
      Click_Common_Action(Pillow_Thumb, "SLPNG_PillowThumb.png", p);
      return true;
    case 3:
      if (!hit(Cleaner) || !Cleaner->isVisible()) return false;
      Click_Common_Action(Cleaner, "SLPNG_Cleaner.png", p);
      // The tag makes sure the progress bar is brought in at the first pick-up only. The cleaner
      // may be dropped and taken again, and another call here would disturb the bar, since
      // Mob_Action makes the same call to finish with it.
      if (Cleaner->getTag() == -1) {
        Cleaner->setTag(1);
        Progress_Entry_Exit();
      }
      // Rocks the cleaner by 5 degrees each way without end; Tool_End stops it.
      Moving_Tool->runAction(
          mew::RepeatForever(mew::Sequence({mew::RotateTo(0.2f, -5), mew::RotateTo(0.2f, 5)})));
      return true;
    case 4:
      for (int k = 0; k < 3; ++k) {
        if (!hit(Mosquito[k]) || Mosquito[k]->getTag() != -1) continue;
        Swat(k);
        return true;
      }
      return false;
    case 5:
      if (!hit(Radio) || Radio->getTag() != -1) return false;
      Radio_Plays();
      return true;
    case 6:
      if (!hit(Curtain) || Curtain->getTag() != -1) return false;
      Curtain_Opens();
      return true;
    case 7:
      // A skeleton is tested by its transformed bounds instead of the plain bounding box used for
      // the sprites.
      if (!Kitten_Box().containsPoint(p)) return false;
      Kitten_To_Bed();
      return true;
    case 8:
      if (!hit(Blanket) || Blanket->getTag() != -1) return false;
      Blanket_Tap();
      return true;
    case 9:
      if (!hit(Lamp) || Lamp->getTag() != -1) return false;
      Lights_Out();
      return true;
    default:
      return false;
  }
}

// The held item's anchor: the pillow by its centre, the cleaner by its head.
void Sleeping_View::Tool_Pose() {
  switch (Tool_Step) {
    case 2:
      Moving_Tool->setAnchorPoint({0.5f, 0.5f});
      break;
    case 3:
      Moving_Tool->setAnchorPoint({0.5f, 0.6f});
      break;
    default:
      break;
  }
}

// Each step's action on a move; the trash hangs 30 points above the finger.
void Sleeping_View::Tool_Action() {
  switch (Tool_Step) {
    case 0:
      // Placed before the drop test, so it is the raised piece, not the finger, that has to reach
      // the opening.
      Moving_Tool->setPosition(Touch_Location + Vec2(0, 30));
      Dustbin_Action();
      break;
    case 1:
      Toy_Action();
      break;
    case 2:
      Pillow_Action();
      break;
    case 3:
      Mob_Action();
      break;
    default:
      break;
  }
}

// ---- the four dragged items ----------------------------------------------------------------

void Sleeping_View::Drop_In(mew::Sprite* container, mew::Sprite* inside, Vec2 target, Vec2 glide,
                            int& count) {
  // The hand-over is timed on 0.3 seconds: the held piece glides to the opening and hides, and at
  // that moment the inner copy appears and falls for another 0.3 while the container dips by 15
  // and comes back. Changing one delay means changing all three.
  Moving_Tool->runAction(
      mew::Sequence({mew::Spawn({mew::RotateTo(0.3f, 0), mew::JumpTo(0.3f, glide, 0, 1)}), mew::Hide()}));
  inside->runAction(mew::Sequence({mew::DelayTime(0.3f), mew::Show(), Play_Action("Trash_Object.mp3"),
                                   mew::Spawn({mew::RotateBy(0.3f, 360), mew::MoveTo(0.3f, target)})}));
  container->runAction(
      mew::Sequence({mew::DelayTime(0.3f), mew::MoveBy(0.1f, {0, -15}), mew::MoveBy(0.1f, {0, 15})}));
  // Ends the hold at once, so further finger movement does not drag the piece while it glides.
  Reset_Began();
  ++count;
  // The count goes up once per piece because the callers set the piece's tag before coming here.
  // The fourth ends the step with touch off; before that the next hint waits 0.82 seconds, longer
  // than the 0.6 of the drop.
  if (count == 4) {
    Appriciation();
    Particle(this, {516, 239}, 0.1f, false, 2);
    Touch_Disable();
    Next_Step_After(1.0f);
  } else {
    Hint_After(0.82f);
  }
}

void Sleeping_View::Dustbin_Action() {
  if (Trash_Index < 1 || Trash_Index > 4) return;
  mew::Sprite* piece = Bin_Trash[Trash_Index - 1];
  if (!Moving_Tool->getBoundingBox().intersectsRect(kMouth) || piece->getTag() != -1) return;
  piece->setTag(1);
  Drop_In(Dustbin, piece, Bin_Trash_Target[Trash_Index - 1], {520, 237}, Trash_Count);
}

void Sleeping_View::Toy_Action() {
  if (Toy_Index < 1 || Toy_Index > 4) return;
  mew::Sprite* toy = Floor_Toy[Toy_Index - 1];
  if (!Moving_Tool->getBoundingBox().intersectsRect(kMouth) || toy->getTag() != -1) return;
  toy->setTag(1);
  Drop_In(Toy_Box, Box_Toy[Toy_Index - 1], Box_Toy_Target[Toy_Index - 1], {487, 243}, Toy_Count);
}

void Sleeping_View::Pillow_Action() {
  // Small squares round the two centres are compared instead of the whole images, so the pillow
  // must be brought nearly into place; merely touching the outline's edge is not enough.
  Rect held = Square(Center(Moving_Tool->getBoundingBox()), 20);
  Rect place = Square(Center(Pillow_Set->getBoundingBox()), 20);
  if (!held.intersectsRect(place) || Pillow_Set->getTag() != -1) return;
  Vibrate();
  Touch_Duration(0.25f);
  Pillow_Set->stopAllActions();
  Pillow_Set->setVisible(true);
  Pillow_Set->setColor({255, 255, 255});
  // Tool_End reads this tag: without it the placed pillow would be hidden again as if it had been
  // dropped elsewhere.
  Pillow_Set->setTag(1);
  Pillow_Set->setOpacity(255);
  Pillow_Thumb->setOpacity(0);
  Appriciation();
  Particle(this, Pillow_Set->getPosition(), 0, false, 1);
  Moving_Tool->setVisible(false);
  Moving_Tool->runAction(mew::Sequence({mew::MoveBy(0, {-1200, 0}), mew::Hide()}));
  Reset_Began();
  Touch_Disable();
  Next_Step_After(1.0f);
}

void Sleeping_View::Mob_Action() {
  // A move is ignored while the bar is still running its last small advance. Otherwise the next
  // advance would start from a half-finished percentage and the bar would fall behind the dirt.
  if (Busy(Progress_Bar)) return;
  Rect box = Moving_Tool->getBoundingBox();
  // Only a 100 by 50 patch, set 25 in from the lower left corner of the tool's box, does the
  // cleaning.
  Rect rub(box.minX() + 25, box.minY() + 25, 100, 50);
  if (rub.intersectsRect(Floor_Dirt->getBoundingBox()) && Floor_Dirt->getTag() == -1 &&
      Floor_Dirt->getOpacity() != 0) {
    if (!Dust_Particles->isActive()) Dust_Particles->resetSystem();
    if (Hand_Indication* hand = Hand()) hand->HideArrow1();
    Floor_Dirt->setOpacity(static_cast<uint8_t>(Floor_Dirt->getOpacity() - 5));
    // The bar and the dirt run in step: 51 rubs of 1.9607843137 give 99.99999999, just short of
    // 100, which is why the end test below asks for 99.99.
    Progress_Bar->runAction(mew::ProgressTo(0.01f, Progress_Bar->getPercentage() + 1.9607843137f));
    if (Floor_Dirt->getOpacity() == 0) {
      Appriciation();
      Particle(this, Floor_Dirt->getPosition(), 0.1f, false, 2);
      Floor_Dirt->setTag(1);
    }
    Throttled_Sound("WaterClean.mp3", 2.5f);
  }
  // Tested apart from the rub, because the bar gets its new value over time: the last rub clears
  // the dirt, and a later move finds the bar full and closes the step.
  if (Progress_Bar->getPercentage() >= 99.99f) {
    Progress_Entry_Exit();
    Touch_Disable();
    // Must run while Tool_Step is still 3, since Tool_End chooses the item to send back by the
    // step. The 1.1 seconds that follow leave time for the return before step 4 slides the cleaner
    // away.
    Tool_End();
    Next_Step_After(1.1f);
  }
}

void Sleeping_View::Tool_End() {
  Dust_Particles->stopSystem();
  Moving_Tool->stopAllActions();
  mew::Sprite* item = nullptr;
  switch (Tool_Step) {
    case 0:
      if (Trash_Index >= 1 && Trash_Index <= 4) item = Floor_Trash[Trash_Index - 1];
      break;
    case 1:
      if (Toy_Index >= 1 && Toy_Index <= 4) item = Floor_Toy[Toy_Index - 1];
      break;
    case 2:
      item = Pillow_Thumb;
      // Let go before reaching its place: the blinking ghost is taken away. A placed pillow has
      // tag 1 and is left alone.
      if (Pillow_Set->getTag() != 1) {
        Pillow_Set->stopAllActions();
        Pillow_Set->setVisible(false);
        Pillow_Set->setColor({255, 255, 255});
      }
      break;
    case 3:
      item = Cleaner;
      break;
    default:
      break;
  }
  Send_Back(item);
  Reset_Began();
}

// ---- the taps ------------------------------------------------------------------------------

void Sleeping_View::Mosquitoes_Take_Off() {
  // Lets the flight start only once. A second start would stack new actions on the old ones and
  // overwrite the id of the first looping buzz, which could then no longer be stopped.
  if (Mosquitoes_Flying) return;
  Mosquitoes_Flying = true;
  Buzz_Sound_Id = mew::AudioEngine::shared().playEffect("Insect Bee Fly.mp3", true);
  using mew::FlipX;
  using mew::MoveTo;
  // Each circuit flips the sprite between legs so that it faces its flight: flipped when x grows,
  // unflipped when it falls. The first one goes left to x 161, flips, then goes right to 560. The
  // points are absolute, so every new lap starts from where the last one ended.
  const std::vector<RefPtr<mew::Action>> circuits[3] = {
      {MoveTo(2, {161, 875}), FlipX(true), MoveTo(2.5f, {560, 850}), FlipX(false), MoveTo(1.9f, {111, 512}),
       FlipX(true), MoveTo(1.5f, {388, 791}), FlipX(false)},
      {MoveTo(2.5f, {78, 320}), FlipX(true), MoveTo(3, {312, 489}), FlipX(false), MoveTo(2.5f, {88, 483}),
       FlipX(true), MoveTo(2, {572, 812}), FlipX(false)},
      {FlipX(true), MoveTo(3, {515, 624}), FlipX(false), MoveTo(3, {41, 686}), FlipX(true),
       MoveTo(2.5f, {563, 229}), FlipX(false), MoveTo(2, {74, 183})},
  };
  for (int k = 0; k < 3; ++k) {
    mew::Sprite* m = Mosquito[k];
    m->setScale(Item_Scale - 0.2f);
    Frame_Animation_WO_SOUND(m, 0, 1, 2, "SLPNGV_Mosquito_", -1, 0.05f);
    m->runAction(mew::RepeatForever(mew::Sequence(circuits[k])));
  }
}

void Sleeping_View::Swat(int k) {
  Tap_Sound();
  Touch_Duration(1);
  Play("Kill_Insect.mp3");
  Vibrate();
  ++Kill_Count;
  mew::Sprite* m = Mosquito[k];
  // The endless circuit and wing frames must stop first, or they would go on fighting the fall.
  m->stopAllActions();
  // Takes the insect out of Pick_Up's test, so a second tap during its one-second fall cannot
  // count it twice.
  m->setTag(1);
  m->runAction(
      mew::Spawn({mew::MoveTo(1, {m->getPositionX(), -200}), mew::RotateBy(1, 360), mew::FadeOut(1)}));
  // The buzz is one loop shared by all three insects, so it ends only with the last of them.
  if (Kill_Count == 3) {
    mew::AudioEngine::shared().stopEffect(Buzz_Sound_Id);
    Next_Step_After(1.5f);
  }
}

void Sleeping_View::Radio_Plays() {
  Touch_Disable();
  Tap_Sound();
  Vibrate();
  // Three plays 4.5 seconds apart take 13.5 seconds, while the next step comes after 2, so the
  // music carries on under the following steps. Each play overwrites Tool_Sound_Id, the id
  // View_Done uses to stop the sound.
  runAction(mew::Repeat(
      mew::Sequence({mew::CallFunc([this] { Tool_Sound_Id = Play("DvdSound.mp3"); }), mew::DelayTime(4.5f)}),
      3));
  Music_Particles->resetSystem();
  Radio->setTag(1);
  const float s = Item_Scale;
  Radio->runAction(mew::RepeatForever(mew::Sequence({mew::ScaleTo(0.5f, s + 0.05f), mew::ScaleTo(0.5f, s)})));
  Next_Step_After(2);
}

void Sleeping_View::Curtain_Opens() {
  Touch_Disable();
  Tap_Sound();
  Vibrate();
  Curtain->setTag(1);
  Curtain->setTexture("WKP_Open_Curtain.png");
  Next_Step_After(2);
}

void Sleeping_View::Kitten_To_Bed() {
  // Touch stays on: a second tap replays the move and pushes the next step back.
  Tap_Sound();
  Play("Tool_Exit.mp3");
  // All three targets are absolute, so a replay ends in the same pose on the bed however often it
  // is tapped.
  Cat_Skeleton->runAction(
      mew::Sequence({mew::Spawn({mew::RotateTo(0.5f, -64), mew::ScaleTo(0.5f, Item_Scale - 0.3f),
                                 mew::MoveTo(0.5f, {588, 551})}),
                     Play_Action("WKP_Sleep1_SFX.mp3")}));
  Next_Step_After(1);
}

void Sleeping_View::Blanket_Tap() {
  Tap_Sound();
  Touch_Duration(0.5f);
  Vibrate();
  // The test uses the value from before the decrement: only the tap that finds 6 moves the
  // blanket, 100 to the left and 20 up, and asks for the next step. Further taps in this step keep
  // counting down but start nothing more.
  int before = Blanket_Taps--;
  if (before != 6) return;
  Blanket->runAction(mew::MoveTo(0.5f, {482.99f, 570.86f}));
  Next_Step_After(1);
}

void Sleeping_View::Lights_Out() {
  Tap_Sound();
  // Counted from the tap: the sleeping pose and particles start at 0.5 seconds, the dark is
  // complete at 1, step 10 begins at 3, and that step asks for View_Done 2 seconds later, at about
  // 5.
  runAction(mew::Sequence({mew::DelayTime(0.5f), mew::CallFunc([this] {
                             Sleep_Particles->resetSystem();
                             Cat_Animation("Sleeping");
                           })}));
  Vibrate();
  Lamp->setTexture("SLPNG_Lamp_On.png");
  Lamp->setTag(1);
  Black_Screen->runAction(mew::FadeTo(1, 255));
  Next_Step_After(3);
}

// ---- end -----------------------------------------------------------------------------------

void Sleeping_View::View_Done() {
  mew::AudioEngine::shared().stopEffect(Tool_Sound_Id);
  Sleep_Particles->stopSystem();
  Setting_Panel* panel = STN();
  // The panel may be null; the closing burst of particles is shown either way, and only the
  // panel's calls are skipped.
  if (panel) panel->Icon_Hide();
  Particle(this, {320, 568}, 0.2f, true, 3);
  if (panel) panel->Level_Complete_Call();
}

void Sleeping_View::Dump_Counters(nlohmann::json& state) const {
  state["Trash_Count"] = Trash_Count;
  state["Toy_Count"] = Toy_Count;
  state["Kill_Count"] = Kill_Count;
  state["Blanket_Taps"] = Blanket_Taps;
  state["Trash_Index"] = Trash_Index;
  state["Toy_Index"] = Toy_Index;
  state["Dirt_Opacity"] = Floor_Dirt ? Floor_Dirt->getOpacity() : 0;
  nlohmann::json flags = nlohmann::json::object();
  // In the dump -1 stands for an untouched item, 1 for a finished or used one and 0 for a node
  // that does not exist yet. The null checks let this be called before the scene is built.
  auto tag = [](const mew::Node* n) { return n ? n->getTag() : 0; };
  flags["Pillow_Set"] = tag(Pillow_Set);
  flags["Cleaner"] = tag(Cleaner);
  flags["Radio"] = tag(Radio);
  flags["Curtain"] = tag(Curtain);
  flags["Lamp"] = tag(Lamp);
  state["Tags"] = flags;
  state["Black_Opacity"] = Black_Screen ? Black_Screen->getOpacity() : 0;
}
