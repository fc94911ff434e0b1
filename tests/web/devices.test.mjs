// devices.test.mjs: the page on the devices of a classroom: the screen's
// fit at every viewport and devicePixelRatio (whole, visible, centred, no
// scroll bar, sharp where a whole factor fits, else the window's averaging
// into a canvas of device pixels), full screen, a phone held upright and
// sideways, taps, the keypad, screen readers (Chromium's accessibility
// tree), the focus key, pages smaller than the screen is made for, "Sharp
// pixels", and the page inside a course page's iframe, also a sandboxed one.
//
// Depends on harness.mjs and the web build (scripts/web --build-only).
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { browser, server, shareBrowser } from './shared_browser.mjs';

shareBrowser();

const Viewports = [[320, 480], [360, 800], [390, 844], [412, 915], [768, 1024], [1024, 768], [1280, 720],
                   [1366, 768], [1920, 1080], [2560, 1440], [3840, 2160]];
const Ratios = [1, 1.25, 1.5, 2, 2.625, 3];

const frame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// Where the canvas is and how the page is laid out, in CSS pixels.
function layout(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen'), r = c.getBoundingClientRect(), d = document.documentElement;
    const box = (id) => { const e = document.getElementById(id); if (!e || e.hidden) return null;
                          const b = e.getBoundingClientRect(); return {left: b.left, top: b.top, right: b.right, bottom: b.bottom, height: b.height}; };
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
            canvasWidth: c.width, canvasHeight: c.height, fit: window.pendravik.fit(),
            clientWidth: d.clientWidth, clientHeight: d.clientHeight, scrollWidth: d.scrollWidth, scrollHeight: d.scrollHeight,
            ratio: window.devicePixelRatio, keypad: box('keypad'), hint: box('hint'), room: window.pendravik.room(),
            hintLine: parseFloat(getComputedStyle(document.getElementById('hint')).lineHeight)};
  });
}

// The height in device pixels of the largest 4:3 picture in the room the
// page gives the screen (what the canvas would be averaged).
function maxHeight(l) {
  return Math.floor(Math.min(l.room.height, l.room.width * 3 / 4) * l.ratio);
}

function assertFits(l, what) {
  assert.ok(l.left >= -0.5 && l.top >= -0.5 && l.right <= l.clientWidth + 0.5 && l.bottom <= l.clientHeight + 0.5,
            `${what}: the screen ${l.left},${l.top}..${l.right},${l.bottom} outside ${l.clientWidth}x${l.clientHeight}`);
  assert.ok(l.scrollWidth <= l.clientWidth && l.scrollHeight <= l.clientHeight,
            `${what}: scrolls (${l.scrollWidth}x${l.scrollHeight} in ${l.clientWidth}x${l.clientHeight})`);
  // 4:3 to the device pixel the height is rounded to
  assert.ok(Math.abs(l.width * l.ratio * 3 - l.height * l.ratio * 4) <= 2.1, `${what}: ${l.width}x${l.height} not 4:3`);
  if (l.fit.sharp) {
    assert.equal(l.canvasWidth, 640, what);
    assert.ok(Math.abs(l.width * l.ratio - 640 * l.fit.scale) < 0.1, `${what}: a whole factor of device pixels`);
  } else {
    assert.equal(l.canvasWidth, l.fit.width, what);
    assert.ok(Math.abs(l.width * l.ratio - l.canvasWidth) < 0.1, `${what}: one canvas pixel a device pixel`);
  }
}

// The window's rule, written out plainly: picture pixel t of an axis of
// `length` covers screen pixels from t * screen / length on; each later
// pixel gets its share rounded in 256ths, the first the rest; columns are
// mixed first, then rows, each truncated.
function axisWeights(screen, length) {
  const taps = [];
  for (let t = 0; t < length; ++t) {
    const start = t * screen, stop = (t + 1) * screen, list = [];
    for (let s = Math.floor(start / length); s * length < stop; ++s) {
      const covered = Math.min(stop, (s + 1) * length) - Math.max(start, s * length);
      list.push([s, list.length ? Math.floor((covered * 256 + Math.floor(screen / 2)) / screen) : 0]);
    }
    list[0][1] = 256 - list.slice(1).reduce((a, [, w]) => a + w, 0);
    taps.push(list.filter(([, w]) => w > 0));
  }
  return taps;
}

