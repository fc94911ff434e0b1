// page.test.mjs: the browser device and its page in headless Chromium: the
// key mapping (the table shared with the window device's test), real key
// events kept from the browser, pointer coordinates at scales 1 and 2, a
// click with no pause in a menu and in the readout, clicks dropped while
// the program waits for a key only, the bound of the waiting pointer
// records, no timer while nothing is due, the end panel and its restart,
// the switch to the methods lab and back (also from a name written with
// %-escapes), a failed start, "Save data" against the table tool, and from
// file:// the site's page (which cannot start there and says so) and the
// single file.
//
// Depends on harness.mjs, the web build and, for the table tool's CSV,
// the native build (build/app/pendravik-table).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { browser, server, shareBrowser } from './shared_browser.mjs';

shareBrowser();

const golden = (name) => h.readPng(path.join(h.E2e, 'golden', name)).rgb;

async function assertScreen(page, name) {
  const {count, first} = h.comparePixels(golden(name), await h.canvasRgb(page));
  assert.equal(count, 0, `${name}: ${count} pixels differ, the first at ${first}`);
}

function readKeyCases() {
  const text = fs.readFileSync(path.join(h.Root, 'tests', 'platform', 'key_cases.txt'), 'utf8');
  return text.split('\n').filter((l) => l.trim() && !l.startsWith('#')).map((line) => {
    const [name, code, key, modifiers, gives] = line.split('|').map((f) => f.trim());
    return {name, code, key: key === '(space)' ? ' ' : key, modifiers, gives: gives.replace('(space)', ' ')};
  });
}

// What the page queues for a case: a key record (a character's code point,
// 0x110000 + scan code), or -1 for no code.
const ExtendedKeys = 0x110000;
function expectedRecord(gives) {
  if (gives === 'none') return -1;
  if (gives.startsWith('text ')) return gives.codePointAt(5);
  if (gives.startsWith('0 ')) return ExtendedKeys + Number(gives.slice(2));
  return Number(gives);
}

test('the key mapping follows the table shared with the window device', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  const cases = readKeyCases();
  assert.ok(cases.length > 20);
  for (const c of cases) {
    const has = (m) => c.modifiers.split(' ').includes(m);
    const record = await page.evaluate((k, ctrl, alt, shift) => window.pendravik.mapKey(k, ctrl, alt, shift, false),
                                       c.key, has('Ctrl'), has('Alt'), has('Shift'));
    assert.equal(record, expectedRecord(c.gives), c.name);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('mapped keys never reach the browser; others do', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  await page.evaluate(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (e) => window.keysSeen.push([e.key, e.defaultPrevented]));
  });
  // Keys that leave the main menu where it is: the highlight moves and comes back.
  const keys = [['F5', ExtendedKeys + 63], ['Tab', 9], ['Backspace', 8], ['ArrowRight', ExtendedKeys + 77],
                ['ArrowLeft', ExtendedKeys + 75],
                ['F11', -1], ['F12', -1]];
  for (const [key] of keys) {
    await page.keyboard.press(key);
    await h.waitIdle(page);
  }
  const seen = await page.evaluate(() => window.keysSeen);
  assert.deepEqual(seen, keys.map(([key, record]) => [key, record >= 0]));
  const queued = await page.evaluate(() => window.pendravik.recentKeys());
  assert.deepEqual(queued, keys.filter(([, r]) => r >= 0).map(([, r]) => r));
  // Alt+Enter asks for full screen instead of reaching the program.
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  assert.equal((await page.evaluate(() => window.pendravik.recentKeys())).length, queued.length);
  assert.deepEqual(problems, []);
  await page.close();
});

