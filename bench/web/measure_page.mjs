// measure_page.mjs: the browser figures of PENDRAVIK in headless Chromium,
// with the references they are judged against, measured in the same run
// (--json prints them as one object of numbers for bench/run; without it a
// plain list):
//   first present of the title screen after navigation (median of 5 loads),
//   beside a page of the same bytes that only fetches and compiles the
//   same wasm and then fills its canvas once;
//   renderer CPU (the run time of the renderer processes over 30 s, once
//   the page has been 30 s in the state, 60 s after it loads) in the main
//   menu, on a finished time graph and on the data screen, each over the
//   same 30 s as that of a static page (a canvas drawn once) and of a page
//   that only blinks a cursor cell every 0.5 s, each in a browser of its
//   own and all served alike by one server;
//   the blink phase of the data screen's cursor (median time between its
//   draws); the time-graph display at delay 5 against its 995 ms of pauses,
//   timed to the animation frame after its last draw (the frame that shows
//   it), with its draws per animation frame, and at delay 0 (median of 5,
//   from the key to the last draw); the download size of build-web/site/
//   (and of its app files: manifest, icons, service worker) and of the
//   single file;
//   a low-end Chromebook, Chromium's CPU throttled 4 and 6 times: first
//   present beside the same-bytes page, the delay-0 display, and the
//   methods lab's Order screen with the drag law (from its key to its last
//   draw, the first visit in a page of its own and a visit again after
//   Compare, median of 3), beside the same unthrottled.
//
// Depends on tests/web/harness.mjs (puppeteer-core, chromium) and a web
// build (scripts/web --build-only, or PENDRAVIK_BUILD_WEB).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import * as h from '../../tests/web/harness.mjs';

// Idle CPU: a page keeps compiling its code and collecting garbage for
// some seconds after it loads or changes screen; it is measured once it has
// been this long in the state, over a long window, to see a rare timer.
// (--quick: 3 s each, to try the script, not to measure.)
const Quick = process.argv.includes('--quick');
const CpuSeconds = Quick ? 3 : 30;
const SettleMs = Quick ? 3000 : 30000;
// A new renderer, even of a static page, works on for most of a minute
// after it starts (a static page's CPU falls tenfold after that).
const StartSettleMs = Quick ? 3000 : 60000;
const ThrottleRates = [4, 6];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Run time in seconds of all threads of pid (the scheduler's count, in ns:
// the clock ticks of /proc/PID/stat are too coarse for shares below 1 %).
function runSeconds(pid) {
  try {
    return fs.readdirSync(`/proc/${pid}/task`).reduce((sum, task) => {
      try {
        return sum + Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]) / 1e9;
      } catch {
        return sum; // a thread that ended meanwhile
      }
    }, 0);
  } catch {
    return 0; // gone meanwhile
  }
}

function parentOf(pid) {
  try {
    return Number(fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(')').pop().trim().split(' ')[1]);
  } catch {
    return 0;
  }
}

// The renderer processes of this browser only (another may run beside it).
function rendererPids(browserPid) {
  return fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d)).filter((pid) => {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) return false;
    } catch {
      return false;
    }
    for (let p = parentOf(pid); p > 1; p = parentOf(p)) if (p === browserPid) return true;
    return false;
  });
}

// Percent of one core the renderers of each browser used over the same
// CpuSeconds.
async function renderersCpu(browsers) {
  const pids = browsers.map((browser) => rendererPids(browser.process().pid));
  const before = pids.map((list) => list.map(runSeconds));
  const start = process.hrtime.bigint();
  await sleep(CpuSeconds * 1000);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  return pids.map((list, i) => 100 * list.reduce((sum, pid, j) => sum + runSeconds(pid) - before[i][j], 0) / seconds);
}

// The reference pages: what any page showing a 640 x 480 canvas at the
// program's scale costs at rest, and with a cursor cell that blinks every
// 0.5 s; and a page of the program's bytes (as long as its index.html,
// index.js fetched, index.wasm fetched and compiled as the program's page
// does, streaming) that fills its canvas once then, its "first present"
// the time of that.
const staticPage = (scale) => `<!doctype html><canvas id="c" width="640" height="480"
  style="width: ${640 * scale}px; height: ${480 * scale}px; image-rendering: pixelated"></canvas><script>
  const c = document.getElementById('c').getContext('2d', {alpha: false});
  c.fillStyle = '#0000aa'; c.fillRect(0, 0, 640, 480);</script>`;
