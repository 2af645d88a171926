/*
 * Runs a tool-dragging scene from the settings in config. init() builds hints, panel, props,
 * progress bar and the shared Moving_Tool sprite, then registers touches and schedules the
 * opening. A touch goes to Pick_Up(), and a picked tool is shown as Moving_Tool through
 * Click_Common_Action(); moves lead to Tool_Action() and the release to Tool_End() and a hint.
 * Tool_Held marks the time in between, and running actions on Moving_Tool and the progress bar
 * block a new pick. Steps, hints and the ending run on keyed timers, of which Schedule_Once()
 * keeps one per key.
 */
#include "scenes/Activity_View.h"

#include <cstdio>
#include <utility>

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "platform/BridgeClass.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::RefPtr;
using mew::Vec2;

namespace {

// Where Moving_Tool waits while no tool is held.
constexpr float kToolPark = 100000000.0f;

// Timer keys on this layer. Requests that share a key replace each other, so each purpose needs
// its own.
const char* const kTouchEnableKey = "Touch_Enable";
const char* const kToolEntryExitKey = "Tool_Entry_Exit";
const char* const kToolIndicationKey = "Tool_Indication";
const char* const kViewDoneKey = "View_Done";
const char* const kEnterEffectKey = "Enter_Effect";

}  // namespace

Activity_View::Activity_View() = default;
Activity_View::~Activity_View() = default;

bool Activity_View::init() {
  if (!mew::Layer::init()) return false;
  // Effects every scene of this kind plays (taps, the progress panel, tool exchanges), decoded
  // now so play reads no file.
  mew::AudioEngine::shared().preloadEffects(
      {"PanelIn.mp3", "PanelOut.mp3", "Tap_Button.mp3", "Tool_Exit.mp3"});

  // 2-3: the panel's corner layout, the banner, analytics.
  Direction = config.direction;
  // This can only switch the global on; a config without the flag leaves it as it was.
  if (config.bannerAdHide) BANNER_AD_HIDE = true;
  BridgeClass::Screen_Name(config.name);

  // 4-5: hint layer and settings panel, reached through the scene's globals.
  auto hand = mew::createNode<Hand_Indication>();
  if (!hand) return false;
  // config.hand points to the scene's own pointer variable, which gets the raw node here; the
  // layer holds the node as its child. The panel below works the same way.
  if (config.hand) *config.hand = hand.get();
  addChild(hand.get(), 3);
  auto panel = mew::createNode<Setting_Panel>();
  if (!panel) return false;
  if (config.stn) *config.stn = panel.get();
  addChild(panel.get(), 3);

  // Moving_Tool exists before the props (a scene may hang children on it); it joins the layer
  // in its own place of the order below.
  RefPtr<mew::Sprite> tool = mew::Sprite::create();
  // The raw pointer is what the methods use. Until the layer adopts the sprite further down, the
  // local tool keeps it alive.
  Moving_Tool = tool.get();
  Moving_Tool->setAnchorPoint({0.5f, 0.5f});
  Moving_Tool->setScale(Item_Scale);
  Moving_Tool->setPosition(kToolPark, kToolPark);

  // 6: background and props.
  auto background = mew::Sprite::create(config.background);
  Background = background.get();
  Background->setPosition(320, 568);
  addChild(Background, 0);
  // A false result ends init() before touches are registered or timers started.
  if (!Build_Scene()) return false;

  // 7: the progress bar.
  if (config.bar != Bar_Style::None) Build_Progress_Bar();

  // 8: the dragged tool.
  addChild(Moving_Tool, 2);

  // 9: touches.
  touchListener = mew::EventListenerTouchOneByOne::create();
  touchListener->onTouchBegan = [this](mew::Touch* t, mew::Event* e) { return onTouchesBegan(t, e); };
  touchListener->onTouchMoved = [this](mew::Touch* t, mew::Event* e) { onTouchesMoved(t, e); };
  touchListener->onTouchEnded = [this](mew::Touch* t, mew::Event* e) { onTouchesEnded(t, e); };
  mew::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);

  // 10: fill the screen; the panel keeps its design size.
  setScale(Max_ScaleX, Max_ScaleY);
  // Undoes the layer's scale for this child: with a Max_ScaleX of 1.25 the panel gets 0.8, and
  // 1.25 * 0.8 is 1.
  panel->setScale(1.0f / Max_ScaleX, 1.0f / Max_ScaleY);

  // 11: the opening and the first step.
  Schedule_Once(
      kEnterEffectKey, [this] { Enter_Effect(); }, config.enterEffectDelay);
  // Tool_Entry_Exit() adds one to Tool_Step, so initialStep is the number before the first step: 0
  // makes the first one step 1. A negative firstStepDelay starts no step here, while 0 still goes
  // through the timer.
  Tool_Step = config.initialStep;
  if (config.firstStepDelay >= 0) Next_Step_After(config.firstStepDelay);
  return true;
}

