/*
 * Plays a dental visit for a kitten as a chain of numbered steps: the camera zooms in, the mouth
 * opens, a plate brings tools that are used one after another, snacks are eaten and the mouth is
 * wiped. Tool_Entry_Exit sets the stage and raises Tool_Step; hints, pick-ups and tool actions
 * then switch on the raised value. A finished treatment tags its tool and asks for the next step,
 * and Tool_End has to run before that step starts, because it finds the tool's home from
 * Tool_Step. Sprite opacity holds how much dirt is left; tags tell untouched (-1), started or used
 * (1) and finished (2).
 */
#include "scenes/care/CatDentist_View.h"

#include <algorithm>
#include <vector>

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "platform/BridgeClass.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::Rect;
using mew::RefPtr;
using mew::Sprite;
using mew::Vec2;

namespace {

// Bar shares of one rub, per step (100 divided by the rubs that fill it).
constexpr float kScrubPercent = 1.9607843137f;   // 51 tongue scrubs
// A share fits its step only together with the opacity taken per rub and the number of targets.
// Four spots at opacity 255 losing 15 a rub need 4 × 17 = 68 rubs, and 100 / 68 gives this value;
// changing one of the three means computing it again.
constexpr float kSpotPercent = 1.4705882353f;    // 68 rubs of spots or green dirt
// Two rows of teeth at 5 a stroke need 2 × 51 = 102 strokes. The stain that fades along with the
// lower row adds no strokes of its own.
constexpr float kBrushPercent = 0.9803921569f;   // 102 brush strokes
// Two red spots at 15 a rub: 2 × 17 = 34.
constexpr float kRedPercent = 2.9411764706f;     // 34 cotton rubs
// One counter sprite at 15 a rub: 255 / 15 = 17.
constexpr float kTissuePercent = 5.8823529412f;  // 17 tissue rubs
// The bar counts as full from here: a sum of float shares may stop a hair below 100.
constexpr float kFull = 99.99f;

// Rub returns this test as its result, so it decides when a rubbing step is over.
bool Full(const mew::ProgressTimer* bar) { return bar->getPercentage() >= kFull; }

// Subtracts in int and stops at 0. Without the clamp an opacity of 10 less 15 would wrap round to
// 251 and the dirt would come back.
uint8_t Lower(uint8_t opacity, int by) { return static_cast<uint8_t>(std::max(0, opacity - by)); }

}  // namespace

// Scene coordinates, compared directly with Touch_Location. The hint of step 0 blinks at (333,
// 632), which lies inside this square.
const Rect CatDentist_View::kMouthTap{300, 588, 50, 50};
// Scene coordinates that fit the brush only while the plate is up, with its position at (320,
// 127). If the plate's resting place changes, this has to move with it.
const Rect CatDentist_View::kBrushOnPlate{139, 106, 50, 50};
// Shared by the magnifier and the mouth freshener.
const Rect CatDentist_View::kMouthArea{210, 494, 100, 100};
const Rect CatDentist_View::kEatArea{268, 551, 100, 100};
const Rect CatDentist_View::kWipeArea{284, 556, 100, 50};
// Points in the germs popup's own space, since the germs are its children. A germ visits the five
// points in order and then starts again from the first.
const Vec2 CatDentist_View::kGermPathA[kGermMoves] = {
    {196.3f, 201.3f}, {503, 474.7f}, {678, 876.3f}, {161.3f, 861.3f}, {714.7f, 271.3f}};
const Vec2 CatDentist_View::kGermPathB[kGermMoves] = {
    {729.7f, 858}, {128, 514.7f}, {711.3f, 448}, {194.7f, 251.3f}, {488, 526.3f}};
// Also in the popup's space; entry k belongs to Germ[k] and to the image numbered k + 1.
const Vec2 CatDentist_View::kGermStart[kGerms] = {
    {216.3f, 786.3f}, {648, 783}, {456.3f, 508}, {218, 283}, {686.3f, 256.3f}};

CatDentist_View::CatDentist_View() {
  config.name = "CatDentist_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &CDV_STN;
  config.hand = &CDV_Hand;
  config.background = "CDV_BG.png";
  config.bar = Bar_Style::Left_Linear;
  config.barRestX = 45;
  config.exchange = Exchange_Style::B;
  config.enterEffectDelay = 1.0f;
  // The first call of the step machine therefore runs case -1 and leaves Tool_Step at 0, the value
  // under which Pick_Up waits for the tap on the mouth.
  config.initialStep = -1;
  config.firstStepDelay = -1;  // Enter_Effect starts the steps once the camera is on the face
  config.hintDelay = 0.5f;
  config.sendToolBack = true;
}

RefPtr<mew::Scene> CatDentist_View::createScene() { return Make_Scene<CatDentist_View>(); }

// ---- set-up --------------------------------------------------------------------------------

