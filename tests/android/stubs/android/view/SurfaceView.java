// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.view;
public class SurfaceView extends View {
  public SurfaceView(android.content.Context context) { super(context); }
}
