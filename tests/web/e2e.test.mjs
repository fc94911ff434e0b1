// e2e.test.mjs: the end-to-end replay scripts of tests/e2e/cases/ in the
// browser. Each action goes in as real key and pointer events once the
// page's input is taken and the program waits again; a shot compares the
// canvas with the same golden PNG as the headless run, a tables action
// compares "Save data" with the same expected CSV, a text action writes
// the page's copy of the screen's text, and the page's log (message-bar
// lines, the screen's text, sounds, the exit) equals those lines of the
// expected log. Scripts a browser cannot run are skipped with the reason.
//
// Depends on harness.mjs and the web build (scripts/web --build-only).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { browser, server, shareBrowser } from './shared_browser.mjs';

const LongestRunMs = 60000; // virtual time; longer runs would take as long here
const LoggedKinds = /^(message |text |sound |nosound$|exit )/;
const MouseActions = new Set(['move', 'press', 'release', 'click']);
const KeyActions = new Set(['key', 'type', 'wait']);
const MousePaceMs = 20; // mouse actions at a hand's pace, as the headless device applies them

shareBrowser();

// As the headless device reads them: " #" starts a comment after every
// action's arguments ("key #" is the key #); a typed text keeps its own
// blanks unless a comment follows.
function argumentsOf(name, rest) {
  const withoutComment = (text) => (text.startsWith('#') ? '' : text.split(' #')[0]);
  if (name === 'key') return rest.length > 1 ? (rest[0] + withoutComment(rest.slice(1))).trimEnd() : rest;
  if (name === 'type') return rest.includes(' #') || rest.startsWith('#') ? withoutComment(rest).trimEnd() : rest;
  return withoutComment(rest).trim();
}

function parseScript(text) {
  const actions = [];
  for (const line of text.split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const blank = line.indexOf(' ');
    const name = blank < 0 ? line.trim() : line.slice(0, blank);
    const rest = blank < 0 ? '' : line.slice(blank + 1);
    actions.push({name, args: argumentsOf(name, rest)});
  }
  return actions;
}

// Why a browser cannot run the script, or null.
function whySkipped(actions, expectedLog) {
  if (actions.some((a) => a.name === 'nomouse')) return 'a browser always has a pointer';
  const measured = actions.find((a) => a.name === 'measured');
  if (measured && /\s/.test(measured.args.trim())) return 'the page opens a measurement without a column choice';
  const times = expectedLog.split('\n').filter((l) => l.startsWith('time ')).map((l) => Number(l.slice(5)));
  if (times.some((t) => t > LongestRunMs)) return `it runs ${Math.max(...times)} ms of virtual time`;
  return null;
}

async function run(caseName, actions) {
  const dateAction = actions.find((a) => a.name === 'date');
  const date = dateAction ? dateAction.args.split(/\s+/).map(Number) : h.DefaultDate;
  // A script's lab and preset are the page's address: index.html#lab&m=2.
  const words = actions.filter((a) => a.name === 'lab').map(() => 'lab')
    .concat(...actions.filter((a) => a.name === 'preset').map((a) => a.args.trim().split(/\s+/)));
  const url = words.length ? `${server.url}#${words.join('&')}` : server.url;
  // A translated page's buttons take two rows: room for them and the
  // screen at twice its size, as in English.
  const translated = words.some((w) => /^lang=/.test(w) && w !== 'lang=en');
  const {page, problems} = await h.openPage(browser, url, {date, height: translated ? 1200 : 1100});
  // A script's measurement is a file opened with "Open measurement" (a
  // relative name is beside the script).
  const measured = actions.find((a) => a.name === 'measured');
  if (measured) {
    const input = await page.$('#measurement-file');
    await input.uploadFile(path.resolve(h.E2e, 'cases', measured.args.trim()));
    // Taken once the line above the screen says what it holds.
    await page.waitForFunction(() => document.getElementById('page-note').textContent.includes(' samples of '),
                               {timeout: 10000});
  }
  const downloads = await h.allowDownloads(page);
  const failures = [];
  let lastMouse = 0;
  try {
    for (const action of actions) {
      // A key or a wait may come while an animation pauses (Escape ends
      // it; other keys wait for the menu); everything else waits until the
      // program waits for input.
      if (KeyActions.has(action.name)) await h.waitKeyReady(page);
      else await h.waitIdle(page);
      if (MouseActions.has(action.name)) {
        const early = lastMouse + MousePaceMs - Date.now();
        if (early > 0) await new Promise((resolve) => setTimeout(resolve, early));
        lastMouse = Date.now();
      }
      const [a, b] = action.args.split(/\s+/).map(Number);
      switch (action.name) {
        case 'key': await h.pressKey(page, action.args); break;
        case 'type':
          for (const c of action.args) {
            await h.waitKeyReady(page);
            await page.keyboard.press(c);
          }
          break;
        case 'move': await h.movePointer(page, a, b); break;
        case 'press': await page.mouse.down(); break;
        case 'release': await page.mouse.up(); break;
        case 'click': await h.click(page, a, b); break;
        case 'wait': await new Promise((resolve) => setTimeout(resolve, a)); break;
        case 'shot': {
          const golden = h.readPng(path.join(h.E2e, 'golden', action.args));
          const {count, first} = h.comparePixels(golden.rgb, await h.canvasRgb(page));
          if (count) failures.push(`${action.args}: ${count} pixels differ, the first at ${first}`);
          break;
        }
        case 'text':
          await page.waitForFunction(() => !window.pendravik.textPending(), {polling: 5, timeout: 5000});
          await page.evaluate(() => window.pendravik.logScreenText());
          break;
        case 'tables': {
          await page.click('#save-data');
          const csv = (await h.takeDownload(downloads, 'pendravik.csv')).toString();
          const expected = fs.readFileSync(path.join(h.E2e, 'expected', action.args), 'utf8');
          if (csv !== expected) failures.push(`${action.args}: "Save data" differs from the table`);
          break;
        }
        default: break; // time, date, record: nothing a page can show; lab, preset: in the address
      }
    }
    await page.waitForFunction(() => window.pendravik.ended(), {timeout: 20000}).catch(() => {});
    const expected = fs.readFileSync(path.join(h.E2e, 'expected', `${caseName}.log`), 'utf8')
      .split('\n').filter((l) => LoggedKinds.test(l));
    const log = await page.evaluate(() => window.pendravik.log());
    assert.deepEqual(log, expected, `${caseName}: the page's log`);
    assert.deepEqual(failures, [], caseName);
    assert.deepEqual(problems, [], `${caseName}: console`);
  } finally {
    await page.close();
    fs.rmSync(downloads, {recursive: true, force: true});
  }
}

const cases = fs.readdirSync(path.join(h.E2e, 'cases')).filter((f) => f.endsWith('.script')).sort();
for (const file of cases) {
  const caseName = file.replace(/\.script$/, '');
  const actions = parseScript(fs.readFileSync(path.join(h.E2e, 'cases', file), 'utf8'));
  const logFile = path.join(h.E2e, 'expected', `${caseName}.log`);
  const skip = whySkipped(actions, fs.existsSync(logFile) ? fs.readFileSync(logFile, 'utf8') : '');
  test(`e2e ${caseName}`, {skip: skip || false}, () => run(caseName, actions));
}
