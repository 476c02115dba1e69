package com.vintorelle.Quenmorrow;

import java.util.ArrayList;
import java.util.List;

// Stands in for the app's activity: its four static services record each call, in
// order, for the native test to read back.
public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();
    private static int failures = 0;
    private static Thread lastCaller = null;

    private AppActivity() {}

    public static void PlayTextToSpeech(String text) {
        record("PlayTextToSpeech " + (text == null ? "<null>" : "\"" + text + "\""));
    }

    public static void StopTextToSpeech() { record("StopTextToSpeech"); }

    public static void showMore() { record("showMore"); }

    public static void showInterstitial() { record("showInterstitial"); }

    // ---- for the test -------------------------------------------------------------

    // The calls recorded since the last take, oldest first.
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    // The next n services record their call and then throw.
    public static synchronized void failNextCalls(int n) { failures = n; }

    // Whether the thread of the last call still runs (a thread the bridge attached
    // must be detached when it ends).
    public static synchronized boolean lastCallerAlive() { return lastCaller != null && lastCaller.isAlive(); }

    public static synchronized void reset() {
        calls.clear();
        failures = 0;
        lastCaller = null;
    }

    private static synchronized void record(String call) {
        calls.add(call);
        lastCaller = Thread.currentThread();
        if (failures > 0) {
            --failures;
            throw new IllegalStateException("activity failed on purpose: " + call);
        }
    }
}