bool CatDentist_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"CDV_BlackSpotRemover_Use.png", "CDV_Cotton_Use_1.png",    "CDV_Food_Use_1.png",
                "CDV_Food_Use_2.png",           "CDV_Food_Use_3.png",      "CDV_Food_Use_4.png",
                "CDV_Food_Use_4_1.png",         "CDV_Food_Use_4_2.png",    "CDV_Food_Use_4_3.png",
                "CDV_Food_Use_4_4.png",         "CDV_Food_Use_4_5.png",    "CDV_Food_Use_4_6.png",
                "CDV_Full_Teeth.png",           "CDV_Magnifire_Use.png",   "CDV_MouthFreshner_Use_1.png",
                "CDV_TeethFlosser_Use.png",     "CDV_Tissue_Use.png",      "CDV_Use_Brush.png",
                "CDV_Use_Injection_1.png",      "CDV_Use_Injection_2.png", "CDV_Use_Injection_3.png",
                "CDV_Use_Injection_4.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects(
      {"Brush_Particle.mp3", "Cotton_rub.mp3", "Kill_Insect.mp3", "NEW_CreamSFX.mp3", "New_Cat_Happ_1.mp3",
       "New_Cat_Happ_2.mp3", "New_Cat_Happ_4.mp3", "New_Cat_Sad.mp3", "New_Cat_Sad_2.mp3",
       "Scretch_remove_Machine.mp3", "Spray.mp3", "WKP_Chracter Close Mouth.mp3",
       "WKP_Chracter Open Mouth.mp3", "WKP_Eat1.mp3", "WKP_Eat4.mp3", "WKP_Eat_Laugh.mp3",
       "injection_levels.mp3", "steam machine.mp3", "tOUNGE_cLEAN.mp3"});
  const float s = Item_Scale;
  // Holds the tool at the middle of its lower edge. Tool_Pose replaces this anchor for the tools
  // that need another grip.
  Moving_Tool->setAnchorPoint({0.5f, 0});

  auto kitten = mew::SkeletonAnimation::createWithJsonFile("Kitty.json", "Kitty.atlas", 1);
  Cat_Skeleton = kitten.get();
  Cat_Skeleton->setPosition(320, 101);
  Cat_Skeleton->setScale(s);
  Cat_Skeleton->setOpacity(255);
  addChild(Cat_Skeleton, 0);
  // Has to come before Hide_All_Slot, which walks through Wardrobe_Prefix to hide the clothes;
  // with the list still empty it would hide none of them.
  Set_Wardrobe_Prefixes();
  Hide_All_Slot();
  Cat_Animation("idle_Happy");

  // Its opacity counts the tissue rubs; it is never drawn.
  Mouth_Dirt_Counter = Add_Sprite(this, "CDV_Food_Mouth_Dirt_1.png", {320, 568}, s, 0, true);
  Mouth_Dirt_Counter->setOpacity(0);

  // Builds the mouth popup and the stretchers. Later setup and steps use its sprites through the
  // members it fills, so it runs once, here.
  Charcter_Create();

  // This is the cleaner as it lies on the tongue, apart from its thumb on the plate and from
  // Moving_Tool. It starts hidden, and Toung_Clean_Action takes its being visible as the sign that
  // it has been laid.
  Tongue_Cleaner = Add_Sprite(this, "CDV_Use_Tounge_Clener.png", {324, 344}, s, 2, true);
  Tongue_Cleaner->setAnchorPoint({0.5f, 0.3f});

  // Starts 1000 points below its resting place: Plate_Rise moves it by 1000, so y goes from -873
  // to 127.
  Tool_Plate = Add_Sprite(this, "CDV_Tool_Plate.png", {320, -873}, s, 0);
  auto thumb = [this](const char* name, const std::string& file, Vec2 at) {
    Sprite* sprite = Add_Sprite(Tool_Plate, file, at, 1, 0, true);
    // Dump_Counters reports the held tool by this name.
    sprite->setName(name);
    return sprite;
  };
  Tongue_Cleaner_Thumb = thumb("Tongue_Cleaner_Thumb", "CDV_ToungClener_Thumb.png", {448.8f, 237.8f});
  Spot_Remover_Thumb = thumb("Spot_Remover_Thumb", "CDV_BlackSpotRemover_Thumb.png", {448.8f, 237.8f});
  Brush_Thumb = thumb("Brush_Thumb", "CDV_Brush_Thumb.png", {445.5f, 186.2f});
  Brush_Paste = thumb("Brush_Paste", "CDV_Brush_Paste.png", {128.8f, 249.5f});
  // With the anchor on the left edge and a width scale of 0, the paste is invisible at first and
  // later grows from left to right when ToothPaste_Action scales it to 1.
  Brush_Paste->setAnchorPoint({0, 0.5f});
  Brush_Paste->setScale(0, 1);
  Toothpaste_Thumb = thumb("Toothpaste_Thumb", "CDV_Toothpaste_Thumb.png", {445.5f, 372.8f});
  Flosser_Thumb = thumb("Flosser_Thumb", "CDV_TeethFlosser_Thumb.png", {435.5f, 236.2f});
  Cotton_Thumb = thumb("Cotton_Thumb", "CDV_Cotton_Thumb.png", {423.8f, 336.2f});
  Magnifier_Thumb = thumb("Magnifier_Thumb", "CDV_Magnifire_Thumb.png", {455.5f, 236.2f});
  Injection_Thumb = thumb("Injection_Thumb", "CDV_Injection_Thumb.png", {437.2f, 264.5f});
  // Holds the place on the plate where the pulled tooth lands. It stays hidden until
  // RemoveTeeth_Action shows it, but its position and size already serve as the drop target.
  Tooth_Slot = thumb("Tooth_Slot", "CDV_Bad_Teeth_Thumb.png", {408.8f, 246.2f});
  New_Tooth_Thumb = thumb("New_Tooth_Thumb", "CDV_New_Teeth_Thumb.png", {408.8f, 246.2f});
  Freshener_Thumb = thumb("Freshener_Thumb", "CDV_MouthFreshner_Thumb.png", {443.8f, 336.2f});
  const Vec2 foods[kFoods] = {{177.2f, 169.5f}, {563.8f, 331.2f}, {460.5f, 172.8f}, {237.2f, 419.5f}};
  for (int k = 0; k < kFoods; ++k)
    Food_Thumb[k] = thumb("Food_Thumb", Numbered("CDV_Food_thumb_%d.png", k + 1), foods[k]);
  Tissue_Thumb = thumb("Tissue_Thumb", "CDV_Tissue_Thumb.png", {427.2f, 291.2f});

  // A hidden probe: Tool_Action keeps it at the working end of the held tool, and the treatments
  // test its box instead of the whole tool image. Parked at kFar it touches no target.
  Tool_Tip = Add_Sprite(this, "CDV_Black_Spot_4.png", {kFar, kFar}, s, 2, true);
  // Marks the place of the injection. It is a child of the scene, so its position and box can be
  // compared with Tool_Tip without conversion.
  Injection_Mark = Add_Sprite(this, "CDV_Black_Spot_4.png", {326, 419}, s, 2, true);

  // The working effects of the tools, behind the tool that carries them.
  auto effect = [s](const char* file, mew::Node* parent, Vec2 at, bool scaled, float rotation) {
    // The raw pointer returned here outlives the local handle because the parent keeps the system
    // as a child. The system is stopped at once, so that nothing shows until a treatment calls
    // resetSystem.
    auto system = mew::ParticleSystem::create(file);
    system->setPosition(at);
    // Cancels the scale s of a parent drawn at that size, so the effect appears at its own size: s
    // × 1 / s = 1.
    if (scaled) system->setScale(1 / s);
    system->setRotation(rotation);
    system->stopSystem();
    parent->addChild(system.get(), -1);
    return system.get();
  };
  Brush_Particle = effect("Tooth_Brush_Particle.plist", Moving_Tool, {114.2f, 233.0f}, true, 0);
  Spot_Particle = effect("Black_Spot_Removal_Particle.plist", Moving_Tool, {7.8f, 471.5f}, true, 0);
  Tongue_Particle = effect("Tounge_Clean_Particle.plist", Tongue_Cleaner, {130.2f, 520.6f}, true, 0);
  Green_Particle = effect("GreenDirt_Removal_Particle.plist", Moving_Tool, {71.6f, 506.9f}, true, -30);
  Red_Particle = effect("redspot_remove_particls.plist", Moving_Tool, {37.8f, 358.4f}, false, 0);
  Freshener_Particle = effect("MouthFreshner_Particle.plist", Moving_Tool, {147.2f, 433.3f}, true, 0);

  Create_Germs_Popup();
  return true;
}

// Builds the mouth as a layer folded to zero width, with its dirt as separate sprites whose
// opacity the tools wear down. The children's positions are in the layer's space, which lies 80
// points above the scene's, so code that compares them with a touch or a tool goes through
// Scene_Position first.
void CatDentist_View::Charcter_Create() {
  const float s = Item_Scale;
  auto popup = mew::Layer::create();
  Mouth_Popup = popup.get();
  Mouth_Popup->setPosition(0, 80);
  Mouth_Popup->setScale(0, 0.5f);
  Mouth_Popup->setVisible(false);
  addChild(Mouth_Popup, 0);

  Open_Mouth = Add_Sprite(Mouth_Popup, "CDV_Open_Mouth.png", {320, 475}, s);
  Tongue_Dirt = Add_Sprite(Mouth_Popup, "CDV_Toung_Dirt.png", {312, 468}, s);
  White_Teeth = Add_Sprite(Mouth_Popup, "CDV_White_Teeth.png", {319, 475}, s);
  const Vec2 yellow[2] = {{319, 603}, {321, 415}};
  for (int k = 0; k < 2; ++k)
    Yellow_Teeth[k] = Add_Sprite(Mouth_Popup, Numbered("CDV_Yellow_Teeth_%d.png", k + 1), yellow[k], s);
  Bad_Tooth = Add_Sprite(Mouth_Popup, "CDV_Bad_Teeth_2.png", {263, 371}, s);
  // The tooth is picked straight from the mouth, so it needs a name for the state dump just as the
  // thumbs do.
  Bad_Tooth->setName("Bad_Tooth");
  Tooth_Stain = Add_Sprite(Mouth_Popup, "CDV_Bad_Teeth_1.png", {263, 371}, s);
  const Vec2 spots[kSpots] = {{156, 615}, {387, 377}, {382, 623}, {102, 461}};
  for (int k = 0; k < kSpots; ++k) {
    Black_Spot[k] = Add_Sprite(Mouth_Popup, Numbered("CDV_Black_Spot_%d.png", k + 1), spots[k], s);
    // The rub count behind kSpotPercent assumes this full opacity at the start.
    Black_Spot[k]->setOpacity(255);
  }
  const Vec2 greens[kGreens] = {{320, 616}, {440, 383}, {204, 381}, {115, 595}};
  for (int k = 0; k < kGreens; ++k)
    Green_Dirt[k] = Add_Sprite(Mouth_Popup, Numbered("CDV_Green_Dirt_%d.png", k + 1), greens[k], s);
  const Vec2 reds[kReds] = {{261, 647}, {385, 344}};
  for (int k = 0; k < kReds; ++k)
    Red_Spot[k] = Add_Sprite(Mouth_Popup, Numbered("CDV_Red_Spot_%d.png", k + 1), reds[k], s);

  // Both halves wait outside the screen, 1000 points from where they rest over the closed mouth:
  // -901 + 1000 = 99 and 1565 - 1000 = 565. Close_Mouth_Popup returns to the same 99 and 565, so
  // these numbers have to change together.
  Stretcher_Left = Add_Sprite(this, "CDV_Strecher_machine_L.png", {-901, 608}, s - 0.2f, 0);
  Stretcher_Right = Add_Sprite(this, "CDV_Strecher_machine_R.png", {1565, 608}, s - 0.2f, 0);
}

