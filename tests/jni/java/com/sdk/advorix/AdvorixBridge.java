package com.sdk.advorix;

import com.mewlington.test.CallLog;

/** Stand-in for the ad SDK's bridge: records each static call the game makes. */
public class AdvorixBridge {
    public static void interstitialAd() { CallLog.enter("interstitialAd"); }

    public static String isLoadinterstitialAd() {
        CallLog.enter("isLoadinterstitialAd");
        return CallLog.answer("isLoadinterstitialAd", "YES");
    }

    public static void RewardVideoAD() { CallLog.enter("RewardVideoAD"); }

    public static void bannerAdTop() { CallLog.enter("bannerAdTop"); }

    public static void hideBanner() { CallLog.enter("hideBanner"); }

    public static String bannerHeight() {
        CallLog.enter("bannerHeight");
        return CallLog.answer("bannerHeight", "50");
    }

    public static void showRectangleBanner(int position) { CallLog.enter("showRectangleBanner", position); }

    public static void rectangleBannerHide() { CallLog.enter("rectangleBannerHide"); }

    public static void showIconAd(int left, int top, int width, int height) {
        CallLog.enter("showIconAd", left, top, width, height);
    }

    public static String isIconLoaded() {
        CallLog.enter("isIconLoaded");
        return CallLog.answer("isIconLoaded", "YES");
    }

    public static void moreApps() { CallLog.enter("moreApps"); }

    public static void ShowAlertAD() { CallLog.enter("ShowAlertAD"); }
}
