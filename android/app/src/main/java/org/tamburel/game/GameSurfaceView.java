package org.tamburel.game;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

// The game's surface. Its GL thread is the game's one thread: frames, and
// every touch, key and life-cycle change, which are queued onto it from the
// UI thread. The context is not kept over a pause, so each surface-created
// brings a new one and the game makes its GL objects again.
public class GameSurfaceView extends GLSurfaceView {
  // Touch phases as the native side numbers them.
  private static final int DOWN = 0, MOVE = 1, UP = 2, CANCEL = 3;

  static native void nativeSurfaceCreated();

  static native void nativeSurfaceChanged(int width, int height);

  static native void nativeDrawFrame(long nanos);

  static native void nativeTouch(int phase, int pointerId, float x, float y);

  static native void nativeBackKey(boolean down);

  static native void nativePause();

  static native void nativeResume();

  public GameSurfaceView(Context context) {
    super(context);
    setEGLContextClientVersion(2);
    setEGLConfigChooser(8, 8, 8, 8, 24, 8);
    setPreserveEGLContextOnPause(false);
    setRenderer(new Renderer() {
      @Override
      public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        nativeSurfaceCreated();
      }

      @Override
      public void onSurfaceChanged(GL10 unused, int width, int height) {
        nativeSurfaceChanged(width, height);
      }

      @Override
      public void onDrawFrame(GL10 unused) {
        nativeDrawFrame(System.nanoTime());
      }
    });
    setRenderMode(RENDERMODE_CONTINUOUSLY);
  }

  // Queued before the view lets its context go, so the game still has it
  // while it keeps what it must.
  void pauseGame() {
    queueEvent(new Runnable() {
      @Override
      public void run() {
        nativePause();
      }
    });
    onPause();
  }

  void resumeGame() {
    onResume();
    queueEvent(new Runnable() {
      @Override
      public void run() {
        nativeResume();
      }
    });
  }

  void backKey(final boolean down) {
    queueEvent(new Runnable() {
      @Override
      public void run() {
        nativeBackKey(down);
      }
    });
  }

  private void queueTouch(final int phase, final int id, final float x, final float y) {
    queueEvent(new Runnable() {
      @Override
      public void run() {
        nativeTouch(phase, id, x, y);
      }
    });
  }

  @Override
  public boolean onTouchEvent(MotionEvent event) {
    final int action = event.getActionMasked();
    switch (action) {
      case MotionEvent.ACTION_DOWN:
      case MotionEvent.ACTION_POINTER_DOWN:
      case MotionEvent.ACTION_UP:
      case MotionEvent.ACTION_POINTER_UP: {
        int i = event.getActionIndex();
        boolean down = action == MotionEvent.ACTION_DOWN || action == MotionEvent.ACTION_POINTER_DOWN;
        queueTouch(down ? DOWN : UP, event.getPointerId(i), event.getX(i), event.getY(i));
        return true;
      }
      case MotionEvent.ACTION_MOVE:
        for (int i = 0; i < event.getPointerCount(); ++i)
          queueTouch(MOVE, event.getPointerId(i), event.getX(i), event.getY(i));
        return true;
      case MotionEvent.ACTION_CANCEL:
        queueTouch(CANCEL, 0, 0, 0);
        return true;
      default:
        return super.onTouchEvent(event);
    }
  }
}