// Builds the germs popup at scale 0 together with its dark shade, and gives the germs their
// endless movement now. Opening the popup later only has to scale it up.
void CatDentist_View::Create_Germs_Popup() {
  Germs_Shade = Add_Sprite(this, "Black_Screen.png", {320, 568}, 1.5f, 2);
  Germs_Shade->setOpacity(0);
  Germs_Popup = Add_Sprite(this, "CDV_Germs_Popup.png", {320, 568}, 0, 2);

  mew::Random& random = mew::Random::shared();
  for (int k = 0; k < kGerms; ++k) {
    Sprite* germ = Add_Sprite(Germs_Popup, Numbered("CDV_GP_Germs_%d.png", k + 1), kGermStart[k], 0.8f);
    Germ[k] = germ;
    // Germs 1, 3 and 5 (k even) take path A, germs 2 and 4 path B; each move lasts a whole
    // number of seconds drawn now.
    const Vec2* path = k % 2 == 0 ? kGermPathA : kGermPathB;
    std::vector<RefPtr<mew::Action>> moves;
    for (int m = 0; m < kGermMoves; ++m) {
      // The drawn time is kept as a whole number beside the action, so the same value can be
      // looked up after the action has been built.
      Germ_Move_Time[k][m] = random.uniformInt(3, 10);
      moves.push_back(mew::MoveTo(static_cast<float>(Germ_Move_Time[k][m]), path[m]));
    }
    // After k × 1.5 s the germ wanders, squashes and spins, each without end; the germ's own
    // actions, so that stopping them stops all of it.
    germ->runAction(mew::Sequence({mew::DelayTime((k + 1) * 1.5f), mew::CallFunc([germ, moves] {
                                     germ->runAction(mew::RepeatForever(mew::Sequence(moves)));
                                     germ->runAction(mew::RepeatForever(mew::Sequence(
                                         {mew::ScaleTo(0.5f, 0.7f, 0.8f), mew::ScaleTo(0.5f, 0.8f, 0.7f)})));
                                     germ->runAction(mew::RepeatForever(mew::RotateBy(7, 360)));
                                   })}));
  }
  // One burst serves all germs: Germ_Test moves it to the germ that was hit and colours it before
  // restarting it.
  auto burst = mew::ParticleSystem::create("Insect_Kill_Particle.plist");
  Insect_Particle = burst.get();
  Insect_Particle->setPosition(kFar, kFar);
  Insect_Particle->stopSystem();
  Germs_Popup->addChild(Insect_Particle, 1);
}

// Brings the skeleton to the plain look of this scene: no dirt, wounds or clothes, with the
// default bottom instead of a diaper. It does nothing while there is no skeleton.
void CatDentist_View::Hide_All_Slot() {
  if (!Cat_Skeleton) return;
  for (const char* slot : {"Nose_Dirt", "Injury_1", "Injury_2", "Injury_3", "Mouth_Dirt", "Dirty_Diaper",
                           "Inner_Diaper", "Shampoo_Liquid"})
    Cat_Skeleton->setSlotAlpha(slot, 0);
  Cat_Skeleton->setSlotAlpha("Default_Bottom", 1);
  Cat_Skeleton->setSlotAlpha("New_Diaper", 0);
  for (const std::string& prefix : Wardrobe_Prefix)
    for (int n = 1; n <= 10; ++n) Cat_Skeleton->setSlotAlpha(Slot_Name(prefix, n), 0);
}

// Sets only what is seen on the kitten's face; the value itself is kept in Mouth_Dirt_Alpha by the
// callers.
void CatDentist_View::Set_Mouth_Dirt(float alpha) {
  if (Cat_Skeleton) Cat_Skeleton->setSlotAlpha("Mouth_Dirt", alpha);
}

// ---- camera, mouth and plate ---------------------------------------------------------------

void CatDentist_View::Enter_Effect() {
  Play("New_Cat_Sad_2.mp3");
  Background->runAction(mew::ScaleTo(2, 1.2f));
  Cat_Skeleton->runAction(mew::Sequence(
      {mew::Spawn({mew::ScaleTo(2, Item_Scale + 0.6f), mew::MoveTo(2, {320, -260})}), mew::CallFunc([this] {
         Play("New_Cat_Sad.mp3");
         Next_Step_After(0.5f);
       })}));
}

// Unfolds the mouth while the stretcher halves slide apart over the same second. The next step is
// asked for from the end of the unfolding, so the plate doesn't rise over a half-open mouth.
void CatDentist_View::Open_Mouth_Popup() {
  Play("WKP_Chracter Open Mouth.mp3");
  Mouth_Popup->setVisible(true);
  Mouth_Popup->runAction(mew::Sequence({mew::ScaleTo(1, 1), mew::CallFunc([this] {
                                          Touch_Enable();
                                          Next_Step_After(0.2f);
                                        })}));
  Stretcher_Left->runAction(mew::Spawn({mew::ScaleTo(1, Item_Scale), mew::MoveTo(1, {-310, 608})}));
  Stretcher_Right->runAction(mew::Spawn({mew::ScaleTo(1, Item_Scale), mew::MoveTo(1, {950, 608})}));
}

// Folds the mouth back to its starting scale and hides it, while the stretchers return to where
// they stood before the tap. The callback on the right half starts the next step; both halves move
// for one second, so the left one has arrived as well.
void CatDentist_View::Close_Mouth_Popup() {
  Play("WKP_Chracter Close Mouth.mp3");
  Mouth_Popup->runAction(mew::Sequence({mew::ScaleTo(1, 0, 0.5f), mew::Hide()}));
  Stretcher_Left->setVisible(true);
  Stretcher_Left->runAction(mew::Spawn({mew::ScaleTo(1, Item_Scale - 0.2f), mew::MoveTo(1, {99, 608})}));
  Stretcher_Right->setVisible(true);
  Stretcher_Right->runAction(mew::Sequence(
      {mew::Spawn({mew::ScaleTo(1, Item_Scale - 0.2f), mew::MoveTo(1, {565, 608})}), mew::CallFunc([this] {
         Play("New_Cat_Happ_2.mp3");
         Next_Step_After(0.5f);
       })}));
}

// Moves by a distance, not to a place, so rises and sinks have to alternate. Case 0 raises the
// plate, restocks leave it up, case 11 sinks it, case 13 raises it again and case 15 sinks it for
// good.
void CatDentist_View::Plate_Rise() {
  Tool_Plate->setVisible(true);
  Tool_Plate->runAction(mew::EaseBackOut(mew::MoveBy(1, {0, 1000})));
}

void CatDentist_View::Plate_Sink() {
  Tool_Plate->setVisible(true);
  Tool_Plate->runAction(mew::EaseBackIn(mew::MoveBy(1, {0, -1000})));
}

// Changes the tools out of sight: the plate sinks for 1 s, swap runs at 1.1 s while it is below,
// and it is back up at 2.1 s. The callers therefore delay their hint by 2.1 or 2.2 s, since the
// hint reads the thumbs' positions on the plate.
void CatDentist_View::Plate_Restock(std::function<void()> swap) {
  Plate_Sink();
  Tool_Plate->runAction(mew::Sequence({mew::DelayTime(1.1f), mew::CallFunc([swap] {
                                         swap();
                                         Play("Tool_Exit.mp3");
                                       }),
                                       mew::EaseBackOut(mew::MoveBy(1, {0, 1000}))}));
}

// ---- the step machine ----------------------------------------------------------------------

