// What the page's tests share: the site served on the loopback address,
// Chromium, and the screen read back from the canvas cell by cell by exact
// match against the glyph atlas, with the cursor box over it.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { FIRST_COUNTS, FIRST_LABEL, NOTICE } from './game_text.js';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SITE = process.env.QV_SITE || path.resolve(here, '../../build-web/site');
export const CHROMIUM = process.env.QV_CHROMIUM || '/usr/bin/chromium';
// The page's glyph atlas as the build made it, beside the site `site` (the
// page has it inside its WebAssembly).
export const glyphsBeside = (site) => path.resolve(site, '../glyphs.bin');
export const GLYPHS = process.env.QV_GLYPHS || glyphsBeside(SITE);

export const COLUMNS = 80;
export const ROWS = 25;
const CELL_WIDTH = 9;
const CELL_HEIGHT = 16;

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.bin': 'application/octet-stream',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// A static file server for the site, with `extra` files by path (of the
// type of their extension, else HTML);
// `serve(dir)` serves another folder from then on (a new build at the same
// address); `close()` stops it.
export async function serveSite(dir = SITE, extra = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (extra[name] !== undefined) {
      const type = TYPES[path.extname(name)] || TYPES['.html'];
      response.writeHead(200, { 'content-type': type }).end(extra[name]);
      return;
    }
    const file = path.join(dir, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(dir)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    serve: (other) => { dir = other; },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

export function launchChromium() {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    // Root in a container has no user namespaces for the sandbox.
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
}

// Every oscillator that starts, recorded before the page's own scripts run.
export const RECORD_TONES = () => {
  window.qvTones = [];
  const tones = new Map();
  const { start, stop } = OscillatorNode.prototype;
  OscillatorNode.prototype.start = function recordedStart(when = 0, ...rest) {
    const tone = { type: this.type, frequency: this.frequency.value, start: when, seconds: null };
    tones.set(this, tone);
    window.qvTones.push(tone);
    return start.call(this, when, ...rest);
  };
  OscillatorNode.prototype.stop = function recordedStop(when = 0) {
    const tone = tones.get(this);
    if (tone) tone.seconds = when - tone.start;
    return stop.call(this, when);
  };
};

// The glyph atlas's bitmaps: a map from a cell's 16 scan lines (as one
// string) to its code, the printable ASCII codes first where two codes
// share a glyph (a blank is a space, not code 0 or 255).
export function loadGlyphs(file = GLYPHS) {
  const atlas = fs.readFileSync(file);
  const lines = (code) => {
    const out = [];
    for (let line = 0; line < CELL_HEIGHT; line += 1) {
      out.push(atlas.readUInt16BE((code * CELL_HEIGHT + line) * 2) >> 7);
    }
    return out;
  };
  const order = [];
  for (let code = 32; code < 127; code += 1) order.push(code);
  for (let code = 0; code < 256; code += 1) if (code < 32 || code >= 127) order.push(code);
  const byBitmap = new Map();
  const glyphs = [];
  for (const code of order) {
    const bitmap = lines(code);
    glyphs[code] = bitmap;
    const key = bitmap.join(',');
    if (!byBitmap.has(key)) byBitmap.set(key, code);
  }
  return { byBitmap, glyphs };
}

// The canvas's pixels at one sample per screen pixel, the device pixel
// nearest each screen pixel's centre (the backing store is one pixel a
// device pixel; the reading is exact at whole scales and at scales of 2
// and more, where no sample is blended with a neighbour): 1 where the
// pixel is nearer a lit colour of the VGA palette than black, 0 where
// nearer black. Also: the scale, how many samples are no VGA colour
// exactly (blended: none at a whole scale), how many device pixels break
// the square of their screen pixel (at a whole scale), every VGA colour
// seen, and the cursor's box over the canvas in screen pixels (null while
// it does not show).
// The in-page half of canvasBits: a function of no arguments, so that any
// engine's driver can run it in the page (puppeteer's and playwright's
// evaluate, WebDriver's executeScript).
export function canvasBitsInPage() {
  const canvas = document.getElementById('screen');
  const scale = canvas.width / 720;
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const vga = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500,
    0xaaaaaa, 0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
  const nearest = (r, g, b) => {
    let best = 0;
    let bestDistance = Infinity;
    for (const c of vga) {
      const d = (r - (c >> 16)) ** 2 + (g - ((c >> 8) & 255)) ** 2 + (b - (c & 255)) ** 2;
      if (d < bestDistance) { best = c; bestDistance = d; }
    }
    return best;
  };
  const bits = new Uint8Array(720 * 400);
  const colours = new Set();
  const whole = Number.isInteger(scale);
  let uneven = 0;
  let blended = 0;
  for (let y = 0; y < 400; y += 1) {
    const sy = Math.floor((y + 0.5) * scale);
    for (let x = 0; x < 720; x += 1) {
      const sx = Math.floor((x + 0.5) * scale);
      const at = (sy * canvas.width + sx) * 4;
      const rgb = (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
      const colour = nearest(data[at], data[at + 1], data[at + 2]);
      if (colour !== rgb) blended += 1;
      bits[y * 720 + x] = colour === 0 ? 0 : 1;
      colours.add(colour);
      if (!whole) continue;
      // Each screen pixel must be a whole square of one colour.
      for (let dy = 0; dy < scale; dy += 1) {
        for (let dx = 0; dx < scale; dx += 1) {
          const other = (((y * scale + dy) * canvas.width) + x * scale + dx) * 4;
          if (data[other] !== data[at] || data[other + 1] !== data[at + 1]
              || data[other + 2] !== data[at + 2]) uneven += 1;
        }
      }
    }
  }
  let cursor = null;
  const box = document.getElementById('cursor');
  if (box && getComputedStyle(box).display !== 'none') {
    const shown = canvas.getBoundingClientRect();
    const rect = box.getBoundingClientRect();
    const per = shown.width / 720;
    cursor = {
      x: Math.round((rect.left - shown.left) / per), y: Math.round((rect.top - shown.top) / per),
      width: Math.round(rect.width / per), height: Math.round(rect.height / per),
    };
  }
  return {
    bits: Array.from(bits).join(''), scale, uneven, blended,
    colours: [...colours].sort((a, b) => a - b), cursor,
  };
}

export function canvasBits(page) {
  return page.evaluate(canvasBitsInPage);
}

function cellLines(bits, row, column) {
  const lines = [];
  for (let line = 0; line < CELL_HEIGHT; line += 1) {
    let word = 0;
    for (let x = 0; x < CELL_WIDTH; x += 1) {
      const b = bits[((row * CELL_HEIGHT + line) * 720) + column * CELL_WIDTH + x];
      word = (word << 1) | (b === '1' ? 1 : 0);
    }
    lines.push(word);
  }
  return lines;
}

// The cursor shapes as the scan lines they fill: [first, last].
export const CURSOR_SHAPES = { underline: [13, 14], halfBlock: [8, 15] };

// The cursor's cell and shape from its box in screen pixels.
function cursorOf(box) {
  if (!box || box.width !== CELL_WIDTH) return null;
  const row = Math.floor(box.y / CELL_HEIGHT) + 1;
  const column = Math.floor(box.x / CELL_WIDTH) + 1;
  const first = box.y - (row - 1) * CELL_HEIGHT;
  for (const [shape, [from, to]] of Object.entries(CURSOR_SHAPES)) {
    if (first === from && box.height === to - from + 1) return { row, column, shape };
  }
  return { row, column, shape: `lines ${first}+${box.height}` };
}

// The screen as text, row by row (each row 80 characters), and the cursor
// where its box over the canvas shows (its row, column and shape). A cell
// that matches no glyph reads as U+FFFD. Also: the scale, the count of
// unmatched cells, of blended samples and of uneven screen pixels, and
// every colour on the canvas (as 0xRRGGBB).
export async function readScreen(page, glyphs) {
  return screenOfBits(await canvasBits(page), glyphs);
}

// The screen from the canvas's pixels as canvasBitsInPage gives them.
export function screenOfBits({ bits, scale, uneven, blended, colours, cursor }, glyphs) {
  const rows = [];
  let unmatched = 0;
  for (let row = 0; row < ROWS; row += 1) {
    let text = '';
    for (let column = 0; column < COLUMNS; column += 1) {
      const code = glyphs.byBitmap.get(cellLines(bits, row, column).join(','));
      if (code === undefined) unmatched += 1;
      text += code === undefined ? '\ufffd' : cp437Text(code);
    }
    rows.push(text);
  }
  return { rows, cursor: cursorOf(cursor), scale, unmatched, blended, uneven, colours };
}

// The printable ASCII codes as themselves; any other code as the private
// use character U+E000 + code, so a test can still tell codes apart.
function cp437Text(code) {
  return code >= 32 && code < 127 ? String.fromCharCode(code) : String.fromCharCode(0xe000 + code);
}

// A suite's hooks: the site served (with `extra` files) and the atlas loaded, then `start(suite)`;
// after it `stop(suite)`, then the site closed. The returned fields are filled when the suite starts.
export function useSite({ start, stop, extra = {} }) {
  const suite = {};
  before(async () => {
    suite.glyphs = loadGlyphs();
    suite.site = await serveSite(SITE, extra);
    await start(suite);
  });
  after(async () => {
    try {
      await stop(suite);
    } finally {
      await suite.site?.close();
    }
  });
  return suite;
}

// useSite with Chromium started as the suite's `browser`.
export function useChromiumSite(extra = {}) {
  return useSite({
    extra,
    start: async (suite) => { suite.browser = await launchChromium(); },
    stop: (suite) => suite.browser?.close(),
  });
}

// From the opening notice to the first prompt: the notice, `key`, then
// the welcome screen, which it resolves to.
export async function toFirstPrompt(page, glyphs, key = 'Enter') {
  await waitForScreen(page, glyphs, (s) => row(s, 1) === NOTICE, 'the notice');
  await page.keyboard.press(key);
  return waitForScreen(page, glyphs, (s) => row(s, 6) === FIRST_LABEL, 'the welcome');
}

// Plays the first try of a game from the opening notice: any key, then
// 1, 2, 3 and 4, up to the counts of that try.
export async function playFirstTry(page, glyphs) {
  await toFirstPrompt(page, glyphs, 'x');
  for (const digit of ['1', '2', '3', '4']) await enter(page, digit);
  await waitForScreen(page, glyphs, rowsContain(FIRST_COUNTS), 'the counts of the try');
}

// Reads the screen until `accept(screen)` holds; fails with the last
// screen after `timeoutMs`. `page`: anything with an `evaluate` like playwright's.
export async function waitForScreen(page, glyphs, accept, what, timeoutMs = 5000) {
  const until = Date.now() + timeoutMs;
  let screen;
  for (;;) {
    screen = await readScreen(page, glyphs);
    if (accept(screen)) return screen;
    if (Date.now() > until) {
      throw new Error(`timed out waiting for ${what}; the screen:\n${screenText(screen)}`);
    }
    await new Promise((resolve) => { setTimeout(resolve, 40); });
  }
}

// A test of screens: whether some row, without its trailing blanks, is `text`.
export const rowsContain = (text) => (screen) => screen.rows.some((r) => r.trimEnd() === text);

// Types one entry (none where `text` is empty) and Enter.
export async function enter(page, text) {
  if (text) await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

export function screenText(screen) {
  return screen.rows.map((r, i) => `${String(i + 1).padStart(2)}|${r.trimEnd()}`).join('\n');
}

// Row `n` (from 1) without its trailing blanks.
export function row(screen, n) {
  return screen.rows[n - 1].trimEnd();
}

// A fresh page of the site in its own browser context (1440x900, the screen
// at the whole scale 2, unless `contextOptions` say otherwise), with the
// tones recorded and the page's errors and console errors collected.
export async function openSitePage(browser, url, contextOptions = {}) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, ...contextOptions });
  await context.addInitScript(RECORD_TONES);
  const page = await context.newPage();
  const errors = [];
  const logged = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') logged.push(message.text()); });
  return { context, page, errors, logged, open: () => page.goto(url) };
}

// A suite's hooks for one page: `open()`'s fields (openSitePage's) before its tests, its context
// closed after.
export function usePage(open) {
  const opened = {};
  before(async () => { Object.assign(opened, await open()); });
  after(() => opened.context?.close());
  return opened;
}

// The page's text copy of the screen, row by row (trailing blanks dropped,
// as the program sends them).
export function screenTextRows(page) {
  return page.evaluate(() => [...document.getElementById('screen-text').children]
    .map((row) => row.textContent));
}
