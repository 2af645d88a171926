/*
 * Runs three seasoning steps that share one pattern: a tool slides in, the player drags it to the
 * fish, and a timed action sequence on Moving_Tool does the rest. Tool_Step picks the tool through
 * Step_Tool, and Placed_On_Fish is the common drop test. Salt and pepper go through Season, the
 * lemon through Squeeze; both ways end in Seasoning_End, which requests the next step. The
 * sequences carry the timing, so their durations must agree with the fades and drops that they
 * start.
 */
#include "scenes/food/Fish_Making_View.h"

#include <vector>

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/food/Eating_View.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::Rect;
using mew::RefPtr;
using mew::Vec2;

namespace {

// Everything enters and leaves by this far.
constexpr float kTravel = 1000;
// Height of the dragged tool's strip in the placing test.
constexpr float kStripHeight = 70;

}  // namespace

// Start places left of the screen. Tool_Entry_Exit adds kTravel, so piece 1 comes to rest at x
// −638 + 1000 = 362 and piece 3 at 235.
const Vec2 Fish_Making_View::kPieceStart[kPieces] = {{-638, 227}, {-707, 227}, {-765, 220}};
// Given as x, y, width and height: the area covers x 176 to 421 and y 197 to 247 in scene
// coordinates.
const Rect Fish_Making_View::kFishBox{176, 197, 245, 50};
const Vec2 Fish_Making_View::kHintTarget{319, 268};
const Vec2 Fish_Making_View::kShakePlace[kPieces] = {{527, 420}, {466, 416}, {386, 399}};
const Vec2 Fish_Making_View::kSqueezePlace[kPieces] = {{403, 314}, {347, 314}, {271, 314}};
const Vec2 Fish_Making_View::kDropPoint[kPieces] = {{381, 353}, {320, 362}, {243, 353}};

Fish_Making_View::Fish_Making_View() {
  config.name = "Fish_Making_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &FMV_STN;
  config.hand = &FMV_Hand;
  config.background = "FCV_BG.png";
  config.bar = Bar_Style::Right_Eased;
  config.barRestX = 620;
  config.exchange = Exchange_Style::B;
  config.enterEffectDelay = 0.5f;
  config.initialStep = -1;
  config.firstStepDelay = 1.0f;
  config.hintDelay = 0.5f;
}

RefPtr<mew::Scene> Fish_Making_View::createScene() { return Make_Scene<Fish_Making_View>(); }

// ---- set-up --------------------------------------------------------------------------------

bool Fish_Making_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"ETV_Lemon_Drop.png", "ETV_Use_Blackpaper.png", "FMV_Lemon_Use_2.png", "FMV_Use_Salt.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"Drop_SFX.mp3", "shake_salt.mp3"});
  const float s = Item_Scale;
  Fish_Plate = Add_Sprite(this, "FMV_Plate.png", {-685, 216}, s);
  for (int n = 1; n <= kPieces; ++n) {
    mew::Sprite* piece = Add_Sprite(this, "FCV_CutFish_4.png", kPieceStart[n - 1], s);
    piece->setVisible(false);
    Fish_Piece[n - 1] = piece;
    // The seasoning layers are children of the piece, so they slide in with it and their positions
    // are in its own space. They start at opacity 0 because Season reveals them by fading.
    Salt_Layer[n - 1] = Add_Sprite(piece, "FMV_Fish_Salt.png", {139.2f, 83.8f}, 1);
    Salt_Layer[n - 1]->setOpacity(0);
    BlackPaper_Layer[n - 1] = Add_Sprite(piece, "FMV_Fish_Blackpaper.png", {160.8f, 83.8f}, 1);
    BlackPaper_Layer[n - 1]->setOpacity(0);
  }
  // Salt and pepper share one start place and so one resting place, x 549. This works because the
  // salt doesn't come back to the tray before the pepper slides in.
  Salt = Add_Sprite(this, "FMV_Salt_Thumb.png", {1549, 155}, s);
  BlackPaper = Add_Sprite(this, "FMV_BlackPaper_Thumb.png", {1549, 155}, s);
  Lemon = Add_Sprite(this, "FMV_Lemon_Use_1.png", {1550, 116}, s);
  Moving_Tool->setAnchorPoint({0.5f, 0});

  // Seasoning falls from the shaker's holes: a child of the dragged tool, drawn unscaled.
  auto dust = [this](const char* file) {
    RefPtr<mew::ParticleSystem> system = mew::ParticleSystem::create(file);
    system->setPosition(92.1f, 286.2f);
    system->setScale(1 / Item_Scale);
    // Season turns the shaker by −130 degrees while it pours. This opposite turn cancels it, 130 −
    // 130 = 0, so the dust keeps its own direction. Change both angles together.
    system->setRotation(130);
    // Kept silent until Season restarts it with resetSystem at a shake.
    system->stopSystem();
    // Moving_Tool holds the system as its child; the pointer returned here is a borrowed one that
    // lives as long as that parent keeps it.
    Moving_Tool->addChild(system.get());
    return system.get();
  };
  Salt_Particle = dust("ETV_Salt_particle.plist");
  BlackPaper_Particle = dust("ETV_Blackpaper_particle.plist");
  return true;
}

