// The browser's side of engine/platform's *_web.cpp files, linked in with --js-library.
mergeInto(LibraryManager.library, {
  // The data directory lives in memory and is copied to IndexedDB after every store commit, one
  // copy at a time, a commit during a copy copied after it. A copy takes several turns of the
  // page's event loop, so a reload right after a commit could lose it: each commit is also written
  // at once, whole, to a journal in localStorage (synchronous), cleared once a copy that began
  // after it has finished. A page that finds a journal puts it back and copies it to IndexedDB
  // before the game starts.
  $FerrousStorage__deps: ['$FS'],
  $FerrousStorage: {
    dir: '/save',
    key: 'ferrous-save-journal',
    // The store's files; a name missing from the directory is journaled as absent.
    names: ['prefs.sqlite', 'prefs.sqlite-wal', 'prefs.sqlite-shm', 'prefs.sqlite-journal'],
    limit: 2 * 1024 * 1024,  // characters of journal; a larger save relies on the copy alone
    seq: 0,
    inFlight: 0,
    again: false,
    warned: false,
    waiters: [],
    warn: function(line) {
      if (FerrousStorage.warned) return;
      FerrousStorage.warned = true;
      Module.printErr(line);
    },
    encode: function(bytes) {
      var text = '';
      for (var i = 0; i < bytes.length; i += 8192)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      return btoa(text);
    },
    decode: function(base64) {
      var text = atob(base64);
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      return bytes;
    },
    drop: function() {
      try {
        localStorage.removeItem(FerrousStorage.key);
      } catch (e) {
        // no storage: nothing to drop
      }
    },
    journal: function() {
      var S = FerrousStorage;
      S.seq++;
      var files = {}, size = 0;
      S.names.forEach(function(name) {
        var path = S.dir + '/' + name;
        files[name] = FS.analyzePath(path).exists ? S.encode(FS.readFile(path)) : null;
        size += files[name] ? files[name].length : 0;
      });
      // A journal left from an earlier commit would put an older save back: it goes either way.
      if (size > S.limit) {
        S.drop();
        S.warn('ferrous: the save is too large for the page\'s journal; a reload right after a change may lose it');
        return;
      }
      try {
        localStorage.setItem(S.key, JSON.stringify({files: files}));
      } catch (e) {
        S.drop();
        S.warn('ferrous: the page\'s journal cannot be written (' + e + '); a reload right after a change may lose it');
      }
    },
    copy: function() {
      var S = FerrousStorage;
      var covers = S.seq;
      S.inFlight++;
      FS.syncfs(false, function(error) {
        S.inFlight--;
        if (error) Module.printErr('ferrous: the browser did not keep the save (' + error + ')');
        else if (covers === S.seq) S.drop();
        if (S.inFlight > 0) return;
        if (S.again) {
          S.again = false;
          S.copy();
          return;
        }
        var waiters = S.waiters;
        S.waiters = [];
        waiters.forEach(function(w) { w(); });
      });
    },
    persist: function() {
      var S = FerrousStorage;
      S.journal();
      if (S.inFlight > 0) S.again = true;
      else S.copy();
    },
    // The page is going (hidden, closed, reloaded): a commit waiting for the running copy goes now,
    // and with no copy running the directory is copied anyway, for what changes between commits
    // (the events' outbox, the log).
    leave: function() {
      var S = FerrousStorage;
      if (S.inFlight > 0 && !S.again) return;
      S.again = false;
      S.copy();
    },
    // After the directory came back from IndexedDB: a journal found means its commit may not have
    // reached IndexedDB; it is put back and copied before `done(error, restored)` lets the game start.
    restore: function(done) {
      var S = FerrousStorage, raw = null, journal = null;
      try {
        raw = localStorage.getItem(S.key);
      } catch (e) {
        raw = null;
      }
      if (!raw) return done(null, false);
      try {
        journal = JSON.parse(raw);
        S.names.forEach(function(name) {
          var data = journal.files[name];
          if (data !== null && typeof data !== 'string') throw new Error(name);
          if (typeof data === 'string') S.decode(data);
        });
      } catch (e) {
        // Unreadable: the copy in IndexedDB stands.
        S.drop();
        Module.printErr('ferrous: the page\'s journal of the save was unreadable and is ignored');
        return done(null, false);
      }
      // Only the store's own names: nothing else of the directory is touched.
      S.names.forEach(function(name) {
        var path = S.dir + '/' + name, data = journal.files[name];
        if (data === null) {
          if (FS.analyzePath(path).exists) FS.unlink(path);
        } else {
          FS.writeFile(path, S.decode(data));
        }
      });
      FS.syncfs(false, function(error) {
        if (!error) S.drop();
        done(error, true);
      });
    },
  },
  // SDL's browser audio and events call these from their own inline JavaScript, which declares no
  // dependencies; pulled in here so they exist.
  ferrous_persist_files__deps: ['$FerrousStorage', '$FS', '$ferrousPersisted', '$autoResumeAudioContext', '$dynCall'],
  ferrous_persist_files__postset: 'Module["ferrousStorage"] = FerrousStorage;',
  ferrous_persist_files: function() {
    FerrousStorage.persist();
  },
  // Settles once every copy asked for so far has reached the storage.
  $ferrousPersisted__deps: ['$FerrousStorage'],
  $ferrousPersisted__postset: 'Module["ferrousPersisted"] = ferrousPersisted;',
  $ferrousPersisted: function() {
    return new Promise(function(resolve) {
      if (FerrousStorage.inFlight === 0 && !FerrousStorage.again) resolve();
      else FerrousStorage.waiters.push(resolve);
    });
  },
  // The run is over (app/main_web.cpp), with its exit code: the page shows a failure's line.
  ferrous_run_ended: function(code) {
    if (Module['onRunEnded']) Module['onRunEnded'](code);
  },
  ferrous_fetch_post__deps: ['malloc', 'free'],
  ferrous_fetch_post: function(id, url, keyHeader, key, body, bodyBytes, timeoutMs) {
    var headers = {'Content-Type': 'application/x-ndjson'};
    var keyText = UTF8ToString(key);
    // The key travels in its header only, never in the address or a log line.
    if (keyText) headers[UTF8ToString(keyHeader)] = keyText;
    var data = HEAPU8.slice(body, body + bodyBytes);
    var controller = new AbortController();
    var timer = setTimeout(function() { controller.abort(); }, timeoutMs);
    var answer = function(status, retryAfterMs, error) {
      clearTimeout(timer);
      var bytes = lengthBytesUTF8(error) + 1;
      var text = _malloc(bytes);
      stringToUTF8(error, text, bytes);
      Module['_ferrous_uploader_answer'](id, status, retryAfterMs, text);
      _free(text);
    };
    // "120" or an HTTP date; -1 when absent or unreadable, at most a day.
    var retryAfter = function(value) {
      if (value === null) return -1;
      value = value.trim();
      var day = 24 * 3600 * 1000, ms;
      if (/^[0-9]+$/.test(value)) ms = value.length > 9 ? day : Number(value) * 1000;
      else {
        var when = Date.parse(value);
        if (isNaN(when)) return -1;
        ms = Math.max(0, when - Date.now());
      }
      return Math.min(ms, day);
    };
    var address;
    try {
      address = new URL(UTF8ToString(url));
    } catch (e) {
      address = null;
    }
    // The address may only name a web collector, never anything else the browser can open.
    if (!address || (address.protocol !== 'http:' && address.protocol !== 'https:')) {
      setTimeout(function() { answer(0, -1, 'not an http or https address'); }, 0);
      return;
    }
    fetch(address.href, {method: 'POST', headers: headers, body: data, signal: controller.signal,
                         credentials: 'omit', cache: 'no-store', redirect: 'follow'})
      .then(function(reply) { answer(reply.status, retryAfter(reply.headers.get('Retry-After')), ''); },
            function(error) { answer(0, -1, String((error && error.message) || error)); });
  },
});
