package com.mewlington.app;

import com.mewlington.test.CallLog;

/** Stand-in for the app's connectivity check. */
public class Connectivity {
    public static boolean isConnectedToInternet() {
        CallLog.enter("isConnectedToInternet");
        return Boolean.parseBoolean(CallLog.answer("isConnectedToInternet", "true"));
    }
}
