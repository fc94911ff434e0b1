// language.test.mjs: the page's language: the browser's preferred one
// where the address names none, the language choice beside the buttons
// restarting the program in another, and lang= in the address winning;
// a language's texts kept out of the first download, fetched when the
// page runs in it and kept offline by the worker, carried by the single
// file; the page's own words and the link builder's in the language; and
// "Save data" offering the spreadsheet's form in a decimal-comma language.
//
// Depends on harness.mjs and the web build.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { browser, server, shareBrowser } from './shared_browser.mjs';

shareBrowser();

const mirror = (page) => page.$eval('#screen-text', (e) => e.textContent);
const choice = (page) => page.$eval('#language', (e) => e.value);

// The browser's preferred languages, as a German-speaking Austrian's.
function preferAustrianGerman() {
  Object.defineProperty(navigator, 'languages', {get: () => ['de-AT', 'en-US']});
  Object.defineProperty(navigator, 'language', {get: () => 'de-AT'});
}

test('the browser\'s language is followed, the choice restarts in another, the address wins', async () => {
  const english = await h.openPage(browser, server.url);
  const englishText = await mirror(english.page);
  assert.equal(await choice(english.page), 'en');
  const names = await english.page.$$eval('#language option', (o) => o.map((e) => e.textContent));
  assert.ok(names.includes('Deutsch') && names.includes('Ελληνικά') && names[0] === 'English', names.join(', '));
  await english.page.close();

  const {page, problems} = await h.openPage(browser, server.url, {beforeLoad: preferAustrianGerman});
  const germanText = await mirror(page);
  assert.notEqual(germanText, englishText);
  assert.match(germanText, /Hilfe/);
  assert.equal(await choice(page), 'de');
  assert.equal(new URL(page.url()).hash, '', 'the address is left as it is');

  // Ελληνικά in the choice: the fragment says so and the program starts anew in Greek.
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.select('#language', 'el')]);
  await page.waitForFunction(() => window.pendravik && window.pendravik.presents() > 0, {timeout: 10000});
  await h.waitIdle(page);
  assert.equal(new URL(page.url()).hash, '#lang=el');
  assert.match(await mirror(page), /[α-ω]{3}/);
  assert.equal(await choice(page), 'el');
  assert.deepEqual(problems, []);
  await page.close();

  // The address's language wins over the browser's; the fragment's other words stay.
  const french = await h.openPage(browser, `${server.url}#m=2&lang=fr`, {beforeLoad: preferAustrianGerman});
  assert.equal(await choice(french.page), 'fr');
  assert.doesNotMatch(await mirror(french.page), /Hilfe/);
  assert.match(await mirror(french.page), /Aide/);
  await french.page.close();
});

// The translation of english in the language's file (languages/CODE.txt).
function translation(code, english) {
  const parts = fs.readFileSync(path.join(h.BuildWeb, 'site', 'languages', `${code}.txt`), 'utf8').split('\0');
  return parts[parts.indexOf(english) + 1];
}

async function cutNetwork(page) {
  const network = await page.createCDPSession();
  await network.send('Network.enable');
  await network.send('Network.setCacheDisabled', {cacheDisabled: true});
  await network.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
}

