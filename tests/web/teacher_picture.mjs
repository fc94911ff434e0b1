// teacher_picture.mjs: makes docs/teacher_builder.png, the link builder
// with a lesson (k hidden, m and dt locked, a lesson's line) and its QR
// code, from the web build (scripts/web --build-only).
// Run: node tests/web/teacher_picture.mjs (after npm ci here).
import path from 'node:path';
import {Root, startServer, startBrowser} from './harness.mjs';

const server = await startServer();
const browser = await startBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport({width: 760, height: 900});
  await page.goto(server.url + 'teacher.html#m=0.5&k=3.7&method=1&lock=m,dt&hide=k&lesson=' +
                  encodeURIComponent('Find k from the period'), {waitUntil: 'load'});
  await page.screenshot({path: path.join(Root, 'docs', 'teacher_builder.png'), fullPage: true});
} finally {
  await browser.close();
  server.close();
}
