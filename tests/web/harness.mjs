// harness.mjs: PENDRAVIK's page in headless Chromium for the browser tests
// and bench/web. A small server on 127.0.0.1 serves build-web/site/; pages
// open with the date fixed; input goes in as real key and pointer events,
// each action once the page says that its input queue is empty and the
// program waits again (the headless device's rule). Screen pixels are read
// from the canvas and golden PNGs decoded here, both as RGB.
//
// Depends on puppeteer-core (package.json) and Debian's chromium.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const Root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const BuildWeb = process.env.PENDRAVIK_BUILD_WEB || path.join(Root, 'build-web');
export const E2e = path.join(Root, 'tests', 'e2e');
export const DefaultDate = [2026, 12, 21];

const Types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.webmanifest': 'application/manifest+json', '.png': 'image/png',
               '.svg': 'image/svg+xml'};

// ---------------------------------------------------------------------------
// Server and browser
// ---------------------------------------------------------------------------
// oldDates: each file sent as a common static server sends it, dated
// 30 days back and with no Cache-Control, which browsers keep as fresh.
// serve(folder) serves another folder from then on.
export async function startServer(directory = path.join(BuildWeb, 'site'), {oldDates = false} = {}) {
  const requests = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    requests.push(name);
    const file = path.join(directory, name === '/' ? 'index.html' : name);
    if (!file.startsWith(directory) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const headers = {'Content-Type': Types[path.extname(file)] || 'application/octet-stream'};
    if (oldDates) headers['Last-Modified'] = new Date(Date.now() - 30 * 24 * 3600 * 1000).toUTCString();
    response.writeHead(200, headers);
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/`, requests,
          serve: (folder) => { directory = folder; },
          // A frame that could not start keeps its connections open: close
          // them too, or close() waits out the browser's keep-alive.
          close: () => new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); })};
}

export async function startBrowser(extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--mute-audio', '--window-size=1400,1100', ...extraArgs],
    defaultViewport: null,
  });
}

// Date() without arguments and Date.now() answer noon of the given day.
export function fixDate(year, month, day) {
  const fixed = new Date(year, month - 1, day, 12, 0, 0).getTime();
  const RealDate = Date;
  class FixedDate extends RealDate {
    constructor(...args) { if (args.length) super(...args); else super(fixed); }
    static now() { return fixed; }
  }
  window.Date = FixedDate;
}

// A page of the program: problems collects console messages and page errors.
// touch: a phone or tablet (isMobile, hasTouch).
export async function openPage(browser, url, {date = DefaultDate, width = 1400, height = 1100,
                                              scale = 1, touch = false, beforeLoad = null} = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning') problems.push(`${m.type()}: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  await page.setViewport({width, height, deviceScaleFactor: scale, isMobile: touch, hasTouch: touch});
  await page.evaluateOnNewDocument(fixDate, ...date);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.pendravik && window.pendravik.presents() > 0, {timeout: 10000});
  await waitIdle(page);
  return {page, problems};
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------
export async function waitIdle(page, timeout = 20000) {
  await page.waitForFunction(() => window.pendravik.idle() || window.pendravik.ended(),
                             {polling: 5, timeout});
}

export async function waitKeyReady(page, timeout = 20000) {
  await page.waitForFunction(() => window.pendravik.keyReady() || window.pendravik.ended(),
                             {polling: 5, timeout});
}

// Script key names to the browser's key names.
const KeyNames = {
  Enter: 'Enter', Esc: 'Escape', Tab: 'Tab', Backspace: 'Backspace', Space: ' ', Up: 'ArrowUp',
  Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End', PgUp: 'PageUp',
  PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};

export async function pressKey(page, name) {
  if (name === 'ShiftTab') {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    return;
  }
  await page.keyboard.press(KeyNames[name] || name);
}

// The client point at the middle of screen pixel (x, y).
export async function clientPoint(page, x, y) {
  const box = await page.$eval('#screen', (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width]; });
  const scale = box[2] / 640;
  return [box[0] + (x + 0.5) * scale, box[1] + (y + 0.5) * scale];
}

export async function movePointer(page, x, y) {
  const [cx, cy] = await clientPoint(page, x, y);
  await page.mouse.move(cx, cy);
}

// Move, press and release with no pause between them.
export async function click(page, x, y) {
  await movePointer(page, x, y);
  await page.mouse.down();
  await page.mouse.up();
}

