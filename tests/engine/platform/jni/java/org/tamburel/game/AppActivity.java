package org.tamburel.game;

import org.tamburel.testing.JavaCallLog;

// The host activity as the native tests see it: the five static methods the
// game calls, each recording its call. The real activity lives in the app.
public class AppActivity {
  public static void launchMarket() {
    JavaCallLog.record("AppActivity.launchMarket()");
  }

  public static void popup1() {
    JavaCallLog.record("AppActivity.popup1()");
  }

  public static void SaveImageAndroidJNI(String file) {
    JavaCallLog.record("AppActivity.SaveImageAndroidJNI(" + file + ")");
  }

  public static void ShareImageAndroidJNI(String file) {
    JavaCallLog.record("AppActivity.ShareImageAndroidJNI(" + file + ")");
  }

  public static void moreApps(String packageName) {
    JavaCallLog.record("AppActivity.moreApps(" + packageName + ")");
  }
}
