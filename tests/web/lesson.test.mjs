// lesson.test.mjs: a lesson in the page's address: a plain hidden value
// masked in the address at once, the lesson spoken by the live region, the
// hidden value in no output (the screen's text, the live region, the page's
// log, "Copy link", "Save data"), whose table is the table tool's, and the
// copied link opening the same lesson.
//
// Depends on harness.mjs, the web build and the native build
// (build/app/pendravik-table).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { browser, server, shareBrowser } from './shared_browser.mjs';

const Table = path.join(h.Root, 'build', 'app', 'pendravik-table');

shareBrowser();

const Hidden = ['3.7218', '3,7218', '3.722', '3,722'];
function assertHidden(where, text) {
  for (const form of Hidden) assert.ok(!text.includes(form), `${where} shows ${form}: ${text}`);
}

async function screenText(page) {
  await page.waitForFunction(() => !window.pendravik.textPending(), {polling: 5, timeout: 5000});
  return (await page.evaluate(() => window.pendravik.screenText())).join('\n');
}

test('a lesson hides its value everywhere the page writes and gives the table tool\'s motion', async (t) => {
  if (!fs.existsSync(Table)) return t.skip('no native build with pendravik-table');
  const lesson = 'Find k from the period';
  const {page, problems} = await h.openPage(
    browser, server.url + '#k=3.7218&m=0.5&hide=k&lock=m&lesson=' + encodeURIComponent(lesson));
  await page.waitForFunction(() => !location.href.includes('3.7218'), {timeout: 10000});
  const address = await page.evaluate(() => location.href);
  assert.match(address, /k=~[0-9a-f]+&m=0\.5&hide=k&lock=m&lesson=Find%20k/);
  await page.waitForFunction((text) => document.getElementById('message').textContent.includes(text),
                             {timeout: 10000}, lesson);
  await h.pressKey(page, 's');
  await h.waitIdle(page);
  const screen = await screenText(page);
  assert.ok(screen.includes('k  =   ?'), screen);
  assert.ok(screen.includes('locked'), screen);
  assertHidden('the screen text', screen);
  assertHidden('the mirror', await page.$eval('#screen-text', (e) => e.textContent));
  await h.pressKey(page, 'Enter');
  await h.waitIdle(page);
  const csv = await h.savedData(page);
  assert.equal(csv, execFileSync(Table, ['--k', '3.7218', '--m', '0.5']).toString());
  assertHidden('Save data', csv);
  await page.click('#copy-link');
  await page.waitForFunction(() => window.pendravik.link() !== '', {timeout: 10000});
  const link = await page.evaluate(() => window.pendravik.link());
  assertHidden('Copy link', link);
  assertHidden('the page note', await page.$eval('#page-note', (e) => e.textContent));
  assertHidden('the log', (await page.evaluate(() => window.pendravik.log())).join('\n'));
  assert.deepEqual(problems, []);
  await page.close();

  // The copied link is the same lesson: its motion, its ?, its lesson.
  const again = await h.openPage(browser, link);
  await again.page.waitForFunction((text) => document.getElementById('message').textContent.includes(text),
                                   {timeout: 10000}, lesson);
  assert.equal(await again.page.evaluate(() => location.href), link); // masked already: left as it is
  await h.pressKey(again.page, 's');
  await h.waitIdle(again.page);
  assert.ok((await screenText(again.page)).includes('k  =   ?'));
  await h.pressKey(again.page, 'Esc');
  await h.waitIdle(again.page);
  assert.equal(await h.savedData(again.page), csv);
  await again.page.close();
});

test('a lesson\'s bad words are named in the line above the screen, the rest applied', async () => {
  const {page} = await h.openPage(browser, server.url + '#k=3&lock=mass&hide=zz');
  await page.waitForFunction(() => !document.getElementById('page-note').hidden, {timeout: 10000});
  const shown = await page.$eval('#page-note', (e) => e.textContent);
  assert.ok(shown.includes("lock: 'mass' is not one of"), shown);
  assert.ok(shown.includes("hide: 'zz' is not one of"), shown);
  await h.pressKey(page, 's');
  await h.waitIdle(page);
  assert.ok((await screenText(page)).includes('k  =   3 '));
  await page.close();
});
