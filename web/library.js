// The browser's side of engine/platform's *_web.cpp files, linked in with --js-library.
mergeInto(LibraryManager.library, {
  // One copy of the data directory to IndexedDB at a time; a request while one runs is kept and
  // runs after it, so the last commit always reaches the storage.
  $FerrousStorage: {busy: false, again: false, waiters: []},
  // SDL's browser audio and events call these from their own inline JavaScript, which declares no
  // dependencies; pulled in here so they exist.
  ferrous_persist_files__deps: ['$FerrousStorage', '$FS', '$ferrousPersisted', '$autoResumeAudioContext', '$dynCall'],
  ferrous_persist_files: function() {
    var s = FerrousStorage;
    if (s.busy) {
      s.again = true;
      return;
    }
    s.busy = true;
    var done = function(error) {
      if (error) Module.printErr('ferrous: the browser did not keep the save (' + error + ')');
      if (s.again) {
        s.again = false;
        FS.syncfs(false, done);
        return;
      }
      s.busy = false;
      var waiters = s.waiters;
      s.waiters = [];
      waiters.forEach(function(w) { w(); });
    };
    FS.syncfs(false, done);
  },
  // Settles once every copy asked for so far has reached the storage.
  $ferrousPersisted__deps: ['$FerrousStorage'],
  $ferrousPersisted__postset: 'Module["ferrousPersisted"] = ferrousPersisted;',
  $ferrousPersisted: function() {
    return new Promise(function(resolve) {
      if (!FerrousStorage.busy) resolve();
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