// The scale follows the space for the screen: 1 in a small window, 2 in a
// large one, and 2 in the small one when the device has two pixels to a
// CSS pixel.
for (const [width, height, ratio, scale] of [[900, 700, 1, 1], [1400, 1100, 1, 2], [900, 700, 2, 2]]) {
  test(`pointer in screen pixels at scale ${scale} (window ${width} x ${height}, ratio ${ratio})`, async () => {
    const {page, problems} = await h.openPage(browser, server.url, {width, height, scale: ratio});
    assert.equal(await page.evaluate(() => window.pendravik.scale() * devicePixelRatio), scale);
    for (const [x, y] of [[0, 0], [639, 479], [320, 240], [17, 463]]) {
      await h.movePointer(page, x, y);
      assert.deepEqual(await page.evaluate(() => window.pendravik.pointer()), [x, y], `(${x}, ${y})`);
    }
    // Beyond the canvas (the pointer captured by a press) the pointer stays on the screen's edge.
    const [right, bottom] = await h.clientPoint(page, 639, 479);
    await page.mouse.down();
    await page.mouse.move(right + 40, bottom + 40);
    assert.deepEqual(await page.evaluate(() => window.pendravik.pointer()), [639, 479]);
    await page.mouse.up();
    // The main menu shows the pointer.
    assert.equal(await page.$eval('#screen', (c) => c.style.cursor), 'default');
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('"Full screen" fills the screen with the program\'s keys still going to it; Alt+Enter toggles back', async () => {
  const {page, problems} = await h.openPage(browser, server.url, {width: 900, height: 700});
  await page.click('#full-screen');
  await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'main');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.deepEqual(await page.evaluate(() => window.pendravik.recentKeys()), []); // Alt+Enter is no key of the program
  assert.deepEqual(problems, []);
  await page.close();
});

test('the screen is fitted again when the window changes size', async () => {
  const {page, problems} = await h.openPage(browser, server.url, {width: 900, height: 700});
  assert.equal(await page.evaluate(() => window.pendravik.scale()), 1);
  await page.setViewport({width: 2100, height: 1600});
  await page.waitForFunction(() => window.pendravik.scale() === 3);
  // Too small for the screen at scale 1: smaller, averaged, and all of it on the page.
  await page.setViewport({width: 700, height: 500});
  await page.waitForFunction(() => window.pendravik.scale() < 1 && !window.pendravik.fit().sharp);
  assert.ok(await page.$eval('#screen', (c) => c.getBoundingClientRect().bottom <= document.documentElement.clientHeight));
  assert.deepEqual(problems, []);
  await page.close();
});

test('losing focus lets go of a held button', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  await h.movePointer(page, 320, 240);
  await page.mouse.down();
  assert.equal(await page.evaluate(() => window.pendravik.buttons()), 1);
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  assert.equal(await page.evaluate(() => window.pendravik.buttons()), 0);
  await page.mouse.up();
  assert.deepEqual(problems, []);
  await page.close();
});

test('the screen at scale 2 is the surface, each pixel a crisp 2 x 2 block', async () => {
  const {page, problems} = await h.openPage(browser, server.url, {width: 1400, height: 1100});
  const box = await page.$eval('#screen', (c) => { const r = c.getBoundingClientRect(); return {x: r.left, y: r.top, width: r.width, height: r.height}; });
  const file = path.join(fs.mkdtempSync(path.join(h.BuildWeb, 'shot-')), 'scale2.png');
  await page.screenshot({path: file, clip: box});
  const shot = h.readPng(file);
  fs.rmSync(path.dirname(file), {recursive: true});
  assert.equal(shot.width, 1280);
  const title = golden('title.png');
  const doubled = Buffer.alloc(1280 * 960 * 3);
  for (let y = 0; y < 960; ++y) {
    for (let x = 0; x < 1280; ++x) title.copy(doubled, (y * 1280 + x) * 3, ((y >> 1) * 640 + (x >> 1)) * 3, ((y >> 1) * 640 + (x >> 1)) * 3 + 3);
  }
  const {count, first} = h.comparePixels(doubled, shot.rgb);
  assert.equal(count, 0, `${count} pixels differ, the first at ${first}`);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a click with no pause between press and release works in a menu and in the readout', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  await h.click(page, 400, 10); // "Quit" on the title screen clears the title
  await h.waitIdle(page);
  await assertScreen(page, 'main_menu_blank.png');
  await h.pressKey(page, 'g');
  await h.waitIdle(page);
  await h.pressKey(page, 'v');
  await h.waitIdle(page);
  await h.click(page, 300, 100);
  await h.waitIdle(page);
  const log = await page.evaluate(() => window.pendravik.log());
  assert.equal(log[log.length - 1], 'message "      t = 13.08 s  :   x = 0.03 m"');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a click while the program waits for a key only is dropped; at most 16 pointer records wait', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  await h.pressKey(page, 'h');
  await h.waitIdle(page);
  for (let i = 0; i < 3; ++i) await h.click(page, 400, 10); // where the main menu's Quit sits
  await h.waitIdle(page);
  await h.pressKey(page, 'Escape');
  await h.waitIdle(page);
  assert.equal(await page.evaluate(() => window.pendravik.ended()), false, 'the clicks on the help screen quit');
  // An animation of 199 pauses of 999 ms reads no mouse: clicks wait, 16 records at most.
  for (const key of ['o', 'Tab', 'Tab', '9', '9', '9', 'Enter']) await h.pressKey(page, key);
  await h.waitIdle(page);
  await h.pressKey(page, 'g');
  await h.waitKeyReady(page);
  for (let i = 0; i < 200; ++i) await h.click(page, 320, 300);
  const waiting = await page.evaluate(() => window.pendravik.waitingPointer());
  assert.ok(waiting <= 16, `${waiting} pointer records wait`);
  await h.pressKey(page, 'Escape');
  await h.waitIdle(page);
  assert.equal(await page.evaluate(() => window.pendravik.waitingPointer()), 0);
  assert.equal(await page.evaluate(() => window.pendravik.ended()), false);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the alarm is a square wave at the program\'s frequency, once a key allowed sound', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  assert.equal(await page.evaluate(() => window.pendravik.audio()), null); // no sound before a key
  for (const k of ['s', 'Tab', 'a', 'Enter']) { // letters in the spring constant sound the alarm
    await h.waitKeyReady(page);
    await h.pressKey(page, k);
  }
  await h.waitIdle(page);
  const sounds = (await page.evaluate(() => window.pendravik.log())).filter((l) => /^(sound|nosound)/.test(l));
  assert.ok(sounds.length >= 2, sounds.join(', '));
  const audio = await page.evaluate(() => window.pendravik.audio());
  assert.equal(audio.type, 'square');
  assert.deepEqual(audio.played, sounds.map((l) => (l === 'nosound' ? 0 : Number(l.slice(6)))));
  assert.deepEqual(problems, []);
  await page.close();
});

// Wake-ups of the page's program over a second and a half, once it waits
// with the screen's text handed over.
async function wakeUpsWhileWaiting(page) {
  await h.waitIdle(page);
  await page.waitForFunction(() => !window.pendravik.textPending(), {polling: 5, timeout: 5000});
  const [waits, presents] = await page.evaluate(() => [window.pendravik.waits(), window.pendravik.presents()]);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const [waitsAfter, presentsAfter] = await page.evaluate(() => [window.pendravik.waits(), window.pendravik.presents()]);
  return {waits: waitsAfter - waits, presents: presentsAfter - presents};
}

test('where nothing is due the page sets no timer and only input wakes it; the data screen wakes once a blink', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  for (const [key, screen] of [[null, 'the main menu'], ['h', 'help'], ['Escape', 'the main menu'],
                               ['g', 'a finished graph']]) {
    if (key) await h.pressKey(page, key);
    assert.deepEqual(await wakeUpsWhileWaiting(page), {waits: 0, presents: 0}, screen);
  }
  await h.pressKey(page, 'm');
  await h.pressKey(page, 's');
  const blinking = await wakeUpsWhileWaiting(page);
  assert.ok(blinking.presents >= 2 && blinking.waits <= blinking.presents + 1, JSON.stringify(blinking));
  assert.deepEqual(problems, []);
  await page.close();
});

