/*
 * Lays out the corner buttons and the settings, exit and level-complete popups, and turns touches
 * and the back key into popup changes, stored settings or a move to another scene. A closed popup
 * has scale 0; its own flag and the shared PopupOpen say what is open, and Closing_Step clears
 * PopupOpen once a closing animation has run out. Running actions serve as locks: on a popup's dim
 * sprite, on a button, or on the debounce node for keys. Selected_Level picks the main-screen
 * variant in init and later decides where leaving leads.
 */
#include "screens/Setting_Panel.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "platform/Advorix.h"
#include "platform/BridgeClass.h"
#include "screens/MainScreen.h"
#include "state/Globals.h"
#include "state/Level_Routes.h"

namespace {

const char* const kAdsDurationKey = "Ads_Duration";
const char* const kTouchEnableKey = "Touch_Enable";

void playEffect(const char* file) { mew::AudioEngine::shared().playEffect(file, false); }

// The lock test used throughout: a node with an unfinished action counts as busy. The Done button
// pulses without end and would count as busy for good, so it is tested by tag and opacity instead.
bool running(const mew::Node* node) { return node->getNumberOfRunningActions() > 0; }

// True when `point` (in the space of `node`'s parent) lies in the node's box, `toSpace` taking
// that box on into the space of the point. Hidden nodes, and boxes squashed to nothing by a
// closed (scale 0) popup, never match.
bool hits(const mew::Node* node, mew::Vec2 point, const mew::AffineTransform& toSpace = {}) {
  if (!node || !node->isVisible()) return false;
  mew::Rect box = toSpace.applyToRect(node->getBoundingBox());
  if (box.size.width <= 0 || box.size.height <= 0) return false;
  return box.containsPoint(point);
}

// The level number of an LVL_Value entry: its leading decimal integer; 1 when it holds none, or
// a number that names no level.
int levelNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an ERANGE left from an earlier call
  // would turn a valid entry into 1.
  errno = 0;
  long value = std::strtol(begin, &end, 10);
  // "7" gives 7 and "10,3" gives 10; an empty text, "x", "0" and "12" all give 1.
  if (end == begin || errno == ERANGE || value < 1 || value > 10) return 1;
  return static_cast<int>(value);
}

// The position of the level screen's order that Next goes to (1 to 10), and its level: Next
// walks the ten positions and wraps after the tenth.
int nextPosition() { return Click_LVL >= 10 || Click_LVL < 0 ? 1 : Click_LVL + 1; }
// With Click_LVL 4 this reads LVL_Value[5]; with 10, or a negative value, it reads LVL_Value[1].
int nextLevel() { return levelNumber(LVL_Value[nextPosition()]); }

}  // namespace

// The position is in the parent's space, so a popup's children are placed on the popup's own
// picture and grow and shrink with it. The parent holds the sprite; the pointer returned is plain.
mew::Sprite* Setting_Panel::makeSprite(mew::Node* parent, const char* file, mew::Vec2 at, float scale) {
  auto sprite = mew::Sprite::create(file);
  sprite->setPosition(at);
  sprite->setScale(scale);
  parent->addChild(sprite.get());
  return sprite.get();
}

