// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.content.res;
public class AssetFileDescriptor {
  public java.io.FileDescriptor getFileDescriptor() { throw new RuntimeException("stand-in"); }
  public long getStartOffset() { throw new RuntimeException("stand-in"); }
  public long getLength() { throw new RuntimeException("stand-in"); }
  public void close() throws java.io.IOException { throw new RuntimeException("stand-in"); }
}
