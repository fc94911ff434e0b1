// docs_pictures.mjs: makes docs/page_phone.png and docs/page_keypad.png,
// the pictures of the page on a phone held upright (the time graphs at
// the full width, the hint, the keypad under the screen) and of the keypad
// beside the data screen on a tablet held sideways, from the web build
// (scripts/web --build-only), on the golden pictures' date.
// Run: node tests/web/docs_pictures.mjs (after npm ci here).
import path from 'node:path';
import {Root, startServer, startBrowser, openPage, waitIdle, pressKey} from './harness.mjs';

const server = await startServer();
const browser = await startBrowser();
try {
  const phone = (await openPage(browser, server.url, {width: 390, height: 844, scale: 2, touch: true})).page;
  await pressKey(phone, 'g');
  await new Promise((resolve) => setTimeout(resolve, 2500)); // the animation's 1 s, and room
  await waitIdle(phone);
  await phone.screenshot({path: path.join(Root, 'docs', 'page_phone.png')});
  const tablet = (await openPage(browser, server.url, {width: 1024, height: 640, scale: 1, touch: true})).page;
  await pressKey(tablet, 's');
  await waitIdle(tablet);
  await new Promise((resolve) => setTimeout(resolve, 700)); // the cursor shown
  await tablet.screenshot({path: path.join(Root, 'docs', 'page_keypad.png')});
} finally {
  await browser.close();
  await server.close();
}