bool Setting_Panel::init() {
  if (!mew::Layer::init()) return false;
  // The panel's and its popups' effects, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects(
      {"Button_Press.mp3", "Button_Scale.mp3", "PanelIn.mp3", "PanelOut.mp3", "Tap_Button.mp3"});

  BridgeClass::Hide_Banner_Ad();
  scheduleOnce([this](float) { Ads_Duration(); }, 2.0f, kAdsDurationKey);
  PopupOpen = false;
  levelCompleteOpen = 0;
  mew::AudioEngine::shared().stopAllEffects();

  // Corner layout: base point of the settings button, step to the exit and Done buttons.
  const float gw = Max_Gap_WIDTH, gh = Max_Gap_HEIGHT;
  // Directions 1 and 3 are left, 2 and 4 right; 3 and 4 stack downwards, and a value outside 1 to
  // 4 counts as a row on the left. With no gaps, Direction 2 puts settings at (590, 920), exit at
  // (480, 920) and Done at (370, 920); Direction 3 gives (50, 920), (50, 820) and (50, 720).
  const bool left = Direction == 1 || Direction == 3 || (Direction < 1 || Direction > 4);
  const bool column = Direction == 3 || Direction == 4;
  mew::Vec2 base(std::trunc(left ? 50 - gw : 590 + gw), std::trunc(920 + gh));
  mew::Vec2 step = column ? mew::Vec2(0, -100) : mew::Vec2(left ? 110.0f : -110.0f, 0);
  iconAnchor = left ? mew::Vec2(565, 880) : mew::Vec2(85, 880);

  auto box = mew::Layer::create();
  container = box.get();
  addChild(container);

  // A node without an image whose running action is the 2 s key lock tested in onKeyReleased.
  auto carrier = mew::Sprite::create();
  debounce = carrier.get();
  container->addChild(debounce);

  settingBtn = makeSprite(container, "BT_SETTING.png", base, Item_Scale);
  exitBtn = makeSprite(container, "BT_Level.png", base + step, Item_Scale);
  doneBtn = makeSprite(container, "BT_Done.png", base + step * 2, Item_Scale);
  // Opacity 0 also switches the button off: its touch test asks for 255, which Enable_Done_Btn
  // sets.
  doneBtn->setOpacity(0);

  // A child of the panel itself, not of the container, so the container's screen scale neither
  // moves nor stretches it.
  iconPlaceholder = makeSprite(this, "Icon_Ad.png", iconAnchor, 1.0f);
  iconPlaceholder->setVisible(false);
  iconPlaceholder->runAction(
      mew::RepeatForever(mew::Sequence({mew::ScaleTo(0.5f, 0.95f, 1.1f), mew::ScaleTo(0.5f, 1.0f, 1.05f)})));

  auto& store = mew::UserDefault::shared();
  settingDim = makeSprite(container, "Black_Screen.png", {320, 568}, 2.0f);
  settingDim->setOpacity(0);
  settingPopup = makeSprite(container, "BT_Setting_Popup.png", {320, 370}, 0.0f);
  soundToggle = makeSprite(settingPopup, store.getBoolForKey("SoundOn") ? "BT_ON.png" : "BT_OFF.png",
                           {649.5f, 499.33f}, 1.0f);
  const bool musicOn = store.getBoolForKey("MusicOn");
  musicToggle = makeSprite(settingPopup, musicOn ? "BT_ON.png" : "BT_OFF.png", {649.5f, 342.66f}, 1.0f);
  // With music off, the current volume is left alone here.
  if (musicOn) mew::AudioEngine::shared().setBackgroundMusicVolume(0.02f);
  homeBtn = makeSprite(settingPopup, "BT_HOME_STN.png", {320, 150}, 1.0f);
  moreBtn = makeSprite(settingPopup, "BT_MORE.png", {600, 150}, 1.0f);
  closeBtn = makeSprite(settingPopup, "BT_CLOSE.png", {887.83f, 817.66f}, 1.0f);

  exitDim = makeSprite(container, "Black_Screen.png", {320, 568}, 1.0f);
  exitDim->setScale(1.0f, 1.5f);
  exitDim->setOpacity(0);
  exitPopup = makeSprite(container, "BT_EXIT_POPUP.png", {320, 370}, 0.0f);
  auto makeItem = [this](const char* file, mew::Vec2 at, void (Setting_Panel::*click)()) {
    auto item = mew::MenuItemImage::create(file, file, [this, click](mew::Ref*) { (this->*click)(); });
    item->setPosition(at);
    item->setScale(1.0f);
    return item;
  };
  auto yes = makeItem("BT_YES.png", {269.5f, 284.33f}, &Setting_Panel::YesClick);
  auto no = makeItem("BT_NO.png", {662.83f, 284.33f}, &Setting_Panel::NoClick);
  auto more = makeItem("BT_MORE.png", {467.83f, 121}, &Setting_Panel::MoreApp);
  yesItem = yes.get();
  noItem = no.get();
  moreItem = more.get();
  auto menu = mew::Menu::create({yesItem, noItem, moreItem});
  exitMenu = menu.get();
  exitMenu->setPosition(0, 0);
  // The menu answers only while its popup is open: a closed popup has no size on screen.
  exitMenu->setEnabled(false);
  exitPopup->addChild(exitMenu);

  lcDim = makeSprite(container, "Black_Screen.png", {320, 568}, 1.0f);
  lcDim->setScale(1.0f, 1.5f);
  lcDim->setOpacity(0);
  lcPopup = makeSprite(container, "BT_LCPopup.png", {320, 418}, 0.0f);
  lcLevelBtn = makeSprite(lcPopup, "BT_Level.png", {172.67f, 137.66f}, 0.0f);
  lcReplayBtn = makeSprite(lcPopup, "BT_Replay.png", {419.33f, 137.66f}, 0.0f);
  lcNextBtn = makeSprite(lcPopup, "BT_NEXT.png", {661, 137.66f}, 0.0f);

  // Read once: later changes to Selected_Level do not turn this panel into the other variant. With
  // the home button hidden, more games moves inwards from x 600 to 462.
  mainScreen = Selected_Level == -1;
  if (mainScreen) {
    exitBtn->setVisible(false);
    homeBtn->setVisible(false);
    moreBtn->setPosition(462, 150);
    iconAnchor = mew::Vec2(92, 627);
    iconPlaceholder->setPosition(iconAnchor);
  }

  auto* dispatcher = mew::Director::instance().getEventDispatcher();
  touchListener = mew::EventListenerTouchAllAtOnce::create();
  touchListener->onTouchesBegan = [this](const std::vector<mew::Touch*>& touches, mew::Event* event) {
    onTouchesBegan(touches, event);
  };
  dispatcher->addEventListenerWithSceneGraphPriority(touchListener, this);
  keyListener = mew::EventListenerKeyboard::create();
  keyListener->onKeyReleased = [this](mew::KeyCode key, mew::Event* event) { onKeyReleased(key, event); };
  dispatcher->addEventListenerWithSceneGraphPriority(keyListener, this);

  container->setScale(Max_ScaleX, Max_ScaleY);
  scheduleUpdate();
  scheduleOnce([this](float) { Icon_Show(); }, 1.0f, "Icon_Show");
  return true;
}

