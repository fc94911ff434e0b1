// shared_browser.mjs: the static server and headless Chromium that the
// tests of one file share. shareBrowser() starts both before the file's
// first test and closes them after its last; server and browser are live
// bindings, so importers read the current ones.
import { after, before } from 'node:test';
import * as h from './harness.mjs';

export let server, browser;

export function shareBrowser() {
  before(async () => {
    server = await h.startServer();
    browser = await h.startBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
}
