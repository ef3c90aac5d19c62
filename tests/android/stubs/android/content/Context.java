// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.content;
public abstract class Context {
  public android.content.res.AssetManager getAssets() { throw new RuntimeException("stand-in"); }
  public java.io.File getFilesDir() { throw new RuntimeException("stand-in"); }
  public String getPackageName() { throw new RuntimeException("stand-in"); }
  public ContentResolver getContentResolver() { throw new RuntimeException("stand-in"); }
  public void startActivity(Intent intent) { throw new RuntimeException("stand-in"); }
}
