#pragma once
// The heads-up layer every activity scene and the main screen put on top of themselves: the
// settings and exit corner buttons, an optional Done button, and three popups (settings with
// sound, music, home and more-games; exit confirmation; level complete with level screen, replay
// and next). It answers the back key with the exit confirmation, counts the time since the last
// interstitial ad, decides which ads show while it lives, and makes every scene change that
// leaves a scene through its buttons. Leaving replaces the whole scene stack, so a scene pushed
// beneath the running one (a chain opened on top of it) goes too.
//
// Guards against double taps: a popup does not open or close again while its sprite still
// animates; the level-complete and Done buttons act once (tag −1 = ready); the back key and the
// exit buttons share a 2 s debounce (an action on an empty carrier sprite).
// On the main screen (Selected_Level −1 when built) the exit and home buttons are hidden, the
// icon ad is shown, and the exit popup's Yes ends the application.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace mew {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace mew

class Setting_Panel : public mew::Layer {
 public:
  bool init() override;

  // Buttons the activity scenes hide while a tool is in use.
  void Show_All_Btn();
  void Hide_All_Btn();
  // The icon ad (main screen only) and its placeholder.
  void Icon_Hide();
  void Icon_Show();
  // Shows the Done button, pulsing; a tap on it completes the level.
  void Enable_Done_Btn();
  // The level is over: 2 s later the level-complete popup opens (level 8 returns to the level
  // screen instead).
  void Level_Complete_Call();
  void Touch_Enable();
  void Touch_Disable();
  // Interstitial timer: Second_CNT grows by the frame time; at 60 s an interstitial is due.
  void update(float dt) override;

  void Open_Setting_Popup();
  void Close_Setting_Popup();
  void Open_Exit_Popup();
  void Close_Exit_Popup();
  void Open_LevelComplete_Popup();
  // Leaves the current screen after Yes: level screen → main screen, main screen → quit,
  // inside a level → level screen.
  void Replace_Sceen();
  // Replays the current level.
  void Replace_Next_Level();
  void Replace_LevelScreen();
  void Ads_Duration();
  void YesClick();
  void NoClick();
  void MoreApp();
  void onTouchesBegan(const std::vector<mew::Touch*>& touches, mew::Event* event);
  void onKeyReleased(mew::KeyCode key, mew::Event* event);

  // Next: walks the level screen's order (LVL_Value at Click_LVL + 1, wrapping after the tenth
  // position) into Selected_Level.
  static void Advance_Level();

  // Members, for the screens' tests and the dump.
  mew::Layer* getContainer() const { return container; }
  mew::Sprite* getDebounceCarrier() const { return debounce; }
  mew::Sprite* getSettingButton() const { return settingBtn; }
  mew::Sprite* getExitButton() const { return exitBtn; }
  mew::Sprite* getDoneButton() const { return doneBtn; }
  mew::Sprite* getIconPlaceholder() const { return iconPlaceholder; }
  mew::Sprite* getSettingDim() const { return settingDim; }
  mew::Sprite* getSettingPopup() const { return settingPopup; }
  mew::Sprite* getSoundToggle() const { return soundToggle; }
  mew::Sprite* getMusicToggle() const { return musicToggle; }
  mew::Sprite* getHomeButton() const { return homeBtn; }
  mew::Sprite* getMoreButton() const { return moreBtn; }
  mew::Sprite* getCloseButton() const { return closeBtn; }
  mew::Sprite* getExitDim() const { return exitDim; }
  mew::Sprite* getExitPopup() const { return exitPopup; }
  mew::MenuItemImage* getYesItem() const { return yesItem; }
  mew::MenuItemImage* getNoItem() const { return noItem; }
  mew::MenuItemImage* getMoreItem() const { return moreItem; }
  mew::Sprite* getLevelCompleteDim() const { return lcDim; }
  mew::Sprite* getLevelCompletePopup() const { return lcPopup; }
  mew::Sprite* getLevelScreenButton() const { return lcLevelBtn; }
  mew::Sprite* getReplayButton() const { return lcReplayBtn; }
  mew::Sprite* getNextButton() const { return lcNextBtn; }
  mew::Vec2 getIconAnchor() const { return iconAnchor; }
  int getSettingOpen() const { return settingOpen; }
  int getExitOpen() const { return exitOpen; }
  int getLevelCompleteOpen() const { return levelCompleteOpen; }
  bool isMainScreenVariant() const { return mainScreen; }
  // True from the moment the player chose a way out of the running scene (Done, the level's end,
  // the exit popup's Yes, home, and the level-complete popup's level screen, replay and next):
  // the scene should start nothing that could outlive it, such as a rewarded ad.
  bool isLeaving() const { return leaving; }
  bool isTouchEnabled() const;

  // Adds the popup flags to a screen's dump state.
  void dumpState(nlohmann::json& state) const;

 private:
  void Closing_Step();
  void Go_To_New_Level();
  void Leave_Cleanup();
  // The level screen through a plain fade of 0.5 s.
  void Show_Level_Screen();
  // The pulse of a pressed button: to `low` and back to `high`, `half` seconds each.
  static void Pulse(mew::Node* node, float low, float high, float half);
  mew::Sprite* makeSprite(mew::Node* parent, const char* file, mew::Vec2 at, float scale);

  mew::Layer* container = nullptr;
  mew::Sprite* debounce = nullptr;
  mew::Sprite* settingBtn = nullptr;
  mew::Sprite* exitBtn = nullptr;
  mew::Sprite* doneBtn = nullptr;
  mew::Sprite* iconPlaceholder = nullptr;
  mew::Sprite* settingDim = nullptr;
  mew::Sprite* settingPopup = nullptr;
  mew::Sprite* soundToggle = nullptr;
  mew::Sprite* musicToggle = nullptr;
  mew::Sprite* homeBtn = nullptr;
  mew::Sprite* moreBtn = nullptr;
  mew::Sprite* closeBtn = nullptr;
  mew::Sprite* exitDim = nullptr;
  mew::Sprite* exitPopup = nullptr;
  mew::Menu* exitMenu = nullptr;
  mew::MenuItemImage* yesItem = nullptr;
  mew::MenuItemImage* noItem = nullptr;
  mew::MenuItemImage* moreItem = nullptr;
  mew::Sprite* lcDim = nullptr;
  mew::Sprite* lcPopup = nullptr;
  mew::Sprite* lcLevelBtn = nullptr;
  mew::Sprite* lcReplayBtn = nullptr;
  mew::Sprite* lcNextBtn = nullptr;
  mew::Vec2 iconAnchor;
  int settingOpen = 0;
  int exitOpen = 0;
  int levelCompleteOpen = 0;
  bool mainScreen = false;
  bool leaving = false;
  mew::RefPtr<mew::EventListenerTouchAllAtOnce> touchListener;
  mew::RefPtr<mew::EventListenerKeyboard> keyListener;
};
