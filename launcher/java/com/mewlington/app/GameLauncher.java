package com.mewlington.app;

import com.mewlington.desktop.HostAnswers;
import java.util.ArrayList;
import java.util.List;

/**
 * Does what the app's activity does with the game: loads the native library (its JNI_OnLoad
 * installs the JNI host) and hands its own thread to the native game loop. The arguments are the
 * executable's options; the launcher also reads --host-config for its Java answers and takes
 * --java-log FILE (every host call the game makes, one line each) for itself.
 */
public class GameLauncher {
    static native int runGame(String[] args);

    public static void main(String[] args) throws Exception {
        List<String> game = new ArrayList<>();
        boolean headless = false;
        for (int i = 0; i < args.length; i++) {
            String a = args[i];
            if (a.equals("--java-log") && i + 1 < args.length) {
                HostAnswers.logTo(args[++i]);
                continue;
            }
            if (a.equals("--host-config") && i + 1 < args.length) HostAnswers.load(args[i + 1]);
            if (a.equals("--headless")) headless = true;
            game.add(a);
        }
        // Headless runs wait for each reward at the next tick; no need to wait in real time too.
        if (headless) HostAnswers.setRewardDelay(0);
        System.loadLibrary("mewlington");
        final int[] status = {1};
        Thread loop = new Thread(() -> status[0] = runGame(game.toArray(new String[0])), "game-loop");
        loop.start();
        loop.join();
        HostAnswers.settle();
        System.exit(status[0]);
    }
}
