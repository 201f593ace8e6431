// The web build in a real browser: Debian's chromium, headless, driven by puppeteer-core.
//   node test.js SITE_DIR OUT_DIR [DESKTOP_DAY1_SECONDS]
// Loads the page and screenshots the yard (landscape), lets the pilot finish day 1, reloads the
// moment the run ends and checks its last commit came back, closes the tab and opens the save in a
// phone's portrait shape, and checks that a second tab is refused.
'use strict';
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [site, outDir, desktopDay1] = process.argv.slice(2);
if (!site || !outDir) {
  console.error('usage: node test.js SITE_DIR OUT_DIR [DESKTOP_DAY1_SECONDS]');
  process.exit(2);
}
const DAY_LINE = /^autoplay: location 1 day 1 done in ([0-9.]+) s/;
const ANOTHER = 'another instance of ferrous uses this data directory';
const KEY = 'collector-key-4f1c9e';  // the collector's key, which must show nowhere but its header

function fail(line) {
  throw new Error(line);
}

function findChromium() {
  if (process.env.FERROUS_CHROMIUM) return process.env.FERROUS_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], {encoding: 'utf8'}).trim();
    } catch (e) {
      // next
    }
  }
  fail('web test: no chromium on PATH (install Debian\'s chromium, or set FERROUS_CHROMIUM)');
}

// A collector on another port, as a real one would be: it answers the page's CORS questions, keeps
// what it was sent and answers 200.
function startCollector() {
  const received = [];
  const server = http.createServer((req, res) => {
    const cors = {'Access-Control-Allow-Origin': req.headers.origin || '*',
                  'Access-Control-Allow-Headers': 'Content-Type, X-Api-Key',
                  'Access-Control-Allow-Methods': 'POST', 'Access-Control-Expose-Headers': 'Retry-After'};
    if (req.method === 'OPTIONS') return res.writeHead(204, cors).end();
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      received.push({url: req.url, key: req.headers['x-api-key'], type: req.headers['content-type'],
                     body: Buffer.concat(chunks).toString('utf8')});
      res.writeHead(200, cors).end();
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({server, received, url: 'http://127.0.0.1:' + server.address().port + '/events'});
  }));
}

function startServer(site) {
  const server = spawn(process.execPath, [path.join(__dirname, '..', 'serve.js'), site, '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const m = /serving (http:\/\/\S+)/.exec(String(data));
      if (m) resolve({server, url: m[1]});
    });
    server.on('exit', (code) => reject(new Error('web test: the page server stopped (' + code + ')')));
  });
}

async function launch(profile) {
  const args = [
    '--headless=new', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--disable-default-apps', '--mute-audio',
    // Software WebGL 2: the machine has no GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    // The pilot plays in real time; a hidden or unfocused page must not be slowed down.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    // Containers often give /dev/shm a few MB only; a full one crashes the renderer.
    '--disable-dev-shm-usage',
  ];
  // Chromium will not start as root without it; other users keep the sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: findChromium(), userDataDir: profile, args, headless: true,
                           protocolTimeout: 300000});
}

async function open(browser, url, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (e) => console.error('web test: page error: ' + e.message));
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

async function waitForYard(page, what) {
  await page.waitForFunction(() => window.ferrous && (window.ferrous.firstFrameMs !== null ||
                                                      document.getElementById('errors').textContent),
                             {timeout: 60000, polling: 50});
  const state = await page.evaluate(() => ({ms: window.ferrous.firstFrameMs,
                                           errors: document.getElementById('errors').textContent}));
  if (state.errors) fail('web test: ' + what + ': ' + state.errors);
  return state.ms;
}

function sameSave(restored, saved, when) {
  if (!restored) fail('web test: ' + when + ' there was no save');
  if (restored.length !== saved.length || restored.some((b, i) => b !== saved[i]))
    fail('web test: ' + when + ' the save that came back (' + restored.length + ' bytes) is not the one left (' +
         saved.length + ' bytes)');
}

async function settle(page) {
  const start = await page.evaluate(() => window.ferrous.frames);
  await page.waitForFunction((n) => window.ferrous.frames >= n, {timeout: 60000, polling: 100}, start + 30);
}

