package com.sdk.advorix;

import com.mewlington.desktop.HostAnswers;

/** The ads SDK's bridge on the desktop: answers from HostAnswers, shows nothing, logs each call. */
public class AdvorixBridge {
    public static void interstitialAd() { HostAnswers.call("interstitialAd"); }

    public static String isLoadinterstitialAd() {
        HostAnswers.call("isLoadinterstitialAd");
        return HostAnswers.get("interstitial");
    }

    public static void RewardVideoAD() {
        HostAnswers.call("RewardVideoAD");
        HostAnswers.fireReward();
    }

    public static void bannerAdTop() { HostAnswers.call("bannerAdTop"); }

    public static void hideBanner() { HostAnswers.call("hideBanner"); }

    public static String bannerHeight() {
        HostAnswers.call("bannerHeight");
        return HostAnswers.get("banner_height");
    }

    public static void showRectangleBanner(int position) { HostAnswers.call("showRectangleBanner", position); }

    public static void rectangleBannerHide() { HostAnswers.call("rectangleBannerHide"); }

    public static void showIconAd(int left, int top, int width, int height) {
        HostAnswers.call("showIconAd", left, top, width, height);
    }

    public static String isIconLoaded() {
        HostAnswers.call("isIconLoaded");
        return HostAnswers.get("icon");
    }

    public static void moreApps() { HostAnswers.call("moreApps"); }

    public static void ShowAlertAD() { HostAnswers.call("ShowAlertAD"); }
}