// Gives null at step −1 and again after the lemon step, so callers must check the step before they
// use the result.
mew::Sprite* Fish_Making_View::Step_Tool() const {
  switch (Tool_Step) {
    case 0:
      return Salt;
    case 1:
      return BlackPaper;
    case 2:
      return Lemon;
    default:
      return nullptr;
  }
}

// ---- the step machine ----------------------------------------------------------------------

namespace {

// Plays "Tool_Exit.mp3", shows the node and slides it by `by` over 1 s, after `wait`.
RefPtr<mew::Action> Enters(Vec2 by, float wait = 0) {
  std::vector<RefPtr<mew::Action>> steps;
  // A wait of 0 adds no delay action at all, and the slide starts at once.
  if (wait > 0) steps.push_back(mew::DelayTime(wait));
  steps.push_back(Play_Action("Tool_Exit.mp3"));
  steps.push_back(mew::Show());
  steps.push_back(mew::EaseBackOut(mew::MoveBy(1.0f, by)));
  return mew::Sequence(steps);
}

}  // namespace

void Fish_Making_View::Tool_Entry_Exit() {
  switch (Tool_Step++) {
    case -1:
      Fish_Plate->runAction(Enters({kTravel, 0}));
      // The pieces move by the same distance, time and easing as the plate, so they seem to lie on
      // it. They don't use Enters, which would play the slide sound again for each of them.
      for (mew::Sprite* piece : Fish_Piece)
        piece->runAction(mew::Sequence({mew::Show(), mew::EaseBackOut(mew::MoveBy(1.0f, {kTravel, 0}))}));
      // Arrives at 1.2 + 1 = 2.2 s, just before the hint at 2.3 s reads its position.
      Salt->runAction(Enters({-kTravel, 0}, 1.2f));
      Hint_After(2.3f);
      break;
    case 0:
      BlackPaper->runAction(Enters({-kTravel, 0}));
      Hint_After(1.2f);
      break;
    case 1:
      Lemon->runAction(Enters({-kTravel, 0}));
      Hint_After(1.2f);
      break;
    case 2:
      // Lemon_Action has sent the lemon back to the tray by now, so this slide takes the tray
      // sprite out to the right. The wait of 1.5 s outlasts the 1 s slide.
      Lemon->runAction(mew::Sequence({mew::Show(), mew::EaseBackIn(mew::MoveBy(1.0f, {kTravel, 0}))}));
      View_Done_After(1.5f);
      break;
    default:
      break;
  }
}

// ---- hints ---------------------------------------------------------------------------------

void Fish_Making_View::Tool_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  switch (Tool_Step) {
    case 0:
    case 1:
    case 2:
      // Step_Tool can't be null in these three cases.
      hand->OneWayMove(Step_Tool()->getPosition(), kHintTarget, -180, 0, 0.5f, -1);
      break;
    default:
      break;
  }
}

