// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.opengl;
public class GLSurfaceView extends android.view.SurfaceView {
  public static final int RENDERMODE_CONTINUOUSLY = 1;
  public interface Renderer {
    void onSurfaceCreated(javax.microedition.khronos.opengles.GL10 gl, javax.microedition.khronos.egl.EGLConfig config);
    void onSurfaceChanged(javax.microedition.khronos.opengles.GL10 gl, int width, int height);
    void onDrawFrame(javax.microedition.khronos.opengles.GL10 gl);
  }
  public GLSurfaceView(android.content.Context context) { super(context); }
  public void setEGLContextClientVersion(int version) { throw new RuntimeException("stand-in"); }
  public void setEGLConfigChooser(int r, int g, int b, int a, int depth, int stencil) { throw new RuntimeException("stand-in"); }
  public void setPreserveEGLContextOnPause(boolean preserve) { throw new RuntimeException("stand-in"); }
  public void setRenderer(Renderer renderer) { throw new RuntimeException("stand-in"); }
  public void setRenderMode(int mode) { throw new RuntimeException("stand-in"); }
  public void queueEvent(Runnable r) { throw new RuntimeException("stand-in"); }
  public void onPause() { throw new RuntimeException("stand-in"); }
  public void onResume() { throw new RuntimeException("stand-in"); }
}