test('the first download is English only; German comes when asked for, and offline once installed', async () => {
  // None of the page's own files holds a translation: the program's nor the page's.
  const site = path.join(h.BuildWeb, 'site');
  const first = ['index.html', 'index.js', 'index.wasm'].map((f) => fs.readFileSync(path.join(site, f)));
  for (const code of ['de', 'el', 'ru']) {
    for (const english of ['The start-up values stay.', 'Save data', 'Turn the phone sideways for a larger screen.']) {
      const translated = Buffer.from(translation(code, english));
      assert.ok(first.every((bytes) => !bytes.includes(translated)), `${code}: ${translated} is in the first download`);
    }
  }
  const asked = server.requests.length;
  const english = await h.openPage(browser, server.url);
  assert.ok(!server.requests.slice(asked).some((r) => r.startsWith('/languages/')), 'the English page fetched a language');
  // Installed: the worker keeps every language, each checked as its other files.
  const kept = await english.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const cache = await caches.open((await caches.keys())[0]);
    return (await cache.keys()).map((r) => new URL(r.url).pathname).filter((p) => p.startsWith('/languages/'));
  });
  assert.deepEqual(kept.sort(), fs.readdirSync(path.join(site, 'languages')).map((f) => `/languages/${f}`).sort());

  // Offline, a German browser: the first screen is German, the page's words too.
  const german = await browser.newPage();
  await german.setViewport({width: 1400, height: 1100});
  await german.evaluateOnNewDocument(h.fixDate, ...h.DefaultDate);
  await german.evaluateOnNewDocument(preferAustrianGerman);
  await cutNetwork(german);
  const before = server.requests.length;
  await german.goto(server.url, {waitUntil: 'load'});
  await german.waitForFunction(() => window.pendravik && window.pendravik.presents() > 0, {timeout: 10000});
  await h.waitIdle(german);
  assert.match(await mirror(german), /Hilfe/);
  assert.equal(await german.$eval('#save-data', (e) => e.textContent), 'Daten speichern');
  assert.equal(await german.$eval('html', (e) => e.lang), 'de');
  assert.equal(server.requests.length, before, 'offline, yet the server was asked');
  await german.close();
  await english.page.close();
});

// While its texts are on their way the program has not started: its
// first screen is the language's, never an English one first.
test('a slow language file holds the program\'s start: no English screen before the German', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(h.fixDate, ...h.DefaultDate);
  await page.setRequestInterception(true);
  let drawnMeanwhile = null;
  page.on('request', (r) => {
    if (!r.url().includes('/languages/')) return r.continue();
    setTimeout(async () => {
      drawnMeanwhile = await page.evaluate(() => (window.pendravik ? window.pendravik.presents() : 0));
      r.continue();
    }, 700);
  });
  await page.goto(`${server.url}#lang=de`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.pendravik && window.pendravik.presents() > 0, {timeout: 10000});
  await h.waitIdle(page);
  assert.equal(drawnMeanwhile, 0, 'the program drew before its language came');
  assert.match(await mirror(page), /Hilfe/);
  const {count} = h.comparePixels(h.readPng(path.join(h.E2e, 'golden', 'title_de.png')).rgb, await h.screenRgb(page));
  assert.equal(count, 0, 'the first screen is the German title');
  await context.close();
});

test('a language whose texts cannot be had stays English and says so', async () => {
  // A context of its own: no worker has kept the texts there.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(h.fixDate, ...h.DefaultDate);
  await page.setRequestInterception(true);
  page.on('request', (r) => (r.url().includes('/languages/') ? r.respond({status: 404, body: ''}) : r.continue()));
  await page.goto(`${server.url}#lang=de`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.pendravik && window.pendravik.presents() > 0, {timeout: 10000});
  await h.waitIdle(page);
  assert.doesNotMatch(await mirror(page), /Hilfe/);
  assert.match(await page.$eval('#page-note', (e) => e.textContent), /language 'de' could not be loaded: they stay in English/);
  assert.equal(await page.$eval('#save-data', (e) => e.textContent), 'Save data');
  await context.close();
});

test('the page\'s own words in the language: buttons, keypad, what is spoken, the end panel\'s button', async () => {
  const {page, problems} = await h.openPage(browser, `${server.url}#lang=fr`);
  const words = await page.evaluate(() => ({
    buttons: ['save-picture', 'copy-link', 'restart', 'lab-switch'].map((id) => document.getElementById(id).textContent),
    keypad: Array.from(document.querySelectorAll('#keypad button')).map((b) => [b.textContent, b.getAttribute('aria-label')]),
    labels: ['screen', 'language'].map((id) => document.getElementById(id).getAttribute('aria-label')),
    hint: document.getElementById('hint').textContent,
  }));
  assert.deepEqual(words.buttons, ['Enregistrer l\'image', 'Copier le lien', 'Recommencer', 'Labo des méthodes']);
  assert.deepEqual(words.keypad.find((k) => k[0] === 'Supp'), ['Supp', 'Supprimer']);
  assert.deepEqual(words.labels, ['Écran de PENDRAVIK', 'Langue']);
  assert.match(await page.$eval('#teacher-page', (e) => e.href), /teacher\.html\?lang=fr$/);
  assert.equal(words.hint, 'Tournez le téléphone sur le côté pour un écran plus grand.');
  await page.keyboard.press('F6');
  await page.waitForFunction(() => document.getElementById('announce').textContent !== '');
  assert.match(await page.$eval('#announce', (e) => e.textContent), /^Boutons de la page\./);
  assert.deepEqual(problems, []);
  await page.close();
});

