package com.mewlington.app;

import com.mewlington.desktop.HostAnswers;

/** The connectivity check on the desktop: the "online" answer. */
public class Connectivity {
    public static boolean isConnectedToInternet() {
        HostAnswers.call("isConnectedToInternet");
        return "true".equals(HostAnswers.get("online"));
    }
}