void CatDentist_View::Tool_Entry_Exit() {
  // The increment happens before the case runs, so a case prepares the step with the next number.
  // Case 1 brings the spot remover, and its hint, pick-up and action are found under 2 in the
  // other switches.
  switch (Tool_Step++) {
    case -1:  // the stretchers come in from both sides
      Play("Tool_Exit.mp3");
      Stretcher_Left->setVisible(true);
      Stretcher_Left->runAction(mew::MoveBy(1, {1000, 0}));
      Stretcher_Right->setVisible(true);
      Stretcher_Right->runAction(mew::MoveBy(1, {-1000, 0}));
      Hint_After(1.2f);
      break;
    case 0:  // the mouth is open: the plate rises with the tongue cleaner
      Tongue_Cleaner_Thumb->setVisible(true);
      Play("Tool_Exit.mp3");
      Plate_Rise();
      Hint_After(1.2f);
      break;
    case 1:
      Plate_Restock([this] {
        Tongue_Cleaner_Thumb->setVisible(false);
        Spot_Remover_Thumb->setVisible(true);
      });
      Hint_After(2.2f);
      break;
    case 2:
      Plate_Restock([this] {
        Spot_Remover_Thumb->setVisible(false);
        Brush_Thumb->setVisible(true);
        Toothpaste_Thumb->setVisible(true);
      });
      Hint_After(2.2f);
      break;
    case 3:  // the brush with its paste is on the plate already
      Tool_Indication();
      break;
    case 4:
      Plate_Restock([this] {
        Flosser_Thumb->setVisible(true);
        Brush_Thumb->setVisible(false);
        Toothpaste_Thumb->setVisible(false);
      });
      Hint_After(2.2f);
      break;
    case 5:
      Plate_Restock([this] {
        Flosser_Thumb->setVisible(false);
        Cotton_Thumb->setVisible(true);
      });
      Hint_After(2.2f);
      break;
    case 6:
      Plate_Restock([this] {
        Magnifier_Thumb->setVisible(true);
        Cotton_Thumb->setVisible(false);
      });
      Hint_After(2.2f);
      break;
    case 7:
      Plate_Restock([this] {
        Magnifier_Thumb->setVisible(false);
        Injection_Thumb->setVisible(true);
      });
      Hint_After(2.2f);
      break;
    case 8:  // the plate comes back empty, ready to take the pulled tooth
      // Tooth_Slot is still hidden at this point, which is why the plate looks empty although the
      // drop target is on it.
      Plate_Restock([this] {
        Magnifier_Thumb->setVisible(false);
        Injection_Thumb->setVisible(false);
      });
      Hint_After(2.2f);
      break;
    case 9:
      Plate_Restock([this] {
        Tooth_Slot->setVisible(false);
        New_Tooth_Thumb->setVisible(true);
      });
      Hint_After(2.2f);
      break;
    case 10:
      Plate_Restock([this] {
        Freshener_Thumb->setVisible(true);
        New_Tooth_Thumb->setVisible(false);
      });
      Hint_After(2.2f);
      break;
    case 11:
      Plate_Sink();
      // Waits until the plate, which needs 1 s to sink, has gone before the mouth closes.
      Schedule_Once(
          "Close_Mouth_Popup", [this] { Close_Mouth_Popup(); }, 1.2f);
      break;
    case 12:  // the stretchers leave and the camera zooms out
      Play("Tool_Exit.mp3");
      Stretcher_Left->setVisible(true);
      Stretcher_Left->runAction(mew::MoveBy(1, {-1000, 0}));
      Stretcher_Right->setVisible(true);
      Stretcher_Right->runAction(mew::MoveBy(1, {1000, 0}));
      Background->runAction(mew::Sequence({mew::DelayTime(1.3f), mew::ScaleTo(2, 1)}));
      // The 1.3 s delay lets the stretchers finish their 1 s slide before the camera draws back.
      // The next step waits for the end of the zoom, since the snack step's targets belong to the
      // face at normal size.
      Cat_Skeleton->runAction(mew::Sequence(
          {mew::DelayTime(1.3f), mew::Spawn({mew::ScaleTo(2, Item_Scale), mew::MoveTo(2, {320, 101})}),
           mew::CallFunc([this] { Next_Step_After(0.5f); })}));
      break;
    case 13:  // four snacks
      for (Sprite* food : Food_Thumb) food->setVisible(true);
      // The freshener was left on the plate when it sank in case 11 without a restock, so it is
      // removed here while the plate is still below.
      Freshener_Thumb->setVisible(false);
      Play("Tool_Exit.mp3");
      Plate_Rise();
      Hint_After(1.2f);
      break;
    case 14:
      Plate_Restock([this] {
        Tissue_Thumb->setVisible(true);
        for (Sprite* food : Food_Thumb) food->setVisible(false);
      });
      Hint_After(2.1f);
      break;
    case 15:
      Plate_Sink();
      Next_Step_After(1.2f);
      break;
    case 16:
      Play("New_Cat_Happ_2.mp3");
      Cat_Animation("idle_jump", false);
      View_Done_After(2.2f);
      break;
    default:
      break;
  }
}

// ---- hints ---------------------------------------------------------------------------------

void CatDentist_View::Swipe(Vec2 from, Vec2 to) {
  if (Hand_Indication* hand = Hand()) hand->OneWayMove(from, to, -180, 0, 0.5f, -1);
  Hint = {"swipe", from, to};
}

void CatDentist_View::Blink(Vec2 at) {
  if (Hand_Indication* hand = Hand()) hand->Blink(at, -180, 0, 0.5f, -1);
  Hint = {"blink", at, at};
}

void CatDentist_View::Two_Way(Vec2 a, Vec2 b, int rotation) {
  if (Hand_Indication* hand = Hand()) hand->TowWayMove(a, b, rotation, 0, 0.5f, -1);
  Hint = {"twoway", a, b};
}

// Takes the array by reference so that its length is deduced from the argument. Returns null when
// every target is at opacity 0, and the callers then show no hint.
template <size_t N>
Sprite* CatDentist_View::First_Dirty(Sprite* const (&targets)[N]) {
  for (Sprite* target : targets)
    if (target->getOpacity() != 0) return target;
  return nullptr;
}

// A node's position is in its parent's space. Children of the scene, or nodes without a parent,
// can be used as they are; for thumbs on the plate or dirt in the mouth the parent's offset and
// scale have to be worked in.
Vec2 CatDentist_View::Scene_Position(const mew::Node* node) const {
  const mew::Node* parent = node->getParent();
  if (!parent || parent == this) return node->getPosition();
  return To_Scene(parent, node->getPosition());
}

// Shows the way from the tool's place to its target. Positions are read when the hint is shown, so
// the plate must have come to rest; for dirt the hint leads to the first target that isn't clean
// yet.
void CatDentist_View::Tool_Indication() {
  Hide_All_Hints();
  Hint = {};
  switch (Tool_Step) {
    case 0:
      Blink({333, 632});
      break;
    case 1:
      Swipe(Scene_Position(Tongue_Cleaner_Thumb), {326, 619});
      break;
    case 2:
      if (Sprite* spot = First_Dirty(Black_Spot))
        Swipe(Scene_Position(Spot_Remover_Thumb), Scene_Position(spot));
      break;
    case 3:
      Swipe(Scene_Position(Toothpaste_Thumb), {183, 162});
      break;
    case 4:
      // The brush is only pointed at, because where it has to rub depends on the row still dirty;
      // Tap_Indication shows that stroke.
      Blink(Scene_Position(Brush_Thumb));
      break;
    case 5:
      if (Sprite* dirt = First_Dirty(Green_Dirt)) Swipe(Scene_Position(Flosser_Thumb), Scene_Position(dirt));
      break;
    case 6:
      if (Sprite* spot = First_Dirty(Red_Spot))
        Swipe(Scene_Position(Cotton_Thumb) + Vec2(0, 100), Scene_Position(spot));
      break;
    case 7:
      Swipe(Scene_Position(Magnifier_Thumb), {329, 586});
      break;
    case 8:
      Swipe(Scene_Position(Injection_Thumb), Injection_Mark->getPosition());
      break;
    case 9:
      Swipe(Scene_Position(Bad_Tooth), Tool_Plate->getPosition());
      break;
    case 10:
      Swipe(Scene_Position(New_Tooth_Thumb), Scene_Position(Bad_Tooth));
      break;
    case 11:
      Swipe(Scene_Position(Freshener_Thumb), {325, 578});
      break;
    case 14:
      for (Sprite* food : Food_Thumb) {
        // Snacks already eaten carry tag 1, so the hint goes to the first one left.
        if (food->getTag() != -1) continue;
        Swipe(Scene_Position(food), {326, 545});
        break;
      }
      break;
    case 15:
      Swipe(Scene_Position(Tissue_Thumb), {328, 573});
      break;
    default:
      break;
  }
}

// Shows only the target, without the way from the plate, for a tool already in use. Rub calls it
// whenever a target becomes clean, which moves the hint on to the next dirty one.
void CatDentist_View::Tap_Indication() {
  Hide_All_Hints();
  Hint = {};
  switch (Tool_Step) {
    case 1:
    case 7:
    case 11:
      Blink({322, 570});
      break;
    case 2:
      if (Sprite* spot = First_Dirty(Black_Spot)) Blink(Scene_Position(spot));
      break;
    case 3:
      Blink({183, 162});
      break;
    case 4:
      // The upper row comes first in the hint; once its opacity is 0 the hint moves to the lower
      // row. The player may still brush the rows in either order.
      if (Yellow_Teeth[0]->getOpacity() != 0) {
        Two_Way({141, 703}, {489, 699});
      } else if (Yellow_Teeth[1]->getOpacity() != 0) {
        Two_Way({167, 500}, {490, 501});
      }
      break;
    case 5:
      if (Sprite* dirt = First_Dirty(Green_Dirt)) Blink(Scene_Position(dirt));
      break;
    case 6:
      if (Sprite* spot = First_Dirty(Red_Spot)) Blink(Scene_Position(spot));
      break;
    case 8:
      Blink(Injection_Mark->getPosition());
      break;
    case 9:
      Blink(Tool_Plate->getPosition());
      break;
    case 10:
      Blink(Scene_Position(Bad_Tooth));
      break;
    case 15:
      Swipe({291, 555}, {366, 555});
      break;
    default:
      break;
  }
}