function expectedPicture(screenRgb, width, height) {
  const columns = axisWeights(640, width), rows = axisWeights(480, height);
  const mixed = new Map(); // screen row -> column-mixed row
  const row = (y) => {
    if (!mixed.has(y)) {
      const out = new Int32Array(width * 3);
      for (let x = 0; x < width; ++x)
        for (let c = 0; c < 3; ++c)
          out[x * 3 + c] = columns[x].reduce((a, [s, w]) => a + screenRgb[(y * 640 + s) * 3 + c] * w, 0) >> 8;
      mixed.set(y, out);
    }
    return mixed.get(y);
  };
  const picture = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      for (let c = 0; c < 3; ++c)
        picture[(y * width + x) * 3 + c] = rows[y].reduce((a, [s, w]) => a + row(s)[x * 3 + c] * w, 0) >> 8;
  return picture;
}

test('at every viewport and pixel ratio the whole screen shows, 4:3, centred, with no scroll bar', async () => {
  const seen = [];
  for (const ratio of Ratios) {
    const {page, problems} = await h.openPage(browser, server.url, {width: 1366, height: 768, scale: ratio});
    for (const [width, height] of Viewports) {
      await page.setViewport({width, height, deviceScaleFactor: ratio});
      await frame(page);
      const l = await layout(page);
      const what = `${width}x${height} at ${ratio}`;
      assertFits(l, what);
      assert.ok(Math.abs(l.left - (l.clientWidth - l.right)) <= 1, `${what}: not centred`);
      // Sharp where the largest whole factor fills three quarters of the
      // picture's height; else the larger averaged picture.
      if (l.fit.sharp) assert.ok(l.fit.height >= 0.75 * maxHeight(l) - 1, `${what}: sharp, but small`);
      else if (width >= 640) assert.ok(l.fit.height >= maxHeight(l) - 2, `${what}: averaged, but not the largest`);
      if (width < 640) assert.ok(l.width >= width - 1, `${what}: not the page's full width`);
      seen.push(`${what}: ${l.fit.sharp ? 'sharp x' + l.fit.scale : 'averaged ' + l.fit.width + 'x' + l.fit.height} = ` +
                `${l.width.toFixed(1)}x${l.height.toFixed(1)} CSS px`);
    }
    assert.deepEqual(problems, []);
    await page.close();
  }
  console.log(seen.join('\n'));
});

// Below the smallest page the screen is made for, and in a short frame: the
// screen alone fills the page at its top, whole; the rest follows under
// it, reached by scrolling.
test('on a page too small for the screen and the rest the screen stays whole and visible', async () => {
  for (const [width, height, ratio] of [[100, 100, 1], [100, 100, 3], [200, 150, 2], [300, 300, 1], [1366, 200, 1]]) {
    const {page, problems} = await h.openPage(browser, server.url, {width, height, scale: ratio});
    const l = await layout(page);
    const what = `${width}x${height} at ${ratio}`;
    assert.ok(l.left >= -0.5 && l.top >= -0.5 && l.right <= l.clientWidth + 0.5 && l.bottom <= l.clientHeight + 0.5,
              `${what}: the screen ${l.left},${l.top}..${l.right},${l.bottom} outside ${l.clientWidth}x${l.clientHeight}`);
    // At least half the height the page alone would give it.
    assert.ok(l.height >= Math.min(l.clientHeight, l.clientWidth * 3 / 4) / 2 - 1, `${what}: the screen is ${l.height} high`);
    assert.ok(Math.abs(l.width * l.ratio * 3 - l.height * l.ratio * 4) <= 2.1, `${what}: ${l.width}x${l.height} not 4:3`);
    // The buttons are under it, one scroll away.
    await page.$eval('#sharp-pixels', (b) => b.scrollIntoView());
    const button = await page.$eval('#sharp-pixels', (b) => { const r = b.getBoundingClientRect(); return r.bottom > 0 && r.top < innerHeight; });
    assert.ok(button, `${what}: the buttons cannot be reached`);
    assert.deepEqual(problems, []);
    await page.close();
  }
});

