package com.sdk.advorix;

/** Stand-in for the SDK's rewarded-ad class: reports back through the game's natives. */
public class AdvorixRewardedAdmob {
    static native void AdvorixOnRewardADLoaded();
    static native void AdvorixOnRewardAdFailedToLoad();
    static native void AdvorixOnUserEarnedReward();

    private static Thread worker;

    /** Starts a Java thread that reports `rounds` times: loaded, failed, earned. */
    public static synchronized void startReporting(final int rounds) {
        worker = new Thread(() -> {
            for (int i = 0; i < rounds; i++) {
                AdvorixOnRewardADLoaded();
                AdvorixOnRewardAdFailedToLoad();
                AdvorixOnUserEarnedReward();
            }
        }, "rewarded-ad");
        worker.start();
    }

    public static synchronized void awaitReporting() throws InterruptedException {
        if (worker != null) worker.join();
        worker = null;
    }
}
