// measurement.test.mjs: a measurement on the page: a file dropped on the
// page is read and the graphs menu gains Fit (its line above the screen
// names it); a file of several motion columns offers them for a choice;
// files the reader refuses, and one past 100 MB, are named
// there and nothing else changes; "Open measurement" in the single file
// pendravik.html too.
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

const Samples = path.join(h.Root, 'data', 'samples');
const note = (page) => page.$eval('#page-note', (e) => (e.hidden ? '' : e.textContent));

// A file of these bytes dropped on the page, as a browser delivers one.
async function dropFile(page, name, bytes, size = 0) {
  await page.evaluate((fileName, data, fakeSize) => {
    const file = new File([new Uint8Array(data)], fileName);
    if (fakeSize) Object.defineProperty(file, 'size', {value: fakeSize});
    const transfer = new DataTransfer();
    transfer.items.add(file);
    document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
  }, name, [...bytes], size);
}

async function screenText(page) {
  await page.waitForFunction(() => !window.pendravik.textPending(), {polling: 5, timeout: 5000});
  return page.evaluate(() => window.pendravik.screenText());
}

const waitNote = (page, part) =>
  page.waitForFunction((text) => document.getElementById('page-note').textContent.includes(text), {timeout: 10000},
                       part);

test('a dropped file is read and the graphs menu gains Fit', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  await dropFile(page, 'tracker_mass_a.txt', fs.readFileSync(path.join(Samples, 'tracker_mass_a.txt')));
  await waitNote(page, ' samples of ');
  assert.equal(await note(page),
               'tracker_mass_a.txt: 300 samples of x, shown with the graphs; Fit in the graphs menu fits it.');
  await h.waitKeyReady(page);
  await h.pressKey(page, 'g');
  await h.waitIdle(page);
  const text = await screenText(page);
  assert.ok(text.some((line) => line.includes('Fit')), 'the graphs menu names Fit');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a file the reader refuses is named above the screen; so is one past 100 MB, unread', async () => {
  const cases = [
    {name: 'empty.csv', bytes: Buffer.alloc(0), said: 'empty.csv: the file is empty'},
    {name: 'junk.bin', bytes: Buffer.from([0x7f, 0x45, 0x4c, 0x46, 2, 1, 1, 0]), said: 'junk.bin: binary data'},
    {name: 'x.csv', bytes: Buffer.from('x,y\n1,2\n'), said: 'x.csv: no time column'},
    {name: 'big.csv', bytes: Buffer.from('t,x\n'), size: 100 * 1024 * 1024 + 1,
     said: 'big.csv: larger than 100 MB, the limit of a measurement'},
  ];
  const {page, problems} = await h.openPage(browser, server.url);
  for (const c of cases) {
    await dropFile(page, c.name, c.bytes, c.size);
    await waitNote(page, c.name);
    assert.ok((await note(page)).startsWith(c.said), `${c.name}: ${await note(page)}`);
  }
  await h.waitKeyReady(page);
  await h.pressKey(page, 'g');
  await h.waitIdle(page);
  const text = await screenText(page);
  assert.ok(!text.some((line) => line.includes('Fit')), 'no Fit without a measurement');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a file of several motion columns offers them for a choice, which reads the file again', async () => {
  const {page, problems} = await h.openPage(browser, server.url);
  await dropFile(page, 'sensor_drag_cm.csv', fs.readFileSync(path.join(Samples, 'sensor_drag_cm.csv')));
  await waitNote(page, ' samples of x (cm)');
  const choice = () => page.$eval('#measurement-column', (e) => [e.hidden, [...e.options].map((o) => o.value)]);
  assert.deepEqual(await choice(), [false, ['x (cm)', 'v (cm/s)']]);
  await page.select('#measurement-column', 'v (cm/s)');
  await waitNote(page, ' samples of v (cm/s)');
  await dropFile(page, 'tracker_mass_a.txt', fs.readFileSync(path.join(Samples, 'tracker_mass_a.txt')));
  await waitNote(page, 'tracker_mass_a.txt');
  assert.deepEqual((await choice())[1], ['x', 'y']);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the single file pendravik.html opens a measurement with its button', async () => {
  const {page, problems} = await h.openPage(browser, pathToFileURL(path.join(h.BuildWeb, 'pendravik.html')).href);
  const input = await page.$('#measurement-file');
  await input.uploadFile(path.join(Samples, 'phyphox_spring.zip'));
  await waitNote(page, ' samples of ');
  assert.match(await note(page), /^phyphox_spring.zip: \d+ samples of Acceleration y \(m\/s\^2\)/,
            await note(page));
  assert.deepEqual(problems, []);
  await page.close();
});
