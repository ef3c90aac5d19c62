// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.view;
public class KeyEvent {
  public static final int KEYCODE_BACK = 4;
  public final int getRepeatCount() { throw new RuntimeException("stand-in"); }
}