// Parks the closed bar 1000 units to the side of its rest position. The side must agree with the
// moves in Progress_Entry_Exit(), which are relative: a left bar resting at x = 30 waits at -970
// and opens by +1000. The node's name holds the state, "CLOSE" or "OPEN", and the fill is a child
// of the back so that both slide together.
void Activity_View::Build_Progress_Bar() {
  auto back = mew::Sprite::create("LD_Progress_Back.png");
  Progress_Back = back.get();
  Vec2 rest = Bar_Rest();
  float away = config.bar == Bar_Style::Right_Eased ? 1000.0f : -1000.0f;
  Progress_Back->setPosition(rest.x + away, rest.y);
  Progress_Back->setScale(Item_Scale - 0.15f);
  Progress_Back->setRotation(90);
  Progress_Back->setName("CLOSE");
  addChild(Progress_Back, 0);
  Progress_Back->setVisible(false);

  auto fill = mew::Sprite::create("LD_Progress_Up.png");
  auto bar = mew::ProgressTimer::create(fill.get());
  Progress_Bar = bar.get();
  Progress_Bar->setType(mew::ProgressTimer::Type::Bar);
  Progress_Bar->setMidpoint({1, 0});
  Progress_Bar->setBarChangeRate({1, 0});
  mew::Size size = Progress_Bar->getContentSize();
  Progress_Bar->setPosition(size.width / 2, size.height / 2);
  Progress_Bar->setPercentage(0);
  Progress_Back->addChild(Progress_Bar);
}

// The gap pushes the bar outwards: a right bar with barRestX 600 and a gap of 20 rests at 620, a
// left one with barRestX 50 at 30.
Vec2 Activity_View::Bar_Rest() const {
  float g = Max_Gap_WIDTH;
  float x = config.bar == Bar_Style::Right_Eased ? config.barRestX + g : config.barRestX - g;
  return {x, config.barRestY};
}

// ---- helpers -------------------------------------------------------------------------------

Hand_Indication* Activity_View::Hand() const { return config.hand ? *config.hand : nullptr; }
// Read through the scene's variable each time and null when the scene gave none, so callers check
// the result.
Setting_Panel* Activity_View::STN() const { return config.stn ? *config.stn : nullptr; }

void Activity_View::Hide_All_Hints() {
  Hand_Indication* hand = Hand();
  if (!hand) return;
  hand->HideHand();
  hand->HideRound1();
  hand->HideRound2();
  hand->HideArrow1();
}

void Activity_View::Schedule_Once(const std::string& key, std::function<void()> fn, float delay) {
  // The scheduler keeps a pending timer of the same key and only changes its interval; a new
  // request must start its own delay, so the old one is dropped first.
  unschedule(key);
  scheduleOnce([fn = std::move(fn)](float) { fn(); }, delay, key);
}

void Activity_View::Cancel(const std::string& key) { unschedule(key); }
bool Activity_View::Is_Pending(const std::string& key) const { return isScheduled(key); }

// Asking again before the step has run restarts the wait, so at most one step is pending.
void Activity_View::Next_Step_After(float delay) {
  Schedule_Once(
      kToolEntryExitKey, [this] { Tool_Entry_Exit(); }, delay);
}
void Activity_View::Hint_After(float delay) {
  Schedule_Once(
      kToolIndicationKey, [this] { Tool_Indication(); }, delay);
}
void Activity_View::View_Done_After(float delay) {
  Schedule_Once(
      kViewDoneKey, [this] { View_Done(); }, delay);
}