// ---------------------------------------------------------------------------
// Pixels
// ---------------------------------------------------------------------------
// RGBA bytes in the page as RGB bytes here.
async function rgbFrom(page, read) {
  const text = await page.evaluate((readText) => {
    const data = new Function('return (' + readText + ')()')();
    const rgb = new Uint8Array(data.length / 4 * 3);
    for (let i = 0, j = 0; i < data.length; i += 4, j += 3) {
      rgb[j] = data[i], rgb[j + 1] = data[i + 1], rgb[j + 2] = data[i + 2];
    }
    let binary = '';
    for (let i = 0; i < rgb.length; i += 0x8000) binary += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
    return btoa(binary);
  }, read.toString());
  return Buffer.from(text, 'base64');
}

// The screen's own pixels as RGB bytes, 640 x 480, whatever the canvas shows.
export async function screenRgb(page) {
  return rgbFrom(page, () => window.pendravik.screenImage().data);
}

// The canvas as the page shows it, its own size: {width, height, rgb}.
export async function displayRgb(page) {
  const [width, height] = await page.$eval('#screen', (c) => [c.width, c.height]);
  const rgb = await rgbFrom(page, () => {
    const c = document.getElementById('screen');
    return c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  });
  return {width, height, rgb};
}

// The canvas as RGB bytes, 640 x 480.
export async function canvasRgb(page) {
  return rgbFrom(page, () => {
    // A copy read once: reading the page's canvas again and again would
    // make the browser warn about it.
    const copy = document.createElement('canvas');
    copy.width = 640, copy.height = 480;
    const context = copy.getContext('2d', {willReadFrequently: true});
    context.drawImage(document.getElementById('screen'), 0, 0);
    return context.getImageData(0, 0, 640, 480).data;
  });
}

// A PNG (palette of up to 8 bits, or 8-bit RGB/RGBA, not interlaced) as
// {width, height, rgb}.
export function readPng(file) {
  const data = fs.readFileSync(file);
  let offset = 8, width = 0, height = 0, depth = 0, type = 0, palette = null;
  const idat = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const kind = data.toString('latin1', offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0), height = body.readUInt32BE(4), depth = body[8], type = body[9];
      if (body[12] !== 0) throw new Error(`${file}: interlaced PNG`);
    } else if (kind === 'PLTE') palette = body;
    else if (kind === 'IDAT') idat.push(body);
    offset += 12 + length;
  }
  const channels = {3: 1, 2: 3, 6: 4, 0: 1}[type];
  const bitsPerPixel = channels * depth;
  const stride = Math.ceil(width * bitsPerPixel / 8);
  const step = Math.max(1, bitsPerPixel / 8);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= step ? rows[y * stride + i - step] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = y > 0 && i >= step ? rows[(y - 1) * stride + i - step] : 0;
      let value = line[i];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + i] = value & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 3;
      if (type === 3 || type === 0) {
        const bit = x * depth;
        const index = (rows[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        if (type === 3) palette.copy(rgb, o, index * 3, index * 3 + 3);
        else rgb[o] = rgb[o + 1] = rgb[o + 2] = index * 255 / ((1 << depth) - 1);
      } else {
        rows.copy(rgb, o, y * stride + x * channels, y * stride + x * channels + 3);
      }
    }
  }
  return {width, height, rgb};
}

// How many pixels differ, and the first one that does.
export function comparePixels(expected, actual) {
  let count = 0, first = null;
  for (let p = 0; p < expected.length / 3; ++p) {
    const o = p * 3;
    if (expected[o] !== actual[o] || expected[o + 1] !== actual[o + 1] || expected[o + 2] !== actual[o + 2]) {
      if (!first) first = `(${p % 640}, ${Math.floor(p / 640)})`;
      ++count;
    }
  }
  return {count, first};
}

// ---------------------------------------------------------------------------
// Downloads
// ---------------------------------------------------------------------------
export async function allowDownloads(page) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'pendravik-web-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: directory});
  return directory;
}

// Waits for directory/name, reads it and removes it. The browser may show
// the file before it has written it (a loaded machine read it empty): it
// counts once it has bytes and the same size at two looks in a row.
export async function takeDownload(directory, name, timeout = 10000) {
  const file = path.join(directory, name);
  let size = -1;
  for (const start = Date.now(); Date.now() - start < timeout;) {
    const now = fs.existsSync(file) ? fs.statSync(file).size : -1;
    if (now > 0 && now === size) {
      const bytes = fs.readFileSync(file);
      fs.rmSync(file);
      return bytes;
    }
    size = now;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error(`no download ${name} within ${timeout} ms`);
}

// What "Save data" downloads, as text.
export async function savedData(page) {
  const downloads = await allowDownloads(page);
  await page.click('#save-data');
  const csv = (await takeDownload(downloads, 'pendravik.csv')).toString();
  fs.rmSync(downloads, {recursive: true, force: true});
  return csv;
}