// ---- touches -------------------------------------------------------------------------------

bool CatDentist_View::Take(Sprite* thumb, const std::string& image, unsigned needs) {
  if (!thumb || Busy(thumb) || !Pick(thumb, image, needs)) return false;
  Held_Thumb = thumb;
  return true;
}

// Decides what a new touch takes hold of, by the current step. Returns true when the mouth was
// opened or a tool was taken; killing a germ doesn't count as a pick-up.
bool CatDentist_View::Pick_Up() {
  // Plate and mouth tools are tested in their parents' spaces by Pick; the germs here.
  Germs_Touch = Germs_Popup->convertToNodeSpace(convertToWorldSpace(Touch_Location));
  // While the plate or popup is moving its contents shift under the finger, so touches are ignored
  // until it rests.
  if (Busy(Tool_Plate) || Busy(Germs_Popup)) return false;
  for (const Sprite* food : Food_Thumb)
    if (Busy(food)) return false;

  const unsigned once = Need_Visible | Need_Untagged;     // a tool that works once
  const unsigned rubbing = Need_Visible | Need_Not_Tag2;  // a tool taken up until its step is done
  // A rubbing tool's first pick-up marks it and opens the bar.
  auto first = [this](Sprite* thumb) {
    // Progress_Entry_Exit is called once to open the bar and once more to close it, so a second
    // pick-up of the same tool must not call it. Tag 1 marks that the opening call has been made.
    if (thumb->getTag() != -1) return;
    thumb->setTag(1);
    Progress_Entry_Exit();
  };
  bool acted = false;
  if (Tool_Step == 0 && kMouthTap.containsPoint(Touch_Location) && !Busy(Stretcher_Left) &&
      Stretcher_Left->getTag() == -1) {
    Hide_All_Hints();
    Play("Tap_Button.mp3");
    // Keeps a second tap from opening the mouth again; the tag on the left half stands for both
    // halves.
    Stretcher_Left->setTag(1);
    Open_Mouth_Popup();
    acted = true;
  } else {
    switch (Tool_Step) {
      case 1:
        acted = Take(Tongue_Cleaner_Thumb, "CDV_Use_Tounge_Clener.png", once);
        break;
      case 2:
        if ((acted = Take(Spot_Remover_Thumb, "CDV_BlackSpotRemover_Use.png", rubbing)))
          first(Spot_Remover_Thumb);
        break;
      case 3:
        acted = Take(Toothpaste_Thumb, "CDV_Toothpaste_Thumb.png", once);
        break;
      case 4:
        if ((acted = Take(Brush_Thumb, "CDV_Use_Brush.png", rubbing))) {
          // The image in the hand stands for the brush now, so the paste lying on the plate is
          // hidden with it. Tool_End shows it again.
          Brush_Paste->setVisible(false);
          first(Brush_Thumb);
        }
        break;
      case 5:
        if ((acted = Take(Flosser_Thumb, "CDV_TeethFlosser_Use.png", rubbing))) first(Flosser_Thumb);
        break;
      case 6:
        if ((acted = Take(Cotton_Thumb, "CDV_Cotton_Use_1.png", rubbing))) {
          first(Cotton_Thumb);
          Cotton_Thumb->setVisible(true);  // one swab is taken; the jar stays on the plate
        }
        break;
      case 7:
        acted = Take(Magnifier_Thumb, "CDV_Magnifire_Use.png", once);
        break;
      case 8:
        acted = Take(Injection_Thumb, "CDV_Use_Injection_1.png", once);
        break;
      case 9:  // the plate is empty: only the bad tooth in the mouth can be taken
        acted = Take(Bad_Tooth, "CDV_Bad_Teeth_2.png", once);
        break;
      case 10:
        acted = Take(New_Tooth_Thumb, "CDV_Full_Teeth.png", once);
        break;
      case 11:
        acted = Take(Freshener_Thumb, "CDV_MouthFreshner_Use_1.png", once);
        break;
      default:
        break;
    }
  }
  if (Tool_Step == 14) {
    for (int k = 0; k < kFoods && !acted; ++k) {
      if (!Take(Food_Thumb[k], Numbered("CDV_Food_Use_%d.png", k + 1), once)) continue;
      // Counted from 1 to match the image numbers, with 0 left over for no snack. Users subtract 1
      // to reach Food_Thumb.
      Food_Index = k + 1;
      acted = true;
    }
  }
  if (Tool_Step == 15 && !acted && Take(Tissue_Thumb, "CDV_Tissue_Use.png", rubbing)) {
    first(Tissue_Thumb);
    acted = true;
  }
  // The popup belongs to step 7, so the germs can be hit only between its opening and closing. By
  // then the magnifier has tag 1 and can't be taken by the same touch.
  if (Germs_Open && Tool_Step == 7) Germ_Test();
  return acted;
}

// Sets the point of the tool image that follows the finger. Steps not listed leave the anchor as
// it is.
void CatDentist_View::Tool_Pose() {
  switch (Tool_Step) {
    case 1:
      Moving_Tool->setAnchorPoint({0.5f, 0.3f});
      break;
    case 2:
    case 6:
      Moving_Tool->setAnchorPoint({0.8f, 0.2f});
      break;
    case 4:
      Moving_Tool->setAnchorPoint({0.9f, 0.3f});
      break;
    case 5:
      Moving_Tool->setAnchorPoint({0.9f, 0.2f});
      break;
    default:
      break;
  }
}

// Runs for the held tool and hands over to the treatment of the current step. Where a tool works
// with its end and not its whole picture, the tip is moved first, because the treatment tests the
// tip's box right afterwards.
void CatDentist_View::Tool_Action() {
  // The offsets lead from the finger to the working end in the picture, so they belong to the
  // anchors in Tool_Pose and to the images. At step 2, a touch at (400, 300) puts the tip at (220,
  // 520).
  auto tip = [this](Vec2 offset) { Tool_Tip->setPosition(Touch_Location + offset); };
  switch (Tool_Step) {
    case 1:
      Toung_Clean_Action();
      break;
    case 2:
      tip({-180, 220});
      BlackSpot_Action();
      break;
    case 3:
      tip({-170, -10});
      Moving_Tool->setRotation(-25);
      ToothPaste_Action();
      break;
    case 4:
      tip({-300, 50});
      Brush_Action();
      break;
    case 5:
      tip({-150, 180});
      GreenDirt_Clean_Action();
      break;
    case 6:
      tip({-80, 170});
      RedSpot_Clean_Action();
      break;
    case 7:
      MegniFire_Action();
      break;
    case 8:
      tip({-130, 30});
      Injection_Action();
      break;
    case 9:
      RemoveTeeth_Action();
      break;
    case 10:
      NewTeeth_Action();
      break;
    case 11:
      MouthFreshner_Action();
      break;
    case 14:
      Eating_Action();
      break;
    case 15:
      MouthDirt_Action();
      break;
    default:
      break;
  }
}

void CatDentist_View::onTouchesMoved(mew::Touch* touch, mew::Event* event) {
  // Read before the base class handles the move, since that call may lay the cleaner down and
  // release the tool. The move that lays it then doesn't count as a scrub.
  const bool held = Tool_Held;
  Activity_View::onTouchesMoved(touch, event);
  if (!held && Tool_Step == 1 && Tongue_Cleaner->getTag() == 1 && Tongue_Dirt->getOpacity() != 0)
    Tongue_Scrub();
}

void CatDentist_View::onTouchesEnded(mew::Touch* touch, mew::Event* event) {
  // The laid cleaner is dragged without a held tool, so lifting the finger has to end its foam and
  // sound here.
  if (Tool_Step == 1 && Tongue_Cleaner->getTag() == 1 && Tongue_Dirt->getOpacity() != 0 && !Tool_Held) {
    Tongue_Particle->stopSystem();
    mew::AudioEngine::shared().stopEffect(Tool_Sound_Id);
  }
  Activity_View::onTouchesEnded(touch, event);
}

void CatDentist_View::Reset_Began() {
  Activity_View::Reset_Began();
  Held_Thumb = nullptr;
}

