package com.mewlington.app;

import com.mewlington.desktop.HostAnswers;

/** The app's main activity on the desktop: answers from HostAnswers, shows nothing, logs each call. */
public class AppActivity {
    public static void AppOpenMethod() { HostAnswers.call("AppOpenMethod"); }

    public static void Review_Popup() { HostAnswers.call("Review_Popup"); }

    public static String Show_Level_call(int value) {
        HostAnswers.call("Show_Level_call", value);
        return HostAnswers.get("levels");
    }

    public static void Screen_View_Name(String name) { HostAnswers.call("Screen_View_Name", name); }

    public static void vibrate(int milliseconds) { HostAnswers.call("vibrate", milliseconds); }

    public static String CheckConsent() {
        HostAnswers.call("CheckConsent");
        return HostAnswers.get("consent");
    }

    public static void firebaseEvent(String event) { HostAnswers.call("firebaseEvent", event); }

    public static void openURL(String url) { HostAnswers.call("openURL", url); }
}
