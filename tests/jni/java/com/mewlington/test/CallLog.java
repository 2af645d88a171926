package com.mewlington.test;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** What the stand-in Java classes were asked, and what they answer. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();

    private CallLog() {}

    /**
     * Records one call as "<method> <args…>". Throws when the test told this method to throw,
     * as a failing Java side would.
     */
    public static synchronized void enter(String method, Object... args) {
        StringBuilder line = new StringBuilder(method);
        for (Object a : args) line.append(' ').append(a);
        calls.add(escape(line.toString()));
        if ("<throw>".equals(answers.get(method))) throw new IllegalStateException(method + " failed");
    }

    /** The answer set for a method: "<null>" gives null, nothing set gives the fallback. */
    public static synchronized String answer(String method, String fallback) {
        String a = answers.getOrDefault(method, fallback);
        return "<null>".equals(a) ? null : a;
    }

    public static synchronized void setAnswer(String method, String value) {
        if (value == null) answers.remove(method); else answers.put(method, value);
    }

    /** Every call recorded since the last take, one a line; characters past ASCII as \\uXXXX. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
    }

    private static String escape(String s) {
        StringBuilder out = new StringBuilder();
        for (char c : s.toCharArray()) {
            if (c < 0x80) out.append(c); else out.append(String.format("\\u%04x", (int) c));
        }
        return out.toString();
    }
}