const blinkPage = (scale) => staticPage(scale).replace('</script>', `
  let lit = false;
  setInterval(() => { lit = !lit; c.fillStyle = lit ? '#ffffff' : '#0000aa'; c.fillRect(35, 61, 8, 16); }, 500);
</script>`);
const compilePage = `<!doctype html><canvas id="c" width="640" height="480"></canvas><script>
  Promise.all([fetch('index.js').then((r) => r.text()), WebAssembly.compileStreaming(fetch('index.wasm'))])
    .then(() => {
      const c = document.getElementById('c').getContext('2d', {alpha: false});
      c.fillStyle = '#0000aa'; c.fillRect(0, 0, 640, 480);
      window.firstPresent = performance.now();
    });
</script>`;

// The site and the reference pages in one folder, served alike.
function servedFolder() {
  const site = path.join(h.BuildWeb, 'site');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pendravik-bench-web-'));
  for (const file of fs.readdirSync(site)) fs.symlinkSync(path.join(site, file), path.join(folder, file));
  // As long as the program's index.html (a comment makes up the rest), so that both download as much.
  const length = fs.statSync(path.join(site, 'index.html')).size;
  fs.writeFileSync(path.join(folder, 'compile.html'),
                   compilePage + `<!--${'x'.repeat(Math.max(0, length - compilePage.length - 7))}-->`);
  return folder;
}

// A page of its own browser at url, the program's viewport; rate > 1
// throttles its CPU (before it loads).
async function openPlain(browser, url, rate = 1) {
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1100});
  await page.evaluateOnNewDocument(h.fixDate, ...h.DefaultDate);
  if (rate > 1) await page.emulateCPUThrottling(rate);
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

async function openProgram(browser, url, rate = 1) {
  const page = await openPlain(browser, url, rate);
  await page.waitForFunction(() => window.pendravik && window.pendravik.presents() > 0, {timeout: 60000});
  await h.waitIdle(page, 60000);
  return page;
}

// Milliseconds from navigation to the first present of the program's page
// and of the same-bytes page: medians of runs loads in turn.
async function firstPresents(browser, url, rate, runs) {
  const program = [], bytes = [];
  for (let run = 0; run < runs; ++run) {
    let page = await openProgram(browser, url, rate);
    program.push(await page.evaluate(() => window.pendravik.firstPresent()));
    await page.close();
    page = await openPlain(browser, url + 'compile.html', rate);
    await page.waitForFunction(() => window.firstPresent, {polling: 5, timeout: 60000});
    bytes.push(await page.evaluate(() => window.firstPresent));
    await page.close();
  }
  return [median(program), median(bytes)];
}

async function key(page, name) {
  await h.waitKeyReady(page);
  await h.pressKey(page, name);
}

// Milliseconds from the wake-up after the key that starts a time-graph
// display (as the window's figure is timed from the start of the display,
// not from the key) to its last draw, and to the animation frame that
// follows it (the frame that shows it); the draws per animation frame
// meanwhile.
async function display(page) {
  await key(page, 'g');
  await page.evaluate(() => { // frames counted from the key on
    window.benchFrames = [];
    const count = () => { window.benchFrames.push(performance.now()); window.benchFrame = requestAnimationFrame(count); };
    window.benchFrame = requestAnimationFrame(count);
  });
  const drawsBefore = await page.evaluate(() => window.pendravik.presents());
  await h.waitIdle(page, 60000);
  const [start, draws, last, frames, shown] = await page.evaluate(async () => {
    const last = Math.max(...window.pendravik.presentTimes());
    while (!window.benchFrames.some((t) => t > last)) await new Promise((resolve) => requestAnimationFrame(resolve));
    cancelAnimationFrame(window.benchFrame);
    return [window.pendravik.wakeAfterKey() || window.pendravik.lastKeyTime(), window.pendravik.presents(), last,
            window.benchFrames.length, window.benchFrames.find((t) => t > last)];
  });
  await key(page, 'm');
  await h.waitIdle(page);
  return {ms: last - start, shownMs: shown - start, perFrame: (draws - drawsBefore) / Math.max(frames, 1)};
}

