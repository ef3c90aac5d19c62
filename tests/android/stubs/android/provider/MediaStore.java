// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.provider;
public final class MediaStore {
  public static final class Images {
    public static final class Media {
      public static String insertImage(android.content.ContentResolver r, String path, String title, String description)
          throws java.io.FileNotFoundException { throw new RuntimeException("stand-in"); }
    }
  }
}
