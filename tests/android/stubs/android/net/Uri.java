// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.net;
public abstract class Uri implements android.os.Parcelable {
  public static Uri parse(String text) { throw new RuntimeException("stand-in"); }
}