void Fish_Making_View::Tap_Indication() {
  Hide_All_Hints();
  Hand_Indication* hand = Hand();
  if (!hand) return;
  switch (Tool_Step) {
    case 0:
    case 1:
    case 2:
      hand->Blink(kHintTarget, -180, 0, 0.5f, -1);
      break;
    default:
      break;
  }
}

// ---- touches -------------------------------------------------------------------------------

bool Fish_Making_View::Pick_Up() {
  switch (Tool_Step) {
    // A tool that is still sliding in is refused. The shakers change to a picture of the tool in
    // use, while the lemon keeps its tray picture until it is squeezed.
    case 0:
      return !Busy(Salt) && Pick(Salt, "FMV_Use_Salt.png", Need_Visible | Need_Untagged);
    case 1:
      return !Busy(BlackPaper) && Pick(BlackPaper, "ETV_Use_Blackpaper.png", Need_Visible | Need_Untagged);
    case 2:
      return !Busy(Lemon) && Pick(Lemon, "FMV_Lemon_Use_1.png", Need_Visible | Need_Untagged);
    default:
      return false;
  }
}

void Fish_Making_View::Tool_Action() {
  switch (Tool_Step) {
    case 0:
      Salt_Action();
      break;
    case 1:
      BlackPaper_Action();
      break;
    case 2:
      Lemon_Action();
      break;
    default:
      break;
  }
}

bool Fish_Making_View::Placed_On_Fish(const mew::Sprite* tool) const {
  // Moving_Tool is anchored at its bottom centre, so minY follows the finger's height. With a
  // strip 70 high, the fish is met vertically when minY lies between 127 and 247.
  const Rect box = Moving_Tool->getBoundingBox();
  // The strip runs from the tool's lower-left corner as wide as the x of its right edge.
  const Rect strip{box.minX(), box.minY(), box.maxX(), kStripHeight};
  return strip.intersectsRect(kFishBox) && tool->getTag() == -1;
}

void Fish_Making_View::Salt_Action() {
  if (!Placed_On_Fish(Salt)) return;
  // Ends the drag without sending the tool back, because Moving_Tool now has to act on its own.
  Reset_Began();
  // The tag makes Placed_On_Fish fail from here on, so one drag can't start the seasoning twice.
  Salt->setTag(1);
  Season(Salt_Layer, Salt_Particle);
}

void Fish_Making_View::BlackPaper_Action() {
  if (!Placed_On_Fish(BlackPaper)) return;
  Reset_Began();
  BlackPaper->setTag(1);
  Season(BlackPaper_Layer, BlackPaper_Particle);
}

void Fish_Making_View::Season(mew::Sprite* const* layers, mew::ParticleSystem* dust) {
  // One shake takes 0.4 s and returns to where it began, so five of them fill 2 s without drifting
  // from the stop. Sound, dust and fade start at the low point, 0.2 s in. The number n is 1-based,
  // and the layer array must outlive the actions, as the member arrays passed here do.
  auto shakes = [layers, dust](int n) {
    auto shake = mew::Sequence({mew::MoveBy(0.2f, {-20, -10}), mew::CallFunc([layers, dust, n] {
                                  Play("shake_salt.mp3");
                                  dust->resetSystem();
                                  layers[n - 1]->runAction(mew::FadeIn(2));
                                }),
                                mew::MoveBy(0.2f, {20, 10})});
    return mew::Repeat(shake, 5);
  };
  // The whole run lasts 9 s. The last shake starts its 2 s fade at 7 s, so the closing moves and
  // the 1 s delay let that fade finish just as Seasoning_End is called. The turn back by 130
  // degrees leaves the tool upright for the next drag.
  Moving_Tool->runAction(mew::Sequence({
      mew::Show(),
      mew::MoveTo(0.3f, kShakePlace[0]),
      mew::RotateBy(0.3f, -130),
      shakes(1),
      mew::MoveTo(0.3f, kShakePlace[1]),
      shakes(2),
      mew::MoveTo(0.3f, kShakePlace[2]),
      shakes(3),
      mew::RotateBy(0.3f, 130),
      mew::MoveBy(0.5f, {500, 0}),
      mew::DelayTime(1),
      mew::CallFunc([this] { Seasoning_End(); }),
  }));
}

