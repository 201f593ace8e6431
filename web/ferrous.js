// The page around the game: its arguments from the address, the save directory on IndexedDB, the
// loading bar, the game's one-line errors, sound started by the first touch, one tab per save.
(function() {
  'use strict';
  var SAVE_DIR = '/save';
  var canvas = document.getElementById('canvas');
  var statusLine = document.getElementById('status');
  var fill = document.getElementById('fill');
  var loading = document.getElementById('loading');
  var errors = document.getElementById('errors');

  // What the page and its tests can read: every line the game printed, and when the yard showed.
  var page = window.ferrous = {
    lines: [],
    loadStart: performance.now(),
    firstFrameMs: null,
    frames: 0,  // pictures handed to the page
    exitCode: null,
    restoredSave: null,  // the save as it came back from storage, before the game touched it
    journalRestored: false,  // it came back from the journal: the last commit had not reached IndexedDB
    storageKept: null,  // the browser agreed not to clear the storage under pressure
    persisted: false,  // after the game ended: everything it wrote is in the storage
  };

  function showError(line) {
    errors.style.display = 'block';
    errors.textContent += (errors.textContent ? '\n' : '') + line;
  }

  // ?autoplay&days=1&mute: the game's own options, those a page may pass.
  function gameArguments() {
    var args = ['--data-dir', SAVE_DIR];
    var flags = ['autoplay', 'fps', 'mute', 'reset-save', 'proving-ground'];
    var query = new URLSearchParams(location.search);
    flags.forEach(function(flag) { if (query.has(flag)) args.push('--' + flag); });
    var days = query.get('days') || query.get('autoplay-days');
    if (days !== null) args.push('--autoplay-days', days);
    args.push('--width', String(Math.max(1, window.innerWidth)), '--height', String(Math.max(1, window.innerHeight)));
    return args;
  }

  // The first picture the game hands to the page is the yard: scenes are built before the first frame.
  function watchFirstFrame() {
    var getContext = canvas.getContext.bind(canvas);
    canvas.getContext = function(kind, attributes) {
      var gl = getContext(kind, attributes);
      if (gl && kind === 'webgl2' && !gl.ferrousWatched) {
        gl.ferrousWatched = true;
        var blit = gl.blitFramebuffer.bind(gl);
        gl.blitFramebuffer = function() {
          blit.apply(null, arguments);
          page.frames++;
          if (page.firstFrameMs === null) {
            page.firstFrameMs = performance.now() - page.loadStart;
            loading.style.display = 'none';
          }
        };
      }
      return gl;
    };
  }

  // Browsers start sound only from a touch, a click or a key.
  function startSoundOnFirstTouch() {
    var start = function() {
      var sdl = Module['SDL2'];
      if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
      ['pointerdown', 'touchend', 'keydown'].forEach(function(e) { window.removeEventListener(e, start, true); });
    };
    ['pointerdown', 'touchend', 'keydown'].forEach(function(e) { window.addEventListener(e, start, true); });
  }

  // One tab at a time holds the save, as one instance at a time holds a data directory.
  function holdSave(then) {
    if (!navigator.locks) {
      then();
      return;
    }
    navigator.locks.request('ferrous-save', {ifAvailable: true}, function(lock) {
      if (!lock) {
        showError('ferrous: ' + SAVE_DIR + ': another instance of ferrous uses this data directory');
        statusLine.textContent = 'Ferrous is open in another tab.';
        return;
      }
      then();
      return new Promise(function() {});  // held until the tab goes
    });
  }

  function mountSave() {
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    addRunDependency('ferrous-save');
    holdSave(function() {
      FS.syncfs(true, function(error) {
        if (error) {
          showError('ferrous: ' + SAVE_DIR + ': the browser\'s storage cannot be read (' + error + ')');
          return;
        }
        // The last commit, if the page went before IndexedDB had it, comes back first.
        Module['ferrousStorage'].restore(function(error, restored) {
          if (error) printError('ferrous: the browser did not keep the save (' + error + ')');
          page.journalRestored = restored;
          try {
            page.restoredSave = FS.readFile(SAVE_DIR + '/prefs.sqlite');
          } catch (e) {
            page.restoredSave = null;
          }
          removeRunDependency('ferrous-save');
        });
      });
    });
    // Leaving the page (hidden, closed, reloaded): a commit still waiting is copied at once.
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') Module['ferrousStorage'].leave();
    });
    window.addEventListener('pagehide', function() { Module['ferrousStorage'].leave(); });
    // Storage the browser may clear under pressure unless the player's browser grants it to stay.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function(granted) { page.storageKept = granted; }, function() {});
    }
  }

  // The collectors' addresses and keys come from settings.json beside the page, read at start, and
  // reach the game as its settings (never the page's address, a log line or the save). No file: the
  // game keeps its events in the outbox, as a desktop without the settings does.
  var SETTINGS_FILE = 'settings.json';
  var SETTING_NAMES = ['FERROUS_ANALYTICS_URL', 'FERROUS_ANALYTICS_KEY', 'FERROUS_ATTRIBUTION_URL',
                       'FERROUS_ATTRIBUTION_KEY'];
  function readSettings(text) {
    var settings;
    try {
      settings = JSON.parse(text);
    } catch (e) {
      throw new Error('not JSON (' + e.message + ')');
    }
    if (!settings || typeof settings !== 'object' || Array.isArray(settings)) throw new Error('not a JSON object');
    Object.keys(settings).forEach(function(name) {
      if (SETTING_NAMES.indexOf(name) < 0) throw new Error('"' + name + '" is not a setting (' + SETTING_NAMES.join(', ') + ')');
      if (typeof settings[name] !== 'string') throw new Error('"' + name + '" must be a string');
    });
    return settings;
  }
  function loadSettings() {
    addRunDependency('ferrous-settings');
    var done = function() { removeRunDependency('ferrous-settings'); };
    var refuse = function(why) {
      showError('ferrous: ' + SETTINGS_FILE + ': ' + why + '; events stay in the outbox');
      done();
    };
    fetch(SETTINGS_FILE, {cache: 'no-store', credentials: 'same-origin'}).then(function(reply) {
      if (reply.status === 404) return done();
      if (!reply.ok) return refuse('the server answered ' + reply.status);
      return reply.text().then(function(text) {
        var settings = readSettings(text);
        Object.keys(settings).forEach(function(name) { ENV[name] = settings[name]; });
        done();
      });
    }).catch(function(e) { refuse(e.message || String(e)); });
  }

  function printLine(text) {
    page.lines.push(text);
    console.log(text);
  }
  function printError(text) {
    page.lines.push(text);
    console.warn(text);
  }

  watchFirstFrame();
  startSoundOnFirstTouch();
  // main is started here, once the save is mounted and its size known: it opens the run and
  // returns, the page's animation frames drive the game, and onRunEnded reports how it ended.
  function startGame() {
    var args = ['ferrous'].concat(gameArguments());
    var argv = _malloc(4 * (args.length + 1));
    args.forEach(function(a, i) { HEAP32[(argv >> 2) + i] = allocateUTF8(a); });
    HEAP32[(argv >> 2) + args.length] = 0;
    try {
      Module.ccall('main', 'number', ['number', 'number'], [args.length, argv]);
    } catch (e) {
      if (e !== 'unwind') showError('ferrous: the game stopped (' + e + ')');
    }
  }

  function ended(code) {
    page.exitCode = code;
    // A run that fails ends with one line naming the file and the problem: that is the page's too.
    if (code !== 0) {
      var last = page.lines.filter(function(l) { return /^ferrous: /.test(l); }).pop();
      showError(last || 'ferrous: the game ended with code ' + code);
    }
    Module['ferrousPersisted']().then(function() { page.persisted = true; });
  }

  window.Module = {
    canvas: canvas,
    noInitialRun: true,
    onRuntimeInitialized: startGame,
    onRunEnded: ended,
    preRun: [loadSettings, mountSave],
    print: printLine,
    printErr: printError,
    setStatus: function(text) {
      // "Downloading data... (done/total)" while the data comes.
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
      if (text) statusLine.textContent = text.replace(/\s*\(.*\)$/, '');
    },
    onAbort: function(what) {
      showError('ferrous: the game stopped (' + what + ')');
    },
  };
  window.addEventListener('error', function(e) { showError('ferrous: ' + e.message); });
})();