// A phone held sideways: the keypad beside the screen and the buttons
// under it, whose longer Greek words must not cover its keys.
test('on a phone held sideways the Greek buttons stay under the keypad, never over it', async () => {
  const {page, problems} = await h.openPage(browser, `${server.url}#lang=el`, {width: 844, height: 390, touch: true});
  const layout = await page.evaluate(() => {
    const keypad = document.getElementById('keypad').getBoundingClientRect();
    const controls = document.getElementById('controls').getBoundingClientRect();
    const hit = Array.from(document.querySelectorAll('#keypad button')).filter((b) => {
      const r = b.getBoundingClientRect();
      return document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2) !== b;
    }).map((b) => b.textContent);
    return {beside: document.body.classList.contains('keypad-beside'), gap: controls.top - keypad.bottom, hidden: hit};
  });
  assert.ok(layout.beside);
  assert.ok(layout.gap >= 0, `the buttons reach ${-layout.gap} pixels over the keypad`);
  assert.deepEqual(layout.hidden, []);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the link builder follows the browser\'s language, also as the single file\'s mode, or the page\'s', async () => {
  const single = pathToFileURL(path.join(h.BuildWeb, 'pendravik.html')).href + '?teacher';
  for (const address of [`${server.url}teacher.html`, single, `${single}&lang=fr`]) {
    const french = address.endsWith('lang=fr');
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(preferAustrianGerman);
    await page.goto(address, {waitUntil: 'load'});
    await page.waitForFunction(() => window.pendravikTeacher && document.querySelector('#qr svg'), {timeout: 20000});
    const heading = await page.$eval('h1', (e) => e.textContent);
    assert.equal(heading, french ? 'PENDRAVIK : créer une leçon' : 'PENDRAVIK: Lektion erstellen', address);
    if (french) {
      await page.close();
      continue;
    }
    assert.match(await page.$eval('#values', (e) => e.textContent), /Federkonstante/);
    await page.type('#v-k', 'x');
    assert.equal(await page.$eval('#problem', (e) => e.textContent), 'k: \u2018x\u2019 ist keine Zahl');
    await page.close();
  }
});

test('the single file carries every language: Greek from file:// with no network', async () => {
  const file = pathToFileURL(path.join(h.BuildWeb, 'pendravik.html')).href;
  const {page, problems} = await h.openPage(browser, `${file}#lang=el`);
  assert.match(await mirror(page), /[α-ω]{3}/);
  assert.equal(await page.$eval('#full-screen', (e) => e.textContent), 'Πλήρης οθόνη');
  assert.deepEqual(problems, []);
  await page.close();
});

// The file's form always; in a decimal-comma language the spreadsheet's
// beside it, only when asked for: cells parted by ';', decimal commas.
test('Save data in German offers the spreadsheet\'s form beside the file\'s; English only the file\'s', async () => {
  const english = await h.openPage(browser, server.url);
  assert.equal(await english.page.$eval('#save-spreadsheet', (e) => e.hidden), true);
  const englishCsv = await h.savedData(english.page);
  await english.page.close();

  const {page, problems} = await h.openPage(browser, `${server.url}#lang=de`);
  assert.equal(await page.$eval('#save-spreadsheet', (e) => e.hidden), false);
  assert.equal(await h.savedData(page), englishCsv, 'the file\'s form is the same in every language');
  const downloads = await h.allowDownloads(page);
  await page.click('#save-spreadsheet');
  const sheet = (await h.takeDownload(downloads, 'pendravik-spreadsheet.csv')).toString();
  fs.rmSync(downloads, {recursive: true, force: true});
  assert.equal(sheet, englishCsv.replace(/,/g, ';').replace(/\./g, ','));
  assert.ok(englishCsv.includes('.') && englishCsv.includes(','));
  // Asked for once, the next "Save data" is the file's form again.
  assert.equal(await h.savedData(page), englishCsv);
  assert.deepEqual(problems, []);
  await page.close();
});
