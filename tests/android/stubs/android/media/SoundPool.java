// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.media;
public class SoundPool {
  public interface OnLoadCompleteListener { void onLoadComplete(SoundPool pool, int sampleId, int status); }
  public static class Builder {
    public Builder setMaxStreams(int n) { throw new RuntimeException("stand-in"); }
    public Builder setAudioAttributes(AudioAttributes a) { throw new RuntimeException("stand-in"); }
    public SoundPool build() { throw new RuntimeException("stand-in"); }
  }
  public void setOnLoadCompleteListener(OnLoadCompleteListener l) { throw new RuntimeException("stand-in"); }
  public int load(android.content.res.AssetFileDescriptor fd, int priority) { throw new RuntimeException("stand-in"); }
  public final int play(int sound, float left, float right, int priority, int loop, float rate) { throw new RuntimeException("stand-in"); }
  public final void stop(int stream) { throw new RuntimeException("stand-in"); }
}
