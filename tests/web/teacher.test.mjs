// teacher.test.mjs: the link builder (teacher.html): the link it makes
// from its form (a hidden value masked), its QR code read back by zbarimg
// (zbar-tools) as that link, "Try it" opening the lesson, the builder's own
// address reopening the same form, and its fit on a phone.
//
// Depends on harness.mjs and the web build; zbarimg for the QR code.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { browser, server, shareBrowser } from './shared_browser.mjs';

const Table = path.join(h.Root, 'build', 'app', 'pendravik-table');

shareBrowser();

function haveZbar() {
  try {
    execFileSync('zbarimg', ['--version']);
    return true;
  } catch (e) {
    return false;
  }
}

// The builder is a plain page: no program to wait for.
async function openBuilder(url, width = 1280, height = 900) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`error: ${m.text()}`); });
  await page.setViewport({width, height});
  await page.goto(url, {waitUntil: 'load'});
  return {page, problems};
}

async function fillLesson(page) {
  await page.type('#v-k', '3.7218');
  await page.type('#v-m', '0.5');
  await page.click('#hide-k');
  await page.click('#lock-m');
  await page.click('#lock-dt');
  await page.select('#v-method', '1');
  await page.type('#lesson', 'Find k from the period');
}

test('the builder makes the lesson\'s link, its QR code reads back as the link, and Try it opens it',
     async (t) => {
  const {page, problems} = await openBuilder(server.url + 'teacher.html');
  await fillLesson(page);
  const link = await page.evaluate(() => window.pendravikTeacher.link());
  assert.ok(!link.includes('3.7218'), link);
  assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/index\.html#m=0\.5&k=~[0-9a-f]+&method=1&lock=m,dt&hide=k&lesson=Find%20k%20from%20the%20period$/);
  if (!haveZbar()) t.diagnostic('no zbarimg: the QR code is not read back');
  else {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pendravik-teacher-'));
    const file = path.join(folder, 'qr.png');
    const qr = await page.$('#qr svg');
    const box = await qr.boundingBox();
    assert.ok(box.width >= 500, `the QR code is ${box.width} pixels wide`); // large on a projector
    await qr.screenshot({path: file});
    const read = execFileSync('zbarimg', ['--raw', '-q', file]).toString().trim();
    fs.rmSync(folder, {recursive: true, force: true});
    assert.equal(read, link);
  }
  // The builder's state is its own address: reopened, the same form and link.
  const own = await page.evaluate(() => location.href);
  assert.ok(own.includes('teacher.html#') && !own.includes('3.7218'), own);
  const again = await openBuilder(own);
  assert.equal(await again.page.$eval('#v-k', (e) => e.value), '3.7218');
  assert.equal(await again.page.evaluate(() => window.pendravikTeacher.link()), link);
  await again.page.close();
  // Try it: the lesson in a new page, its value hidden.
  const opened = new Promise((resolve) => browser.once('targetcreated', (target) => resolve(target.page())));
  await page.click('#try');
  const lesson = await opened;
  await lesson.waitForFunction(() => document.getElementById('message')?.textContent.includes('Find k'),
                               {timeout: 20000});
  assert.equal(lesson.url(), link);
  await lesson.close();
  // The builder's mask is the program's: the lesson's motion is the table tool's.
  if (fs.existsSync(Table)) {
    const opened = await h.openPage(browser, link);
    const csv = await h.savedData(opened.page);
    assert.equal(csv, execFileSync(Table, ['--k', '3.7218', '--m', '0.5', '--method', '1']).toString());
    await opened.page.close();
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('the builder fits a phone and the page links to it', async () => {
  // In German, whose headings are the longest, too; sent here in it, the way back keeps it.
  for (const language of ['', '?lang=de']) {
    const {page} = await openBuilder(server.url + 'teacher.html' + language, 360, 740);
    if (language) await page.waitForFunction(() => document.getElementById('back').href.includes('#'), {timeout: 20000});
    const wide = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(wide <= 360, `the builder${language} is ${wide} pixels wide on a 360 pixel phone`);
    if (language) assert.match(await page.$eval('#back', (e) => e.href), /\/index\.html#lang=de$/);
    await page.close();
  }
  const program = await h.openPage(browser, server.url);
  assert.equal(await program.page.$eval('#teacher-page', (e) => e.getAttribute('href')), 'teacher.html');
  await program.page.close();
  // English asked for in the address is carried too, over a browser's other language.
  const english = await h.openPage(browser, server.url + '#lang=en');
  assert.match(await english.page.$eval('#teacher-page', (e) => e.href), /teacher\.html\?lang=en$/);
  await english.page.close();
});

// The single file holds the builder as its mode ?teacher: the same form,
// its lesson opening the file itself, with no server.
test('the single file is the builder with ?teacher, its lessons opening the file', async () => {
  const file = 'file://' + path.join(h.BuildWeb, 'pendravik.html');
  const {page, problems} = await openBuilder(file + '?teacher');
  await page.waitForFunction(() => window.pendravikTeacher && document.querySelector('#qr svg'), {timeout: 20000});
  await fillLesson(page);
  const link = await page.evaluate(() => window.pendravikTeacher.link());
  assert.match(link, /^file:\/\/.*\/pendravik\.html#m=0\.5&k=~[0-9a-f]+&method=1&lock=m,dt&hide=k&lesson=Find/);
  assert.ok((await page.evaluate(() => location.href)).includes('?teacher#'));
  assert.deepEqual(problems, []);
  await page.close();
  const lesson = await h.openPage(browser, link);
  await lesson.page.waitForFunction(() => document.getElementById('message').textContent.includes('Find k'),
                                    {timeout: 20000});
  await lesson.page.close();
});
