package com.sdk.advorix;

/** The SDK's rewarded-ad class: its results reach the game through these natives. */
public class AdvorixRewardedAdmob {
    static native void AdvorixOnRewardADLoaded();
    static native void AdvorixOnRewardAdFailedToLoad();
    static native void AdvorixOnUserEarnedReward();

    public static void earned() {
        AdvorixOnRewardADLoaded();
        AdvorixOnUserEarnedReward();
    }

    public static void failed() { AdvorixOnRewardAdFailedToLoad(); }
}
