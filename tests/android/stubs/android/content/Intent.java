// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.content;
public class Intent {
  public static final String ACTION_VIEW = "android.intent.action.VIEW";
  public static final String ACTION_SEND = "android.intent.action.SEND";
  public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
  public static final int FLAG_GRANT_READ_URI_PERMISSION = 1;
  public Intent(String action) { throw new RuntimeException("stand-in"); }
  public Intent(String action, android.net.Uri uri) { throw new RuntimeException("stand-in"); }
  public Intent setType(String type) { throw new RuntimeException("stand-in"); }
  public Intent putExtra(String name, android.os.Parcelable value) { throw new RuntimeException("stand-in"); }
  public Intent addFlags(int flags) { throw new RuntimeException("stand-in"); }
  public static Intent createChooser(Intent target, CharSequence title) { throw new RuntimeException("stand-in"); }
}
