// install.test.mjs: build-web/site/ as an installable app that works
// offline: Chromium finds no installability error, the service worker
// caches the page's files under a name with the project's version, and
// with the network gone (and the browser's HTTP cache off) the page still
// opens and draws its title screen; an upgrade from a server whose old
// dates keep the old files fresh in the browser caches the new files, and
// files that are not the new version's leave the old one as it was. The
// single file has no manifest and no service worker.
//
// Depends on harness.mjs and the web build (scripts/web --build-only).
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { browser, server, shareBrowser } from './shared_browser.mjs';

shareBrowser();

const Version = fs.readFileSync(path.join(h.Root, 'CMakeLists.txt'), 'utf8').match(/project\(pendravik VERSION ([0-9.]+)/)[1];
const title = () => h.readPng(path.join(h.E2e, 'golden', 'title.png')).rgb;

test('the site installs, and opens offline with its title screen once loaded', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  const session = await page.createCDPSession();
  assert.deepEqual((await session.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.display, 'standalone');
  assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
  for (const icon of manifest.icons) {
    const png = h.readPng(path.join(h.BuildWeb, 'site', icon.src));
    assert.equal(`${png.width}x${png.height}`, icon.sizes);
  }
  const cached = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const files = await Promise.all(names.map(async (n) => (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname)));
    return {names, files: files.flat().sort()};
  });
  assert.deepEqual(cached.names, [`pendravik-${Version}`]);
  const languages = fs.readdirSync(path.join(h.BuildWeb, 'site', 'languages')).map((f) => `/languages/${f}`);
  assert.deepEqual(cached.files, ['/', '/favicon.svg', '/icon-192.png', '/icon-512.png', '/index.html', '/index.js',
                                  '/index.wasm', ...languages, '/manifest.webmanifest', '/teacher.html'].sort());

  // Another tab with the network gone and no HTTP cache: only the worker can answer.
  const offline = await browser.newPage();
  await offline.setViewport({width: 1400, height: 1100});
  await offline.evaluateOnNewDocument(h.fixDate, ...h.DefaultDate);
  const network = await offline.createCDPSession();
  await network.send('Network.enable');
  await network.send('Network.setCacheDisabled', {cacheDisabled: true});
  await network.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  const asked = server.requests.length;
  await offline.goto(server.url, {waitUntil: 'load'});
  await offline.waitForFunction(() => window.pendravik && window.pendravik.idle(), {timeout: 10000});
  const {count, first} = h.comparePixels(title(), await h.canvasRgb(offline));
  assert.equal(count, 0, `offline: ${count} pixels differ from the title screen, the first at ${first}`);
  assert.equal(server.requests.length, asked, 'offline, yet the server was asked');
  // The link builder too, offline: it needs nothing but its own file.
  const builder = await browser.newPage();
  const builderNetwork = await builder.createCDPSession();
  await builderNetwork.send('Network.enable');
  await builderNetwork.send('Network.setCacheDisabled', {cacheDisabled: true});
  await builderNetwork.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await builder.goto(server.url + 'teacher.html', {waitUntil: 'load'});
  assert.ok(await builder.$('#qr svg'), 'offline, the builder shows no QR code');
  await builder.close();
  await offline.reload({waitUntil: 'load'});
  await offline.waitForFunction(() => window.pendravik && window.pendravik.idle(), {timeout: 10000});
  assert.equal(h.comparePixels(title(), await h.canvasRgb(offline)).count, 0, 'offline, reloaded');
  assert.deepEqual(problems, []);
  await offline.close();
  await page.close();
});

// The site's folder copied, as the next version when next is given: its
// index.js changed, and its worker with another cache name and that
// file's hash (workerHash: the hash the worker is given for it instead).
function siteCopy(next = null, workerHash = null) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pendravik-site-'));
  fs.cpSync(path.join(h.BuildWeb, 'site'), folder, {recursive: true});
  if (next) {
    const script = path.join(folder, 'index.js'), before = fs.readFileSync(script);
    fs.writeFileSync(script, Buffer.concat([before, Buffer.from(`\n// ${next}\n`)]));
    const sha = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
    const worker = path.join(folder, 'service-worker.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(`'pendravik-${Version}'`, `'pendravik-${next}'`)
      .replace(sha(before), workerHash || sha(fs.readFileSync(script))));
  }
  return folder;
}

async function caches(page) {
  return page.evaluate(async () => {
    const names = await caches.keys(), scripts = {};
    for (const name of names) {
      const hit = await (await caches.open(name)).match('index.js');
      scripts[name] = hit ? (await hit.text()).slice(-40) : null;
    }
    return {names, scripts};
  });
}

// A common static server dates its files 30 days back and sends no
// Cache-Control: the browser keeps them as fresh for days, and a new
// version's worker that fetched through that cache kept the old files.
test('an upgrade from a server that sends old dates caches the new version\'s files, or none', async () => {
  const old = siteCopy(), next = siteCopy('9.9.9'), wrong = siteCopy('9.9.8', 'ab'.repeat(32));
  const site = await h.startServer(old, {oldDates: true});
  const context = await browser.createBrowserContext();
  try {
    const installed = async (name) => {
      const page = await context.newPage();
      await page.evaluateOnNewDocument(h.fixDate, ...h.DefaultDate);
      await page.goto(site.url, {waitUntil: 'load'});
      await page.waitForFunction(async (n) => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !!registration && !registration.installing && !registration.waiting &&
               registration.active.state === 'activated' && (await caches.keys()).includes(n);
      }, {polling: 100, timeout: 20000}, name);
      return page;
    };
    const first = await installed(`pendravik-${Version}`);
    await first.close();

    // A worker told another hash than the server's file has: it never
    // installs, and the old version's cache stays whole.
    site.serve(wrong);
    const refused = await context.newPage();
    await refused.goto(site.url, {waitUntil: 'load'});
    await refused.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update().catch(() => {}));
    await refused.waitForFunction(async () => !(await navigator.serviceWorker.getRegistration()).installing,
                                  {polling: 100, timeout: 20000});
    const kept = await caches(refused);
    assert.deepEqual(kept.names, [`pendravik-${Version}`]);
    assert.ok(!kept.scripts[`pendravik-${Version}`].includes('9.9.8'));
    await refused.close();

    site.serve(next);
    const upgraded = await installed('pendravik-9.9.9');
    const after = await caches(upgraded);
    assert.deepEqual(after.names, ['pendravik-9.9.9']);
    assert.match(after.scripts['pendravik-9.9.9'], /\/\/ 9\.9\.9\n$/, 'the new cache holds the old index.js');
    await upgraded.close();
  } finally {
    await context.close();
    await site.close();
    for (const folder of [old, next, wrong]) fs.rmSync(folder, {recursive: true, force: true});
  }
});

test('the single file stays one file: no manifest, no service worker', () => {
  const html = fs.readFileSync(path.join(h.BuildWeb, 'pendravik.html'), 'utf8');
  assert.ok(!html.includes('rel="manifest"'));
  assert.ok(!html.includes('serviceWorker'));
});
