// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.content;
public interface DialogInterface {
  void dismiss();
  interface OnClickListener { void onClick(DialogInterface dialog, int which); }
}