unsigned Activity_View::Play(const std::string& file) {
  return mew::AudioEngine::shared().playEffect(file, false);
}

// A null node counts as idle, so a scene without a progress bar passes the checks on it.
bool Activity_View::Busy(const mew::Node* node) { return node && node->getNumberOfRunningActions() > 0; }

// Goes through world space because node may sit at any depth and this layer is scaled itself. The
// node must not be null.
Vec2 Activity_View::To_Scene(const mew::Node* node, Vec2 local) const {
  return convertToNodeSpace(node->convertToWorldSpace(local));
}

void Activity_View::Cat_Animation(const std::string& name, bool loop) {
  if (!Cat_Skeleton) return;
  // The track is emptied first, so the new animation does not follow on from the one that was
  // playing.
  Cat_Skeleton->clearTrack(0);
  Cat_Skeleton->setAnimation(0, name, loop);
}

bool Activity_View::Progress_Open() const { return Progress_Back && Progress_Back->getName() != "CLOSE"; }

void Activity_View::Set_Wardrobe_Prefixes() {
  const char* prefixes[9] = {"Top_",      "Bottom_",   "L_Shoes_",  "Specs_",  "Cap_",
                             "Necklace_", "L_Sleeve_", "R_Sleeve_", "R_Shoes_"};
  for (int i = 0; i < 9; ++i) Wardrobe_Prefix[i] = prefixes[i];
}

// Joins prefix and number, so "Cap_" and 3 give "Cap_3". Text beyond 63 characters is cut off.
std::string Activity_View::Slot_Name(const std::string& prefix, int n) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%d", prefix.c_str(), n);
  return name;
}

// ---- touch gating --------------------------------------------------------------------------

void Activity_View::Touch_Enable() { mew::Director::instance().getEventDispatcher()->setEnabled(true); }
void Activity_View::Touch_Disable() { mew::Director::instance().getEventDispatcher()->setEnabled(false); }

// Switches off the Director's dispatcher, so touches stop for other nodes too, not just for this
// layer. A new call replaces the running timer: 1.0 s, followed after 0.4 s by a call with 0.5 s,
// gives touches back at 0.9 s.
void Activity_View::Touch_Duration(float t) {
  unschedule(kTouchEnableKey);
  Touch_Disable();
  scheduleOnce([this](float) { Touch_Enable(); }, t, kTouchEnableKey);
}

void Activity_View::Tap_Sound() {
  Hide_All_Hints();
  Play("Tap_Button.mp3");
}

// ---- step machine --------------------------------------------------------------------------

void Activity_View::Tool_Entry_Exit() { ++Tool_Step; }

void Activity_View::Tool_Indication() { Hide_All_Hints(); }

void Activity_View::Tap_Indication() { Hide_All_Hints(); }

// ---- progress bar --------------------------------------------------------------------------

void Activity_View::Progress_Entry_Exit() {
  // Toggles the bar; with Bar_Style::None init() builds none and nothing happens. The name changes
  // at once while the slide takes time, so Progress_Open() tells where the bar is heading, not
  // whether it has arrived.
  if (!Progress_Back) return;
  if (Progress_Back->getName() != "CLOSE") {
    Progress_Back->setName("CLOSE");
    Play("PanelOut.mp3");
    switch (config.bar) {
      case Bar_Style::Left_Eased:
        Progress_Back->runAction(
            mew::Sequence({mew::EaseBackIn(mew::MoveBy(0.5f, {-1000, 0})), mew::Hide()}));
        break;
      case Bar_Style::Right_Eased:
        Progress_Back->runAction(mew::Sequence({mew::EaseBackIn(mew::MoveBy(0.5f, {1000, 0})), mew::Hide()}));
        break;
      // Fills the bar to 100 in 0.1 s, leaves it full for 0.5 s and then slides it out, 1.1 s in
      // all.
      case Bar_Style::Fill_Then_Close:
        Progress_Bar->runAction(mew::ProgressTo(0.1f, 100));
        Progress_Back->runAction(mew::Sequence(
            {mew::DelayTime(0.1f), mew::DelayTime(0.5f), mew::MoveBy(0.5f, {-1000, 0}), mew::Hide()}));
        break;
      case Bar_Style::Left_Linear:
      case Bar_Style::None:
        Progress_Back->runAction(mew::Sequence({mew::MoveBy(0.5f, {-1000, 0}), mew::Hide()}));
        break;
    }
    return;
  }
  // Clears what the previous step had filled before the bar comes into view.
  Progress_Bar->setPercentage(0);
  Progress_Back->setName("OPEN");
  Play("PanelIn.mp3");
  Progress_Back->setVisible(true);
  switch (config.bar) {
    case Bar_Style::Left_Eased:
      Progress_Back->runAction(mew::EaseBackOut(mew::MoveBy(0.5f, {1000, 0})));
      break;
    case Bar_Style::Right_Eased:
      Progress_Back->runAction(mew::EaseBackOut(mew::MoveBy(0.5f, {-1000, 0})));
      break;
    case Bar_Style::Left_Linear:
    case Bar_Style::Fill_Then_Close:
    case Bar_Style::None:
      Progress_Back->runAction(mew::MoveBy(0.5f, {1000, 0}));
      break;
  }
}

