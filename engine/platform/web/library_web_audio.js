// The engine's sound in a browser, on Web Audio: one music track and any
// number of effects by id. Sounds are files of the packed asset folder; the
// browser decodes them (MP3) once and keeps the decoded buffers. Browsers
// allow audio only after the page was touched, so the audio context is made
// at the first touch, click or key press; until then nothing is heard, but the
// music's state, the volumes and the effects just asked for are kept, and
// they start at that first touch.
var LibraryWebAudio = {
  $webAudio__deps: ['$FS'],
  $webAudio: {
    context: null,
    listening: false,
    musicGain: null,
    effectsGain: null,
    musicVolume: 1,
    effectsVolume: 1,
    preload: [],  // paths to decode as soon as there is a context
    buffers: {},  // path -> Promise of AudioBuffer (null when undecodable)
    music: {path: '', loop: true, playing: false, source: null, startedAt: 0, offset: 0, token: 0},
    effects: {},  // id -> effect: waiting for sound, decoding or playing
    hidden: false,
    effectsStarted: 0,  // for the page's tests, as Module.webAudio
    gestures: ['touchend', 'mousedown', 'pointerup', 'keydown'],

    // True once there is a running (or resumable) context.
    ready: function() {
      if (webAudio.context) return true;
      if (!webAudio.listening) {
        webAudio.listening = true;
        webAudio.gestures.forEach(function(type) { window.addEventListener(type, webAudio.unlock, true); });
      }
      return false;
    },

    unlock: function() {
      // Only some events let a page start sound (a touch's end, not its start;
      // not Escape); before one of those, making the context would only warn.
      if (webAudio.hidden || (navigator.userActivation && !navigator.userActivation.isActive)) return;
      if (!webAudio.context) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        var ctx = new Context();
        webAudio.context = ctx;
        webAudio.musicGain = ctx.createGain();
        webAudio.musicGain.gain.value = webAudio.musicVolume;
        webAudio.musicGain.connect(ctx.destination);
        webAudio.effectsGain = ctx.createGain();
        webAudio.effectsGain.gain.value = webAudio.effectsVolume;
        webAudio.effectsGain.connect(ctx.destination);
        webAudio.preload.forEach(function(path) { webAudio.buffer(path); });
        if (webAudio.music.playing) webAudio.startMusicSource();
        webAudio.startWaitingEffects();
      }
      if (webAudio.context.state === 'running') return;
      webAudio.context.resume().then(function() {
        webAudio.gestures.forEach(function(type) { window.removeEventListener(type, webAudio.unlock, true); });
      }, function() {});
    },

    buffer: function(path) {
      if (!(path in webAudio.buffers)) {
        var bytes;
        try {
          bytes = FS.readFile(path);
        } catch (e) {
          console.log('web audio: no sound file ' + path);
          webAudio.buffers[path] = Promise.resolve(null);
          return webAudio.buffers[path];
        }
        // decodeAudioData takes the buffer over, so it gets a copy of its own.
        var copy = bytes.slice().buffer;
        webAudio.buffers[path] = new Promise(function(resolve) {
          webAudio.context.decodeAudioData(copy, resolve, function() {
            console.log('web audio: cannot decode ' + path);
            resolve(null);
          });
        });
      }
      return webAudio.buffers[path];
    },

    startEffect: function(id, effect) {
      webAudio.buffer(effect.path).then(function(buffer) {
        if (!buffer || effect.stopped) {
          if (webAudio.effects[id] === effect) delete webAudio.effects[id];
          return;
        }
        var ctx = webAudio.context;
        var source = ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = effect.loop;
        source.playbackRate.value = effect.pitch > 0 ? effect.pitch : 1;
        var level = ctx.createGain();
        level.gain.value = effect.gain;
        var node = source.connect(level);
        if (ctx.createStereoPanner) {
          var panner = ctx.createStereoPanner();
          panner.pan.value = Math.max(-1, Math.min(1, effect.pan));
          node = level.connect(panner);
        }
        node.connect(webAudio.effectsGain);
        source.onended = function() {
          if (webAudio.effects[id] === effect) delete webAudio.effects[id];
          source.disconnect();
        };
        effect.source = source;
        source.start();
        ++webAudio.effectsStarted;
      });
    },

    // The effects asked for before there was sound: looping ones start now,
    // a one-shot only if it was asked for a moment ago (by this very touch).
    startWaitingEffects: function() {
      var now = performance.now();
      Object.keys(webAudio.effects).forEach(function(id) {
        var effect = webAudio.effects[id];
        if (effect.loop || now - effect.requested < 1000) webAudio.startEffect(id, effect);
        else delete webAudio.effects[id];
      });
    },

    startMusicSource: function() {
      var m = webAudio.music;
      var token = ++m.token;
      webAudio.buffer(m.path).then(function(buffer) {
        if (!buffer || token !== m.token || !m.playing) return;
        var source = webAudio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = m.loop;
        source.connect(webAudio.musicGain);
        var offset = m.offset % buffer.duration;
        source.start(0, offset);
        m.source = source;
        m.startedAt = webAudio.context.currentTime - offset;
        source.onended = function() {
          if (m.source === source && !m.loop) {
            m.source = null;
            m.playing = false;
          }
        };
      });
    },

    stopMusicSource: function() {
      var m = webAudio.music;
      ++m.token;  // a decode still under way starts nothing
      if (m.source) {
        m.source.onended = null;
        try { m.source.stop(); } catch (e) {}
        m.source.disconnect();
        m.source = null;
      }
    },
  },

  webAudioStart__deps: ['$webAudio'],
  webAudioStart: function() {
    Module['webAudio'] = webAudio;  // what tests and a curious tester can look at
    webAudio.ready();
  },

  // Decodes a sound ahead of its first use (at the first touch, if not yet).
  webAudioPreload__deps: ['$webAudio'],
  webAudioPreload: function(path) {
    path = UTF8ToString(path);
    if (webAudio.ready()) webAudio.buffer(path);
    else webAudio.preload.push(path);
  },

  webAudioPlayMusic__deps: ['$webAudio'],
  webAudioPlayMusic: function(path, loop) {
    webAudio.stopMusicSource();
    var m = webAudio.music;
    m.path = UTF8ToString(path);
    m.loop = !!loop;
    m.offset = 0;
    m.playing = true;
    if (webAudio.ready()) webAudio.startMusicSource();
  },

  webAudioStopMusic__deps: ['$webAudio'],
  webAudioStopMusic: function() {
    webAudio.stopMusicSource();
    webAudio.music.playing = false;
    webAudio.music.offset = 0;
  },

  webAudioPauseMusic__deps: ['$webAudio'],
  webAudioPauseMusic: function() {
    var m = webAudio.music;
    if (!m.playing) return;
    if (m.source) m.offset = webAudio.context.currentTime - m.startedAt;
    webAudio.stopMusicSource();
    m.playing = false;
  },

  webAudioResumeMusic__deps: ['$webAudio'],
  webAudioResumeMusic: function() {
    var m = webAudio.music;
    if (m.playing || !m.path) return;
    m.playing = true;
    if (webAudio.ready()) webAudio.startMusicSource();
  },

  webAudioSetMusicVolume__deps: ['$webAudio'],
  webAudioSetMusicVolume: function(volume) {
    webAudio.musicVolume = volume;
    if (webAudio.ready()) webAudio.musicGain.gain.value = volume;
  },

  webAudioPlayEffect__deps: ['$webAudio'],
  webAudioPlayEffect: function(id, path, loop, pitch, pan, gain) {
    var effect = {source: null, stopped: false, path: UTF8ToString(path), loop: !!loop,
                  pitch: pitch, pan: pan, gain: gain, requested: performance.now()};
    webAudio.effects[id] = effect;
    // Before the first touch allows sound it waits: the touch that taps a
    // button is often the one that allows it.
    if (webAudio.ready()) webAudio.startEffect(id, effect);
  },

  webAudioStopEffect__deps: ['$webAudio'],
  webAudioStopEffect: function(id) {
    var effect = webAudio.effects[id];
    if (!effect) return;
    effect.stopped = true;
    delete webAudio.effects[id];
    if (effect.source) {
      try { effect.source.stop(); } catch (e) {}
    }
  },

  webAudioStopAllEffects__deps: ['$webAudio', 'webAudioStopEffect'],
  webAudioStopAllEffects: function() {
    Object.keys(webAudio.effects).forEach(function(id) { _webAudioStopEffect(id); });
  },

  webAudioSetEffectsVolume__deps: ['$webAudio'],
  webAudioSetEffectsVolume: function(volume) {
    webAudio.effectsVolume = volume;
    if (webAudio.ready()) webAudio.effectsGain.gain.value = volume;
  },

  // A hidden page is silent, effects included; shown again, it sounds again.
  webAudioSetHidden__deps: ['$webAudio'],
  webAudioSetHidden: function(hidden) {
    webAudio.hidden = !!hidden;
    if (!webAudio.context) return;
    if (hidden) {
      webAudio.context.suspend().catch(function() {});
    } else if (webAudio.context.state === 'suspended') {
      webAudio.context.resume().catch(function() {});
    }
  },
};

mergeInto(LibraryManager.library, LibraryWebAudio);