// Milliseconds from the key of the lab's Order screen on the graphs menu
// to its last draw, the drag law, in a page of its own: the first visit,
// and a visit again after Compare with the same data.
async function orderScreen(browser, url, rate) {
  const page = await openProgram(browser, url + '#lab&damping=3&delay=0', rate);
  const visit = async () => {
    await key(page, 'o');
    await h.waitIdle(page, 60000);
    return page.evaluate(() => Math.max(...window.pendravik.presentTimes()) -
                               (window.pendravik.wakeAfterKey() || window.pendravik.lastKeyTime()));
  };
  await key(page, 'g');
  await h.waitIdle(page, 60000);
  const first = await visit();
  await key(page, 'c');
  await h.waitIdle(page, 60000);
  const again = await visit();
  await page.close();
  return {first, again};
}

// The low-end figures at each rate (and at 1, the reference of the rest).
async function lowEnd(url) {
  const figures = {};
  const browser = await h.startBrowser();
  try {
    for (const rate of [1, ...ThrottleRates]) {
      const at = (name) => `${name}At${rate}`;
      [figures[at('firstPresentMs')], figures[at('compilePageMs')]] = await firstPresents(browser, url, rate, 3);
      const page = await openProgram(browser, url + '#delay=0', rate);
      figures[at('delay0Ms')] = medianOf([await display(page), await display(page), await display(page)], 'ms');
      await page.close();
      const order = [await orderScreen(browser, url, rate), await orderScreen(browser, url, rate),
                     await orderScreen(browser, url, rate)];
      figures[at('orderDragMs')] = medianOf(order, 'first');
      figures[at('orderDragAgainMs')] = medianOf(order, 'again');
    }
  } finally {
    await browser.close();
  }
  return figures;
}

const medianOf = (runs, field) => median(runs.map((r) => r[field]));

// Milliseconds from F3 on the graphs menu until the graph's first tone is
// set; Escape then stops the sound.
async function soundStart(page) {
  await key(page, 'g');
  await h.waitIdle(page, 60000);
  await key(page, 'F3');
  await page.waitForFunction(() => window.pendravik.toneTimes().some((t) => t >= window.pendravik.lastKeyTime()),
                             {polling: 1, timeout: 10000});
  const ms = await page.evaluate(() => window.pendravik.toneTimes().find((t) => t >= window.pendravik.lastKeyTime()) -
                                       window.pendravik.lastKeyTime());
  await h.pressKey(page, 'Escape');
  await h.waitIdle(page);
  await key(page, 'm');
  await h.waitIdle(page);
  return ms;
}

// Milliseconds from the key that opens the Fit screen until the page has
// its text (polled every 5 ms),
// with a measurement of 2 000 samples of acceleration (400 a second, a
// damped swing with a little noise) dropped on the page: the four fits and
// the screen.
async function fitScreen(browser, url) {
  const {page} = await h.openPage(browser, url); // a page of its own: no Fit screen's text on it before
  const lines = ['t (s),a (m/s^2)'];
  let seed = 7;
  const noise = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648 - 0.5) * 0.02;
  for (let i = 0; i < 2000; ++i) {
    const t = i / 400, w = 2 * Math.PI / 0.99;
    lines.push(`${t},${(-w * w * 0.05 * Math.exp(-0.1 * t) * Math.cos(w * t) + noise()).toPrecision(10)}`);
  }
  await page.evaluate((text) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], 'bench.csv'));
    document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
  }, lines.join('\n') + '\n');
  await page.waitForFunction(() => document.getElementById('page-note').textContent.includes('2000 samples'));
  await key(page, 'g');
  await h.waitIdle(page, 60000);
  await h.waitKeyReady(page);
  const start = await page.evaluate(() => performance.now());
  await h.pressKey(page, 'f');
  // The screen is drawn when its title reaches the page's text.
  await page.waitForFunction(() => window.pendravik.screenText().some((l) => l.startsWith('Fit: ')),
                             {polling: 5, timeout: 60000});
  const seen = await page.evaluate(() => performance.now());
  await page.close();
  return seen - start;
}

async function setDelay(page, delay) {
  for (const k of ['o', 'Tab', 'Tab']) await key(page, k);
  for (const c of String(delay)) await key(page, c);
  await key(page, 'Enter');
  await h.waitIdle(page);
}

function sizes(files) {
  let raw = 0, gzip = 0;
  for (const file of files) {
    const bytes = fs.readFileSync(file);
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, {level: 9}).length;
  }
  return [raw, gzip];
}

