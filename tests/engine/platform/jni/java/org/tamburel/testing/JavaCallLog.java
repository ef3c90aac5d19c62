package org.tamburel.testing;

import java.util.ArrayList;

// What the test's Java classes were asked to do, one "Class.method(args)"
// entry a call, read and cleared by the native test through JNI.
public final class JavaCallLog {
  private static final ArrayList<String> calls = new ArrayList<>();

  private JavaCallLog() {}

  public static synchronized void record(String call) {
    calls.add(call);
  }

  // The calls since the last take, one a line, oldest first; clears the log.
  public static synchronized String take() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }

  // A method that fails on the Java side, for the native caller's clean-up.
  public static void fail() {
    throw new IllegalStateException("thrown on purpose by the test");
  }

  public static String failWithText() {
    throw new IllegalStateException("thrown on purpose by the test");
  }
}