// Sends the current tool back to its place and lets go of it. The place is chosen by Tool_Step, so
// this has to run before the step machine moves on. A snack is found through Food_Index, which is
// checked against its range before it is used as an index.
void CatDentist_View::Tool_End() {
  for (mew::ParticleSystem* effect : {Spot_Particle, Brush_Particle, Green_Particle, Red_Particle})
    effect->stopSystem();
  Tool_Tip->setPosition(kFar, kFar);
  Moving_Tool->stopAllActions();
  Sprite* home = nullptr;
  switch (Tool_Step) {
    case 1:
      home = Tongue_Cleaner_Thumb;
      break;
    case 2:
      home = Spot_Remover_Thumb;
      break;
    case 3:
      home = Toothpaste_Thumb;
      break;
    case 4:
      home = Brush_Thumb;
      // The paste reappears after half a second instead of at once, leaving time for the brush to
      // travel back. When brushing is finished its scale is already 0, so showing it then draws
      // nothing.
      Brush_Paste->runAction(mew::Sequence({mew::DelayTime(0.5f), mew::Show()}));
      break;
    case 5:
      home = Flosser_Thumb;
      break;
    case 6:
      home = Cotton_Thumb;
      break;
    case 7:
      home = Magnifier_Thumb;
      break;
    case 8:
      home = Injection_Thumb;
      break;
    case 9:
      home = Bad_Tooth;
      break;
    case 10:
      home = New_Tooth_Thumb;
      break;
    case 11:
      home = Freshener_Thumb;
      break;
    case 14:
      if (Food_Index >= 1 && Food_Index <= kFoods) home = Food_Thumb[Food_Index - 1];
      break;
    case 15:
      home = Tissue_Thumb;
      break;
    default:
      break;
  }
  if (home) {
    // Worked out at this moment and in scene coordinates, because the thumb may sit on the plate
    // or, for the bad tooth, in the mouth.
    Tool_Return_Point = Scene_Position(home);
    Send_Back(home);
  }
  Reset_Began();
}

// ---- treatments ----------------------------------------------------------------------------

void CatDentist_View::Success_Burst(Vec2 at) {
  Appriciation();
  Particle(this, at, 0.1f, false, 2);
}

// Builds a box around the target's scene position from its unscaled content size. With half set, a
// 200 by 40 target at (319, 683) gives a box 100 by 20 starting at (269, 673), so the tool has to
// come closer to the middle.
Rect CatDentist_View::Target_Rect(const mew::Node* target, bool half) const {
  Vec2 at = Scene_Position(target);
  mew::Size size = target->getContentSize();
  float w = half ? size.width / 2 : size.width;
  float h = half ? size.height / 2 : size.height;
  return {at.x - w / 2, at.y - h / 2, w, h};
}

// Compares a 50-point square near the top of the dragged cleaner with one near the top of the laid
// one, so the heads have to meet and not just the handles. When they do, the laid sprite takes the
// place of the dragged one.
void CatDentist_View::Toung_Clean_Action() {
  Rect tool = Moving_Tool->getBoundingBox();
  Rect laid = Tongue_Cleaner->getBoundingBox();
  Rect a(tool.midX() + 50, tool.maxY() - 50, 50, 50);
  Rect b(laid.midX() + 20, laid.maxY() - 50, 50, 50);
  if (!a.intersectsRect(b) || Tongue_Cleaner->isVisible()) return;
  Reset_Began();
  Tongue_Cleaner->setVisible(true);
  Moving_Tool->setVisible(false);
  Schedule_Once(
      "Tongue_Laid",
      [this] {
        // Tag 1 is what allows scrubbing in onTouchesMoved. Setting it half a second late keeps
        // the movement that laid the cleaner from rubbing already.
        Tongue_Cleaner->setTag(1);
        Two_Way({310, 471}, {310, 348}, 90);
        Progress_Entry_Exit();
      },
      0.5f);
}

// Slides the laid cleaner up and down with the finger; x stays fixed and y is held between 291 and
// 367, so a touch at y 500 leaves it at 367. Dirt comes off only when the bar is idle, which
// limits scrubs to one per bar animation. At 5 a scrub, opacity 255 is gone after 51.
void CatDentist_View::Tongue_Scrub() {
  Tongue_Cleaner->setPositionY(std::clamp(Touch_Location.y, 291.0f, 367.0f));
  if (Hand_Indication* hand = Hand()) hand->HideHand();
  if (Busy(Progress_Bar)) return;
  if (!Tongue_Particle->isActive()) Tongue_Particle->resetSystem();
  if (!Busy(Background)) {
    Tool_Sound_Id = Play("tOUNGE_cLEAN.mp3");
    // The delay changes nothing on the background; it only keeps it busy for 3.37 s, so that the
    // sound isn't started again with every scrub.
    Background->runAction(mew::DelayTime(3.37f));
  }
  Tongue_Dirt->setOpacity(Lower(Tongue_Dirt->getOpacity(), 5));
  Progress_Bar->runAction(mew::ProgressTo(0.02f, Progress_Bar->getPercentage() + kScrubPercent));
  if (Tongue_Dirt->getOpacity() != 0) return;
  BridgeClass::Vibrate(15);
  Appriciation();
  Particle(this, {330, 559}, 0.1f, false, 2);
  Tongue_Cleaner->setTag(2);
  // The laid cleaner becomes the dragged one again and flies back to the plate.
  Moving_Tool->setPosition(Tongue_Cleaner->getPosition());
  Moving_Tool->setVisible(true);
  Tongue_Cleaner->setVisible(false);
  Tongue_Particle->stopSystem();
  Tool_End();
  Progress_Entry_Exit();
  Next_Step_After(0.52f);
}

// Performs at most one rub per move for the four tools that clean several targets, and returns
// whether the bar is full. The bar animation also acts as a brake: while it runs, further moves
// are ignored, so a fast finger can't outrun the bar.
bool CatDentist_View::Rub(const Rub_Kind& kind) {
  if (Busy(Progress_Bar)) return false;
  const Rect tip = Tool_Tip->getBoundingBox();
  bool rubbed = false;
  for (int i = 0; i < kind.count; ++i) {
    Sprite* target = kind.targets[i];
    // Clean targets are skipped, so rubbing them adds nothing to the bar and its total stays at
    // the counted number of rubs.
    if (target->getOpacity() == 0 || !tip.intersectsRect(Target_Rect(target, kind.half))) continue;
    if (Hand_Indication* hand = Hand()) hand->HideHand();
    target->setOpacity(Lower(target->getOpacity(), kind.opacityStep));
    // The extra sprite fades in step with its target but gives no bar share of its own.
    if (kind.extra && i == kind.extraIndex)
      kind.extra->setOpacity(Lower(kind.extra->getOpacity(), kind.opacityStep));
    Throttled_Sound(kind.sound, kind.throttle);
    if (!kind.particle->isActive()) kind.particle->resetSystem();
    if (target->getOpacity() == 0) {
      Particle(this, Scene_Position(target), 0.1f, false, 2);
      if (kind.stopWhenClean) kind.particle->stopSystem();
      Tap_Indication();
    }
    Progress_Bar->runAction(mew::ProgressTo(0.02f, Progress_Bar->getPercentage() + kind.barStep));
    rubbed = true;
    // Only the first target under the tip is worked on. Where two overlap, rubbing both in one
    // move would fade two sprites for one share of the bar, and the bar would end short of full.
    break;
  }
  if (!rubbed) kind.particle->stopSystem();
  // The level read here leaves out the progress just started: the step completes on the first
  // move after the last rub's bar animation.
  return Full(Progress_Bar);
}

// Closes a rubbing step. Tag 2 comes first, so the tool can't be taken again while it returns;
// then the tool goes home, the bar leaves and the next step is requested.
void CatDentist_View::Rub_Step_Done(Sprite* thumb) {
  thumb->setTag(2);
  BridgeClass::Vibrate(15);
  Tool_End();
  Progress_Entry_Exit();
  Next_Step_After(0.52f);
}

void CatDentist_View::BlackSpot_Action() {
  // The values fill Rub_Kind by position: targets, count, half-size boxes, opacity per rub, bar
  // share, sound and its interval, particles, and whether these stop when a target is clean. After
  // the 67th rub the bar stands near 98.5; the 68th brings it to 100, and the move after that gets
  // true.
  if (!Rub({Black_Spot, kSpots, false, 15, kSpotPercent, "Scretch_remove_Machine.mp3", 3.73f, Spot_Particle,
            false}))
    return;
  Play("New_Cat_Happ_1.mp3");
  Spot_Particle->stopSystem();
  Rub_Step_Done(Spot_Remover_Thumb);
}

