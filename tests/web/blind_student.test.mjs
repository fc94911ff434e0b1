// blind_student.test.mjs: a blind student's lesson on the page with the
// keyboard and the accessibility tree alone, no pointer: open, set k, run
// the graphs, hear the run in words once from the live region and find it
// first in the mirror, read it a sentence at a time with F2 (each on the
// screen until the next key), move the
// Values cursor along the curves, play the graph as sound (and hear audio
// made), stop it with Escape.
//
// Depends on harness.mjs and the web build.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { browser, server, shareBrowser } from './shared_browser.mjs';

shareBrowser();

// The accessibility tree's paragraphs and live regions, a line each.
async function treeLines(page) {
  await page.waitForFunction(() => !window.pendravik.textPending(), {polling: 5, timeout: 5000});
  const tree = await page.accessibility.snapshot({interestingOnly: false});
  const lines = [];
  const words = (n) => (n.role === 'StaticText' ? n.name : (n.children || []).map(words).join(''));
  (function walk(n) {
    if (n.role === 'paragraph' || n.role === 'status') return lines.push(`${n.role}: ${words(n)}`);
    (n.children || []).forEach(walk);
  })(tree);
  return lines;
}

async function keys(page, ...names) {
  for (const name of names) {
    await h.waitKeyReady(page);
    await h.pressKey(page, name);
  }
  await h.waitIdle(page);
}

async function status(page, pattern) {
  await page.waitForFunction((p) => new RegExp(p).test(document.getElementById('message').textContent),
                             {polling: 5, timeout: 10000}, pattern.source);
  return page.$eval('#message', (m) => m.textContent);
}

test('a blind student\'s lesson: set k, hear the run in words, read values and hear the graph', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  await page.evaluate(() => {
    window.said = [];
    new MutationObserver(() => {
      const text = document.getElementById('announce').textContent;
      if (text) window.said.push(text);
    }).observe(document.getElementById('announce'), {childList: true, characterData: true, subtree: true});
  });

  // Set data: k from 0.8 to 2.0 over its characters; Enter runs the graphs.
  await keys(page, 's', 'Tab', '2', '.', '0');
  let lines = await treeLines(page);
  assert.ok(lines.includes('paragraph: Spring Constant k = 2.0 (cursor) N/m') ||
            lines.some((l) => /Spring Constant k = 2\.0/.test(l)), lines.join('\n'));
  await keys(page, 'Enter');
  await page.waitForFunction(() => window.said.some((s) => s.startsWith('The motion is')), {timeout: 20000});

  // m 0.2, k 2, b 0: no damping force, period 2 pi sqrt(m/k) = 1.99 s.
  lines = await treeLines(page);
  const first = lines.findIndex((l) => l.startsWith('paragraph: The motion is under-damped'));
  assert.ok(first >= 0, lines.join('\n'));
  assert.match(lines[first], /a period of 1\.99 s, a frequency of 0\.503 Hz\./);
  assert.match(lines[first], /The energy stays at 0\.25 J\./);
  const tics = lines.findIndex((l) => /^paragraph: -?[0-9.]+$/.test(l));
  assert.ok(tics < 0 || first < tics, 'the words come before the tic numbers');
  assert.ok(lines.some((l) => l.startsWith('paragraph: Keys: F2 says the run in words')), lines.join('\n'));
  // The titles and legends as drawn, also where the markers rubbed them out.
  for (const title of ['X vs time', 'V vs time', 'E vs t', 'PE vs t', 'KE vs t'])
    assert.ok(lines.some((l) => l.includes(title)), `${title}\n${lines.join('\n')}`);
  await new Promise((r) => setTimeout(r, 300));
  const summaries = await page.evaluate(() => window.said.filter((s) => s.startsWith('The motion is')));
  assert.equal(summaries.length, 1, summaries.join(' | ')); // said once, politely

  // F2: a sentence at a time on the message bar, which the live region says;
  // it stays on the screen, no menu button drawn over it, until the next key.
  await keys(page, 'F2');
  const piece = await status(page, /^The motion is/);
  assert.match(piece, /^The motion is under-damped: the mass swings/);
  lines = await treeLines(page);
  assert.ok(lines.includes(`paragraph: ${piece}`), lines.join('\n'));
  assert.ok(!lines.some((l) => l.includes('Main Menu')), lines.join('\n'));
  await keys(page, 'F2', 'F2');
  assert.match(await status(page, /^The amplitude|^It /), /^(The amplitude stays at 0\.5 m\.|It is still moving)/);

  // Values: the cursor along the curves, t and each graph's value said.
  await keys(page, 'v', 'Right', 'Right', 'Right');
  assert.match(await status(page, /t = 0\.20 s/), /^t = 0\.20 s {2}: {3}x = 0\.[0-9]{2} m {3}v = -?[0-9.]+ m\/s {3}E = 0\.25 J$/);
  await keys(page, 'PgDn');
  await status(page, /t = 1\.20 s/);
  await keys(page, 'Escape');

  // F3: the graph in sound, announced; audio made; Escape stops it.
  await h.waitKeyReady(page);
  await h.pressKey(page, 'F3');
  assert.equal(await status(page, /playing/), 'playing position against time, 12 seconds');
  await page.waitForFunction(() => (window.pendravik.audio()?.played || []).filter((f) => f > 0).length >= 5,
                             {polling: 5, timeout: 10000});
  const audio = await page.evaluate(() => window.pendravik.audio());
  assert.ok(audio.played.every((f) => f === 0 || f === 2093 || (f >= 392 && f <= 1046)), audio.played.join(' '));
  await h.pressKey(page, 'Escape');
  await h.waitIdle(page);
  const log = await page.evaluate(() => window.pendravik.log());
  assert.equal(log.filter((l) => /^(sound|nosound)/.test(l)).pop(), 'nosound');
  assert.ok(log.filter((l) => l.startsWith('sound ')).length < 150, 'Escape stopped it before its end');
  assert.deepEqual(problems, []);
  await page.close();
});
