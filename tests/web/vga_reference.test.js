// The page against the VGA reference: the reference's cells (every code,
// every colour on every background, each cursor shape the game uses;
// tests/dos/programs/vga_cells.h) drawn by the page's own display and
// scripts, from a WebAssembly of their own (vga_cells.wasm, built with the
// page) served in place of the game's, compared pixel for pixel with the
// rasteriser's frames of the same cells (vga_cells frame, which
// dos_vga_reference holds to DOSBox's VGA). The canvas and the cursor box
// that the page lays over it are read from screenshots in device pixels,
// with the blink held on each side of its turns: at a whole scale each
// frame pixel must be a square of device pixels of exactly its colour.
// (A screenshot, not the canvas's own pixels: reading the canvas back
// makes Chromium leave the cursor box out of later screenshots at DPR 1.)
//
//   QV_VGA_CELLS=build/tests/vga_cells node --test vga_reference.test.js
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { SITE, launchChromium, openSitePage, useSite } from './site.js';

const VGA_CELLS = process.env.QV_VGA_CELLS;
const WASM = process.env.QV_VGA_CELLS_WASM || path.resolve(SITE, '../tests/vga_cells.wasm');
const WIDTH = 720;
const HEIGHT = 400;

// The cells of vga_cells.h that the test names.
const STEPS = [
  { row: 20, column: 5, shape: 'underline' },
  { row: 20, column: 15, shape: 'half block' },
];
const CODES = { top: 2, left: 9, perRow: 64 };
const COLOURS = { top: 7, left: 9 };

// The screens compared: the viewport's CSS size and device pixel ratio,
// and the whole scale of frame pixels to device pixels that the page's
// layout gives there.
const SCREENS = [
  { name: 'DPR 1', viewport: { width: 724, height: 600 }, ratio: 1, scale: 1 },
  { name: 'DPR 2', viewport: { width: 724, height: 600 }, ratio: 2, scale: 2 },
  { name: 'a phone 360 px wide at DPR 2', viewport: { width: 360, height: 780 }, ratio: 2, scale: 1,
    touch: true },
];

function vgaCells(...args) {
  return execFileSync(VGA_CELLS, args, { maxBuffer: 4 << 20 });
}

// The rasteriser's frame of the cells with the cursor of `step` lit or
// dark: RGB bytes, 3 a pixel.
function referenceFrame(step, lit) {
  const ppm = vgaCells('frame', String(step), lit ? 'lit' : 'dark');
  const header = `P6\n${WIDTH} ${HEIGHT}\n255\n`;
  assert.equal(ppm.subarray(0, header.length).toString('latin1'), header);
  return ppm.subarray(header.length);
}

// The frame pixels where the lit frame differs from the dark one: the
// cursor's rectangle as the rasteriser draws it, [left, top, right, bottom).
function cursorRect(lit, dark) {
  const box = [Infinity, Infinity, -Infinity, -Infinity];
  for (let i = 0; i < WIDTH * HEIGHT; i += 1) {
    if (lit[3 * i] === dark[3 * i] && lit[3 * i + 1] === dark[3 * i + 1]
        && lit[3 * i + 2] === dark[3 * i + 2]) continue;
    const x = i % WIDTH;
    const y = Math.floor(i / WIDTH);
    box[0] = Math.min(box[0], x);
    box[1] = Math.min(box[1], y);
    box[2] = Math.max(box[2], x + 1);
    box[3] = Math.max(box[3], y + 1);
  }
  return box;
}

function whatIsAt(row, column) {
  if (row >= CODES.top && row < CODES.top + 4 && column >= CODES.left
      && column < CODES.left + CODES.perRow) {
    const code = (row - CODES.top) * CODES.perRow + column - CODES.left;
    return `code 0x${code.toString(16).padStart(2, '0')}`;
  }
  if (row >= COLOURS.top && row < COLOURS.top + 8 && column >= COLOURS.left
      && column < COLOURS.left + 48) {
    return `foreground ${Math.floor((column - COLOURS.left) / 3)} on background ${row - COLOURS.top}`;
  }
  return 'a blank';
}