void Fish_Making_View::Seasoning_End() {
  Appriciation();
  Particle(this, {308, 247}, 0.1f, false, 2);
  Next_Step_After(0.5f);
}

void Fish_Making_View::Lemon_Action() {
  if (!Placed_On_Fish(Lemon)) return;
  Reset_Began();
  std::vector<RefPtr<mew::Action>> steps;
  // Each stop takes 0.3 s to reach and 1.5 s to squeeze, 5.4 s in total. The callbacks run long
  // after the loop, so k is captured by value.
  for (int k = 0; k < kPieces; ++k) {
    steps.push_back(mew::MoveTo(0.3f, kSqueezePlace[k]));
    steps.push_back(mew::CallFunc([this, k] { Squeeze(k); }));
    steps.push_back(mew::DelayTime(1.5f));
    steps.push_back(mew::CallFunc([this] { Moving_Tool->setTexture("FMV_Lemon_Use_1.png"); }));
  }
  steps.push_back(mew::CallFunc([this] {
    // Unlike the shakers, the lemon returns to the tray. This goes before Seasoning_End because
    // Tool_End looks the tool up by Tool_Step, which must still be 2.
    Tool_End();
    Seasoning_End();
  }));
  Moving_Tool->runAction(mew::Sequence(steps));
}

// Here k counts from 0, unlike the piece numbers elsewhere.
void Fish_Making_View::Squeeze(int k) {
  Moving_Tool->setTexture("FMV_Lemon_Use_2.png");
  // The drops start at 0, 0.24, 0.48 and 0.72 s. The last one falls for 0.2 s and fades for 0.5 s,
  // so it is gone at 1.42 s, within the 1.5 s that Lemon_Action allows. Each removes itself at the
  // end.
  for (int drop = 0; drop < 4; ++drop) {
    mew::Sprite* juice = Add_Sprite(this, "ETV_Lemon_Drop.png", kDropPoint[k], Item_Scale, 0, true);
    juice->runAction(mew::Sequence({mew::DelayTime(drop * 0.24f), Play_Action("Drop_SFX.mp3"), mew::Show(),
                                    mew::MoveBy(0.2f, {0, -100}), mew::FadeOut(0.5f), mew::RemoveSelf()}));
  }
}

void Fish_Making_View::Tool_End() {
  // Cancels what is left of a running sequence before the tool is sent back; called in the middle
  // of a seasoning, this would also drop its pending Seasoning_End.
  Moving_Tool->stopAllActions();
  switch (Tool_Step) {
    case 0:
    case 1:
    case 2:
      Send_Back(Step_Tool());
      break;
    default:
      break;
  }
  Reset_Began();
}

// ---- end -----------------------------------------------------------------------------------

void Fish_Making_View::View_Done() {
  if (Setting_Panel* panel = STN()) panel->Icon_Hide();
  runAction(mew::Sequence({mew::DelayTime(2), mew::CallFunc([] {
                             mew::Director::instance().replaceScene(Eating_View::createScene(),
                                                                    mew::Transition::FadeTR, 0.5f);
                           })}));
}

// ---- automation ----------------------------------------------------------------------------

void Fish_Making_View::Dump_Counters(nlohmann::json& state) const {
  const mew::Sprite* tool = Step_Tool();
  state["Held_Tool"] = !Tool_Held ? "" : tool == Salt ? "Salt" : tool == BlackPaper ? "BlackPaper" : "Lemon";
  nlohmann::json pieces = nlohmann::json::array();
  // A piece is created together with its two layers, so testing the piece is enough to guard all
  // three. Opacity shows how far a fade has come.
  for (int n = 1; n <= kPieces; ++n)
    if (Fish_Piece[n - 1])
      pieces.push_back(
          {{"salt", Salt_Layer[n - 1]->getOpacity()}, {"pepper", BlackPaper_Layer[n - 1]->getOpacity()}});
  state["Pieces"] = pieces;
  state["Salt_Tag"] = Salt ? Salt->getTag() : 0;
  state["BlackPaper_Tag"] = BlackPaper ? BlackPaper->getTag() : 0;
}
