// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.view;
public class View {
  public View(android.content.Context context) { throw new RuntimeException("stand-in"); }
  public boolean onTouchEvent(MotionEvent event) { throw new RuntimeException("stand-in"); }
}
