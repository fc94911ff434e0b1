// language.test.mjs: the page's language: the browser's preferred one
// where the address names none, the language choice beside the buttons
// restarting the program in another, and lang= in the address winning.
//
// Depends on harness.mjs and the web build.
import assert from 'node:assert/strict';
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
