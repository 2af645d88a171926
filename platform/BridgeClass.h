#pragma once
// The game-facing facade of the Java host: ads by purpose, rating, vibration, consent, analytics
// screen names and the level order. Static methods, main thread only; none reports an error: a
// call the host cannot make is skipped with the neutral answer (nothing, false, empty text).
// Reads the shared ad state of state/Globals.h (IS_FULL_AD, Selected_Level, BANNER_AD_HIDE) and
// reports a shown interstitial through Interstitial_Shown, which the game state owns.
#include <optional>
#include <string>

class BridgeClass {
 public:
  // Where the privacy-policy page lives.
  static constexpr const char* kPrivacyPolicyUrl = "https://mewlington.example/privacy-policy";

  // Only when IS_FULL_AD is set: the interstitial, then IS_FULL_AD cleared and Second_CNT = 0.
  static void Show_Admob_FullAd();
  static void Show_Reward_Ad();
  // Hides the box banner; then on the main and level screens (Selected_Level -1 or 0) hides the
  // top banner, elsewhere shows it when BANNER_AD_HIDE is set.
  static void Show_Top_Banner_Ad();
  static void Hide_Banner_Ad();
  // Box banner in place of the top banner and the icon ad (while a popup is open).
  static void Show_Box_Ad();
  static void Hide_Box_Ad();
  static void Hide_Banner_Box_Ad();
  // Centre and size in plain design space.
  static void Show_Icon_Ad(float x, float y, float width, float height);
  static void Hide_Icon_Ad();
  static void Show_Overlay_Ad();
  static void MoreGame();
  static void RateGame();
  static void AppOpenMethod();
  // The host's level-order text, unchanged (empty when there is none).
  static std::string Show_Level_No(int value);
  static void Screen_Name(const std::string& name);
  static void Vibrate(int milliseconds);
  // True exactly when the host answers "YES".
  static bool Get_Consent();
  // The connectivity class's "isConnectedToInternet": nullopt when it cannot be found.
  static std::optional<bool> Is_Connected_To_Internet();
  // Opens the privacy-policy page in the device's browser.
  static void Open_Privacy_Policy();
};