// 640 x 480 in a 1366 x 768 page left a third of it unused: there the
// larger averaged picture; "Sharp pixels" keeps whole factors, and the
// browser remembers the choice.
test('a large page shows the larger averaged screen; "Sharp pixels" keeps whole factors, remembered', async () => {
  const {page, problems} = await h.openPage(browser, server.url, {width: 1366, height: 768});
  let l = await layout(page);
  assert.equal(l.fit.sharp, false);
  assert.ok(l.height >= 0.75 * l.room.height && l.height > 600, `${l.width}x${l.height} in a room ${l.room.height} high`);
  assert.equal(await page.$eval('#sharp-pixels', (b) => b.getAttribute('aria-pressed')), 'false');
  await page.click('#sharp-pixels');
  l = await layout(page);
  assert.deepEqual([l.fit.sharp, l.width, l.height], [true, 640, 480]);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the keys went to the button');
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => window.pendravik && window.pendravik.presents() > 0);
  l = await layout(page);
  assert.deepEqual([l.fit.sharp, l.width], [true, 640], 'the choice was not remembered');
  assert.equal(await page.$eval('#sharp-pixels', (b) => b.getAttribute('aria-pressed')), 'true');
  // Full screen too keeps the whole factor: 640 x 480 with black bars.
  await page.click('#full-screen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await frame(page);
  l = await layout(page);
  assert.deepEqual([l.fit.sharp, l.width, l.height], [true, 640, 480]);
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.click('#sharp-pixels');
  await frame(page);
  assert.equal((await layout(page)).fit.sharp, false);
  assert.deepEqual(problems, []);
  await page.close();
});

test('between whole factors and below scale 1 each canvas pixel is the window\'s average of the screen', async () => {
  for (const [width, height, scale] of [[390, 844, 3], [360, 800, 1], [1000, 700, 1.5]]) {
    const {page, problems} = await h.openPage(browser, server.url, {width, height, scale, touch: width < 640});
    await h.pressKey(page, 'g');
    await h.waitIdle(page);
    const l = await layout(page);
    assert.equal(l.fit.sharp, false, `${width}x${height} at ${scale}`);
    const shown = await h.displayRgb(page);
    const expected = expectedPicture(await h.screenRgb(page), shown.width, shown.height);
    const {count} = h.comparePixels(expected, shown.rgb);
    assert.equal(count, 0, `${width}x${height} at ${scale}: ${count} canvas pixels differ from the window's rule`);
    assert.deepEqual(problems, []);
    await page.close();
  }
});

test('full screen fills the largest 4:3 area; ending in it leaves it for the end panel', async () => {
  for (const [width, height, expected] of [[1366, 768, [1024, 768]], [1280, 720, [960, 720]], [1920, 1080, [1440, 1080]]]) {
    const {page, problems} = await h.openPage(browser, server.url, {width, height});
    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await frame(page);
    const l = await layout(page);
    assert.deepEqual([l.width, l.height], expected, `${width}x${height}`);
    assert.equal(l.left, (width - expected[0]) / 2);
    assert.equal(l.top, 0);
    await h.waitIdle(page);
    await page.keyboard.press('q'); // the title goes
    await h.waitIdle(page);
    await page.keyboard.press('q'); // the program ends
    await page.waitForFunction(() => window.pendravik.ended() && document.fullscreenElement === null);
    assert.equal(await page.$eval('#restart', (b) => b.offsetWidth > 0 && b.offsetHeight > 0), true);
    assert.deepEqual(problems, []);
    await page.close();
  }
});

