// Prints the page's frame figures while the pilot plays: pictures a second, and the page's script
// and task time per picture (Chromium's own counters), in headless chromium with software WebGL.
//   node frame_time.js SITE_DIR [SECONDS]
'use strict';
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [site, secondsText] = process.argv.slice(2);
if (!site) {
  console.error('usage: node frame_time.js SITE_DIR [SECONDS]');
  process.exit(2);
}
const seconds = Number(secondsText || 15);

async function main() {
  const server = spawn(process.execPath, [path.join(__dirname, '..', 'serve.js'), site, '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve) => server.stdout.on('data', (d) => {
    const m = /serving (http:\/\/\S+)/.exec(String(d));
    if (m) resolve(m[1]);
  }));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ferrous-chromium-'));
  const args = ['--headless=new', '--no-first-run', '--mute-audio', '--use-angle=swiftshader',
                '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--disable-background-timer-throttling',
                '--disable-renderer-backgrounding'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const chromium = process.env.FERROUS_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  const browser = await puppeteer.launch({executablePath: chromium, userDataDir: profile, args, headless: true});
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720});
    await page.goto(url + '?autoplay&days=1&mute', {waitUntil: 'load'});
    await page.waitForFunction(() => window.ferrous.firstFrameMs !== null, {timeout: 60000, polling: 50});
    await new Promise((r) => setTimeout(r, 2000));  // past the fade-in
    const before = await page.metrics();
    const frames0 = await page.evaluate(() => window.ferrous.frames);
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const after = await page.metrics();
    const frames = (await page.evaluate(() => window.ferrous.frames)) - frames0;
    const per = (name) => (1000 * (after[name] - before[name]) / frames).toFixed(1);
    console.log('web: ' + frames + ' pictures in ' + seconds + ' s (' + (frames / seconds).toFixed(1) + ' a second); ' +
                'script ' + per('ScriptDuration') + ' ms, tasks ' + per('TaskDuration') + ' ms a picture');
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}
main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