// ---- drag cycle ----------------------------------------------------------------------------

bool Activity_View::onTouchesBegan(mew::Touch* touch, mew::Event*) {
  // The position is stored even when no pick is allowed. A pick is refused while a popup is open,
  // a tool is held, or the tool or bar is still moving, since a new pick would cut into that
  // animation. Returning true claims the touch, so its moves and its end arrive here as well.
  Touch_Location = convertToNodeSpace(touch->getLocation());
  if (PopupOpen || Tool_Held || Busy(Moving_Tool) || Busy(Progress_Bar) || Busy(Progress_Back)) return true;
  Pick_Up();
  return true;
}

namespace {

// The point must be in the space of the tool's parent, as the bounding box is. Each flag in needs
// adds a condition; 0 tests the box alone. Tag -1 marks a node that has not been used, and
// Rub_Test() sets 1 on a finished one.
bool Meets(const mew::Sprite* tool, unsigned needs, Vec2 point) {
  if (!tool || !tool->getBoundingBox().containsPoint(point)) return false;
  if ((needs & Activity_View::Need_Visible) && !tool->isVisible()) return false;
  if ((needs & Activity_View::Need_Untagged) && tool->getTag() != -1) return false;
  if ((needs & Activity_View::Need_Opaque) && tool->getOpacity() != 255) return false;
  if ((needs & Activity_View::Need_Not_Tag2) && tool->getTag() == 2) return false;
  return true;
}

}  // namespace

bool Activity_View::Touched(const mew::Sprite* tool, unsigned needs) const {
  if (!tool) return false;
  // A tool inside another node (a plate, a popup) is tested in its parent's space.
  const mew::Node* parent = tool->getParent();
  Vec2 point = !parent || parent == this ? Touch_Location
                                         : parent->convertToNodeSpace(convertToWorldSpace(Touch_Location));
  return Meets(tool, needs, point);
}

// Touched() tests in the tool's own space, but Moving_Tool is a child of this layer, so the pick
// itself uses the layer position.
bool Activity_View::Pick(mew::Sprite* tool, const std::string& image, unsigned needs) {
  if (!Touched(tool, needs)) return false;
  Click_Common_Action(tool, image, Touch_Location);
  return true;
}

void Activity_View::Send_Back(mew::Sprite* tray) {
  if (!config.sendToolBack || !tray) return;
  mew::Node* parent = tray->getParent();
  // Moving_Tool flies in layer space, so the position of a tray inside another node is converted
  // first.
  Vec2 home = !parent || parent == this ? tray->getPosition() : To_Scene(parent, tray->getPosition());
  Fly_Back(tray, home, 0.5f);
}

// Both sequences last the same time, so the flying sprite vanishes as the source reappears. Call
// this after Tool_End(), which stops Moving_Tool's actions: the other way round the flight would
// break off while the source still came back.
void Activity_View::Fly_Back(mew::Sprite* source, Vec2 home, float seconds) {
  if (!source) return;
  Moving_Tool->runAction(mew::Sequence({mew::MoveTo(seconds, home), mew::Hide()}));
  source->runAction(mew::Sequence({mew::DelayTime(seconds), mew::Show()}));
}