test('the end panel says the program has ended, and its button starts it again', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  page.on('dialog', (d) => { problems.push(`dialog: ${d.message()}`); d.dismiss(); });
  for (const key of ['q', 'q']) {
    await h.pressKey(page, key);
    await h.waitIdle(page);
  }
  await page.waitForFunction(() => window.pendravik.ended());
  assert.equal(await page.$eval('#ended-text', (e) => e.textContent), 'PENDRAVIK has ended.');
  assert.equal(await page.$eval('#ended', (e) => e.hidden), false);
  assert.equal(await page.$eval('#screen', (e) => e.hidden), true);
  await Promise.all([page.waitForNavigation(), page.click('#restart')]);
  await page.waitForFunction(() => window.pendravik && window.pendravik.presents() > 0);
  await h.waitIdle(page);
  await assertScreen(page, 'title.png');
  assert.deepEqual(problems, []);
  await page.close();
});

// The graphs menu's Help line, in the page's log: it names Compare and
// Order in the lab only.
async function graphMenuHelp(page) {
  for (const key of ['g', 'h']) {
    await h.pressKey(page, key);
    await h.waitIdle(page);
  }
  const log = await page.evaluate(() => window.pendravik.log());
  await h.pressKey(page, 'm');
  await h.waitIdle(page);
  return log.filter((line) => line !== 'message ""').pop();
}

async function followLabSwitch(page, text) {
  await page.click('#lab-switch');
  await page.waitForFunction((t) => window.pendravik && window.pendravik.presents() > 0 &&
                                    document.getElementById('lab-switch').textContent === t, {}, text);
  await h.waitIdle(page);
}

