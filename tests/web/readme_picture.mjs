// readme_picture.mjs: makes docs/browser_page.png, the README's picture of
// the page, from the web build (scripts/web --build-only): the time graphs
// of the start-up motion in a 760 x 580 browser window, on the golden
// pictures' date. Run: node tests/web/readme_picture.mjs (after npm ci here).
import path from 'node:path';
import {Root, startServer, startBrowser, openPage, waitIdle, pressKey} from './harness.mjs';

const server = await startServer();
const browser = await startBrowser();
try {
  const {page} = await openPage(browser, server.url, {width: 760, height: 580});
  await pressKey(page, 'g');
  await new Promise((resolve) => setTimeout(resolve, 2500)); // the animation's 1 s, and room
  await waitIdle(page);
  await page.screenshot({path: path.join(Root, 'docs', 'browser_page.png')});
} finally {
  await browser.close();
  await server.close();
}
