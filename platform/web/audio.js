// audio.js: the page side of WebAudio (web_audio.cpp), an emscripten js-library.
// - The AudioContext is made on the first touch, click or key (browsers start audio only from a
//   user gesture; made earlier it would start suspended and warn), asking for the synthesizer's
//   44100 Hz; the game's mix is resampled when the browser picks another rate.
// - The game's SoundMixer is mixed on the main thread, between animation frames, a little ahead:
//   an AudioWorklet queue asks for blocks of it and plays them (pages from https or localhost);
//   elsewhere (a phone on the local network's plain http has no AudioWorklet) a ScriptProcessorNode
//   pulls 4096 frames at a time. Either way about 90 ms are mixed ahead, so a long frame (a room
//   being built) plays through without a gap, at the cost of that much latency.
// - The sound worker (korvane_sound.js) renders the sounds one at a time, music first.
// - A hidden tab suspends the context; it resumes when shown.
// - window.korvane.sound() reports what the browser tests check.

var LibraryKorvaneAudio = {
  $KVAudio: {
    audio: 0, // the WebAudio object
    context: null,
    node: null,
    worker: null,
    workerReady: false, // the worker has said it can take messages
    recipes: '', // the recipe text, for each start of the worker
    workerBroken: false,
    jobs: [], // sound numbers waiting for the worker
    working: -1, // the sound number the worker is rendering
    hidden: false,
    blocks: 0,
    peaks: [], // [time in ms, loudest sample] of each block mixed in the last half second
    // Browsers differ in which of these count as the gesture that lets audio start (Chrome: a
    // mouse press, a finger lifted, a key); each is tried while the browser says it counts.
    gestures: ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'keydown', 'click'],
    listenOptions: {capture: true, passive: true},

    // ---- the context ----
    onGesture: function() {
      if (KVAudio.hidden) return;
      // Made outside a gesture, a context would stay suspended and the browser would warn.
      if (navigator.userActivation && !navigator.userActivation.isActive) return;
      if (!KVAudio.context) KVAudio.startContext();
      else if (KVAudio.context.state !== 'running' && KVAudio.context.state !== 'closed')
        KVAudio.context.resume().catch(function() {});
    },

    startContext: function() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      var context;
      try {
        context = new Context({sampleRate: 44100, latencyHint: 'interactive'});
      } catch (e) {
        context = new Context(); // a browser that cannot make 44100 Hz or takes no options
      }
      KVAudio.context = context;
      if (window.isSecureContext && context.audioWorklet && typeof AudioWorkletNode !== 'undefined')
        KVAudio.startWorklet(context);
      else
        KVAudio.startProcessor(context);
      if (context.state !== 'running') context.resume().catch(function() {});
    },

    // ---- the audio thread's queue (AudioWorklet; pages from https or localhost) ----
    // It plays the blocks the page sends and asks for more whenever it holds less than 4096
    // frames (93 ms), in steps of 1024: a frame of the game up to about 70 ms long plays through.
    workletSource: [
      'class KorvaneOutput extends AudioWorkletProcessor {',
      '  constructor() {',
      '    super();',
      '    this.blocks = [];',
      '    this.offset = 0;',
      '    this.held = 0;',
      '    this.asked = 0;',
      '    this.port.onmessage = (event) => {',
      '      this.blocks.push(event.data);',
      '      this.held += event.data.left.length;',
      '      this.asked -= event.data.left.length;',
      '    };',
      '  }',
      '  process(inputs, outputs) {',
      '    const left = outputs[0][0], right = outputs[0][1];',
      '    let at = 0;',
      '    while (at < left.length && this.blocks.length) {',
      '      const block = this.blocks[0];',
      '      const n = Math.min(left.length - at, block.left.length - this.offset);',
      '      left.set(block.left.subarray(this.offset, this.offset + n), at);',
      '      right.set(block.right.subarray(this.offset, this.offset + n), at);',
      '      at += n;',
      '      this.offset += n;',
      '      this.held -= n;',
      '      if (this.offset === block.left.length) {',
      '        this.blocks.shift();',
      '        this.offset = 0;',
      '      }',
      '    }',
      '    left.fill(0, at);',
      '    right.fill(0, at);',
      '    const room = 4096 - this.held - this.asked;',
      '    if (room >= 1024) {',
      '      this.asked += room;',
      '      this.port.postMessage(room);',
      '    }',
      '    return true;',
      '  }',
      '}',
      'registerProcessor("korvane-output", KorvaneOutput);',
    ].join('\n'),

    startWorklet: function(context) {
      var url = URL.createObjectURL(new Blob([KVAudio.workletSource], {type: 'text/javascript'}));
      context.audioWorklet.addModule(url)
        .then(function() {
          if (KVAudio.context !== context) return;
          var node = new AudioWorkletNode(
            context, 'korvane-output', {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2]});
          node.port.onmessage = KVAudio.sendBlock;
          node.connect(context.destination);
          KVAudio.node = node;
        })
        .catch(function() {
          if (KVAudio.context === context) KVAudio.startProcessor(context);
        })
        .finally(function() { URL.revokeObjectURL(url); });
    },

    sendBlock: function(event) {
      if (!KVAudio.audio) return; // closed
      var frames = event.data | 0;
      var left = new Float32Array(frames), right = new Float32Array(frames);
      var at = _kv_web_audio_mix(KVAudio.audio, frames, KVAudio.context.sampleRate | 0) >> 2;
      if (at) {
        left.set(HEAPF32.subarray(at, at + frames));
        right.set(HEAPF32.subarray(at + frames, at + 2 * frames));
        KVAudio.played();
      }
      event.target.postMessage({left: left, right: right}, [left.buffer, right.buffer]);
    },

    // ---- the main thread's processor (ScriptProcessorNode; pages from plain http) ----
    // Pulled between animation frames in blocks of 4096 frames, so a slow frame leaves no gap.
    startProcessor: function(context) {
      var node = context.createScriptProcessor(4096, 0, 2);
      node.onaudioprocess = KVAudio.fill;
      node.connect(context.destination);
      KVAudio.node = node; // held here: an unreferenced processor node may be collected and fall silent
    },

    fill: function(event) {
      var out = event.outputBuffer;
      var frames = out.length;
      var left = out.getChannelData(0), right = out.getChannelData(1);
      var at = KVAudio.audio ? _kv_web_audio_mix(KVAudio.audio, frames, out.sampleRate | 0) >> 2 : 0;
      if (!at) {
        left.fill(0);
        right.fill(0);
        return;
      }
      left.set(HEAPF32.subarray(at, at + frames));
      right.set(HEAPF32.subarray(at + frames, at + 2 * frames));
      KVAudio.played();
    },

    played: function() {
      var now = performance.now();
      KVAudio.blocks++;
      KVAudio.peaks.push([now, _kv_web_audio_peak(KVAudio.audio)]);
      while (KVAudio.peaks[0][0] < now - 500) KVAudio.peaks.shift();
    },

    setHidden: function(hidden) {
      KVAudio.hidden = hidden;
      var context = KVAudio.context;
      if (!context || context.state === 'closed') return;
      (hidden ? context.suspend() : context.resume()).catch(function() {});
    },

    onVisibility: function() {
      KVAudio.setHidden(document.visibilityState === 'hidden');
    },

    // ---- the worker ----
    // The worker is started when there is something to render and let go when there is nothing
    // left, so a phone does not hold its thread and memory (some 17 MB) through a battle.
    startWorker: function() {
      try {
        KVAudio.worker = new Worker('korvane_sound.js');
      } catch (e) {
        KVAudio.workerFailed('cannot start: ' + e.message);
        return;
      }
      KVAudio.worker.onmessage = KVAudio.received;
      KVAudio.worker.onerror = function(e) {
        e.preventDefault();
        KVAudio.workerFailed(e.message || 'it stopped');
      };
    },

    stopWorker: function() {
      if (KVAudio.worker) KVAudio.worker.terminate();
      KVAudio.worker = null;
      KVAudio.workerReady = false;
    },

    // Without the worker the effects are rendered when first played and the music stays silent
    // (rendering a track on the main thread would freeze the game for a second).
    workerFailed: function(why) {
      console.warn('korvane: no music: the sound worker failed: ' + why);
      KVAudio.workerBroken = true;
      KVAudio.stopWorker();
      var lost = KVAudio.jobs;
      if (KVAudio.working >= 0) lost.push(KVAudio.working);
      KVAudio.jobs = [];
      KVAudio.working = -1;
      lost.forEach(function(sound) { _kv_web_audio_failed(KVAudio.audio, sound); });
    },

    request: function(sound, urgent) {
      if (KVAudio.workerBroken) {
        _kv_web_audio_failed(KVAudio.audio, sound);
        return;
      }
      var queued = KVAudio.jobs.indexOf(sound);
      if (queued >= 0) KVAudio.jobs.splice(queued, 1);
      if (urgent) KVAudio.jobs.unshift(sound);
      else KVAudio.jobs.push(sound);
      KVAudio.sendNext();
    },

    sendNext: function() {
      if (KVAudio.working >= 0) return;
      if (!KVAudio.jobs.length) {
        KVAudio.stopWorker();
        return;
      }
      if (!KVAudio.worker) KVAudio.startWorker();
      if (!KVAudio.workerReady) return;
      KVAudio.working = KVAudio.jobs.shift();
      KVAudio.worker.postMessage({render: KVAudio.working});
    },

    received: function(event) {
      var reply = event.data;
      if (reply.ready) {
        KVAudio.workerReady = true;
        KVAudio.worker.postMessage({recipes: KVAudio.recipes});
        KVAudio.sendNext();
        return;
      }
      KVAudio.working = -1;
      var room = reply.samples ? _kv_web_audio_incoming(KVAudio.audio, reply.sound, reply.samples.length) : 0;
      if (room) {
        HEAP16.set(reply.samples, room >> 1);
        _kv_web_audio_arrived(KVAudio.audio, reply.sound, reply.loop ? 1 : 0);
      } else {
        _kv_web_audio_failed(KVAudio.audio, reply.sound);
      }
      KVAudio.sendNext();
    },

    // ---- what the browser tests read ----
    recentPeak: function() {
      var now = performance.now();
      return KVAudio.peaks.reduce(function(loudest, p) {
        return p[0] >= now - 500 ? Math.max(loudest, p[1]) : loudest;
      }, 0);
    },

    state: function() {
      var context = KVAudio.context;
      return {
        context: context ? context.state : 'none', // 'none' until the first gesture
        sampleRate: context ? context.sampleRate : 0,
        blocks: KVAudio.blocks, // blocks of the mix the page has played
        peak: KVAudio.recentPeak(), // the loudest sample mixed in the last half second (0..1)
        music: _kv_web_audio_music(KVAudio.audio), // the track held, -1 for none
        rendering: KVAudio.working, // the sound the worker renders now, -1 for none
        waiting: KVAudio.jobs.length,
      };
    },
  },

  kv_audio_open: function(audio, recipesText) {
    KVAudio.audio = audio;
    KVAudio.gestures.forEach(function(name) {
      document.addEventListener(name, KVAudio.onGesture, KVAudio.listenOptions);
    });
    document.addEventListener('visibilitychange', KVAudio.onVisibility);
    KVAudio.hidden = document.visibilityState === 'hidden';
    KVAudio.recipes = UTF8ToString(recipesText);
    var korvane = window.korvane || (window.korvane = {}); // the page's test hooks
    korvane.sound = KVAudio.state;
  },

  kv_audio_render: function(sound, urgent) {
    KVAudio.request(sound, urgent !== 0);
  },

  kv_audio_audible: function() {
    var context = KVAudio.context;
    return context && context.state === 'running' && !KVAudio.hidden ? 1 : 0;
  },

  kv_audio_set_hidden: function(hidden) {
    KVAudio.setHidden(hidden !== 0);
  },

  kv_audio_close: function() {
    KVAudio.gestures.forEach(function(name) {
      document.removeEventListener(name, KVAudio.onGesture, KVAudio.listenOptions);
    });
    document.removeEventListener('visibilitychange', KVAudio.onVisibility);
    if (KVAudio.node) KVAudio.node.disconnect();
    if (KVAudio.context) KVAudio.context.close().catch(function() {});
    if (KVAudio.worker) KVAudio.worker.terminate();
    KVAudio.node = KVAudio.context = KVAudio.worker = null;
    KVAudio.workerReady = false;
    KVAudio.jobs = [];
    KVAudio.working = -1;
    KVAudio.audio = 0;
    if (window.korvane) delete window.korvane.sound;
  },
};

autoAddDeps(LibraryKorvaneAudio, '$KVAudio');
mergeInto(LibraryManager.library, LibraryKorvaneAudio);
