// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.view;
public final class MotionEvent {
  public static final int ACTION_DOWN = 0, ACTION_UP = 1, ACTION_MOVE = 2, ACTION_CANCEL = 3;
  public static final int ACTION_POINTER_DOWN = 5, ACTION_POINTER_UP = 6;
  public final int getActionMasked() { throw new RuntimeException("stand-in"); }
  public final int getActionIndex() { throw new RuntimeException("stand-in"); }
  public final int getPointerCount() { throw new RuntimeException("stand-in"); }
  public final int getPointerId(int index) { throw new RuntimeException("stand-in"); }
  public final float getX(int index) { throw new RuntimeException("stand-in"); }
  public final float getY(int index) { throw new RuntimeException("stand-in"); }
}