// Moving_Tool is reused for each tool, so rotation, opacity, scale and flip left by the last one
// are reset. Tool_Pose() comes after the resets, or they would wipe out its changes, and
// Tap_Indication() comes after Tap_Sound(), which hides the hints. The bottom-centre anchor makes
// the picture stand above the finger. The buttons hidden at the end return in Reset_Began().
void Activity_View::Click_Common_Action(mew::Sprite* tool, const std::string& image, Vec2 point) {
  Tap_Sound();
  Tool_Held = true;
  if (tool) tool->setVisible(false);
  Moving_Tool->setRotation(0);
  Moving_Tool->setOpacity(255);
  Moving_Tool->setTexture(image);
  Moving_Tool->setVisible(true);
  Moving_Tool->setScale(Item_Scale);
  Moving_Tool->setAnchorPoint({0.5f, 0.0f});
  Moving_Tool->setPosition(point);
  Moving_Tool->setFlippedX(false);
  Tool_Pose();
  Tap_Indication();
  if (Setting_Panel* panel = STN()) panel->Hide_All_Btn();
}

void Activity_View::onTouchesMoved(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
  if (!Tool_Held) return;
  // The tool moves before Tool_Action() runs, so that hit tests such as Rub_Test() see the new
  // position.
  Moving_Tool->setPosition(Touch_Location);
  Tool_Action();
}

void Activity_View::onTouchesEnded(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
  // If the tool was already let go during the drag, for example through Reset_Began(), the release
  // has nothing left to do.
  if (!Tool_Held) return;
  Tool_End();
  // A negative hintDelay shows the hint at once; otherwise the timer starts anew with each
  // release.
  if (config.hintDelay < 0) {
    Tool_Indication();
  } else {
    Hint_After(config.hintDelay);
  }
}

void Activity_View::Tool_End() {
  Moving_Tool->stopAllActions();
  Reset_Began();
}

void Activity_View::Reset_Began() {
  Hide_All_Hints();
  // The actions on Background are the sound throttle, so stopping them lets the next rub be heard
  // at once.
  Background->stopAllActions();
  mew::AudioEngine::shared().stopEffect(Tool_Sound_Id);
  if (Setting_Panel* panel = STN()) panel->Show_All_Btn();
  Tool_Held = false;
}

// ---- rubbing -------------------------------------------------------------------------------

void Activity_View::Throttled_Sound(const std::string& file, float throttle) {
  // Uses an action on Background as a timer: while it runs, new sounds are dropped. With a
  // throttle of 0.5 s, calls at 0, 0.2 and 0.6 s play at 0 and 0.6. Another action on Background
  // would mute the sound for as long as it ran.
  if (Busy(Background)) return;
  mew::AudioEngine::shared().stopEffect(Tool_Sound_Id);
  Tool_Sound_Id = Play(file);
  Background->runAction(mew::DelayTime(throttle));
}

// Wipes at most one target per call and returns its index, or -1 when none was wiped. Targets are
// compared through their bounding boxes with an area in layer space, so they should lie in that
// space too.
int Activity_View::Rub_Test(Rub_Step& step) {
  // Waits for the last ProgressTo to end, because the next goal is added to the current
  // percentage. With count 4 the bar goes 25, 50, 75, 100; adding in mid-run would leave it short
  // of 100.
  if (Busy(Progress_Bar)) return -1;
  mew::Rect area = Square(Center(Moving_Tool->getBoundingBox()), step.halfSize);
  for (size_t i = 0; i < step.targets.size(); ++i) {
    mew::Node* target = step.targets[i];
    if (!target || target->getTag() != -1 || target->getOpacity() == 0) continue;
    if (!area.intersectsRect(target->getBoundingBox())) continue;
    if (Hand_Indication* hand = Hand()) hand->HideArrow1();
    // A fade still running on the target would overwrite the opacity set next. The tag then keeps
    // this target from being counted twice.
    target->stopAllActions();
    target->setOpacity(0);
    target->setTag(1);
    ++step.done;
    if (step.useBar && Progress_Bar && step.count > 0) {
      Progress_Bar->runAction(
          mew::ProgressTo(step.barTime, Progress_Bar->getPercentage() + 100.0f / step.count));
    }
    Throttled_Sound(step.sound, step.throttle);
    return static_cast<int>(i);
  }
  return -1;
}

