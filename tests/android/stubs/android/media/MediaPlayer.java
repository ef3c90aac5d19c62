// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.media;
public class MediaPlayer {
  public void setDataSource(java.io.FileDescriptor fd, long offset, long length) throws java.io.IOException { throw new RuntimeException("stand-in"); }
  public void setLooping(boolean loop) { throw new RuntimeException("stand-in"); }
  public void setVolume(float left, float right) { throw new RuntimeException("stand-in"); }
  public void prepare() throws java.io.IOException { throw new RuntimeException("stand-in"); }
  public void start() { throw new RuntimeException("stand-in"); }
  public void pause() { throw new RuntimeException("stand-in"); }
  public void stop() { throw new RuntimeException("stand-in"); }
  public void release() { throw new RuntimeException("stand-in"); }
  public boolean isPlaying() { throw new RuntimeException("stand-in"); }
}