void CatDentist_View::Brush_Action() {
  // Half-size boxes are used because each row is one wide picture; the brush has to be near its
  // middle.
  Rub_Kind brush{Yellow_Teeth, 2, true, 5, kBrushPercent, "Brush_Particle.mp3", 0.86f, Brush_Particle, false};
  brush.extra = Tooth_Stain;  // the lower row carries the bad tooth's stain
  brush.extraIndex = 1;
  if (!Rub(brush)) return;
  Play("New_Cat_Happ_4.mp3");
  Brush_Particle->stopSystem();
  // Must come before Rub_Step_Done, whose Tool_End shows the paste again; at scale 0 the used-up
  // paste stays out of sight.
  Brush_Paste->setScale(0);
  Rub_Step_Done(Brush_Thumb);
}

void CatDentist_View::GreenDirt_Clean_Action() {
  if (!Rub({Green_Dirt, kGreens, false, 15, kSpotPercent, "steam machine.mp3", 1.97f, Green_Particle, true}))
    return;
  Appriciation();
  Green_Particle->stopSystem();
  Rub_Step_Done(Flosser_Thumb);
}

void CatDentist_View::RedSpot_Clean_Action() {
  if (!Rub({Red_Spot, kReds, false, 15, kRedPercent, "Cotton_rub.mp3", 0.63f, Red_Particle, true})) return;
  Appriciation();
  Red_Particle->stopSystem();
  Rub_Step_Done(Cotton_Thumb);
}

// Works once, guarded by the tag on the paste. The finger loses the tube first, so the following
// animation alone moves it; Tool_End runs at its end, while Tool_Step is still 3 and leads to the
// toothpaste's place.
void CatDentist_View::ToothPaste_Action() {
  if (!Tool_Tip->getBoundingBox().intersectsRect(kBrushOnPlate) || Brush_Paste->getTag() != -1) return;
  Reset_Began();
  Brush_Paste->setTag(1);
  Toothpaste_Thumb->setTag(1);
  Tool_Tip->setPosition(kFar, kFar);
  Moving_Tool->setPosition(329, 158);
  Tool_Sound_Id = Play("NEW_CreamSFX.mp3");
  // The paste spreads along the brush while the tube is squeezed over it.
  Brush_Paste->setVisible(true);
  Brush_Paste->runAction(mew::ScaleTo(1, 1));
  Moving_Tool->runAction(mew::Sequence({mew::MoveTo(1, {383, 155}), mew::CallFunc([this] {
                                          Tool_End();
                                          Success_Burst({181, 142});
                                          Next_Step_After(0.52f);
                                        })}));
}

void CatDentist_View::MegniFire_Action() {
  Vec2 c = Center(Moving_Tool->getBoundingBox());
  // The test square has its lower left corner, not its middle, at the tool's centre. It meets
  // kMouthArea when the centre lies roughly between 160 and 310 across and 444 and 594 up.
  if (!Rect(c.x, c.y, 50, 50).intersectsRect(kMouthArea) || Magnifier_Thumb->getTag() != -1) return;
  Reset_Began();
  Magnifier_Thumb->setTag(1);
  const float s = Item_Scale;
  auto pulse = mew::Sequence({mew::ScaleTo(0.15f, s - 0.1f), mew::ScaleTo(0.15f, s)});
  // The magnifier hides itself at the end and isn't sent back here; the popup opens in its place,
  // and case 7 later takes its thumb off the plate.
  Moving_Tool->runAction(mew::Sequence({mew::MoveTo(0.12f, {361, 278}), mew::Repeat(pulse, 4), mew::Hide(),
                                        mew::CallFunc([this] { Open_Germs_Popup(); })}));
}

// Touches stay off for 0.2 + 0.3 = 0.5 s, the time the popup needs to grow, so no germ is hit at a
// size or place that is still changing.
void CatDentist_View::Open_Germs_Popup() {
  if (Busy(Germs_Popup)) return;
  Germs_Open = true;
  Touch_Disable();
  Germs_Popup->stopAllActions();
  Germs_Shade->stopAllActions();
  Play("PanelIn.mp3");
  Germs_Popup->runAction(mew::EaseBackOut(mew::ScaleTo(0.5f, Item_Scale)));
  Germs_Shade->runAction(mew::Sequence({mew::EaseBackOut(mew::FadeTo(0.2f, 200)), mew::DelayTime(0.3f),
                                        mew::CallFunc([this] { Touch_Enable(); })}));
}

