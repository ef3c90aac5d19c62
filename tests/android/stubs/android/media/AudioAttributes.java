// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.media;
public final class AudioAttributes {
  public static final int USAGE_GAME = 14, CONTENT_TYPE_SONIFICATION = 4;
  public static class Builder {
    public Builder setUsage(int usage) { throw new RuntimeException("stand-in"); }
    public Builder setContentType(int type) { throw new RuntimeException("stand-in"); }
    public AudioAttributes build() { throw new RuntimeException("stand-in"); }
  }
}