async function main() {
  fs.mkdirSync(outDir, {recursive: true});
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ferrous-chromium-'));
  // The site as deployed: the built page, and beside it the collector's settings.
  const collector = await startCollector();
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'ferrous-site-'));
  for (const name of fs.readdirSync(site)) fs.copyFileSync(path.join(site, name), path.join(served, name));
  fs.writeFileSync(path.join(served, 'settings.json'),
                   JSON.stringify({FERROUS_ANALYTICS_URL: collector.url, FERROUS_ANALYTICS_KEY: KEY}));
  const {server, url} = await startServer(served);
  const browser = await launch(profile);
  try {
    // A landscape window, the pilot flying one day.
    const first = await open(browser, url + '?autoplay&days=1', {width: 1280, height: 720});
    const yardMs = await waitForYard(first, 'landscape');
    // The first frames fade in from black; the picture is taken once the yard is up.
    await settle(first);
    await first.screenshot({path: path.join(outDir, 'landscape.png')});
    console.log('web: the yard showed ' + yardMs.toFixed(0) + ' ms after the page began loading (budget 3000)');

    // Right after the first commit once day 1 is done (or, failing one, the moment the run ends) the
    // page reloads in the same turn of its event loop. That commit's copy to IndexedDB is held back
    // for good, as when the page goes before IndexedDB has it; what the run left goes to the tab's
    // sessionStorage on the way.
    await first.evaluate((dayLine) => {
      const storage = Module.ferrousStorage;
      const persist = storage.persist;
      let gone = false;
      const leave = (code, why) => {
        if (gone) return;
        gone = true;
        const log = FS.readFile('/save/ferrous.log', {encoding: 'utf8'});
        sessionStorage.setItem('ferrous-test-left', JSON.stringify({
          code, log, why, save: Array.from(FS.readFile('/save/prefs.sqlite')), frames: window.ferrous.frames,
          seconds: (performance.now() - window.ferrous.loadStart - window.ferrous.firstFrameMs) / 1000}));
        location.reload();
      };
      const day = new RegExp(dayLine, 'm');
      storage.persist = function() {
        const after = day.test(FS.readFile('/save/ferrous.log', {encoding: 'utf8'}));
        if (after) FS.syncfs = () => {};
        persist.call(storage);
        if (after) leave(0, 'a commit after day 1');
      };
      const ended = Module.onRunEnded;
      Module.onRunEnded = (code) => {
        FS.syncfs = () => {};
        ended(code);
        leave(code, 'the end of the run');
      };
    }, DAY_LINE.source);
    const left = await first.waitForFunction(() => sessionStorage.getItem('ferrous-test-left'),
                                             {timeout: 600000, polling: 200}).then((h) => h.jsonValue());
    const {code: exitCode, log, why, save: saved, frames, seconds: wall} = JSON.parse(left);
    console.log('web: ' + frames + ' pictures in ' + wall.toFixed(1) + ' s of the run (' + (frames / wall).toFixed(1) +
                ' a second, ' + (1000 * wall / frames).toFixed(1) + ' ms each)');
    // The pilot's lines go to the log in the save directory, as on the desktop.
    const lines = log.split('\n');
    const day = lines.map((l) => DAY_LINE.exec(l)).find(Boolean);
    if (exitCode !== 0 || !day) fail('web test: the pilot did not finish day 1 (exit ' + exitCode + '):\n' + lines.join('\n'));
    const seconds = Number(day[1]);
    let figure = 'web: the pilot finished day 1 in ' + seconds + ' s of game time';
    if (desktopDay1) {
      const off = Math.abs(seconds - Number(desktopDay1)) / Number(desktopDay1);
      figure += ', desktop ' + desktopDay1 + ' s (' + (100 * off).toFixed(1) + ' % apart, budget 10 %)';
    }
    console.log(figure);
    await waitForYard(first, 'reload');
    const back = await first.evaluate(() => ({save: window.ferrous.restoredSave && Array.from(window.ferrous.restoredSave),
                                              journal: window.ferrous.journalRestored}));
    sameSave(back.save, saved, 'after a reload right after the last commit');
    console.log('web: the save came back after a reload right after ' + why + ' (' + saved.length + ' bytes, ' +
                (back.journal ? 'from the journal: IndexedDB had not had it yet' : 'from IndexedDB') + ')');
    // The reloaded run plays on to its end with every collector answer held until just after it
    // ended: the batch in flight when the uploader stopped must still be answered and leave the outbox.
    await first.evaluate(() => {
      const realFetch = window.fetch.bind(window);
      let release;
      const released = new Promise((resolve) => { release = resolve; });
      window.ferrousTest = {released: [], code: null};
      window.fetch = (address, init) => realFetch(address, init).then((reply) => released.then(() => {
        window.ferrousTest.released.push(new TextDecoder().decode(init.body));
        return reply;
      }));
      const ended = Module.onRunEnded;
      Module.onRunEnded = (code) => {
        ended(code);
        window.ferrousTest.code = code;
        setTimeout(release, 300);
      };
    });
    await first.waitForFunction(() => window.ferrousTest.code !== null, {timeout: 600000, polling: 200});
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const stop = await first.evaluate(() => ({
      code: window.ferrousTest.code, released: window.ferrousTest.released,
      outbox: FS.analyzePath('/save/analytics.jsonl').exists ? FS.readFile('/save/analytics.jsonl', {encoding: 'utf8'}) : ''}));
    if (stop.code !== 0) fail('web test: the reloaded run ended with ' + stop.code);
    if (!stop.released.length) fail('web test: no batch was in flight when the uploader stopped');
    const stayed = stop.released.flatMap((b) => b.split('\n').filter(Boolean)).filter((l) => stop.outbox.includes(l));
    if (stayed.length) fail('web test: ' + stayed.length + ' events answered after the uploader stopped stayed in the outbox');
    console.log('web: the batch in flight when the uploader stopped was answered 300 ms later and left the outbox');
    // Frozen before the tab closes, so the bytes read are the last it holds.
    const kept = await first.evaluate(() => {
      Module.pauseMainLoop();
      return Array.from(FS.readFile('/save/prefs.sqlite'));
    });
    await first.close();

    // The same save in a phone's portrait shape, in a fresh page.
    const second = await open(browser, url, {width: 390, height: 844, deviceScaleFactor: 1, isMobile: true,
                                              hasTouch: true});
    await waitForYard(second, 'portrait');
    await settle(second);
    const restored = await second.evaluate(() => window.ferrous.restoredSave && Array.from(window.ferrous.restoredSave));
    sameSave(restored, kept, 'after the tab was closed');
    console.log('web: the save came back in a new tab after the last one closed (' + kept.length + ' bytes)');
    // The day's events reached the collector, the key in its header only.
    const events = collector.received.flatMap((r) => r.body.split('\n').filter(Boolean));
    if (!events.length) fail('web test: no events reached the collector');
    const badKey = collector.received.find((r) => r.key !== KEY || r.type !== 'application/x-ndjson');
    if (badKey) fail('web test: a batch came with key ' + JSON.stringify(badKey.key) + ', type ' + badKey.type);
    const places = await second.evaluate((key) => ({
      address: location.href, lines: window.ferrous.lines.join('\n'), log: FS.readFile('/save/ferrous.log', {encoding: 'utf8'}),
      save: Array.from(FS.readFile('/save/prefs.sqlite')).map((b) => String.fromCharCode(b)).join(''),
      journal: localStorage.getItem('ferrous-save-journal') || '', storage: JSON.stringify(Object.assign({}, localStorage)),
    }), KEY);
    for (const [where, text] of Object.entries(places).concat([['a batch', events.join('\n')]]))
      if (text.includes(KEY)) fail('web test: the collector\'s key shows in ' + where);
    console.log('web: ' + events.length + ' events in ' + collector.received.length + ' batches reached the collector; the key only in its header');
    await second.screenshot({path: path.join(outDir, 'portrait.png')});

    // Hidden, the page copies its directory to IndexedDB at once (the outbox and log change between
    // commits), draws nothing and the game waits, one animation frame at a time, without holding the
    // page; shown again, it goes on.
    const setHidden = (hidden) => second.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
      document.dispatchEvent(new Event('visibilitychange'));
      return Module.ferrousStorage.inFlight;
    }, hidden);
    if (!(await setHidden(true))) fail('web test: hiding the page started no copy to IndexedDB');
    await new Promise((resolve) => setTimeout(resolve, 500));
    const hiddenFrom = await second.evaluate(() => window.ferrous.frames);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const hiddenTo = await second.evaluate(() => window.ferrous.frames);
    if (hiddenTo !== hiddenFrom) fail('web test: ' + (hiddenTo - hiddenFrom) + ' pictures were drawn while the page was hidden');
    await setHidden(false);
    await settle(second);
    console.log('web: hidden, the page drew nothing for a second; shown again, it went on');

    // A second tab on the same save is refused, as a second instance is.
    const third = await open(browser, url, {width: 800, height: 600});
    await third.waitForFunction((text) => document.getElementById('errors').textContent.includes(text),
                                {timeout: 15000, polling: 100}, ANOTHER);
    console.log('web: a second tab on the same save was refused');
    await third.close();
    await second.close();

    // A settings file the page cannot use: its line on the page, and the game plays on without it.
    const badSettings = [
      ['{"FERROUS_ANALYTICS_URL": ', 'not JSON'],
      ['["FERROUS_ANALYTICS_URL"]', 'not a JSON object'],
      ['{"FERROUS_ANALYTICS_URL": 5}', '"FERROUS_ANALYTICS_URL" must be a string'],
      ['{"FERROUS_ANALYTICS_ULR": "http://127.0.0.1:1/"}', '"FERROUS_ANALYTICS_ULR" is not a setting'],
    ];
    for (const [text, why] of badSettings) {
      fs.writeFileSync(path.join(served, 'settings.json'), text);
      const page = await open(browser, url, {width: 640, height: 360});
      await page.waitForFunction(() => window.ferrous.firstFrameMs !== null, {timeout: 60000, polling: 100});
      const shown = await page.evaluate(() => document.getElementById('errors').textContent);
      if (!shown.startsWith('ferrous: settings.json: ' + why))
        fail('web test: settings ' + text + ': the page showed "' + shown + '", not "' + why + '"');
      await page.close();
    }
    console.log('web: ' + badSettings.length + ' unusable settings files were each named on the page, the game playing on');
  } finally {
    await browser.close();
    server.kill();
    collector.server.close();
    fs.rmSync(profile, {recursive: true, force: true});
    fs.rmSync(served, {recursive: true, force: true});
  }
}

main().then(() => console.log('web: browser test passed'), (e) => {
  console.error(e.message);
  process.exit(1);
});
