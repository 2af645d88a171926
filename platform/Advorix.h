#pragma once
// Thin wrapper of the ad and analytics SDK's Java bridge: one static method per SDK call, each a
// synchronous call on the main thread through the current Host. A call the host cannot make is
// skipped and answers neutral (false, 0). Yes/no answers are true only for the exact text "YES".
// Also holds the rewarded-ad listener (see AdvorixRewardListener.h for its threading rules).
#include <string>

#include "engine/core/Math.h"
#include "platform/AdvorixRewardListener.h"

class Advorix {
 public:
  // Box-banner positions, passed to the SDK as an int. The game uses only the popup position.
  enum rectangleBannerPostion { BOX_BANNER_POPUP = 5 };

  // An icon-ad rectangle in screen pixels: left and top from the top-left corner.
  struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelRect& o) const {
      return left == o.left && top == o.top && width == o.width && height == o.height;
    }
  };

  static void setFirebaseEvent(const std::string& event);            // main activity "firebaseEvent"
  static void showInterstitialAds();                                 // "interstitialAd"
  static bool isInterstitalADLoaded();                               // "isLoadinterstitialAd" == "YES"
  static void showRewardAds();                                       // "RewardVideoAD"
  static void showBannerAdsTop();                                    // "bannerAdTop"
  static void hideBannerAds();                                       // "hideBanner"
  static int getBannerHeight();                                      // "bannerHeight", leading integer or 0
  static void showRectangleBanner(rectangleBannerPostion position);  // "showRectangleBanner"
  static void hideRectangleBanner();                                 // "rectangleBannerHide"
  // Centre and size in plain design space, sent to "showIconAd" as a pixel rectangle of the
  // current view (Director's view size).
  static void showIconAd(float x, float y, float width, float height);
  static void hideIconAd();      // "showIconAd" with (0, H, 0, 0)
  static bool isIconADLoaded();  // "isIconLoaded" == "YES"
  static void showMoreApps();    // "moreApps"
  static void ShowOverlayAD();   // "ShowOverlayAD"

  static void setAdvorixRewardListener(AdvorixRewardListener* listener) {
    mew::platform::setRewardListener(listener);
  }
  static void removeAdvorixRewardListener() { mew::platform::removeRewardListener(); }

  // The rules behind the answers, exposed for the hosts and tests.
  static bool isYes(const std::string& answer);
  static int parseBannerHeight(const std::string& text);
  // The size of the current view in pixels (the design size when there is no view).
  static mew::Size screenSizePx();
  // Exact-fit conversion of a design-space centre and size to view pixels, truncated to int.
  static PixelRect iconRectToPixels(float x, float y, float width, float height, mew::Size viewPx);
};
