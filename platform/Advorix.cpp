/*
 * Turns ad and analytics requests into static Java calls on the current Host. Commands report no
 * result; queries come back as text, which isYes and parseBannerHeight interpret, so a missing
 * answer becomes empty text and ends as false or 0. Icon rectangles pass from design space through
 * screenSizePx and iconRectToPixels before they are sent.
 */
#include "platform/Advorix.h"

#include <locale>
#include <sstream>

#include "engine/app/AppView.h"
#include "platform/Host.h"
#include "state/Globals.h"

using mew::platform::Host;
using mew::platform::HostCall;
using mew::platform::kSdkBridgeClass;

mew::Size Advorix::screenSizePx() {
  if (mew::AppView* view = mew::AppView::current()) {
    mew::Size size = view->getFrameSize();
    // A view without a positive size falls through to the design size, so callers may divide by
    // either dimension.
    if (size.width > 0 && size.height > 0) return size;
  }
  return {640, 1136};
}

namespace {

void sdkVoid(const char* method, const char* signature = "()V",
             std::vector<mew::platform::HostArg> args = {}) {
  Host::current().callVoid(HostCall{kSdkBridgeClass, method, signature, std::move(args)});
}

std::string sdkText(const char* method) {
  return Host::current()
      .callString(HostCall{kSdkBridgeClass, method, "()Ljava/lang/String;", {}})
      .value_or("");
}

}  // namespace

bool Advorix::isYes(const std::string& answer) { return answer == "YES"; }

int Advorix::parseBannerHeight(const std::string& text) {
  std::istringstream in(text);
  // The classic locale keeps a global locale's digit grouping out of the parse. "50px" gives 50;
  // text without a leading number, or a number too large for int, gives 0.
  in.imbue(std::locale::classic());
  int height = 0;
  if (!(in >> height)) return 0;
  return height;
}

Advorix::PixelRect Advorix::iconRectToPixels(float x, float y, float width, float height, mew::Size viewPx) {
  const float w = viewPx.width, h = viewPx.height;
  PixelRect r;
  r.left = static_cast<int>((x - width / 2) * w / 640.0f);
  // Design y grows upwards and pixel y downwards, so the top comes from the upper edge. In a 1280
  // x 2272 view, centre (320, 568) with size 100 x 100 gives left 540, top 1036, size 200 x 200.
  r.top = static_cast<int>((1136.0f - (y + height / 2)) * h / 1136.0f);
  r.width = static_cast<int>(width * w / 640.0f);
  r.height = static_cast<int>(height * h / 1136.0f);
  return r;
}

void Advorix::setFirebaseEvent(const std::string& event) {
  Host::current().callVoid(HostCall{AppActivityClassName, "firebaseEvent", "(Ljava/lang/String;)V", {event}});
}

void Advorix::showInterstitialAds() { sdkVoid("interstitialAd"); }

bool Advorix::isInterstitalADLoaded() { return isYes(sdkText("isLoadinterstitialAd")); }

void Advorix::showRewardAds() { sdkVoid("RewardVideoAD"); }

void Advorix::showBannerAdsTop() { sdkVoid("bannerAdTop"); }

void Advorix::hideBannerAds() { sdkVoid("hideBanner"); }

int Advorix::getBannerHeight() { return parseBannerHeight(sdkText("bannerHeight")); }

void Advorix::showRectangleBanner(rectangleBannerPostion position) {
  sdkVoid("showRectangleBanner", "(I)V", {static_cast<int>(position)});
}

void Advorix::hideRectangleBanner() { sdkVoid("rectangleBannerHide"); }

void Advorix::showIconAd(float x, float y, float width, float height) {
  PixelRect r = iconRectToPixels(x, y, width, height, screenSizePx());
  sdkVoid("showIconAd", "(IIII)V", {r.left, r.top, r.width, r.height});
}

// Hiding is a showIconAd call with an empty rectangle: left 0, top at the view height, width and
// height 0.
void Advorix::hideIconAd() { showIconAd(0, 0, 0, 0); }

bool Advorix::isIconADLoaded() { return isYes(sdkText("isIconLoaded")); }

void Advorix::showMoreApps() { sdkVoid("moreApps"); }

void Advorix::ShowOverlayAD() { sdkVoid("ShowAlertAD"); }