void Setting_Panel::Show_All_Btn() {
  settingBtn->setVisible(true);
  // The main screen has no exit or home button.
  if (!mainScreen) {
    exitBtn->setVisible(true);
    homeBtn->setVisible(true);
  }
  soundToggle->setVisible(true);
  musicToggle->setVisible(true);
}

// Hidden buttons also stop answering touches, as hits rejects invisible nodes. The settings
// popup's close and more-games buttons are left as they are.
void Setting_Panel::Hide_All_Btn() {
  settingBtn->setVisible(false);
  exitBtn->setVisible(false);
  soundToggle->setVisible(false);
  musicToggle->setVisible(false);
  homeBtn->setVisible(false);
}

void Setting_Panel::Icon_Hide() {
  iconPlaceholder->setVisible(false);
  BridgeClass::Hide_Icon_Ad();
}

void Setting_Panel::Icon_Show() {
  if (!mainScreen) return;
  // At a banner height of 20 no icon appears; at 21 it does if one is loaded. Nothing here polls
  // for a later load: the next try comes when a popup has closed.
  if (!Advorix::isIconADLoaded() || Advorix::getBannerHeight() <= 20) return;
  iconPlaceholder->setPosition(iconAnchor);
  BridgeClass::Show_Icon_Ad(iconAnchor.x, iconAnchor.y + 13, 105, 120);
  iconPlaceholder->setVisible(true);
}

