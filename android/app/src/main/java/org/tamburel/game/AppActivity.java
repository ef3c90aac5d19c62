package org.tamburel.game;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.DialogInterface;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.provider.MediaStore;
import android.util.Log;
import android.view.KeyEvent;
import java.io.File;
import java.lang.ref.WeakReference;

// The host activity: loads the game's native library, hands it the assets and
// a GL surface, forwards the life cycle, and answers the game's static calls
// (store page, exit dialog, screenshot save and share, other apps). The
// native side calls those on its GL thread; anything touching the UI moves
// to the UI thread here.
public class AppActivity extends Activity {
  private static final String TAG = "Tamburel";
  private static WeakReference<AppActivity> current = new WeakReference<AppActivity>(null);
  private static boolean started;

  private GameSurfaceView surface;

  static native void nativeInit();

  static native void nativeSetAssets(android.content.res.AssetManager assets, String writablePath);

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    super.onCreate(savedInstanceState);
    current = new WeakReference<AppActivity>(this);
    if (!started) {
      // The game lives as long as the process: a new activity (after a
      // rotation or the system's clean-up of a hidden one) reuses it.
      System.loadLibrary("tamburel");
      nativeSetAssets(getAssets(), getFilesDir().getAbsolutePath());
      nativeInit();
      started = true;
    }
    GameAudio.attach(this);
    surface = new GameSurfaceView(this);
    setContentView(surface);
  }

  @Override
  protected void onPause() {
    surface.pauseGame();
    GameAudio.onPause();
    super.onPause();
  }

  @Override
  protected void onResume() {
    super.onResume();
    GameAudio.onResume();
    surface.resumeGame();
  }

  @Override
  protected void onDestroy() {
    if (current.get() == this) current = new WeakReference<AppActivity>(null);
    super.onDestroy();
  }

  @Override
  public boolean onKeyDown(int keyCode, KeyEvent event) {
    if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
    if (event.getRepeatCount() == 0) surface.backKey(true);
    return true;  // the game decides what back does
  }

  @Override
  public boolean onKeyUp(int keyCode, KeyEvent event) {
    if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyUp(keyCode, event);
    surface.backKey(false);
    return true;
  }

  // The activity on screen, for the static calls; null between activities.
  private static AppActivity activity() {
    return current.get();
  }

  // Work for the UI thread on the activity that is on screen when it runs
  // (none: it is dropped). Anonymous classes rather than lambdas throughout:
  // Debian's dex tool, which the tests pack with, predates them.
  private interface ActivityWork {
    void run(AppActivity a);
  }

  private static void onUiThread(final ActivityWork work) {
    AppActivity now = activity();
    if (now == null) return;
    now.runOnUiThread(new Runnable() {
      @Override
      public void run() {
        AppActivity a = activity();
        if (a != null) work.run(a);
      }
    });
  }

  private static void openStorePage(final String packageName) {
    onUiThread(new ActivityWork() {
      @Override
      public void run(AppActivity a) {
        try {
          a.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse("market://details?id=" + packageName)));
        } catch (RuntimeException noStore) {
          a.startActivity(new Intent(Intent.ACTION_VIEW,
              Uri.parse("https://play.google.com/store/apps/details?id=" + packageName)));
        }
      }
    });
  }

  // ---- called from native code ----

  public static void launchMarket() {
    AppActivity a = activity();
    if (a != null) openStorePage(a.getPackageName());
  }

  public static void popup1() {
    onUiThread(new ActivityWork() {
      @Override
      public void run(final AppActivity a) {
        new AlertDialog.Builder(a)
            .setMessage("Do you want to leave the game?")
            .setPositiveButton("Yes", new DialogInterface.OnClickListener() {
              @Override
              public void onClick(DialogInterface dialog, int which) {
                a.finish();
              }
            })
            .setNegativeButton("No", new DialogInterface.OnClickListener() {
              @Override
              public void onClick(DialogInterface dialog, int which) {
                dialog.dismiss();
              }
            })
            .show();
      }
    });
  }

  // `file` is a name in the app's files folder (where the game writes).
  public static void SaveImageAndroidJNI(final String file) {
    onUiThread(new ActivityWork() {
      @Override
      public void run(AppActivity a) {
        String uri = insertIntoGallery(a, file);
        Log.d(TAG, uri == null ? "screenshot not saved" : "screenshot saved: " + uri);
      }
    });
  }

  public static void ShareImageAndroidJNI(final String file) {
    onUiThread(new ActivityWork() {
      @Override
      public void run(AppActivity a) {
        String uri = insertIntoGallery(a, file);
        if (uri == null) return;
        Intent send = new Intent(Intent.ACTION_SEND);
        send.setType("image/png");
        send.putExtra(Intent.EXTRA_STREAM, Uri.parse(uri));
        send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
        a.startActivity(Intent.createChooser(send, "Share"));
      }
    });
  }

  public static void moreApps(String packageName) {
    if (packageName != null && !packageName.isEmpty()) openStorePage(packageName);
  }

  // The picture copied into the shared gallery; its content URI, or null.
  private static String insertIntoGallery(AppActivity a, String file) {
    if (file == null || file.contains("/")) return null;  // a name in our folder, nothing else
    File picture = new File(a.getFilesDir(), file);
    if (!picture.isFile()) return null;
    try {
      return MediaStore.Images.Media.insertImage(a.getContentResolver(), picture.getAbsolutePath(), file, null);
    } catch (Exception e) {  // a missing file, a full or refused gallery
      Log.w(TAG, "cannot add " + file + " to the gallery: " + e);
      return null;
    }
  }
}
