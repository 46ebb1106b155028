// What the page's tests share: the site served on the loopback address,
// Chromium, and the screen read back from the canvas cell by cell by exact
// match against the glyph atlas.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SITE = process.env.QV_SITE || path.resolve(here, '../../build-web/site');
export const CHROMIUM = process.env.QV_CHROMIUM || '/usr/bin/chromium';
// The page's glyph atlas as the build made it, beside the site (the page
// has it inside its WebAssembly).
export const GLYPHS = process.env.QV_GLYPHS || path.resolve(SITE, '../glyphs.bin');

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

// The canvas's pixels at one sample per screen pixel (the backing store is
// a whole multiple of 720x400): 1 where a pixel differs from the black
// background, 0 where it is black, 2 for a colour outside the VGA palette
// (a smoothed or blended pixel).
// The in-page half of canvasBits: a function of no arguments, so that any
// engine's driver can run it in the page (puppeteer's and playwright's
// evaluate, WebDriver's executeScript).
export function canvasBitsInPage() {
  const canvas = document.getElementById('screen');
  const scale = canvas.width / 720;
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const vga = new Set([0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500,
    0xaaaaaa, 0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff]);
  const bits = new Uint8Array(720 * 400);
  const colours = new Set();
  let uneven = 0;
  for (let y = 0; y < 400; y += 1) {
    for (let x = 0; x < 720; x += 1) {
      const at = ((y * scale) * canvas.width + x * scale) * 4;
      const rgb = (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
      bits[y * 720 + x] = !vga.has(rgb) ? 2 : rgb === 0 ? 0 : 1;
      colours.add(rgb);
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
  return { bits: Array.from(bits).join(''), scale, uneven, colours: [...colours].sort((a, b) => a - b) };
}

export function canvasBits(page) {
  return page.evaluate(canvasBitsInPage);
}

function cellLines(bits, row, column) {
  const lines = [];
  let foreign = false;
  for (let line = 0; line < CELL_HEIGHT; line += 1) {
    let word = 0;
    for (let x = 0; x < CELL_WIDTH; x += 1) {
      const b = bits[((row * CELL_HEIGHT + line) * 720) + column * CELL_WIDTH + x];
      if (b === '2') foreign = true;
      word = (word << 1) | (b === '1' ? 1 : 0);
    }
    lines.push(word);
  }
  return { lines, foreign };
}

const FULL = 0x1ff;
// The cursor shapes as the scan lines they fill.
export const CURSOR_SHAPES = { underline: [13, 14], halfBlock: [8, 15] };

// The screen as text, row by row (each row 80 characters), with the
// cursor where a cell shows a glyph with the lines of a cursor shape
// filled. A cell that matches no glyph reads as U+FFFD. Also: the scale,
// the count of unmatched cells and of uneven screen pixels, and every
// colour on the canvas (as 0xRRGGBB).
export async function readScreen(page, glyphs) {
  return screenOfBits(await canvasBits(page), glyphs);
}

// The screen from the canvas's pixels as canvasBitsInPage gives them.
export function screenOfBits({ bits, scale, uneven, colours }, glyphs) {
  const rows = [];
  let cursor = null;
  let unmatched = 0;
  for (let row = 0; row < ROWS; row += 1) {
    let text = '';
    for (let column = 0; column < COLUMNS; column += 1) {
      const { lines, foreign } = cellLines(bits, row, column);
      let code = foreign ? undefined : glyphs.byBitmap.get(lines.join(','));
      if (code === undefined && !foreign) {
        for (const [shape, [from, to]] of Object.entries(CURSOR_SHAPES)) {
          if (!lines.slice(from, to + 1).every((l) => l === FULL)) continue;
          const under = [...glyphs.byBitmap.entries()].find(([key]) => {
            const glyph = key.split(',').map(Number);
            return glyph.every((l, i) => (i >= from && i <= to) || l === lines[i]);
          });
          if (under) {
            code = under[1];
            cursor = { row: row + 1, column: column + 1, shape };
            break;
          }
        }
      }
      if (code === undefined) unmatched += 1;
      text += code === undefined ? '\ufffd' : cp437Text(code);
    }
    rows.push(text);
  }
  return { rows, cursor, scale, unmatched, uneven, colours };
}

// The printable ASCII codes as themselves; any other code as the private
// use character U+E000 + code, so a test can still tell codes apart.
function cp437Text(code) {
  return code >= 32 && code < 127 ? String.fromCharCode(code) : String.fromCharCode(0xe000 + code);
}

// Reads the screen until `accept(screen)` holds; fails with the last
// screen after `timeoutMs`.
export async function waitForScreen(page, glyphs, accept, what, timeoutMs = 5000) {
  const until = Date.now() + timeoutMs;
  let screen;
  for (;;) {
    screen = await readScreen(page, glyphs);
    if (accept(screen)) return screen;
    if (Date.now() > until) {
      throw new Error(`timed out waiting for ${what}; the screen:\n${screenText(screen)}`);
    }
    await page.waitForTimeout(40);
  }
}

export function screenText(screen) {
  return screen.rows.map((r, i) => `${String(i + 1).padStart(2)}|${r.trimEnd()}`).join('\n');
}

// Row `n` (from 1) without its trailing blanks.
export function row(screen, n) {
  return screen.rows[n - 1].trimEnd();
}