// Opacity 255 is what makes onTouchesBegan accept the button. The pulse repeats until the tap
// stops it.
void Setting_Panel::Enable_Done_Btn() {
  playEffect("Button_Scale.mp3");
  doneBtn->setVisible(true);
  doneBtn->setOpacity(255);
  doneBtn->runAction(mew::RepeatForever(
      mew::Sequence({mew::ScaleTo(0.3f, Item_Scale - 0.1f), mew::ScaleTo(0.3f, Item_Scale)})));
}

void Setting_Panel::Level_Complete_Call() {
  leaving = true;
  Icon_Hide();
  BridgeClass::Hide_Box_Ad();
  Advorix::removeAdvorixRewardListener();
  // Selected_Level is read when the 2 s are over, not when the timer is set. Level 8 goes straight
  // to the level screen, the others get the popup. After a tap on Done the whole wait is 0.5 + 2.0
  // = 2.5 s.
  scheduleOnce(
      [this](float) {
        if (Selected_Level == 8) {
          Replace_LevelScreen();
        } else {
          Open_LevelComplete_Popup();
        }
      },
      2.0f, "Level_Complete");
}

void Setting_Panel::Touch_Enable() { touchListener->setEnabled(true); }

// Switches this panel's touch listener alone. The exit popup's menu has its own switch, and keys
// are still heard.
void Setting_Panel::Touch_Disable() { touchListener->setEnabled(false); }

bool Setting_Panel::isTouchEnabled() const { return touchListener->isEnabled(); }

void Setting_Panel::update(float dt) {
  // Second_CNT is a global that init does not reset, so time adds up across scenes: 40 s in one
  // level and 20 s in the next make an interstitial due.
  Second_CNT += dt;
  if (Second_CNT >= 60) IS_FULL_AD = true;
}

void Setting_Panel::Ads_Duration() { BridgeClass::Show_Top_Banner_Ad(); }

// Both scales are absolute, so high has to be the node's resting scale, or a tap would leave it at
// another size. The whole pulse lasts twice half.
void Setting_Panel::Pulse(mew::Node* node, float low, float high, float half) {
  node->runAction(mew::Sequence({mew::ScaleTo(half, low), mew::ScaleTo(half, high)}));
}

// ---- popups ----------------------------------------------------------------------------------

void Setting_Panel::Open_Setting_Popup() {
  if (running(settingPopup)) return;
  settingOpen = 1;
  PopupOpen = true;
  Touch_Disable();
  playEffect("PanelIn.mp3");
  settingPopup->runAction(mew::EaseBackOut(mew::ScaleTo(0.5f, Item_Scale)));
  // Touch returns after 0.2 + 0.3 = 0.5 s, when the popup has reached full size. Meanwhile
  // onTouchesBegan also sees this sprite as busy.
  settingDim->runAction(mew::Sequence({mew::EaseBackOut(mew::FadeTo(0.2f, 200)), mew::DelayTime(0.3f),
                                       mew::CallFunc([this] { Touch_Enable(); })}));
  BridgeClass::Show_Box_Ad();
  // A banner still waiting for its 2 s would otherwise appear while the popup is open;
  // Closing_Step schedules it anew.
  unschedule(kAdsDurationKey);
  Icon_Hide();
}

void Setting_Panel::Close_Setting_Popup() {
  if (running(settingPopup)) return;
  // Cleared at once, while PopupOpen stays set until Closing_Step at 0.65 s: the corner buttons
  // stay dead during the animation, but the back key can already open the exit popup.
  settingOpen = 0;
  playEffect("Tap_Button.mp3");
  Touch_Disable();
  BridgeClass::Hide_Box_Ad();
  playEffect("PanelOut.mp3");
  settingPopup->runAction(mew::EaseBackIn(mew::ScaleTo(0.5f, 0)));
  settingDim->runAction(mew::Sequence({mew::FadeTo(0.5f, 0), mew::DelayTime(0.15f), mew::CallFunc([this] {
                                         Touch_Enable();
                                         Closing_Step();
                                       })}));
}

