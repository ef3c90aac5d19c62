// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.app;
public class Activity extends android.content.Context {
  protected void onCreate(android.os.Bundle saved) { throw new RuntimeException("stand-in"); }
  protected void onPause() { throw new RuntimeException("stand-in"); }
  protected void onResume() { throw new RuntimeException("stand-in"); }
  protected void onDestroy() { throw new RuntimeException("stand-in"); }
  public boolean onKeyDown(int keyCode, android.view.KeyEvent event) { throw new RuntimeException("stand-in"); }
  public boolean onKeyUp(int keyCode, android.view.KeyEvent event) { throw new RuntimeException("stand-in"); }
  public void setContentView(android.view.View view) { throw new RuntimeException("stand-in"); }
  public final void runOnUiThread(Runnable action) { throw new RuntimeException("stand-in"); }
  public void finish() { throw new RuntimeException("stand-in"); }
}