// In the page: the canvas's device pixels, cut from a screenshot `png` in
// device pixels at the canvas's place, against
// the frame `wanted` (RGB, base64) at the canvas's scale. Gives the scale,
// the cells that differ (row, column from 1, the first differing device
// line of the cell and the device columns in it, one shown colour and
// the wanted one there), and the box of device pixels, from the canvas's
// corner, that differ from the frame `dark` (base64) in the cell `near`
// and the cells round it.
async function compareInPage({ png, wanted, dark, near }) {
  const canvas = document.getElementById('screen');
  const scale = canvas.width / 720;
  const ratio = window.devicePixelRatio;
  const shown = canvas.getBoundingClientRect();
  const blob = new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: 'image/png' });
  const image = await createImageBitmap(blob, Math.round(shown.left * ratio),
    Math.round(shown.top * ratio), canvas.width, canvas.height);
  const copy = new OffscreenCanvas(canvas.width, canvas.height);
  const context = copy.getContext('2d');
  context.drawImage(image, 0, 0);
  const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
  const bytes = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const frame = bytes(wanted);
  const darkFrame = bytes(dark);
  const hex = (r, g, b) => `#${((r << 16) | (g << 8) | b).toString(16).padStart(6, '0')}`;
  const cells = new Map();
  const box = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
  if (!Number.isInteger(scale)) return { scale, cells: [], box };
  for (let y = 0; y < canvas.height; y += 1) {
    const fy = Math.floor(y / scale);
    for (let x = 0; x < canvas.width; x += 1) {
      const fx = Math.floor(x / scale);
      const at = 4 * (y * canvas.width + x);
      const from = 3 * (fy * 720 + fx);
      const [r, g, b] = [data[at], data[at + 1], data[at + 2]];
      const close = Math.abs(Math.floor(fy / 16) + 1 - near.row) <= 1
        && Math.abs(Math.floor(fx / 9) + 1 - near.column) <= 1;
      if (close && (r !== darkFrame[from] || g !== darkFrame[from + 1] || b !== darkFrame[from + 2])) {
        box.left = Math.min(box.left, x);
        box.top = Math.min(box.top, y);
        box.right = Math.max(box.right, x + 1);
        box.bottom = Math.max(box.bottom, y + 1);
      }
      if (r === frame[from] && g === frame[from + 1] && b === frame[from + 2]) continue;
      const row = Math.floor(fy / 16) + 1;
      const column = Math.floor(fx / 9) + 1;
      const key = row * 100 + column;
      const line = y - (row - 1) * 16 * scale;
      const cell = cells.get(key);
      if (!cell) {
        cells.set(key, { row, column, line, dots: [x - (column - 1) * 9 * scale],
          shown: hex(r, g, b), wanted: hex(frame[from], frame[from + 1], frame[from + 2]) });
      } else if (cell.line === line) {
        cell.dots.push(x - (column - 1) * 9 * scale);
      }
    }
  }
  return { scale, cells: [...cells.values()].sort((a, b) => a.row - b.row || a.column - b.column), box };
}

function report(cells, scale) {
  const lines = cells.slice(0, 12).map(({ row, column, line, dots, shown, wanted }) =>
    `row ${row}, column ${column} (${whatIsAt(row, column)}): device line ${line}`
    + ` (scan line ${Math.floor(line / scale)}), device dots ${dots.join(' ')}: ${shown}, the`
    + ` rasteriser's ${wanted}`);
  if (cells.length > 12) lines.push(`and ${cells.length - 12} more cells`);
  return lines.join('\n');
}

// A box of device pixels, from the canvas's corner, as a size and the scan
// lines and cell dots it covers at `scale` in the cell (row, column).
function describeBox({ left, top, right, bottom }, scale, { row, column }) {
  if (right < left) return 'nothing';
  const cellTop = (row - 1) * 16 * scale;
  const cellLeft = (column - 1) * 9 * scale;
  return `${right - left}x${bottom - top} device pixels, scan lines ${(top - cellTop) / scale}`
    + ` to ${(bottom - cellTop) / scale - 1}, from dot ${(left - cellLeft) / scale}`;
}

const suite = useSite({
  extra: { '/quorvandelix.wasm': fs.readFileSync(WASM) },
  start: async (s) => {
    s.browser = await launchChromium();
    s.frames = STEPS.map((_, step) => ({ lit: referenceFrame(step, true), dark: referenceFrame(step, false) }));
    s.halfPeriod = Number(vgaCells('blink').toString());
  },
  stop: (s) => s.browser?.close(),
});

