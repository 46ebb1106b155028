// The web page in Chromium, driven by another program over standard input
// and output: one JSON request a line in, one JSON answer a line out. The
// site, Chromium and the screen read back from the canvas are site.js's.
//
//   {"op": "type", "text": "12"}      types the characters
//   {"op": "press", "key": "Enter"}   presses one key (playwright's names)
//   {"op": "read"}                    the screen: {"rows", "cursor", "ended", "unmatched"}
//   {"op": "close"}                   closes the browser and ends
//
// Every answer is {"ok": true, ...} or {"ok": false, "error": text}.
//
//   node page_driver.js [SITE]   (default: site.js's SITE; the glyph atlas
//                                 is the build's, beside the site)
import readline from 'node:readline';

import {
  SITE, glyphsBeside, launchChromium, loadGlyphs, openSitePage, readScreen, serveSite,
} from './site.js';

const siteDir = process.argv[2] || SITE;
const glyphs = loadGlyphs(process.argv[2] ? glyphsBeside(siteDir) : undefined);
const site = await serveSite(siteDir);
const browser = await launchChromium();
const { page, errors, open } = await openSitePage(browser, site.url);
await open();

async function close() {
  await browser.close();
  await site.close();
}

async function answer(request) {
  switch (request.op) {
    case 'type':
      await page.keyboard.type(request.text);
      return {};
    case 'press':
      await page.keyboard.press(request.key);
      return {};
    case 'read': {
      const screen = await readScreen(page, glyphs);
      const ended = await page.evaluate(() => document.body.dataset.ended === 'true');
      return {
        rows: screen.rows, cursor: screen.cursor, ended, unmatched: screen.unmatched, errors,
      };
    }
    case 'close':
      await close();
      return {};
    default:
      throw new Error(`no operation ${request.op}`);
  }
}

const send = (message) => process.stdout.write(`${JSON.stringify(message)}\n`);
send({ ok: true, ready: true });
for await (const line of readline.createInterface({ input: process.stdin })) {
  const request = JSON.parse(line);
  try {
    send({ ok: true, ...(await answer(request)) });
  } catch (error) {
    send({ ok: false, error: String(error?.stack || error) });
  }
  if (request.op === 'close') process.exit(0);
}
await close();
