// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.content.res;
public final class AssetManager {
  public AssetFileDescriptor openFd(String name) throws java.io.IOException { throw new RuntimeException("stand-in"); }
}