void Setting_Panel::Open_Exit_Popup() {
  if (running(exitPopup)) return;
  exitOpen = 1;
  PopupOpen = true;
  Touch_Disable();
  playEffect("PanelIn.mp3");
  // The menu takes clicks from now on, but its handlers turn them down while exitDim runs, that is
  // for the first 0.5 s.
  exitMenu->setEnabled(true);
  exitPopup->runAction(mew::EaseBackOut(mew::ScaleTo(0.5f, Item_Scale)));
  exitDim->runAction(mew::Sequence({mew::EaseBackOut(mew::FadeTo(0.2f, 200)), mew::DelayTime(0.3f),
                                    mew::CallFunc([this] { Touch_Enable(); })}));
  BridgeClass::Show_Box_Ad();
  unschedule(kAdsDurationKey);
  Icon_Hide();
}

void Setting_Panel::Close_Exit_Popup() {
  if (running(exitPopup)) return;
  exitOpen = 0;
  // The menu goes off at once. The touch listener can stay on, since onTouchesBegan returns while
  // exitDim runs for 0.5 s.
  exitMenu->setEnabled(false);
  playEffect("Tap_Button.mp3");
  BridgeClass::Hide_Box_Ad();
  playEffect("PanelOut.mp3");
  exitPopup->runAction(mew::EaseBackIn(mew::ScaleTo(0.5f, 0)));
  exitDim->runAction(
      mew::Sequence({mew::FadeTo(0.2f, 0), mew::DelayTime(0.3f), mew::CallFunc([this] { Closing_Step(); })}));
}

void Setting_Panel::Closing_Step() {
  // Another popup opened while this one was closing (the back key during the settings popup's
  // close, or the level-complete popup): it owns PopupOpen and the ads now. Clearing them here
  // would leave its buttons dead under a popup that still shows.
  if (settingOpen || exitOpen || levelCompleteOpen) return;
  // Gives back what opening a popup took away: the banner after 2 s, the icon where it applies,
  // and the corner buttons through PopupOpen.
  scheduleOnce([this](float) { Ads_Duration(); }, 2.0f, kAdsDurationKey);
  Icon_Show();
  PopupOpen = false;
}

void Setting_Panel::Open_LevelComplete_Popup() {
  if (running(lcPopup)) return;
  PopupOpen = true;
  levelCompleteOpen = 1;
  Touch_Disable();
  // The old value is tested: counting from 0, the first two openings pass quietly, and the third,
  // with before at 2, asks for a rating, as does each one after it.
  const int before = PLAY_LEVEL_COUNT++;
  if (before >= 2) BridgeClass::RateGame();
  playEffect("PanelIn.mp3");
  lcPopup->runAction(mew::EaseBackOut(mew::ScaleTo(0.5f, Item_Scale)));
  auto popIn = [](mew::Sprite* button, float delay) {
    button->runAction(
        mew::Sequence({mew::DelayTime(delay), mew::CallFunc([] { playEffect("Button_Press.mp3"); }),
                       mew::EaseBackOut(mew::ScaleTo(0.5f, 1.2f))}));
  };
  lcDim->runAction(mew::Sequence(
      {mew::EaseBackOut(mew::FadeTo(0.2f, 200)), mew::DelayTime(0.3f), mew::CallFunc([this, popIn] {
         // Touch is back before the buttons have grown. Until then their empty box or their
         // running action keeps them from answering; the last is ready 0.48 + 0.5 = 0.98 s later.
         Touch_Enable();
         popIn(lcLevelBtn, 0);
         popIn(lcReplayBtn, 0.24f);
         popIn(lcNextBtn, 0.48f);
       })}));
  Icon_Hide();
  BridgeClass::Hide_Banner_Box_Ad();
}

// ---- leaving ---------------------------------------------------------------------------------

void Setting_Panel::Leave_Cleanup() {
  Icon_Hide();
  BridgeClass::Hide_Box_Ad();
  Advorix::removeAdvorixRewardListener();
  // Leaving a level replaces its whole stack: scenes it pushed over go with it.
  mew::Director::instance().dropScenesBelowTop();
}

