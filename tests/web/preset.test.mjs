// preset.test.mjs: presets in the page's address (#m=2&k=5): a table of
// fragments (good, a bad name, a bad value, a code out of range, characters
// that would not show) with the line above the screen and "Save data"
// against the table tool with the same options, a long refused fragment,
// the data screen against the replay tool's with the same preset, and
// "Copy link" with the values in use.
//
// Depends on harness.mjs, the web build and the native build
// (build/app/pendravik-table and pendravik-replay).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { browser, server, shareBrowser } from './shared_browser.mjs';

const Table = path.join(h.Root, 'build', 'app', 'pendravik-table');
const Replay = path.join(h.Root, 'build', 'app', 'pendravik-replay');

shareBrowser();

const note = (page) => page.$eval('#page-note', (e) => (e.hidden ? '' : e.textContent));

test('a preset in the address gives the table tool\'s motion; refused values are named above the screen',
     async (t) => {
  if (!fs.existsSync(Table)) return t.skip('no native build with pendravik-table');
  // The line names what was refused and which start-up values stay
  // because of it; values the link did set are in use.
  const refused = (named) => `Not taken from the address: ${named}.`;
  const cases = [
    {fragment: '', note: '', options: []},
    {fragment: '#m=2.5&k=5&b=1e-3&method=1&damping=4&delay=0', note: '',
     options: ['--m', '2.5', '--k', '5', '--b', '1e-3', '--method', '1', '--damping', '4']},
    {fragment: '#m=2%2E5&dt=0.05', note: '', options: ['--m', '2.5', '--dt', '0.05']},
    {fragment: '#mass=2&m=3', note: refused("unknown name 'mass'"), options: ['--m', '3']},
    {fragment: '#k=abc&m=3', note: `${refused("k: 'abc' is not a decimal number")} The start-up value stays for k (0.8).`,
     options: ['--m', '3']},
    {fragment: '#k=abc&dt=x&m=3&k=5',
     note: `${refused("k: 'abc' is not a decimal number; dt: 'x' is not a decimal number")} ` +
           'The start-up value stays for dt (0.15).', options: ['--m', '3', '--k', '5']},
    {fragment: '#method=4&dt=0.05&b=x&x0=1',
     note: `${refused("method: '4' is not one of 1 Euler, 2 RK2, 3 RK4; b: 'x' is not a decimal number")} ` +
           'The start-up values stay for method (3) and b (0.1).', options: ['--dt', '0.05', '--x0', '1']},
    {fragment: '#damping=0&delay=99999',
     note: `${refused("damping: '0' is not one of 1 viscous, 2 friction, 3 drag, 4 user defined; " +
                      "delay: '99999' is not from -32768 to 32767")} The start-up values stay.`, options: []},
    // Characters that would not show as themselves stay as the address wrote them.
    {fragment: '#m=%00&k=%E2%80%AE1',
     note: `${refused("m: '%00' is not a decimal number; k: '%E2%80%AE1' is not a decimal number")} ` +
           'The start-up values stay.', options: []},
  ];
  for (const c of cases) {
    const {page, problems} = await h.openPage(browser, server.url + c.fragment);
    assert.equal(await note(page), c.note, c.fragment);
    assert.equal(await h.savedData(page), execFileSync(Table, c.options).toString(), c.fragment);
    assert.deepEqual(problems, [], c.fragment);
    await page.close();
  }
});

// Ten thousand refused words (79 KB) or one value of 80 KB: a line of its
// own, a few lines at most, and the screen keeps its room.
test('a long refused fragment leaves the note short and the screen its size', async () => {
  const many = '#' + Array.from({length: 10000}, (_, i) => `x${i}=1`).join('&');
  const cases = [
    {fragment: many, starts: "Not taken from the address: unknown name 'x1'; unknown name 'x2'; unknown name 'x3'; " +
                             'and 9\u00a0996 more.'},
    {fragment: `#k=${'9'.repeat(80000)}`, starts: `Not taken from the address: k: '${'9'.repeat(60)}`},
  ];
  for (const c of cases) {
    const {page, problems} = await h.openPage(browser, server.url + c.fragment);
    const shown = await note(page);
    assert.ok(shown.startsWith(c.starts) && shown.length < 300, shown.slice(0, 300));
    const [noteHeight, lineHeight, screen] = await page.evaluate(() => {
      const e = document.getElementById('page-note'), r = document.getElementById('screen').getBoundingClientRect();
      return [e.offsetHeight, parseFloat(getComputedStyle(e).lineHeight), [r.top, r.bottom, r.width]];
    });
    assert.ok(noteHeight <= 3 * lineHeight + 1, `the note is ${noteHeight} px high`);
    assert.ok(screen[0] >= 0 && screen[1] <= 1100 && screen[2] >= 1200, `the screen at ${screen}`);
    assert.deepEqual(problems, []);
    await page.close();
  }
});

test('with a preset the data screen shows the values in use, as the replay tool draws it', async (t) => {
  if (!fs.existsSync(Replay)) return t.skip('no native build with pendravik-replay');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pendravik-preset-'));
  const script = path.join(folder, 'data.script');
  fs.writeFileSync(script, 'preset m=2.5 k=5 x0=-0.125\nkey s\nwait 100\nshot data.png\nkey Esc\nkey m\nkey q\n');
  try {
    execFileSync(Replay, [script], {cwd: folder});
  } catch (e) {
    // the script ends by waiting: status 3, the shot written before
  }
  const expected = h.readPng(path.join(folder, 'data.png')).rgb;
  fs.rmSync(folder, {recursive: true, force: true});
  const {page} = await h.openPage(browser, server.url + '#m=2.5&k=5&x0=-0.125');
  await h.pressKey(page, 's');
  await h.waitIdle(page);
  const {count, first} = h.comparePixels(expected, await h.canvasRgb(page));
  assert.equal(count, 0, `${count} pixels differ, the first at ${first}`);
  await page.close();
});

test('"Copy link" gives the address with the values now in use', async () => {
  const {page} = await h.openPage(browser, server.url + '#m=3&delay=0');
  await page.click('#copy-link');
  await page.waitForFunction(() => window.pendravik.link() !== '', {timeout: 10000});
  const expected = server.url.split('#')[0] + '#m=3&k=0.8&b=0.1&dt=0.15&x0=0&v0=0.8&method=3&damping=1&delay=0';
  assert.equal(await page.evaluate(() => window.pendravik.link()), expected);
  assert.equal(await page.evaluate(() => location.href), expected);
  await page.waitForFunction(() => !document.getElementById('page-note').hidden, {timeout: 10000});
  assert.ok((await note(page)).endsWith(expected));
  await page.close();
});