// The cursor box's blink held at `ms` into its animation.
function holdBlink(page, ms) {
  return page.evaluate(async (at) => {
    const animations = document.getElementById('cursor').getAnimations();
    if (animations.length !== 1) return `${animations.length} animations`;
    const [blink] = animations;
    const running = blink.playState;
    // Once it has started (on the compositor, where it runs).
    await blink.ready;
    blink.pause();
    blink.currentTime = at;
    await blink.ready;
    // Two frames: the held phase painted.
    for (let frame = 0; frame < 2; frame += 1) await new Promise(requestAnimationFrame);
    return running;
  }, ms);
}

// A screenshot of the held phase, compared in the page. On a loaded
// machine Chromium may take the first screenshot after the hold from a
// frame its compositor made before the box was painted again: where the
// box is held lit but lights nothing, the screenshot is taken again until
// a frame shows it (a box lit wrongly is told at once).
async function shotOf(page, compared, lit) {
  const until = Date.now() + 10000;
  for (;;) {
    const png = (await page.screenshot({ scale: 'device' })).toString('base64');
    const shot = await page.evaluate(compareInPage, { png, ...compared });
    if (!lit || shot.box.left !== Infinity || Date.now() > until) return shot;
    await page.evaluate(() => new Promise(requestAnimationFrame));
  }
}

// Waits for the cursor box over the cell of `step`.
async function cursorOver(page, { row, column }) {
  await page.waitForFunction(([r, c]) => {
    const canvas = document.getElementById('screen');
    const box = document.getElementById('cursor');
    if (getComputedStyle(box).display === 'none') return false;
    const shown = canvas.getBoundingClientRect();
    const rect = box.getBoundingClientRect();
    const per = shown.width / 720;
    return Math.floor((rect.left - shown.left) / per / 9) + 1 === c
      && Math.floor((rect.top - shown.top) / per / 16) + 1 === r;
  }, [row, column], { timeout: 10000 });
}

describe('the page draws the VGA reference as the rasteriser does', () => {
  for (const screen of SCREENS) {
    test(`${screen.name} (${screen.viewport.width}x${screen.viewport.height} CSS pixels)`, async () => {
      const { page, context, errors, logged, open } = await openSitePage(suite.browser, suite.site.url, {
        viewport: screen.viewport, deviceScaleFactor: screen.ratio,
        ...(screen.touch ? { hasTouch: true, isMobile: true } : {}),
      });
      try {
        await open();
        for (const [step, at] of STEPS.entries()) {
          if (step > 0) await page.keyboard.press('Space');
          await cursorOver(page, at);
          const { lit, dark } = suite.frames[step];
          const base64 = (frame) => Buffer.from(frame).toString('base64');
          const scale = await page.evaluate(() => document.getElementById('screen').width / 720);
          assert.equal(scale, screen.scale, `the canvas's scale at ${screen.name}`);

          // The blink: lit from its start to the program's half period,
          // dark from there.
          const [left, top, right, bottom] = cursorRect(lit, dark).map((v) => v * screen.scale);
          const model = { left, top, right, bottom };
          const held = [[1, 'lit', lit], [suite.halfPeriod - 1, 'lit', lit],
            [suite.halfPeriod + 1, 'dark', dark], [2 * suite.halfPeriod - 1, 'dark', dark]];
          for (const [ms, phase, wanted] of held) {
            assert.equal(await holdBlink(page, ms), ms === 1 ? 'running' : 'paused',
              `the ${at.shape}'s blink`);
            const shot = await shotOf(page, { wanted: base64(wanted), dark: base64(dark), near: at },
              phase === 'lit');
            const shape = `the ${at.shape} at ${screen.name} ${ms} ms into its blink (${phase})`;
            if (phase === 'lit') {
              assert.deepEqual(shot.box, model, `${shape}: the page's cursor box lights `
                + `${describeBox(shot.box, screen.scale, at)}; the rasteriser's cursor is `
                + `${describeBox(model, screen.scale, at)}`);
            }
            assert.deepEqual(shot.cells, [], `${shape}, the screenshot against the rasteriser's`
              + ` frame:\n${report(shot.cells, shot.scale)}`);
          }
          await page.evaluate(() => document.getElementById('cursor').getAnimations()[0].play());
        }
        await page.keyboard.press('Space');
        await page.waitForFunction(() => document.body.dataset.ended === 'true', null, { timeout: 10000 });
        assert.deepEqual(errors, []);
        assert.deepEqual(logged, []);
      } finally {
        await context.close();
      }
    });
  }
});
