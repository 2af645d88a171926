/*
 * Maps the game's requests onto the ad wrapper or, through activityCall, onto the main activity.
 * Some requests combine several calls, hiding one kind of banner as they show another. Shared
 * globals decide whether the interstitial and the top banner appear, and they are read afresh on
 * each call. Queries reduce a missing answer to empty text, false or nullopt.
 */
#include "platform/BridgeClass.h"

#include "platform/Advorix.h"
#include "platform/Host.h"
#include "state/Globals.h"

using mew::platform::Host;
using mew::platform::HostArg;
using mew::platform::HostCall;

namespace {

// The arguments must match the signature in number, order and type; the default suits methods
// without parameters.
HostCall activityCall(const char* method, const char* signature, std::vector<HostArg> args = {}) {
  return HostCall{AppActivityClassName, method, signature, std::move(args)};
}

}  // namespace

void BridgeClass::Show_Admob_FullAd() {
  if (!IS_FULL_AD) return;
  Advorix::showInterstitialAds();
  // Runs whenever IS_FULL_AD was set, even if the host could not make the call, because the
  // wrapper returns no result.
  Interstitial_Shown();
}

void BridgeClass::Show_Reward_Ad() { Advorix::showRewardAds(); }

void BridgeClass::Show_Top_Banner_Ad() {
  Advorix::hideRectangleBanner();
  // With level 5 and BANNER_AD_HIDE set, the top banner is shown: the flag permits showing here.
  // With the flag clear, no top-banner call is made and the banner stays as it was.
  if (Selected_Level == 0 || Selected_Level == -1) {
    Advorix::hideBannerAds();
  } else if (BANNER_AD_HIDE) {
    Advorix::showBannerAdsTop();
  }
}

void BridgeClass::Hide_Banner_Ad() { Advorix::hideBannerAds(); }

void BridgeClass::Show_Box_Ad() {
  Advorix::showRectangleBanner(Advorix::BOX_BANNER_POPUP);
  Advorix::hideBannerAds();
  Advorix::hideIconAd();
}

// Does not bring back the top banner or icon ad that Show_Box_Ad hid; the caller must ask for them
// again.
void BridgeClass::Hide_Box_Ad() { Advorix::hideRectangleBanner(); }

void BridgeClass::Hide_Banner_Box_Ad() {
  Advorix::hideRectangleBanner();
  Advorix::hideBannerAds();
}

void BridgeClass::Show_Icon_Ad(float x, float y, float width, float height) {
  Advorix::showIconAd(x, y, width, height);
}

void BridgeClass::Hide_Icon_Ad() { Advorix::hideIconAd(); }

void BridgeClass::Show_Overlay_Ad() { Advorix::ShowOverlayAD(); }

void BridgeClass::MoreGame() { Advorix::showMoreApps(); }

void BridgeClass::RateGame() { Host::current().callVoid(activityCall("Review_Popup", "()V")); }

void BridgeClass::AppOpenMethod() { Host::current().callVoid(activityCall("AppOpenMethod", "()V")); }

std::string BridgeClass::Show_Level_No(int value) {
  return Host::current()
      .callString(activityCall("Show_Level_call", "(I)Ljava/lang/String;", {value}))
      .value_or("");
}

void BridgeClass::Screen_Name(const std::string& name) {
  Host::current().callVoid(activityCall("Screen_View_Name", "(Ljava/lang/String;)V", {name}));
}

void BridgeClass::Vibrate(int milliseconds) {
  Host::current().callVoid(activityCall("vibrate", "(I)V", {milliseconds}));
}

bool BridgeClass::Get_Consent() {
  // No answer becomes empty text, which counts as consent not given.
  return Advorix::isYes(
      Host::current().callString(activityCall("CheckConsent", "()Ljava/lang/String;")).value_or(""));
}

std::optional<bool> BridgeClass::Is_Connected_To_Internet() {
  Host& host = Host::current();
  const char* cls = mew::platform::kConnectivityClass;
  // A missing method means unknown, not offline. Callers must look at the value inside the
  // optional, since testing the optional alone tells only whether there is an answer.
  if (!host.hasStaticMethod(cls, "isConnectedToInternet", "()Z")) return std::nullopt;
  return host.callBool(HostCall{cls, "isConnectedToInternet", "()Z", {}});
}

void BridgeClass::Open_Privacy_Policy() { Host::current().openUrl(kPrivacyPolicyUrl); }
