// measure_page.mjs: the browser figures of PENDRAVIK in headless Chromium,
// with the references they are judged against, measured in the same run
// (--json prints them as one object of numbers for bench/run; without it a
// plain list):
//   first present of the title screen after navigation (median of 5 loads);
//   renderer CPU (the run time of the renderer processes over 10 s, once
//   the page has settled for 10 s) in the main menu, then of a static page (a canvas drawn once), and on the data
//   screen, then of a page that only blinks a cursor cell every 0.5 s;
//   the blink phase of the data screen's cursor (median time between its
//   draws); the time-graph display at delay 5 against its 995 ms of pauses,
//   with its draws per animation frame, and at delay 0 (median of 3, from
//   the key to the last draw); the download size of build-web/site/ (and
//   of its app files: manifest, icons, service worker) and of the single
//   file.
//
// Depends on tests/web/harness.mjs (puppeteer-core, chromium) and a web
// build (scripts/web --build-only).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import * as h from '../../tests/web/harness.mjs';

const CpuSeconds = 10;
// A page keeps compiling its wasm and collecting garbage for some seconds
// after it loads: its CPU is measured only once it has settled.
const SettleMs = 10000;
const BlinkSeconds = 6;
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

// Percent of one core the renderers used over CpuSeconds.
async function rendererCpu(browserPid) {
  const pids = rendererPids(browserPid);
  const before = pids.map(runSeconds);
  const start = process.hrtime.bigint();
  await sleep(CpuSeconds * 1000);
  const used = pids.map(runSeconds).reduce((sum, t, i) => sum + t - before[i], 0);
  return 100 * used / (Number(process.hrtime.bigint() - start) / 1e9);
}

// The reference pages: what any page showing a 640 x 480 canvas at the
// program's scale costs at rest, and with a cursor cell that blinks every
// 0.5 s.
const staticPage = (scale) => `<!doctype html><canvas id="c" width="640" height="480"
  style="width: ${640 * scale}px; height: ${480 * scale}px; image-rendering: pixelated"></canvas><script>
  const c = document.getElementById('c').getContext('2d', {alpha: false});
  c.fillStyle = '#0000aa'; c.fillRect(0, 0, 640, 480);</script>`;
const blinkPage = (scale) => staticPage(scale).replace('</script>', `
  let lit = false;
  setInterval(() => { lit = !lit; c.fillStyle = lit ? '#ffffff' : '#0000aa'; c.fillRect(35, 61, 8, 16); }, 500);
</script>`);

// In a browser of its own, so that no other page's renderer is counted.
async function referenceCpu(html) {
  const browser = await h.startBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1400, height: 1100}); // as the program's page
    await page.setContent(html);
    await sleep(SettleMs);
    return await rendererCpu(browser.process().pid);
  } finally {
    await browser.close();
  }
}

async function key(page, name) {
  await h.waitKeyReady(page);
  await h.pressKey(page, name);
}

// Milliseconds from the wake-up after the key that starts a time-graph
// display to its last draw (as the window's figure is timed from the start
// of the display, not from the key), and the draws per animation frame
// meanwhile.
async function display(page) {
  await key(page, 'g');
  await page.evaluate(() => { // frames counted from the key on
    window.benchFrames = 0;
    const count = () => { window.benchFrames++; window.benchFrame = requestAnimationFrame(count); };
    window.benchFrame = requestAnimationFrame(count);
  });
  const drawsBefore = await page.evaluate(() => window.pendravik.presents());
  await h.waitIdle(page, 60000);
  const [start, draws, presents, frames] = await page.evaluate(() => {
    cancelAnimationFrame(window.benchFrame);
    return [window.pendravik.wakeAfterKey() || window.pendravik.lastKeyTime(), window.pendravik.presents(),
            window.pendravik.presentTimes(), window.benchFrames];
  });
  const ms = Math.max(...presents) - start;
  await key(page, 'm');
  await h.waitIdle(page);
  return {ms, perFrame: (draws - drawsBefore) / Math.max(frames, 1)};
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

async function measure() {
  const server = await h.startServer();
  const figures = {};
  let browser = await h.startBrowser();
  try {
    const firsts = [];
    for (let run = 0; run < 5; ++run) {
      const {page} = await h.openPage(browser, server.url);
      firsts.push(await page.evaluate(() => window.pendravik.firstPresent()));
      await page.close();
    }
    figures.firstPresentMs = median(firsts);
    await browser.close();

    browser = await h.startBrowser(); // the program's page alone in it while its CPU is measured
    const {page} = await h.openPage(browser, server.url);
    await sleep(SettleMs);
    figures.menuCpu = await rendererCpu(browser.process().pid);
    await key(page, 's');
    await h.waitIdle(page);
    await sleep(SettleMs); // the input screen's code is new to the page: it compiles too
    figures.dataCpu = await rendererCpu(browser.process().pid);
    const before = await page.evaluate(() => window.pendravik.presents());
    await sleep(BlinkSeconds * 1000);
    const [after, all] = await page.evaluate(() => [window.pendravik.presents(), window.pendravik.presentTimes()]);
    const times = all.slice(-Math.min(after - before, all.length)); // the cursor's draws alone
    const gaps = times.slice(1).map((t, i) => t - times[i]);
    figures.blinkPhase = gaps.length ? median(gaps) / 1000 : null;
    const scale = await page.evaluate(() => window.pendravik.scale());
    await key(page, 'Esc');
    await h.waitIdle(page);
    await key(page, 'm');
    await h.waitIdle(page);

    const at5 = [await display(page), await display(page), await display(page)];
    figures.delay5Ms = medianOf(at5, 'ms');
    figures.delay5DrawsPerFrame = Math.max(...at5.map((r) => r.perFrame));
    await setDelay(page, 0);
    const at0 = [await display(page), await display(page), await display(page)];
    figures.delay0Ms = medianOf(at0, 'ms');
    figures.soundStartMs = median([await soundStart(page), await soundStart(page), await soundStart(page)]);
    figures.fitMs = median([await fitScreen(browser, server.url), await fitScreen(browser, server.url),
                            await fitScreen(browser, server.url)]);
    await browser.close();
    browser = null;

    figures.staticPageCpu = await referenceCpu(staticPage(scale));
    figures.blinkPageCpu = await referenceCpu(blinkPage(scale));
  } finally {
    if (browser) await browser.close();
    await server.close();
  }

  const site = path.join(h.BuildWeb, 'site');
  [figures.siteBytes, figures.siteGzipBytes] = sizes(fs.readdirSync(site).map((f) => path.join(site, f)));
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
