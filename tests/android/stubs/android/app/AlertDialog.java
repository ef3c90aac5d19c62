// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.app;
public class AlertDialog {
  public static class Builder {
    public Builder(android.content.Context context) { throw new RuntimeException("stand-in"); }
    public Builder setMessage(CharSequence message) { throw new RuntimeException("stand-in"); }
    public Builder setPositiveButton(CharSequence text, android.content.DialogInterface.OnClickListener l) { throw new RuntimeException("stand-in"); }
    public Builder setNegativeButton(CharSequence text, android.content.DialogInterface.OnClickListener l) { throw new RuntimeException("stand-in"); }
    public AlertDialog show() { throw new RuntimeException("stand-in"); }
  }
}