void Setting_Panel::Replace_Sceen() {
  Leave_Cleanup();
  auto& director = mew::Director::instance();
  // Where Yes leads depends on the current screen: 0 is the level screen and goes back to the main
  // screen, -1 is the main screen and ends the application, and another value is a level and goes
  // to the level screen.
  if (Selected_Level == 0) {
    director.replaceAllScenes(MainScreen::createScene(), mew::Transition::FadeTR, 0.0f);
  } else if (Selected_Level == -1) {
    director.end();
  } else {
    Selected_Level = 0;
    Show_Level_Screen();
  }
}

void Setting_Panel::Replace_LevelScreen() {
  Leave_Cleanup();
  Selected_Level = 0;
  Show_Level_Screen();
}

void Setting_Panel::Show_Level_Screen() {
  if (auto scene = Level_Scene(0))
    mew::Director::instance().replaceAllScenes(scene, mew::Transition::Fade, 0.5f);
}

// Replay comes this way with Selected_Level and Click_LVL unchanged, whereas Next goes through
// Advance_Level and Go_To_New_Level.
void Setting_Panel::Replace_Next_Level() {
  Leave_Cleanup();
  Replace_Level();
}

void Setting_Panel::Advance_Level() {
  // The order matters: nextLevel reads Click_LVL, so moving the position first would skip one.
  // With Click_LVL 4 and "7" in LVL_Value[5], the level becomes 7 and then the position 5.
  Selected_Level = nextLevel();
  Click_LVL = nextPosition();
}

void Setting_Panel::Go_To_New_Level() {
  // The next level replaces this scene: no reward may reach it any more.
  Advorix::removeAdvorixRewardListener();
  float duration = 1.0f;
  if (IS_FULL_AD) {
    BridgeClass::Show_Admob_FullAd();
    duration = 0.0f;
  }
  if (auto scene = Level_Scene(Selected_Level)) {
    mew::Director::instance().replaceAllScenes(scene, Level_Transition(Selected_Level), duration);
  }
}

// ---- exit popup buttons ----------------------------------------------------------------------

void Setting_Panel::YesClick() {
  // Turns down clicks while the popup opens or closes. Clearing PopupOpen below makes a second Yes
  // fail here too, so the scene change is not scheduled twice.
  if (!PopupOpen || !exitOpen || running(exitDim)) return;
  debounce->runAction(mew::DelayTime(2.0f));
  Pulse(yesItem, 0.9f, 1.0f, 0.1f);
  leaving = true;
  PopupOpen = false;
  BridgeClass::Hide_Box_Ad();
  playEffect("Tap_Button.mp3");
  scheduleOnce([this](float) { Replace_Sceen(); }, 0.5f, "Replace_Sceen");
}

void Setting_Panel::NoClick() {
  if (!PopupOpen || !exitOpen || running(exitDim)) return;
  debounce->runAction(mew::DelayTime(2.0f));
  Pulse(noItem, 0.9f, 1.0f, 0.1f);
  Close_Exit_Popup();
}

void Setting_Panel::MoreApp() {
  if (!PopupOpen || !exitOpen || running(exitDim)) return;
  Close_Exit_Popup();
  BridgeClass::MoreGame();
}

// ---- input -----------------------------------------------------------------------------------

