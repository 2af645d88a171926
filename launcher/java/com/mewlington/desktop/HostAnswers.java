package com.mewlington.desktop;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.PrintWriter;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The answers of the desktop's Java side, the same keys and values as the desktop host's config
 * (consent, interstitial, icon, online, banner_height, levels, reward), the log of every call
 * the game makes, and the rewarded-ad results fired from Java threads as the SDK does.
 */
public final class HostAnswers {
    private static final Map<String, String> answers = new LinkedHashMap<>();
    private static final List<Thread> rewards = new ArrayList<>();
    private static PrintWriter log;
    private static long rewardDelayMs = 300;

    static {
        answers.put("consent", "YES");
        answers.put("interstitial", "YES");
        answers.put("icon", "YES");
        answers.put("online", "true");
        answers.put("banner_height", "50");
        answers.put("levels", "1,2,3,4,5,6,7,8,9,10");
        answers.put("reward", "earned");
    }

    private HostAnswers() {}

    /** Reads key=value lines; bad lines are reported and skipped. */
    public static synchronized void load(String file) throws IOException {
        int number = 0;
        for (String line : Files.readAllLines(Paths.get(file), StandardCharsets.UTF_8)) {
            ++number;
            String content = line.trim();
            if (content.isEmpty() || content.startsWith("#")) continue;
            int eq = content.indexOf('=');
            if (eq <= 0 || !put(content.substring(0, eq).trim(), content.substring(eq + 1).trim())) {
                System.err.println("host: " + file + ":" + number + ": line skipped");
            }
        }
    }

    /** Every call goes to `file`, one line each: the method and its arguments. */
    public static synchronized void logTo(String file) throws IOException {
        log = new PrintWriter(new OutputStreamWriter(new FileOutputStream(file), StandardCharsets.UTF_8), true);
    }

    public static synchronized void setRewardDelay(long milliseconds) { rewardDelayMs = milliseconds; }

    /** The game's `host KEY VALUE`: a new answer; a reward outcome also fires it at once. */
    public static boolean set(String key, String value) {
        if (!put(key, value)) return false;
        if (key.equals("reward")) fireReward();
        return true;
    }

    /** Waits until every reward thread has called back into the game. */
    public static void settle() {
        List<Thread> started;
        synchronized (HostAnswers.class) {
            started = new ArrayList<>(rewards);
            rewards.clear();
        }
        for (Thread t : started) {
            try {
                t.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
        }
    }

    public static synchronized String get(String key) { return answers.get(key); }

    public static synchronized void call(String method, Object... args) {
        StringBuilder line = new StringBuilder(method);
        for (Object a : args) line.append(' ').append(a);
        if (log != null) log.println(line);
    }

    /** A line of the Java side's own (not a call of the game's), for the log's reader. */
    private static synchronized void note(String line) {
        if (log != null) log.println(line);
    }

    /** The rewarded ad finished: the outcome's native is called from a new Java thread. */
    public static void fireReward() {
        final String outcome = get("reward");
        if (!outcome.equals("earned") && !outcome.equals("failed")) return;
        final long delay;
        synchronized (HostAnswers.class) {
            delay = rewardDelayMs;
        }
        Thread t = new Thread(() -> {
            try {
                Thread.sleep(delay);
            } catch (InterruptedException e) {
                return;
            }
            if (outcome.equals("earned")) {
                com.sdk.advorix.AdvorixRewardedAdmob.earned();
            } else {
                com.sdk.advorix.AdvorixRewardedAdmob.failed();
            }
            note("reward delivered " + outcome);
        }, "rewarded-ad");
        synchronized (HostAnswers.class) {
            rewards.add(t);
        }
        t.start();
    }

    private static synchronized boolean put(String key, String value) {
        if (!answers.containsKey(key)) {
            System.err.println("host: unknown answer \"" + key + "\"");
            return false;
        }
        if (key.equals("online") && !value.equals("true") && !value.equals("false")) return false;
        if (key.equals("reward") && !value.equals("earned") && !value.equals("failed") && !value.equals("none")) {
            return false;
        }
        answers.put(key, value);
        return true;
    }
}