test('"Methods lab" starts the page again in the lab, "Plain program" back; other names stay', async () => {
  const {page, problems} = await h.openPage(browser, `${server.url}#dt=0.5`);
  const link = () => page.$eval('#lab-switch', (e) => [e.textContent, e.getAttribute('href')]);
  assert.deepEqual(await link(), ['Methods lab', '#lab&dt=0.5']);
  assert.equal(await graphMenuHelp(page),
               'message "X,V vs T, Phase plot: graphs  Values: click a graph  Set data  Main Menu: back"');
  await followLabSwitch(page, 'Plain program');
  assert.equal(await page.evaluate(() => location.hash), '#lab&dt=0.5');
  assert.deepEqual(await link(), ['Plain program', '#dt=0.5']);
  assert.equal(await graphMenuHelp(page),
               'message "Compare: Euler, RK2 and RK4 against the true motion  Order: their accuracy"');
  await followLabSwitch(page, 'Methods lab');
  assert.equal(await page.evaluate(() => location.hash), '#dt=0.5');
  assert.deepEqual(problems, []);
  await page.close();
});

// The page decodes its fragment once, for the program and the switch alike.
test('a name written with %-escapes is that name: #%6Cab is the lab, and "Plain program" leaves it', async () => {
  const {page, problems} = await h.openPage(browser, `${server.url}#%6Cab&dt=0%2E5`);
  assert.deepEqual(await page.$eval('#lab-switch', (e) => [e.textContent, e.getAttribute('href')]),
                   ['Plain program', '#dt=0.5']);
  assert.equal(await graphMenuHelp(page),
               'message "Compare: Euler, RK2 and RK4 against the true motion  Order: their accuracy"');
  await followLabSwitch(page, 'Methods lab');
  assert.equal(await page.evaluate(() => location.hash), '#dt=0.5');
  assert.equal(await graphMenuHelp(page),
               'message "X,V vs T, Phase plot: graphs  Values: click a graph  Set data  Main Menu: back"');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a failed start shows the graphics error on the page, with no dialog', async () => {
  const page = await browser.newPage();
  const dialogs = [], problems = [];
  page.on('dialog', (d) => { dialogs.push(d.message()); d.dismiss(); });
  page.on('console', (m) => problems.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.evaluateOnNewDocument(() => { HTMLCanvasElement.prototype.getContext = () => null; });
  await page.goto(server.url);
  await page.waitForFunction(() => window.pendravik && window.pendravik.ended(), {timeout: 10000});
  assert.equal(await page.$eval('#ended-text', (e) => e.textContent), 'Graphics Error: Graphics hardware not detected');
  assert.deepEqual(dialogs, []);
  assert.deepEqual(problems, []);
  await page.close();
});

test('"Save data" gives the table tool\'s CSV; the page asks for nothing but its own files', async (t) => {
  const table = path.join(h.Root, 'build', 'app', 'pendravik-table');
  if (!fs.existsSync(table)) return t.skip('no native build with pendravik-table');
  const {page, problems} = await h.openPage(browser, server.url);
  const downloads = await h.allowDownloads(page);
  await h.pressKey(page, 's');
  await h.waitIdle(page);
  await h.pressKey(page, 'Enter'); // the data screen's values, unedited
  await h.waitIdle(page);
  await page.click('#save-data');
  const csv = (await h.takeDownload(downloads, 'pendravik.csv')).toString();
  const expected = execFileSync(table, ['--m', '0.2', '--k', '0.8', '--b', '0', '--dt', '0.1', '--x0', '0.5',
                                        '--v0', '0']).toString();
  assert.equal(csv, expected);
  await page.click('#save-picture');
  const picture = path.join(downloads, 'pendravik.png');
  await h.takeDownload(downloads, 'pendravik.png').then((bytes) => fs.writeFileSync(picture, bytes));
  const saved = h.readPng(picture);
  assert.deepEqual([saved.width, saved.height], [640, 480]);
  const {count} = h.comparePixels(await h.canvasRgb(page), saved.rgb);
  assert.equal(count, 0, '"Save picture" is the canvas');
  fs.rmSync(downloads, {recursive: true, force: true});
  // Its own files, and those the service worker keeps for offline use (every language's texts).
  const languages = fs.readdirSync(path.join(h.BuildWeb, 'site', 'languages')).map((f) => `/languages/${f}`);
  const own = ['/', '/favicon.svg', '/icon-192.png', '/icon-512.png', '/index.html', '/index.js', '/index.wasm',
               '/manifest.webmanifest', '/service-worker.js', '/teacher.html', ...languages];
  assert.deepEqual([...new Set(server.requests)].filter((r) => !own.includes(r)), []);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the site\'s page opened from file:// says why it cannot start and names the single file', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(pathToFileURL(path.join(h.BuildWeb, 'site', 'index.html')).href);
  await page.waitForFunction(() => !document.getElementById('ended').hidden, {timeout: 10000});
  assert.match(await page.$eval('#ended-text', (e) => e.textContent),
               /^PENDRAVIK cannot start from a file opened from disk: .*index\.wasm.* pendravik\.html /);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the single file opens from file:// and draws its title screen', async () => {
  const file = path.join(h.BuildWeb, 'pendravik.html');
  const page = await browser.newPage();
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  await page.setViewport({width: 1400, height: 1100}); // sharp at scale 2: the canvas is the screen
  await page.evaluateOnNewDocument(h.fixDate, ...h.DefaultDate);
  await page.goto(pathToFileURL(file).href);
  await page.waitForFunction(() => window.pendravik && window.pendravik.presents() > 0, {timeout: 10000});
  await h.waitIdle(page);
  await assertScreen(page, 'title.png');
  assert.deepEqual(requests.filter((u) => !u.startsWith('data:')), [pathToFileURL(file).href]);
  await page.close();
});

test('a damaged single file says it could not start, the program inside it cut short or its bits flipped', async () => {
  const html = fs.readFileSync(path.join(h.BuildWeb, 'pendravik.html'), 'latin1');
  const program = /(wasmBinaryFile="data:application\/octet-stream;base64,)([A-Za-z0-9+/=]+)"/;
  const inside = html.match(program)[2];
  const folder = fs.mkdtempSync(path.join(h.BuildWeb, 'damaged-'));
  const damages = [['cut short', inside.slice(0, 4 * Math.floor(inside.length / 8))],
                   ['flipped', inside.slice(0, 4000) + inside.slice(4000, 8000).split('').reverse().join('') +
                    inside.slice(8000)]];
  try {
    for (const [name, damaged] of damages) {
      const file = path.join(folder, `${name.replace(' ', '-')}.html`);
      fs.writeFileSync(file, html.replace(program, (all, start) => start + damaged + '"'), 'latin1');
      const page = await browser.newPage();
      await page.goto(pathToFileURL(file).href);
      await page.waitForFunction(() => !document.getElementById('ended').hidden, {timeout: 10000});
      assert.match(await page.$eval('#ended-text', (e) => e.textContent), /^PENDRAVIK could not start: /, name);
      await page.close();
    }
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

// A Greek or a Russian student types on their own layout: the letter, in
// either case and with or without its tonos, chooses its menu item. The
// key event is what such a layout gives (puppeteer's own keys are a US
// layout's).
async function typeOnLayout(page, key, code) {
  const session = await page.createCDPSession();
  await session.send('Input.dispatchKeyEvent', {type: 'keyDown', key, code, text: key, unmodifiedText: key});
  await session.send('Input.dispatchKeyEvent', {type: 'keyUp', key, code});
  await session.detach();
}

test('a letter typed in Greek or Cyrillic chooses its menu item', async () => {
  // Επιλογές and Настройки, the options: typed on the title's main menu.
  const cases = [['el', 'ε', 'KeyE', /ΕΠΙΛΟΓΕΣ/], ['el', 'έ', 'KeyE', /ΕΠΙΛΟΓΕΣ/], ['ru', 'н', 'KeyY', /НАСТРОЙКИ/],
                 ['ru', 'Н', 'KeyY', /НАСТРОЙКИ/]];
  for (const [lang, key, code, options] of cases) {
    const {page, problems} = await h.openPage(browser, `${server.url}#lang=${lang}`);
    const before = await page.$eval('#screen-text', (e) => e.textContent);
    assert.doesNotMatch(before, options);
    await typeOnLayout(page, key, code);
    await page.waitForFunction((b) => document.getElementById('screen-text').textContent !== b, {timeout: 10000},
                               before);
    assert.match(await page.$eval('#screen-text', (e) => e.textContent), options, `${lang}: ${key}`);
    assert.deepEqual(await page.evaluate(() => window.pendravik.recentKeys()), [key.codePointAt(0)]);
    assert.deepEqual(problems, []);
    await page.close();
  }
});
