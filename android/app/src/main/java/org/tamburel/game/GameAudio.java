package org.tamburel.game;

import android.content.Context;
import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;
import java.io.IOException;
import java.util.HashMap;
import java.util.Map;

// The game's sound, called from native code on the GL thread: one music
// track on a MediaPlayer, effects on a SoundPool. The platform decodes the
// MP3s. An effect's first play loads it and starts it once loaded; a stop
// that comes first cancels it. Everything here is synchronized: the pool's
// load callbacks arrive on the UI thread.
public final class GameAudio {
  private static final String TAG = "Tamburel";
  private static final int MAX_STREAMS = 8;

  private static AssetManager assets;
  private static SoundPool pool;
  private static MediaPlayer music;
  private static String musicFile;
  private static boolean musicLoop;
  private static float musicVolume = 1f, effectsVolume = 1f;
  private static boolean musicPaused, inBackground;

  private static final Map<String, Integer> sounds = new HashMap<String, Integer>();  // file -> pool id
  private static final Map<Integer, Boolean> loaded = new HashMap<Integer, Boolean>();
  private static final Map<Integer, Integer> streams = new HashMap<Integer, Integer>();  // game id -> stream
  private static final Map<Integer, Pending> pending = new HashMap<Integer, Pending>();  // game id -> waiting

  private static final class Pending {
    final int sound;
    final boolean loop;
    final float pitch, pan, gain;

    Pending(int sound, boolean loop, float pitch, float pan, float gain) {
      this.sound = sound;
      this.loop = loop;
      this.pitch = pitch;
      this.pan = pan;
      this.gain = gain;
    }
  }

  private GameAudio() {}

  // Called by the activity (UI thread) when it is made.
  static synchronized void attach(Context context) {
    assets = context.getAssets();
    if (pool != null) return;
    AudioAttributes attributes = new AudioAttributes.Builder()
        .setUsage(AudioAttributes.USAGE_GAME)
        .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
        .build();
    pool = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(attributes).build();
    pool.setOnLoadCompleteListener(new SoundPool.OnLoadCompleteListener() {
      @Override
      public void onLoadComplete(SoundPool p, int sound, int status) {
        loadComplete(sound, status == 0);
      }
    });
  }

  // The activity pauses: the music stops with it (the game pauses its own
  // too, but a phone call must not wait for the GL thread).
  static synchronized void onPause() {
    inBackground = true;
    if (music != null && music.isPlaying()) music.pause();
  }

  static synchronized void onResume() {
    inBackground = false;
    if (music != null && !musicPaused) music.start();
  }

  // ---- called from native code ----

  public static synchronized void playMusic(String file, boolean loop) {
    stopMusic();
    if (assets == null || file == null) return;
    musicFile = file;
    musicLoop = loop;
    musicPaused = false;
    try {
      AssetFileDescriptor fd = assets.openFd(file);
      MediaPlayer player = new MediaPlayer();
      try {
        player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
      } finally {
        fd.close();
      }
      player.setLooping(loop);
      player.setVolume(musicVolume, musicVolume);
      player.prepare();
      if (!inBackground) player.start();
      music = player;
    } catch (IOException | RuntimeException e) {
      Log.w(TAG, "cannot play " + file + ": " + e);
    }
  }

  public static synchronized void stopMusic() {
    if (music == null) return;
    music.stop();
    music.release();
    music = null;
    musicFile = null;
  }

  public static synchronized void pauseMusic() {
    musicPaused = true;
    if (music != null && music.isPlaying()) music.pause();
  }

  public static synchronized void resumeMusic() {
    musicPaused = false;
    if (music != null && !inBackground) music.start();
  }

  public static synchronized void setMusicVolume(float volume) {
    musicVolume = clamp(volume, 0f, 1f);
    if (music != null) music.setVolume(musicVolume, musicVolume);
  }

  public static synchronized void playEffect(int id, String file, boolean loop, float pitch, float pan,
                                             float gain) {
    if (pool == null || assets == null || file == null) return;
    Integer sound = sounds.get(file);
    if (sound == null) {
      try {
        AssetFileDescriptor fd = assets.openFd(file);
        sound = pool.load(fd, 1);
        fd.close();
      } catch (IOException | RuntimeException e) {
        Log.w(TAG, "cannot load " + file + ": " + e);
        return;
      }
      sounds.put(file, sound);
    }
    Pending p = new Pending(sound, loop, pitch, pan, gain);
    if (Boolean.TRUE.equals(loaded.get(sound)))
      start(id, p);
    else
      pending.put(id, p);
  }

  public static synchronized void stopEffect(int id) {
    pending.remove(id);
    Integer stream = streams.remove(id);
    if (stream != null && pool != null) pool.stop(stream);
  }

  public static synchronized void stopAllEffects() {
    pending.clear();
    if (pool != null)
      for (Integer stream : streams.values()) pool.stop(stream);
    streams.clear();
  }

  public static synchronized void setEffectsVolume(float volume) {
    effectsVolume = clamp(volume, 0f, 1f);
  }

  // ---- inside ----

  private static synchronized void loadComplete(int sound, boolean ok) {
    loaded.put(sound, ok);
    Integer[] ids = pending.keySet().toArray(new Integer[0]);
    for (Integer id : ids) {
      Pending p = pending.get(id);
      if (p.sound != sound) continue;
      pending.remove(id);
      if (ok) start(id, p);
    }
  }

  private static void start(int id, Pending p) {
    // Pan -1 (left) .. 1 (right) as the two sides' volumes.
    float gain = clamp(p.gain, 0f, 1f) * effectsVolume;
    float pan = clamp(p.pan, -1f, 1f);
    float left = gain * (pan > 0 ? 1f - pan : 1f), right = gain * (pan < 0 ? 1f + pan : 1f);
    // The pool plays at rates 0.5 .. 2.
    int stream = pool.play(p.sound, left, right, 1, p.loop ? -1 : 0, clamp(p.pitch, 0.5f, 2f));
    if (stream != 0) streams.put(id, stream);
  }

  private static float clamp(float v, float lo, float hi) {
    return v < lo ? lo : v > hi ? hi : v;
  }
}
