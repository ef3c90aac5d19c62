// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.util;
public final class Log {
  public static int d(String tag, String message) { throw new RuntimeException("stand-in"); }
  public static int w(String tag, String message) { throw new RuntimeException("stand-in"); }
}