void Setting_Panel::onTouchesBegan(const std::vector<mew::Touch*>& touches, mew::Event*) {
  if (touches.empty()) return;
  // Locks for the whole handler: 0.63 s after a tap on the settings button, 0.5 s while the exit
  // popup opens or closes, and 0.5 s or 0.65 s while the settings popup opens or closes. The tests
  // below run in a fixed order, and the first hit ends the search.
  if (running(settingBtn) || running(exitDim) || running(settingDim)) return;

  // The point in the container's space; popup children are taken into it through their popup.
  const mew::Vec2 p = container->convertToNodeSpace(touches.front()->getLocation());
  // Taken anew at each touch, as a popup's scale changes. With the popup at scale 0.5, a child's
  // box 100 wide is tested as 50 wide.
  const mew::AffineTransform settingSpace = settingPopup->getNodeToParentTransform();
  const mew::AffineTransform lcSpace = lcPopup->getNodeToParentTransform();
  auto ready = [](const mew::Node* node) { return !running(node); };

  // 1. Exit button.
  if (!PopupOpen && ready(exitBtn) && hits(exitBtn, p)) {
    exitBtn->runAction(mew::Sequence({mew::ScaleTo(0.15f, Item_Scale - 0.1f), mew::ScaleTo(0.15f, Item_Scale),
                                      mew::CallFunc([this] { Open_Exit_Popup(); })}));
    playEffect("Tap_Button.mp3");
    Touch_Disable();
    unschedule(kTouchEnableKey);
    scheduleOnce([this](float) { Touch_Enable(); }, 0.3f, kTouchEnableKey);
    return;
  }
  // 2. Settings button.
  if (!PopupOpen && hits(settingBtn, p)) {
    settingBtn->runAction(mew::Sequence(
        {mew::ScaleTo(0.15f, Item_Scale - 0.1f), mew::ScaleTo(0.15f, Item_Scale), mew::DelayTime(0.33f)}));
    Open_Setting_Popup();
    return;
  }
  // 3. Home.
  if (PopupOpen && ready(homeBtn) && hits(homeBtn, p, settingSpace)) {
    leaving = true;
    Close_Setting_Popup();
    playEffect("Tap_Button.mp3");
    // The scene changes after 0.15 + 0.15 + 0.5 = 0.8 s, so the popup's close, which takes 0.65 s,
    // and its Closing_Step are over by then.
    homeBtn->runAction(mew::Sequence(
        {mew::ScaleTo(0.15f, 0.7f), mew::ScaleTo(0.15f, 0.8f), mew::DelayTime(0.5f), mew::CallFunc([this] {
           Leave_Cleanup();
           mew::Director::instance().replaceAllScenes(MainScreen::createScene(), mew::Transition::Fade, 1.0f);
         })}));
    return;
  }
  // 4. Music toggle.
  auto& store = mew::UserDefault::shared();
  if (PopupOpen && ready(musicToggle) && hits(musicToggle, p, settingSpace)) {
    Pulse(musicToggle, 0.9f, 1.0f, 0.15f);
    // The stored value decides, not the picture shown; it is written and flushed before the volume
    // and the picture follow.
    const bool on = !store.getBoolForKey("MusicOn");
    store.setBoolForKey("MusicOn", on);
    store.flush();
    mew::AudioEngine::shared().setBackgroundMusicVolume(on ? 0.02f : 0.0f);
    musicToggle->setTexture(on ? "BT_ON.png" : "BT_OFF.png");
    playEffect("Tap_Button.mp3");
    return;
  }
  // 5. Sound toggle: the confirming tap plays at the new volume (0.001 when off).
  if (PopupOpen && ready(soundToggle) && hits(soundToggle, p, settingSpace)) {
    Pulse(soundToggle, 0.9f, 1.0f, 0.15f);
    const bool on = !store.getBoolForKey("SoundOn");
    store.setBoolForKey("SoundOn", on);
    store.flush();
    mew::AudioEngine::shared().setEffectsVolume(on ? 1.0f : 0.001f);
    soundToggle->setTexture(on ? "BT_ON.png" : "BT_OFF.png");
    playEffect("Tap_Button.mp3");
    return;
  }
  // 6. Close.
  if (PopupOpen && ready(closeBtn) && hits(closeBtn, p, settingSpace)) {
    Pulse(closeBtn, 0.9f, 1.0f, 0.15f);
    playEffect("Tap_Button.mp3");
    Close_Setting_Popup();
    return;
  }
  // 7. More games.
  if (PopupOpen && ready(moreBtn) && hits(moreBtn, p, settingSpace)) {
    Pulse(moreBtn, 0.9f, 1.0f, 0.15f);
    playEffect("Tap_Button.mp3");
    BridgeClass::MoreGame();
    Close_Setting_Popup();
    return;
  }
  // 8. Done: it pulses while it waits, so only its tag and opacity say whether it is ready.
  if (!PopupOpen && doneBtn->getTag() == -1 && doneBtn->getOpacity() == 255 && hits(doneBtn, p)) {
    // Ends the endless pulse, which would work against the tap's own scaling. Tag 0 then makes the
    // button single-use.
    doneBtn->stopAllActions();
    doneBtn->setTag(0);
    leaving = true;
    Icon_Hide();
    doneBtn->runAction(mew::Sequence(
        {mew::ScaleTo(0.15f, Item_Scale - 0.1f), mew::ScaleTo(0.15f, Item_Scale), mew::Hide()}));
    playEffect("Tap_Button.mp3");
    scheduleOnce([this](float) { Level_Complete_Call(); }, 0.5f, "Done_Level_Complete");
    return;
  }
  // 9. Replay.
  if (PopupOpen && lcReplayBtn->getTag() == -1 && ready(lcReplayBtn) && hits(lcReplayBtn, p, lcSpace)) {
    Touch_Disable();
    BridgeClass::Hide_Box_Ad();
    Icon_Hide();
    lcReplayBtn->setTag(1);
    leaving = true;
    lcReplayBtn->runAction(mew::Sequence({mew::ScaleTo(0.15f, 1.1f), mew::ScaleTo(0.15f, 1.2f)}));
    playEffect("Tap_Button.mp3");
    scheduleOnce([this](float) { Replace_Next_Level(); }, 1.0f, "Replace_Next_Level");
    return;
  }
  // 10. Level screen.
  if (PopupOpen && lcLevelBtn->getTag() == -1 && ready(lcLevelBtn) && hits(lcLevelBtn, p, lcSpace)) {
    playEffect("Tap_Button.mp3");
    Touch_Disable();
    BridgeClass::Hide_Box_Ad();
    Icon_Hide();
    lcLevelBtn->setTag(1);
    leaving = true;
    lcLevelBtn->runAction(mew::Sequence({mew::ScaleTo(0.15f, 1.1f), mew::ScaleTo(0.15f, 1.2f),
                                         mew::CallFunc([this] { Replace_LevelScreen(); })}));
    return;
  }
  // 11. Next. A level that cannot open changes nothing: the popup stays as it is, usable.
  if (PopupOpen && lcNextBtn->getTag() == -1 && ready(lcNextBtn) && hits(lcNextBtn, p, lcSpace)) {
    if (!Level_Has_Scene(nextLevel())) {
      mew::log("Level %d has no scene yet", nextLevel());
      return;
    }
    playEffect("Tap_Button.mp3");
    Touch_Disable();
    BridgeClass::Hide_Box_Ad();
    lcNextBtn->setTag(1);
    leaving = true;
    // Done at the tap, so that Go_To_New_Level finds the new Selected_Level when the 0.3 s pulse
    // ends.
    Advance_Level();
    lcNextBtn->runAction(mew::Sequence({mew::ScaleTo(0.15f, 0.9f), mew::ScaleTo(0.15f, 1.0f),
                                        mew::CallFunc([this] { Go_To_New_Level(); })}));
    return;
  }
}

void Setting_Panel::onKeyReleased(mew::KeyCode key, mew::Event*) {
  // The lock applies to whatever key was released and is set before the key is looked at. Back at
  // 0 s opens the exit popup, a second one at 1.5 s is dropped, and one at 2.1 s closes it.
  if (running(debounce)) return;
  debounce->runAction(mew::DelayTime(2.0f));
  mew::log("Key with keycode %d released", static_cast<int>(key));
  // Back does not close the settings or level-complete popup; those are left through their own
  // buttons.
  if (key != mew::KeyCode::Back || settingOpen || levelCompleteOpen) return;
  if (exitOpen) {
    Close_Exit_Popup();
  } else {
    Open_Exit_Popup();
  }
}

void Setting_Panel::dumpState(nlohmann::json& state) const {
  state["settings_open"] = settingOpen;
  state["exit_open"] = exitOpen;
  state["level_complete_open"] = levelCompleteOpen;
}