// The program's page and the static and blinking pages, each in a browser
// of its own, their renderers' CPU over the same windows once settled: the
// main menu, a finished time graph, the data screen (and its blink phase).
async function idleFigures(url, figures) {
  const browsers = [await h.startBrowser(), await h.startBrowser(), await h.startBrowser()];
  try {
    const page = await openProgram(browsers[0], url);
    await openPlain(browsers[1], url + 'static.html');
    await openPlain(browsers[2], url + 'blink.html');
    const settled = async (name, ms = SettleMs) => {
      await sleep(ms);
      [figures[name], figures[name + 'StaticPage'], figures[name + 'BlinkPage']] = await renderersCpu(browsers);
    };
    await settled('menuCpu', StartSettleMs);
    await key(page, 'g');
    await h.waitIdle(page, 60000);
    await settled('graphCpu');
    for (const k of ['m', 's']) await key(page, k);
    await h.waitIdle(page);
    const before = await page.evaluate(() => window.pendravik.presents());
    await settled('dataCpu');
    const [after, all] = await page.evaluate(() => [window.pendravik.presents(), window.pendravik.presentTimes()]);
    const times = all.slice(-Math.min(after - before, all.length)); // the cursor's draws alone
    const gaps = times.slice(1).map((t, i) => t - times[i]);
    figures.blinkPhase = gaps.length ? median(gaps) / 1000 : null;
  } finally {
    for (const browser of browsers) await browser.close();
  }
}

async function measure() {
  const folder = servedFolder();
  const server = await h.startServer(folder);
  const figures = {};
  let browser = null;
  try {
    // The reference pages at the program's scale, which the page reports.
    browser = await h.startBrowser();
    let page = await openProgram(browser, server.url);
    const scale = await page.evaluate(() => window.pendravik.scale());
    await page.close();
    fs.writeFileSync(path.join(folder, 'static.html'), staticPage(scale));
    fs.writeFileSync(path.join(folder, 'blink.html'), blinkPage(scale));
    [figures.firstPresentMs, figures.compilePageMs] = await firstPresents(browser, server.url, 1, 5);
    await browser.close();
    browser = null;

    await idleFigures(server.url, figures);

    browser = await h.startBrowser();
    page = await openProgram(browser, server.url);
    const at5 = [await display(page), await display(page), await display(page)];
    figures.delay5Ms = medianOf(at5, 'shownMs');
    figures.delay5LastDrawMs = medianOf(at5, 'ms');
    figures.delay5DrawsPerFrame = Math.max(...at5.map((r) => r.perFrame));
    await setDelay(page, 0);
    const at0 = [];
    for (let run = 0; run < 5; ++run) at0.push(await display(page));
    figures.delay0Ms = medianOf(at0, 'ms');
    figures.soundStartMs = median([await soundStart(page), await soundStart(page), await soundStart(page)]);
    figures.fitMs = median([await fitScreen(browser, server.url), await fitScreen(browser, server.url),
                            await fitScreen(browser, server.url)]);
    await browser.close();
    browser = null;

    Object.assign(figures, await lowEnd(server.url));
  } finally {
    if (browser) await browser.close();
    await server.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }

  const site = path.join(h.BuildWeb, 'site');
  // The folder's files; a language's texts (languages/) come only when the page runs in it.
  const files = fs.readdirSync(site).map((f) => path.join(site, f)).filter((f) => fs.statSync(f).isFile());
  [figures.siteBytes, figures.siteGzipBytes] = sizes(files);
  // Of which what the page loads before its first present.
  const first = ['index.html', 'index.js', 'index.wasm'];
  [figures.firstBytes, figures.firstGzipBytes] = sizes(first.map((f) => path.join(site, f)));
  // Of which what installs it and keeps it offline.
  const app = ['manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'service-worker.js'];
  [figures.appBytes, figures.appGzipBytes] = sizes(app.map((f) => path.join(site, f)));
  [figures.fileBytes, figures.fileGzipBytes] = sizes([path.join(h.BuildWeb, 'pendravik.html')]);
  return figures;
}

const figures = await measure();
if (process.argv.includes('--json')) {
  console.log(JSON.stringify(figures));
} else {
  for (const [name, value] of Object.entries(figures)) console.log(`${name.padEnd(22)} ${value}`);
}