// ---- exchange and end ----------------------------------------------------------------------

void Activity_View::Commom_Tool_Done(mew::Node* done_tool, mew::Node* next_tool) {
  auto toolExit = mew::CallFunc([] { Play("Tool_Exit.mp3"); });
  if (config.exchangeSound) Play("Tool_Exit.mp3");
  Moving_Tool->runAction(mew::EaseBackIn(mew::MoveBy(0.5f, {-1200, 0})));
  if (config.exchange == Exchange_Style::A) {
    float d = config.trayDistance;
    // The times build on each other: the old tool leaves from 0.2 to 0.95 s, the next arrives from
    // 0.95 to 1.70 s, and the hint follows at 1.71 s. Change them together.
    if (done_tool)
      done_tool->runAction(
          mew::Sequence({mew::DelayTime(0.2f), mew::EaseBackIn(mew::MoveBy(0.75f, {d, 0})), mew::Hide()}));
    if (next_tool)
      next_tool->runAction(mew::Sequence(
          {mew::DelayTime(0.95f), mew::Show(), toolExit, mew::EaseBackOut(mew::MoveBy(0.75f, {-d, 0}))}));
    Hint_After(1.71f);
  } else {
    // The same chain with shorter slides: out from 0.2 to 0.7 s, in from 0.7 to 1.2 s, hint at
    // 1.21 s.
    if (done_tool)
      done_tool->runAction(
          mew::Sequence({mew::DelayTime(0.2f), mew::EaseBackIn(mew::MoveBy(0.5f, {-1000, 0})), mew::Hide()}));
    if (next_tool)
      next_tool->runAction(mew::Sequence(
          {mew::DelayTime(0.7f), mew::Show(), toolExit, mew::EaseBackOut(mew::MoveBy(0.5f, {1000, 0}))}));
    Hint_After(1.21f);
  }
}

void Activity_View::Tool_Done_Particle(Vec2 point) {
  Appriciation();
  Particle(this, point, 0.1f, false, 2);
}

void Activity_View::View_Done() {
  Setting_Panel* panel = STN();
  if (panel) panel->Icon_Hide();
  Particle(this, {320, 568}, 0.2f, true, 1);
  if (panel) panel->Level_Complete_Call();
}

// Makes the listed slots and the numbers 1 to 10 of each wardrobe prefix transparent, so the
// skeleton must be loaded first. Empty prefixes are skipped, since they would give bare names like
// "1".
void Activity_View::Hide_All_Slot() {
  if (!Cat_Skeleton) return;
  for (const char* slot : {"Nose_Dirt", "Injury_1", "Injury_2", "Injury_3", "Mouth_Dirt", "Dirty_Diaper",
                           "Inner_Diaper", "Shampoo_Liquid"})
    Cat_Skeleton->setSlotAlpha(slot, 0);
  if (config.defaultBottomSlot) Cat_Skeleton->setSlotAlpha("Default_Bottom", 0);
  Cat_Skeleton->setSlotAlpha("New_Diaper", 0);
  for (const std::string& prefix : Wardrobe_Prefix) {
    if (prefix.empty()) continue;
    for (int n = 1; n <= 10; ++n) Cat_Skeleton->setSlotAlpha(Slot_Name(prefix, n), 0);
  }
}

// ---- automation ----------------------------------------------------------------------------

void Activity_View::dumpState(nlohmann::json& state) const {
  state["Tool_Step"] = Tool_Step;
  state["Tool_Held"] = Tool_Held;
  state["Tool_Sound_Id"] = Tool_Sound_Id;
  state["Touch_Location"] = {Touch_Location.x, Touch_Location.y};
  // The progress keys are left out when the scene has no bar, so a reader must allow for their
  // absence. Dump_Counters() comes last and can add to what is already there.
  if (Progress_Back) {
    state["Progress"] = Progress_Back->getName();
    state["Progress_Percentage"] = Progress_Bar ? Progress_Bar->getPercentage() : 0.0f;
  }
  Dump_Counters(state);
}
