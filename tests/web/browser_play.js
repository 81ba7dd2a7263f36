#!/usr/bin/env node
// The web build in Debian's headless chromium, driven over the DevTools protocol through
// --remote-debugging-pipe (no port is opened). Serves the site on 127.0.0.1, plays level 0
// through the page's automation commands (the answers of --stdin), checks the win screen
// and that the store reached IndexedDB, closes the browser, starts it again on the same
// profile and finds the progress kept. Takes screenshots at 390x844 in portrait and in
// landscape, and prints the figures (download, first frames, frame time, memory).
//
// Usage: browser_play.js SITE_FOLDER OUT_FOLDER [CHROMIUM]
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawn } = require('child_process');

const [site, out, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: browser_play.js SITE_FOLDER OUT_FOLDER [CHROMIUM]');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

// Bounds on waiting, in polls of kPollMs: a broken page fails the test instead of hanging it.
const kPollMs = 100;
const kStartPolls = 1800;   // the first frame on a loaded machine, software WebGL
const kSyncPolls = 300;

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.css': 'text/css', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};

// Another origin, as a game server would be: remote configurations, with or without the
// CORS header that lets the game's page read them.
function serveConfigurations(pageOrigin) {
  const document = (welcome) => JSON.stringify({ welcome_message: welcome, data: { success: true, data: {} } });
  const answers = {
    '/allowed': { cors: true, body: document('Hello from the other origin') },
    '/not-allowed': { cors: false, body: document('never read') },
    '/too-large': { cors: true, body: document('x'.repeat(300 << 10)) },
  };
  const server = http.createServer((request, response) => {
    const answer = answers[new URL(request.url, 'http://127.0.0.1').pathname];
    const headers = { 'Content-Type': 'application/json' };
    if (answer && answer.cors) headers['Access-Control-Allow-Origin'] = pageOrigin;
    response.writeHead(answer ? 200 : 404, headers);
    response.end(answer ? answer.body : '');
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// One browser over the pipe: fd 3 takes commands, fd 4 gives answers, each NUL-terminated.
class Browser {
  constructor(profile, size) {
    this.process = spawn(chromium, [
      '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${profile}`, '--no-sandbox',
      '--no-first-run', '--no-default-browser-check', '--mute-audio', '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader', `--window-size=${size.width},${size.height}`, 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.process.stderr.on('data', () => {});
    this.writer = this.process.stdio[3];
    this.nextId = 1;
    this.waiting = new Map();
    this.events = [];
    let pending = '';
    this.process.stdio[4].on('data', (chunk) => {
      pending += chunk.toString('utf8');
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        const message = JSON.parse(pending.slice(0, end));
        pending = pending.slice(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { resolve, reject } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) reject(new Error(JSON.stringify(message.error)));
          else resolve(message.result);
        } else if (message.method === 'Runtime.consoleAPICalled' || message.method === 'Runtime.exceptionThrown') {
          this.events.push(message);
        }
      }
    });
    this.closed = new Promise((resolve) => this.process.on('exit', resolve));
  }

  send(method, params = {}, sessionId = this.session) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.writer.write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  async open(url, size) {
    const { targetInfos } = await this.send('Target.getTargets', {}, null);
    const page = targetInfos.find((t) => t.type === 'page');
    this.session = (await this.send('Target.attachToTarget', { targetId: page.targetId, flatten: true }, null)).sessionId;
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.resize(size);
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await this.send('Page.navigate', { url });
  }

  resize(size) {
    return this.send('Emulation.setDeviceMetricsOverride',
                     { width: size.width, height: size.height, deviceScaleFactor: 1, mobile: true });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  // One automation command, answered as --stdin answers it.
  async command(line) {
    return JSON.parse(await this.evaluate(`window.tornel.command(${JSON.stringify(line)})`));
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }

  async close() {
    await this.send('Browser.close', {}, null).catch(() => {});
    await this.closed;
  }

  log() {
    return this.events.map((e) => (e.params.args || []).map((a) => a.value).join(' ') ||
                                   e.params.exceptionDetails?.exception?.description).join('\n');
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(what, polls, test) {
  for (let i = 0; i < polls; ++i) {
    const value = await test();
    if (value) return value;
    await sleep(kPollMs);
  }
  throw new Error(`gave up waiting for ${what}`);
}

// Starts the page and waits until a level can be played: the splash has led to Gameplay.
async function start(browser, url, size) {
  await browser.open(url, size);
  await until('the first frame', kStartPolls, async () => {
    const problem = await browser.evaluate('window.tornelProblem || ""');
    if (problem) throw new Error(`the page shows its error panel: ${problem}`);
    return browser.evaluate('!!(window.tornelTimes && window.tornelTimes.firstFrame)');
  });
  // The splash runs in real time to the level: the state is read, no frame is stepped.
  await until('a level on screen', kStartPolls, async () => {
    const dump = await browser.command('dump');
    if (dump.error) throw new Error(dump.error);
    return dump.scene === 'Gameplay' && dump.screws.length > 0;
  });
  return browser.evaluate('performance.now()');
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

async function main() {
  const server = await serve(path.resolve(site));
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tornel-web-profile-'));
  const portrait = { width: 390, height: 844 };
  const landscape = { width: 844, height: 390 };
  const figures = {};
  try {
    // First visit: level 0 from a fresh store, won through the page's commands.
    let browser = new Browser(profile, portrait);
    try {
      const playable = await start(browser, url, portrait);
      const times = await browser.evaluate('window.tornelTimes');
      figures.first_frame_ms = Math.round(times.firstFrame);
      figures.first_playable_ms = Math.round(playable);
      figures.download_ms = Math.round(times.downloaded);
      const fresh = await browser.command('dump');
      check(fresh.level === 0 && fresh.store_sync.mode === 'indexeddb', 'a fresh profile starts at level 0, its store in IndexedDB');
      await browser.command('settle');
      await browser.screenshot(path.join(out, 'web-390x844.png'));

      // The frame time in a level: stepped frames, each a whole engine frame with its drawing.
      const stepped = await browser.evaluate(
        '(() => { const t = performance.now(); window.tornel.command("wait 2"); return performance.now() - t; })()');
      figures.frame_ms = +(stepped / 120).toFixed(2);

      for (const screw of ['s0', 's1', 's2']) {
        const answer = await browser.command(`tap-screw ${screw}`);
        check(answer.ok === 'tap-screw', `tap-screw ${screw} is taken (${JSON.stringify(answer)})`);
        await browser.command('settle');
      }
      const won = await browser.command('dump');
      check(JSON.stringify(won.popups) === '["CompletePanel"]', `the win screen shows (${JSON.stringify(won.popups)})`);
      check(won.prefs.LevelNo === 1, `the store holds the next level (LevelNo ${won.prefs.LevelNo})`);
      await browser.command('wait 1');
      const synced = await until('the store copied to IndexedDB', kSyncPolls, async () => {
        const s = (await browser.command('dump')).store_sync;
        return !s.syncing && s.batches_synced === s.batches_written ? s : null;
      });
      check(synced.error === '' && synced.batches_written > 0, `the store's batches reached IndexedDB (${JSON.stringify(synced)})`);
      await browser.screenshot(path.join(out, 'web-win-390x844.png'));

      await browser.resize(landscape);
      await browser.command('wait 0.5');
      await browser.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
      await browser.screenshot(path.join(out, 'web-844x390.png'));
      const memory = await browser.evaluate(
        '({ wasm: Module.HEAP8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0 })');
      figures.wasm_memory_mb = +(memory.wasm / 1048576).toFixed(1);
      figures.js_heap_mb = +(memory.js / 1048576).toFixed(1);
    } finally {
      fs.writeFileSync(path.join(out, 'first-visit.log'), browser.log());
      await browser.close();
    }

    // Second visit, same profile: the progress is there.
    browser = new Browser(profile, portrait);
    try {
      await start(browser, url, portrait);
      const back = await browser.command('dump');
      check(back.prefs.LevelNo === 1 && back.level === 1, `a new browser on the same profile opens level 1 (level ${back.level}, LevelNo ${back.prefs.LevelNo})`);
      await browser.screenshot(path.join(out, 'web-level-1-390x844.png'));

      // The HTTP client in the page, through the remote configuration: what another origin
      // answers, and what the client refuses, as the log tells it.
      const configs = await serveConfigurations(`http://127.0.0.1:${server.address().port}`);
      const at = `http://127.0.0.1:${configs.address().port}`;
      const cases = [
        { address: `${at}/allowed`, log: 'Welcome message: Hello from the other origin' },
        { address: `${at}/not-allowed`, log: `fetch from ${at}/not-allowed failed: no answer from` },
        { address: `${at}/too-large`, log: 'failed: the answer is larger than the 262144 bytes this request takes' },
        { address: 'ftp://127.0.0.1/config.json', log: 'failed: only http and https addresses are fetched' },
      ];
      try {
        for (const c of cases) {
          browser.events = [];
          await browser.send('Page.navigate', { url: `${url}?TORNEL_SETTING_REMOTE_CONFIG_URL=${encodeURIComponent(c.address)}` });
          const seen = await until(`the log line for ${c.address}`, kStartPolls, async () => browser.log().includes(c.log))
            .catch(() => false);
          check(seen, `${c.address}: the log says "${c.log}"`);
        }
      } finally {
        configs.close();
      }
    } finally {
      fs.writeFileSync(path.join(out, 'second-visit.log'), browser.log());
      await browser.close();
    }
  } finally {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  const sizes = {};
  for (const name of ['tornel.wasm', 'tornel.js', 'tornel.data']) {
    const bytes = fs.readFileSync(path.join(site, name));
    sizes[name] = { bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  }
  figures.download_gzip_mb = +(Object.values(sizes).reduce((n, s) => n + s.gzip, 0) / 1048576).toFixed(2);
  figures.files = sizes;
  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`figures: ${JSON.stringify(figures)}`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(`browser_play: ${error.stack || error}`);
  process.exit(1);
});