test('a phone upright shows the screen at full width with a one-line hint; sideways it is larger', async () => {
  for (const [width, height, scale] of [[390, 844, 3], [360, 800, 2.625], [412, 915, 2.625]]) {
    const {page, problems} = await h.openPage(browser, server.url, {width, height, scale, touch: true});
    const upright = await layout(page);
    const what = `${width}x${height} at ${scale}`;
    assertFits(upright, what);
    assert.ok(upright.width >= width - 1, `${what}: ${upright.width} wide`);
    assert.ok(upright.hint && upright.hint.height < 1.5 * upright.hintLine, `${what}: the hint is not one line`);
    assert.ok(upright.hint.top >= upright.bottom && upright.hint.top - upright.bottom < 12, `${what}: the hint is not right under the screen`);
    assert.ok(upright.keypad && upright.keypad.top >= upright.hint.bottom, `${what}: the keypad is not under the screen`);
    await page.setViewport({width: height, height: width, deviceScaleFactor: scale, isMobile: true, hasTouch: true});
    await frame(page);
    const sideways = await layout(page);
    assertFits(sideways, `${what} sideways`);
    assert.equal(sideways.hint, null, `${what} sideways: the hint stays`);
    assert.ok(sideways.keypad.left >= sideways.right, `${what} sideways: the keypad is not beside the screen`);
    assert.ok(sideways.width > upright.width * 1.15, `${what} sideways: ${sideways.width} wide, upright ${upright.width}`);
    assert.deepEqual(problems, []);
    await page.close();
  }
});

test('taps on the screen are clicks at every scale', async () => {
  for (const [width, height, scale] of [[390, 844, 3], [320, 480, 1], [844, 390, 3], [1024, 768, 2]]) {
    const {page, problems} = await h.openPage(browser, server.url, {width, height, scale, touch: true});
    const [x, y] = await h.clientPoint(page, 140, 12); // "Graphs" on the main menu
    await page.touchscreen.tap(x, y);
    await page.waitForFunction(() => window.pendravik.screenText().includes('X vs time'), {timeout: 10000});
    assert.deepEqual(problems, [], `${width}x${height}`);
    await page.close();
  }
});

test('the keypad sends exactly the keys the keyboard sends, never covers the screen, and the Keypad button toggles it', async () => {
  const {page, problems} = await h.openPage(browser, server.url, {width: 1366, height: 768});
  assert.equal(await page.$eval('#keypad', (k) => k.hidden), true, 'no keypad without a touch screen');
  await page.click('#keypad-toggle');
  const l = await layout(page);
  assertFits(l, 'with the keypad');
  assert.ok(l.keypad.top >= l.bottom || l.keypad.left >= l.right, 'the keypad overlaps the screen');
  const buttons = await page.$$eval('#keypad button', (all) => all.map((b) => {
    const r = b.getBoundingClientRect();
    return {key: b.dataset.key, shift: !!b.dataset.shift, width: r.width, height: r.height};
  }));
  assert.equal(buttons.length, 23);
  for (const b of buttons) assert.ok(b.width >= 44 && b.height >= 44, `${b.key}: ${b.width}x${b.height}`);
  await h.pressKey(page, 's'); // the data screen: keys stay in its fields
  await h.waitIdle(page);
  const tapped = [];
  for (let i = 0; i < buttons.length; ++i) {
    const before = (await page.evaluate(() => window.pendravik.recentKeys())).length;
    await page.click(`#keypad button:nth-child(${i + 1})`);
    const keys = await page.evaluate(() => window.pendravik.recentKeys());
    tapped.push(keys.slice(before));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the keypad took the focus');
  }
  const typed = [];
  for (const b of buttons) {
    const before = (await page.evaluate(() => window.pendravik.recentKeys())).length;
    if (b.shift) await page.keyboard.down('Shift');
    await page.keyboard.press(b.key);
    if (b.shift) await page.keyboard.up('Shift');
    typed.push((await page.evaluate(() => window.pendravik.recentKeys())).slice(before));
  }
  assert.deepEqual(tapped, typed);
  assert.ok(tapped.every((k) => k.length === 1));
  await page.click('#keypad-toggle');
  assert.equal(await page.$eval('#keypad', (k) => k.hidden), true);
  assert.deepEqual(problems, []);
  await page.close();
});