// Kills at most one germ per tap, the first in the array whose box holds the touch. When the last
// one has been tagged, the popup closes 0.52 s later, just after the 0.5 s fade.
void CatDentist_View::Germ_Test() {
  for (int k = 0; k < kGerms; ++k) {
    Sprite* germ = Germ[k];
    if (germ->getTag() != -1 || !germ->getBoundingBox().containsPoint(Germs_Touch)) continue;
    Hide_All_Hints();
    Play("Tap_Button.mp3");
    BridgeClass::Vibrate(25);
    Play("Kill_Insect.mp3");
    germ->setTag(1);
    // The endless wandering and squashing have to stop before the fade, or they would go on
    // changing the germ's scale while it shrinks to 0.
    germ->stopAllActions();
    germ->runAction(mew::Spawn({mew::FadeOut(0.5f), mew::ScaleTo(0.5f, 0)}));
    Insect_Particle->setPosition(germ->getPosition());
    const mew::Color3B c = Germ_Colour[k];
    // Converts colour parts from 0 to 255 into the 0 to 1 range of the particle system; start and
    // end are equal so the burst keeps the germ's colour.
    const mew::Color4F colour{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
    Insect_Particle->setStartColor(colour);
    Insect_Particle->setEndColor(colour);
    Insect_Particle->resetSystem();
    for (const Sprite* other : Germ)
      if (other->getTag() != 1) return;
    Schedule_Once(
        "Close_Germs_Popup", [this] { Close_Germs_Popup(); }, 0.52f);
    return;
  }
}

// Shrinks the popup and requests the next step only when the shade has gone. Germs_Open is cleared
// in the same callback, before the step machine can restock the plate.
void CatDentist_View::Close_Germs_Popup() {
  if (Busy(Germs_Popup)) return;
  Hide_All_Hints();
  Play("Tap_Button.mp3");
  Touch_Disable();
  Germs_Popup->stopAllActions();
  Germs_Shade->stopAllActions();
  Play("PanelOut.mp3");
  Germs_Popup->runAction(mew::EaseBackIn(mew::ScaleTo(0.5f, 0)));
  Germs_Shade->runAction(mew::Sequence({mew::FadeTo(0.5f, 0), mew::DelayTime(0.15f), mew::CallFunc([this] {
                                          Touch_Enable();
                                          Germs_Open = false;
                                          Success_Burst({320, 578});
                                          Next_Step_After(0.52f);
                                        })}));
}

// Needs the tip on the mark and an unused injection. The needle is then set at a fixed place for
// the frame animation, and 2.1 s later the tool goes home and the next step is requested.
void CatDentist_View::Injection_Action() {
  if (!Tool_Tip->getBoundingBox().intersectsRect(Injection_Mark->getBoundingBox()) ||
      Injection_Thumb->getTag() != -1)
    return;
  Reset_Began();
  Play("New_Cat_Sad.mp3");
  Tool_Tip->setPosition(kFar, kFar);
  Injection_Thumb->setTag(1);
  Moving_Tool->setPosition(460, 380);
  Play("injection_levels.mp3");
  Frame_Animation_WO_SOUND(Moving_Tool, 0.1f, 1, 4, "CDV_Use_Injection_", 1, 0.5f);
  Schedule_Once(
      "Injection_Done",
      [this] {
        BridgeClass::Vibrate(15);
        Success_Burst(Injection_Mark->getPosition());
        Tool_End();
        Next_Step_After(0.52f);
      },
      2.1f);
}

// Dropping the tooth on the plate ends the step without Tool_End: nothing has to fly back, because
// Tooth_Slot takes the dragged tooth's place. Dropped elsewhere, Tool_End takes the tooth's home
// to be its place in the mouth.
void CatDentist_View::RemoveTeeth_Action() {
  if (!Moving_Tool->getBoundingBox().intersectsRect(Target_Rect(Tooth_Slot)) || Bad_Tooth->getTag() != -1 ||
      Tooth_Slot->getTag() != -1)
    return;
  Reset_Began();
  Bad_Tooth->setTag(1);
  Tooth_Slot->setTag(1);
  Moving_Tool->setVisible(false);
  Tooth_Slot->setVisible(true);  // the pulled tooth now lies on the plate
  Success_Burst(Scene_Position(Tooth_Slot));
  Next_Step_After(0.52f);
}

void CatDentist_View::NewTeeth_Action() {
  if (!Moving_Tool->getBoundingBox().intersectsRect(Target_Rect(Bad_Tooth)) ||
      New_Tooth_Thumb->getTag() != -1)
    return;
  Reset_Began();
  New_Tooth_Thumb->setTag(1);
  Moving_Tool->setVisible(false);
  // The old tooth's sprite is reused with a new image, so the new tooth sits exactly where the bad
  // one was.
  Bad_Tooth->setTexture("CDV_Full_Teeth.png");
  Bad_Tooth->setVisible(true);
  Success_Burst(Scene_Position(Bad_Tooth));
  Next_Step_After(0.52f);
}

void CatDentist_View::MouthFreshner_Action() {
  if (!Moving_Tool->getBoundingBox().intersectsRect(kMouthArea) || Freshener_Thumb->getTag() != -1) return;
  Reset_Began();
  Freshener_Thumb->setTag(1);
  auto spray = mew::Sequence({mew::CallFunc([this] {
                                Freshener_Particle->resetSystem();
                                Play("Spray.mp3");
                              }),
                              mew::DelayTime(0.29f)});
  // Ten sprays of 0.29 s follow the 0.3 s approach, so the tool goes home after about 3.2 s. Each
  // round restarts the particles and the sound together.
  Moving_Tool->runAction(
      mew::Sequence({mew::MoveTo(0.3f, {421, 321}), mew::Repeat(spray, 10), mew::CallFunc([this] {
                       Tool_End();
                       Next_Step_After(0.51f);
                     })}));
}

// Feeds the snack chosen in Pick_Up when it reaches the mouth. The index check protects the array
// access, and the tag keeps a snack from being eaten twice. Both branches start a looping sound
// and end in Bite_Ended, which stops it.
void CatDentist_View::Eating_Action() {
  if (Food_Index < 1 || Food_Index > kFoods) return;
  Sprite* food = Food_Thumb[Food_Index - 1];
  Vec2 c = Center(Moving_Tool->getBoundingBox());
  if (!Rect(c.x, c.y, 50, 50).intersectsRect(kEatArea) || food->getTag() != -1) return;
  Reset_Began();
  food->setTag(1);
  if (Food_Index == 4) {
    // The big snack is bitten down frame by frame, then taken away.
    auto bite = mew::CallFunc([this] {
      Cat_Animation("Eating_2");
      Tool_Sound_Id = mew::AudioEngine::shared().playEffect("WKP_Eat4.mp3", true);
      Frame_Animation_WO_SOUND(Moving_Tool, 0.2f, 1, 6, "CDV_Food_Use_4_", 1, 0.2f);
    });
    Moving_Tool->runAction(
        mew::Sequence({mew::MoveTo(0.2f, {326, 327}), bite, mew::DelayTime(1.5f),
                       mew::MoveBy(0.5f, {-500, 0}), mew::CallFunc([this] { Bite_Ended(); })}));
  } else {
    auto bite = mew::CallFunc([this] {
      Cat_Animation("Eating_3");
      Tool_Sound_Id = mew::AudioEngine::shared().playEffect("WKP_Eat1.mp3", true);
    });
    Moving_Tool->runAction(mew::Sequence({mew::MoveTo(0.2f, {324, 487}), bite,
                                          mew::Spawn({mew::ScaleTo(1, 0), mew::MoveBy(1, {0, 50})}),
                                          mew::CallFunc([this] { Bite_Ended(); })}));
  }
}

// Each snack adds a quarter of dirt, capped at 1. While one is left only a new hint is given and
// Tool_Step stays at 14; after the last, the wipe counter is filled and the next step requested.
void CatDentist_View::Bite_Ended() {
  Cat_Animation("idle_Happy");
  mew::AudioEngine::shared().stopEffect(Tool_Sound_Id);
  Moving_Tool->setVisible(false);
  Mouth_Dirt_Alpha = std::min(1.0f, Mouth_Dirt_Alpha + 0.25f);
  Set_Mouth_Dirt(Mouth_Dirt_Alpha);
  Play("WKP_Eat_Laugh.mp3");
  for (const Sprite* food : Food_Thumb) {
    if (food->getTag() == 1) continue;
    Hint_After(0.52f);  // the hint for the next snack
    return;
  }
  if (Food_Index != 4) Success_Burst({327, 566});
  // MouthDirt_Action does nothing at opacity 0, so wiping can't begin before this line has run.
  Mouth_Dirt_Counter->setOpacity(255);
  Next_Step_After(0.52f);
}

// The hidden counter, not the visible dirt, ends the step: 17 wipes of 15 use up 255, while the
// alpha falls by only 0.02 a wipe, from 1 to 0.66. That is why the alpha is set to 0 at the end. A
// new wipe waits for the 0.1 s bar animation.
void CatDentist_View::MouthDirt_Action() {
  if (Busy(Progress_Bar)) return;
  Vec2 c = Center(Moving_Tool->getBoundingBox());
  if (!Rect(c.x, c.y, 100, 100).intersectsRect(kWipeArea) || Mouth_Dirt_Counter->getOpacity() == 0) return;
  if (Hand_Indication* hand = Hand()) hand->HideHand();
  Mouth_Dirt_Alpha -= 0.02f;
  if (Mouth_Dirt_Alpha <= 0.05f) Mouth_Dirt_Alpha = 0;
  Set_Mouth_Dirt(Mouth_Dirt_Alpha);
  Mouth_Dirt_Counter->setOpacity(Lower(Mouth_Dirt_Counter->getOpacity(), 15));
  Throttled_Sound("Cotton_rub.mp3", 0.63f);
  Progress_Bar->runAction(mew::ProgressTo(0.1f, Progress_Bar->getPercentage() + kTissuePercent));
  if (Mouth_Dirt_Counter->getOpacity() != 0) return;
  Mouth_Dirt_Alpha = 0;
  Set_Mouth_Dirt(0);
  Success_Burst({327, 566});
  BridgeClass::Vibrate(15);
  Tissue_Thumb->setTag(2);
  Tool_End();
  // The bar was opened by the tissue's first pick-up; this second call closes it.
  Progress_Entry_Exit();
  Play("New_Cat_Happ_4.mp3");
  Next_Step_After(0.52f);
}

// ---- end -----------------------------------------------------------------------------------

void CatDentist_View::View_Done() {
  Cat_Animation("idle_Happy");
  Activity_View::View_Done();
}

// Writes the progress of the scene into the state object, reading it from opacities and tags.
// Sprite pointers are tested for null first, so a call before the sprites have been built gives
// zeros instead of a crash.
void CatDentist_View::Dump_Counters(nlohmann::json& state) const {
  state["Held_Tool"] = Held_Thumb ? Held_Thumb->getName() : "";
  state["Food_Index"] = Food_Index;
  state["Germs_Open"] = Germs_Open;
  state["Mouth_Dirt_Alpha"] = Mouth_Dirt_Alpha;
  state["Mouth_Dirt_Counter"] = Mouth_Dirt_Counter ? Mouth_Dirt_Counter->getOpacity() : 0;
  // The tag is set by the tap that opens the mouth, and Close_Mouth_Popup leaves it set.
  state["Mouth_Open"] = Stretcher_Left && Stretcher_Left->getTag() == 1;
  state["Tongue_Cleaner_Tag"] = Tongue_Cleaner ? Tongue_Cleaner->getTag() : 0;
  state["Tongue_Dirt"] = Tongue_Dirt ? Tongue_Dirt->getOpacity() : 0;
  auto opacities = [](Sprite* const* sprites, int n) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < n; ++i) list.push_back(sprites[i] ? sprites[i]->getOpacity() : 0);
    return list;
  };
  state["Black_Spots"] = opacities(Black_Spot, kSpots);
  state["Yellow_Teeth"] = opacities(Yellow_Teeth, 2);
  state["Green_Dirt"] = opacities(Green_Dirt, kGreens);
  state["Red_Spots"] = opacities(Red_Spot, kReds);
  int germs = 0, foods = 0;
  for (const Sprite* germ : Germ)
    if (germ && germ->getTag() == 1) ++germs;
  for (const Sprite* food : Food_Thumb)
    if (food && food->getTag() == 1) ++foods;
  state["Germs_Killed"] = germs;
  state["Foods_Eaten"] = foods;
  state["Hint"] = {{"kind", Hint.kind}, {"from", {Hint.from.x, Hint.from.y}}, {"to", {Hint.to.x, Hint.to.y}}};
}
