package com.mewlington.app;

import com.mewlington.test.CallLog;

/** Stand-in for the app's main activity: records each static call the game makes. */
public class AppActivity {
    public static void AppOpenMethod() { CallLog.enter("AppOpenMethod"); }

    public static void Review_Popup() { CallLog.enter("Review_Popup"); }

    public static String Show_Level_call(int value) {
        CallLog.enter("Show_Level_call", value);
        String a = CallLog.answer("Show_Level_call", "1,2,3,4,5,6,7,8,9,10");
        return "<cat>".equals(a) ? "1,2,\uD83D\uDC31,\u00e9" : a;
    }

    public static void Screen_View_Name(String name) { CallLog.enter("Screen_View_Name", name); }

    public static void vibrate(int milliseconds) { CallLog.enter("vibrate", milliseconds); }

    // Same name, other signature: must never be taken for the one above.
    public static void vibrate(long milliseconds) { CallLog.enter("vibrate(long)", milliseconds); }

    public static String CheckConsent() {
        CallLog.enter("CheckConsent");
        return CallLog.answer("CheckConsent", "YES");
    }

    public static void firebaseEvent(String event) { CallLog.enter("firebaseEvent", event); }

    public static void openURL(String url) { CallLog.enter("openURL", url); }

    // An instance method of the same name as a static one the game calls: not static, so not found.
    public void AppOpenMethod(int unused) { CallLog.enter("instance AppOpenMethod"); }
}