// The accessibility tree's text: each paragraph's words joined, and the
// focused node.
async function readTree(page) {
  const tree = await page.accessibility.snapshot({interestingOnly: false});
  const lines = [];
  let focused = null;
  const words = (n) => (n.role === 'StaticText' ? n.name : (n.children || []).map(words).join(''));
  (function walk(n, inside) {
    if (n.focused) focused = `${n.role}: ${n.name}`;
    if (!inside && (n.role === 'paragraph' || n.role === 'status')) lines.push(`${n.role}: ${words(n)}`);
    (n.children || []).forEach((c) => walk(c, inside || n.role === 'paragraph' || n.role === 'status'));
  })(tree);
  return {lines, focused};
}

async function settled(page, words = null) {
  await h.waitIdle(page);
  await page.waitForFunction(() => !window.pendravik.textPending(), {polling: 5, timeout: 5000});
  // The cursor's cell blinks: marked within a blink or two.
  if (words) await page.waitForFunction((w) => document.getElementById('screen-text').textContent.includes(w), {timeout: 5000}, words);
}

test('a screen reader reads the menus, the data screen, a readout, and F6 reaches the buttons', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  await settled(page);
  let tree = await readTree(page);
  assert.ok(tree.lines.includes('paragraph: Set data (highlighted) Graphs Options Help Quit 12/21/26'), tree.lines.join('\n'));
  assert.equal(tree.focused, 'application: PENDRAVIK screen');

  await h.pressKey(page, 'Right');
  await settled(page);
  tree = await readTree(page);
  assert.ok(tree.lines.includes('paragraph: Set data Graphs (highlighted) Options Help Quit 12/21/26'), tree.lines.join('\n'));

  await h.pressKey(page, 's');
  await settled(page, '0.2 (cursor)');
  tree = await readTree(page);
  for (const field of ['Mass of Projectile m = 0.2 (cursor) kg', 'Spring Constant k = 0.8 N/m',
                       'Damping coefficient b = 0.0 N.s/m', 'Time step dt = 0.1 sec', 'Position x0 = 0.5 m',
                       'Velocity v0 = 0 m/sec'])
    assert.ok(tree.lines.includes(`paragraph: ${field}`), `${field}\n${tree.lines.join('\n')}`);
  assert.ok(tree.lines.includes('status: Press <ENTER> to accept data'), tree.lines.join('\n'));
  await h.pressKey(page, 'Tab'); // Tab stays with the program: the cursor goes to the next field
  await settled(page, '0.8 (cursor)');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  tree = await readTree(page);
  assert.ok(tree.lines.includes('paragraph: Spring Constant k = 0.8 (cursor) N/m'), tree.lines.join('\n'));

  await h.pressKey(page, 'Enter');
  await h.waitIdle(page);
  await h.pressKey(page, 'v');
  await h.waitIdle(page);
  await h.click(page, 300, 100);
  await h.waitIdle(page);
  tree = await readTree(page);
  assert.ok(tree.lines.some((l) => /^status: t = [0-9.]+ s : x = -?[0-9.]+ m$/.test(l)),
            tree.lines.filter((l) => l.startsWith('status')).join('\n'));
  // The same reading again is a new message: emptied and said again.
  await page.evaluate(() => {
    window.spoken = [];
    new MutationObserver(() => window.spoken.push(document.getElementById('message').textContent))
      .observe(document.getElementById('message'), {childList: true, characterData: true, subtree: true});
  });
  await h.click(page, 300, 100);
  await h.waitIdle(page);
  await page.waitForFunction(() => window.spoken.length >= 2 && window.spoken[window.spoken.length - 1] !== '');
  const spoken = await page.evaluate(() => window.spoken);
  assert.equal(spoken[0], '', spoken.join(' | '));
  assert.match(spoken[spoken.length - 1], /^t = [0-9.]+ s {2}: {3}x = -?[0-9.]+ m$/);

  await page.keyboard.press('F6');
  tree = await readTree(page);
  assert.equal(tree.focused, 'button: Full screen');
  await page.waitForFunction(() => document.getElementById('announce').textContent.startsWith('Page buttons'));
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'save-picture');
  await page.keyboard.press('F6');
  tree = await readTree(page);
  assert.equal(tree.focused, 'application: PENDRAVIK screen');
  assert.deepEqual(problems, []);
  await page.close();
});

