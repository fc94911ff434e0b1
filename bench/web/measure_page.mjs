// measure_page.mjs: the browser figures of PENDRAVIK in headless Chromium,
// one table row each (bench/run adds them to its table; --json prints them
// as a list of [figure, measured, goal, verdict]):
//   first present of the title screen after navigation (median of 5 loads),
//   renderer CPU while the program waits in its main menu and on the data
//   screen (utime + stime of the renderer processes over 10 s),
//   the blink phase of the data screen's cursor (median time between its
//   presents), the time-graph display at delay 5 against its 995 ms of
//   pauses and at delay 0 (median of 3, from the key to the last present),
//   and the download size of build-web/site/ and of the single file.
//
// Depends on tests/web/harness.mjs (puppeteer-core, chromium) and a web
// build (scripts/web --build-only).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import * as h from '../../tests/web/harness.mjs';

const CpuSeconds = 10;
const BlinkSeconds = 6;
const rows = [];
const judged = (ok) => (ok ? 'ok' : 'MISSED');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function ticksOf(pid) {
  try {
    const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(')').pop().trim().split(' ');
    return Number(fields[11]) + Number(fields[12]);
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
  const clockTicks = 100; // USER_HZ on Linux
  const pids = rendererPids(browserPid);
  const before = pids.map(ticksOf);
  const start = process.hrtime.bigint();
  await sleep(CpuSeconds * 1000);
  const used = pids.map(ticksOf).reduce((sum, t, i) => sum + t - before[i], 0) / clockTicks;
  return 100 * used / (Number(process.hrtime.bigint() - start) / 1e9);
}

async function key(page, name) {
  await h.waitKeyReady(page);
  await h.pressKey(page, name);
}

// Milliseconds from the key that starts a time-graph display to its last present.
async function displayMs(page) {
  await key(page, 'g');
  await h.waitIdle(page, 60000);
  const [start, presents] = await page.evaluate(() => [window.pendravik.lastKeyTime(), window.pendravik.presentTimes()]);
  const ms = Math.max(...presents) - start;
  await key(page, 'm');
  await h.waitIdle(page);
  return ms;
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
  const browser = await h.startBrowser();
  try {
    const firsts = [];
    for (let run = 0; run < 5; ++run) {
      const {page} = await h.openPage(browser, server.url);
      firsts.push(await page.evaluate(() => window.pendravik.firstPresent()));
      await page.close();
    }
    const first = median(firsts);
    rows.push(['web: first present of the title screen after navigation',
               `median ${first.toFixed(0)} ms (max ${Math.max(...firsts).toFixed(0)}, 5 loads)`, '< 150 ms', judged(first < 150)]);

    const {page} = await h.openPage(browser, server.url);
    await sleep(1500);
    const menuCpu = await rendererCpu(browser.process().pid);
    rows.push(['web: renderer CPU, program waiting in its main menu', `${menuCpu.toFixed(2)} % of one core over ${CpuSeconds} s`,
               '< 2 %', judged(menuCpu < 2)]);

    await key(page, 's');
    await h.waitIdle(page);
    await sleep(1500);
    const dataCpu = await rendererCpu(browser.process().pid);
    rows.push(['web: renderer CPU, data screen waiting for a key', `${dataCpu.toFixed(2)} % of one core over ${CpuSeconds} s`,
               '< 2 %', judged(dataCpu < 2)]);
    const before = await page.evaluate(() => window.pendravik.presents());
    await sleep(BlinkSeconds * 1000);
    const [after, all] = await page.evaluate(() => [window.pendravik.presents(), window.pendravik.presentTimes()]);
    const times = all.slice(-Math.min(after - before, all.length)); // the cursor's presents alone
    const gaps = times.slice(1).map((t, i) => t - times[i]);
    const phase = gaps.length ? median(gaps) / 1000 : NaN;
    rows.push(['web: cursor blink phase on the data screen', Number.isNaN(phase) ? 'not measured' : `${phase.toFixed(3)} s`,
               '0.3 to 0.7 s', Number.isNaN(phase) ? '?' : judged(phase >= 0.3 && phase <= 0.7)]);
    await key(page, 'Esc');
    await h.waitIdle(page);
    await key(page, 'm');
    await h.waitIdle(page);

    const at5 = median([await displayMs(page), await displayMs(page), await displayMs(page)]);
    const over = 100 * (at5 - 995) / 995;
    rows.push(['web: time-graph display, delay 5', `${at5.toFixed(1)} ms against 995 ms of pauses (${over >= 0 ? '+' : ''}${over.toFixed(2)} %)`,
               'within 2 %', judged(Math.abs(over) <= 2)]);
    await setDelay(page, 0);
    const at0 = median([await displayMs(page), await displayMs(page), await displayMs(page)]);
    rows.push(['web: time-graph display, delay 0', `${at0.toFixed(1)} ms`, '< 50 ms', judged(at0 < 50)]);
    await page.close();
  } finally {
    await browser.close();
    await server.close();
  }

  const site = path.join(h.BuildWeb, 'site');
  const [siteRaw, siteGzip] = sizes(fs.readdirSync(site).map((f) => path.join(site, f)));
  rows.push(['web: download size of site/', `${(siteRaw / 1000).toFixed(1)} KB, ${(siteGzip / 1000).toFixed(1)} KB gzip`,
             '< 100 KB gzip', judged(siteGzip < 100000)]);
  const [oneRaw, oneGzip] = sizes([path.join(h.BuildWeb, 'pendravik.html')]);
  rows.push(['web: download size of pendravik.html', `${(oneRaw / 1000).toFixed(1)} KB, ${(oneGzip / 1000).toFixed(1)} KB gzip`,
             '< 150 KB gzip', judged(oneGzip < 150000)]);
}

await measure();
if (process.argv.includes('--json')) {
  console.log(JSON.stringify(rows));
} else {
  const widths = [0, 1, 2].map((i) => Math.max(...rows.map((r) => r[i].length)));
  for (const r of rows) console.log(r.slice(0, 3).map((c, i) => c.padEnd(widths[i])).join('  ') + '  ' + r[3]);
}
