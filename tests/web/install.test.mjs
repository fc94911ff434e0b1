// install.test.mjs: build-web/site/ as an installable app that works
// offline: Chromium finds no installability error, the service worker
// caches the page's files under a name with the project's version, and
// with the network gone (and the browser's HTTP cache off) the page still
// opens and draws its title screen. The single file has no manifest and
// no service worker.
//
// Depends on harness.mjs and the web build (scripts/web --build-only).
import assert from 'node:assert/strict';
import fs from 'node:fs';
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
  assert.deepEqual(cached.files, ['/', '/favicon.svg', '/icon-192.png', '/icon-512.png', '/index.html', '/index.js',
                                  '/index.wasm', '/manifest.webmanifest']);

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
  await offline.reload({waitUntil: 'load'});
  await offline.waitForFunction(() => window.pendravik && window.pendravik.idle(), {timeout: 10000});
  assert.equal(h.comparePixels(title(), await h.canvasRgb(offline)).count, 0, 'offline, reloaded');
  assert.deepEqual(problems, []);
  await offline.close();
  await page.close();
});

test('the single file stays one file: no manifest, no service worker', () => {
  const html = fs.readFileSync(path.join(h.BuildWeb, 'pendravik.html'), 'utf8');
  assert.ok(!html.includes('rel="manifest"'));
  assert.ok(!html.includes('serviceWorker'));
});