test('inside a course page\'s iframe the page fits, and a click on the screen gives it the keys', async () => {
  const page = await browser.newPage();
  await page.setViewport({width: 1200, height: 900});
  await page.evaluateOnNewDocument(h.fixDate, ...h.DefaultDate);
  await page.setContent(`<!doctype html><h1>Course</h1><p>Before the program.</p>
    <iframe id="program" src="${server.url}" width="800" height="600" allow="fullscreen"></iframe>
    <p><input id="notes" value="notes"></p>`);
  const handle = await page.waitForSelector('#program');
  const inner = await handle.contentFrame();
  await inner.waitForFunction(() => window.pendravik && window.pendravik.idle(), {timeout: 10000});
  const l = await inner.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect(), d = document.documentElement;
    return [r.left >= 0, r.right <= d.clientWidth, r.bottom <= d.clientHeight, d.scrollHeight <= d.clientHeight];
  });
  assert.deepEqual(l, [true, true, true, true]);
  await page.focus('#notes');
  const canvas = await inner.$('#screen');
  const box = await canvas.boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height * 0.6);
  await inner.waitForFunction(() => window.pendravik.idle());
  await page.keyboard.press('g');
  await inner.waitForFunction(() => window.pendravik.recentKeys().includes(103));
  await page.close();
});

// A frame sandboxed without allow-same-origin has no origin of its own:
// the site's page may not fetch its index.wasm (nor touch the service
// worker or the browser's storage), the single file needs neither.
test('in a sandboxed frame the site\'s page says why it cannot start and names the single file, which runs there', async () => {
  const files = await h.startServer(h.BuildWeb);
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({width: 1400, height: 1100});
  await page.evaluateOnNewDocument(h.fixDate, ...h.DefaultDate);
  try {
    await page.setContent(`<!doctype html><h1>Course</h1>
      <iframe id="site" sandbox="allow-scripts" src="${files.url}site/index.html" width="800" height="400"></iframe>
      <iframe id="single" sandbox="allow-scripts" src="${files.url}pendravik.html" width="1000" height="800"></iframe>`);
    const site = await (await page.waitForSelector('#site')).contentFrame();
    await site.waitForFunction(() => !document.getElementById('ended').hidden, {timeout: 10000});
    const said = await site.$eval('#ended-text', (e) => e.textContent);
    assert.match(said, /sandboxed/);
    assert.match(said, /pendravik\.html/);
    assert.equal(await site.$eval('#main', (e) => e.hidden), true);
    const single = await (await page.waitForSelector('#single')).contentFrame();
    await single.waitForFunction(() => window.pendravik && window.pendravik.presents() > 0, {timeout: 10000});
    await h.waitIdle(single);
    const title = h.readPng(path.join(h.E2e, 'golden', 'title.png')).rgb;
    const {count, first} = h.comparePixels(title, await h.screenRgb(single));
    assert.equal(count, 0, `the single file: ${count} pixels differ from the title screen, the first at ${first}`);
    await single.click('#sharp-pixels'); // no storage in the frame: the choice lasts the visit
    await single.waitForFunction(() => window.pendravik.fit().sharp);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
    await files.close();
  }
});
