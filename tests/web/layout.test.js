// The page's layout at any window, zoom and phone, its sharpness between
// whole scales, the on-screen keys of a touch screen, and its idleness
// while the game waits: played in Chromium by emulation (viewport, device
// pixel ratio, touch, a visual viewport that a soft keyboard shrinks).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { FIRST_LABEL, NOTICE, RETURN_PROMPT } from './game_text.js';
import {
  CURSOR_SHAPES, openSitePage, readScreen, row, screenText, toFirstPrompt, useChromiumSite,
  waitForScreen,
} from './site.js';

const suite = useChromiumSite();

const TOUCH = { hasTouch: true, isMobile: true };

// The sum of the page's layout shifts, from its first paint.
const RECORD_SHIFTS = () => {
  window.qvShift = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.qvShift += entry.value;
  }).observe({ type: 'layout-shift', buffered: true });
};

async function openPage(options, initScripts = []) {
  const opened = await openSitePage(suite.browser, suite.site.url, options);
  for (const script of initScripts) await opened.context.addInitScript(script);
  await opened.open();
  return opened;
}

// Where the screen and what surrounds it are, in CSS pixels of the layout
// viewport, with the device pixel ratio and the canvas's backing size.
function geometry(page) {
  return page.evaluate(() => {
    const rect = (id) => {
      const element = document.getElementById(id);
      if (getComputedStyle(element).display === 'none') return null;
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const canvas = document.getElementById('screen');
    const view = window.visualViewport;
    return {
      ratio: window.devicePixelRatio,
      backing: { width: canvas.width, height: canvas.height },
      screen: rect('screen'), stage: rect('stage'), keys: rect('touch-keys'),
      status: rect('status'), hint: rect('turn-hint'), credit: rect('credit'),
      view: { top: view.offsetTop, height: view.height, width: view.width },
      buttons: [...document.querySelectorAll('#touch-keys button')].map((b) => b.textContent),
    };
  });
}

const near = (a, b, tolerance = 0.05) => Math.abs(a - b) <= tolerance;

// Checks the screen's rectangle in `g`: the frame's shape, snapped to
// device pixels, one backing pixel a device pixel, the largest that the
// stage holds, centred in it; the stage, keys, help line and credit
// inside the visual viewport, each of the others under the stage or beside
// it, one under the other in the page's order.
function checkLayout(g, what) {
  const { ratio, screen, stage, backing } = g;
  const at = `${what}: ${JSON.stringify(g)}`;
  assert.equal(backing.width * 400, backing.height * 720, `the frame's shape, ${at}`);
  assert.ok(near(screen.width * ratio, backing.width) && near(screen.height * ratio, backing.height),
    `one backing pixel a device pixel, ${at}`);
  for (const edge of [screen.left, screen.top]) {
    assert.ok(near(edge * ratio, Math.round(edge * ratio)), `on whole device pixels, ${at}`);
  }
  assert.ok(screen.left >= stage.left - 0.05 && screen.right <= stage.right + 0.05
    && screen.top >= stage.top - 0.05 && screen.bottom <= stage.bottom + 0.05, `inside the stage, ${at}`);
  const spareWidth = stage.width * ratio - backing.width;
  const spareHeight = stage.height * ratio - backing.height;
  assert.ok(spareWidth < 9 + 0.1 || spareHeight < 5 + 0.1, `the largest that fits, ${at}`);
  const offCentre = (low, high, stageLow, stageHigh) => Math.abs((low + high - stageLow - stageHigh) / 2) * ratio;
  // Centred on a device pixel that is whole in layout units (1/64 CSS px):
  // at most 5 device pixels apart at DPR 1.25, 3 at DPR 3.
  assert.ok(offCentre(screen.left, screen.right, stage.left, stage.right) <= 3
    && offCentre(screen.top, screen.bottom, stage.top, stage.bottom) <= 3, `centred, ${at}`);
  const parts = [g.stage, g.keys, g.status, g.hint, g.credit].filter(Boolean);
  for (const part of parts) {
    assert.ok(part.top >= g.view.top - 0.05 && part.bottom <= g.view.top + g.view.height + 0.05
      && part.left >= -0.05 && part.right <= g.view.width + 0.05, `inside the visual viewport, ${at}`);
  }
  const beside = parts.slice(1).filter((part) => part.left >= stage.right - 0.05);
  const under = parts.slice(1).filter((part) => part.left < stage.right - 0.05);
  for (const [group, top] of [[beside, g.view.top], [under, stage.bottom]]) {
    group.forEach((part, i) => {
      assert.ok(part.top >= (i === 0 ? top : group[i - 1].bottom) - 0.05,
        `under the stage or beside it, one under the other, ${at}`);
    });
  }
}

// The share of the largest rectangle of the frame's shape that the visual
// viewport holds that the screen takes, by area.
function screenShare(g) {
  const width = Math.min(g.view.width, (g.view.height * 720) / 400);
  return (g.screen.width * g.screen.height) / ((width * width * 400) / 720);
}

// A page at most this high (a landscape phone with its soft keyboard up)
// keeps for the screen what a player does not need while typing.
const SHORT = 320;

// Checks what a short page shows in `g` while the game runs: the screen
// takes at least 60 % of the space of its shape, the help line and the
// credit are left out, and the on-screen keys are beside the screen where
// the page is wide.
function checkShortPage(g, what) {
  const at = `${what}: ${JSON.stringify(g)}`;
  assert.ok(screenShare(g) >= 0.6, `${(screenShare(g) * 100).toFixed(1)} % of the space, ${at}`);
  assert.equal(g.status, null, `no help line, ${at}`);
  assert.equal(g.credit, null, `no credit, ${at}`);
  if (g.keys && g.view.width >= 2.5 * g.view.height) {
    assert.ok(g.keys.left >= g.stage.right - 0.05, `the keys beside the screen, ${at}`);
  }
}

describe('the screen fills the space', () => {
  const SIZES = [[320, 180], [844, 150], [844, 170], [390, 844], [844, 390], [1280, 380],
    [1366, 768], [1920, 1080], [3840, 2160]];
  for (const touch of [false, true]) {
    for (const ratio of [1, 1.25, 2, 3]) {
      test(`${touch ? 'touch' : 'no touch'}, DPR ${ratio}: every size from 320x180 to 3840x2160`,
        async () => {
          const [width, height] = SIZES[0];
          const { page, context, errors } = await openPage({
            viewport: { width, height }, deviceScaleFactor: ratio, ...(touch ? TOUCH : {}),
          });
          try {
            for (const [w, h] of SIZES) {
              await page.setViewportSize({ width: w, height: h });
              // The layout follows the resize at the next frame.
              await page.waitForFunction(([ww, hh]) => window.innerWidth === ww
                && window.innerHeight === hh, [w, h]);
              await page.evaluate(() => new Promise((resolve) => {
                requestAnimationFrame(() => requestAnimationFrame(resolve));
              }));
              const g = await geometry(page);
              checkLayout(g, `${w}x${h}`);
              if (h <= SHORT) checkShortPage(g, `${w}x${h}`);
              assert.equal(g.keys !== null, touch, 'the on-screen keys on a touch screen only');
              assert.equal(g.hint !== null, touch && h > w, 'the hint to turn a phone in portrait');
            }
            assert.deepEqual(errors, []);
          } finally {
            await context.close();
          }
        });
    }
  }

  test('from the first paint: no layout shift while the page loads', async () => {
    for (const options of [
      { viewport: { width: 1280, height: 800 } },
      { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1.25 },
      { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, ...TOUCH },
      { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, ...TOUCH },
    ]) {
      const { page, context } = await openPage(options, [RECORD_SHIFTS]);
      try {
        await waitForScreen(page, suite.glyphs, (s) => row(s, 1) === NOTICE, 'the notice');
        await page.waitForTimeout(200);
        assert.equal(await page.evaluate(() => window.qvShift), 0, JSON.stringify(options));
        checkLayout(await geometry(page), JSON.stringify(options));
      } finally {
        await context.close();
      }
    }
  });

  test('a zoom to 200 %: the screen keeps its device pixels', async () => {
    const { page, context } = await openPage({ viewport: { width: 1280, height: 800 } });
    try {
      await waitForScreen(page, suite.glyphs, (s) => row(s, 1) === NOTICE, 'the notice');
      const before = await geometry(page);
      // The browser's zoom: the device pixel ratio doubles, the page's
      // size in CSS pixels halves.
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setDeviceMetricsOverride',
        { width: 640, height: 400, deviceScaleFactor: 2, mobile: false });
      await page.waitForFunction(() => window.devicePixelRatio === 2 && window.innerWidth === 640);
      await page.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(resolve));
      }));
      const after = await geometry(page);
      checkLayout(after, 'zoomed');
      assert.ok(Math.abs(after.backing.width - before.backing.width) <= 18,
        `${before.backing.width} device pixels wide before, ${after.backing.width} after`);
      const screen = await waitForScreen(page, suite.glyphs, (s) => row(s, 1) === NOTICE, 'the notice');
      assert.equal(screen.unmatched, 0);
    } finally {
      await context.close();
    }
  });

  // The keyboard's effect on the visual viewport, which emulation lacks:
  // its height, then its resize event.
  const SOFT_KEYBOARD = () => {
    window.qvKeyboard = (height) => {
      if (height === null) delete window.visualViewport.height;
      else Object.defineProperty(window.visualViewport, 'height', { configurable: true, get: () => height });
      window.visualViewport.dispatchEvent(new Event('resize'));
    };
  };
  // The cell under the cursor box's centre: [row, column].
  const cursorCell = (page) => page.evaluate(() => {
    const canvas = document.getElementById('screen').getBoundingClientRect();
    const box = document.getElementById('cursor').getBoundingClientRect();
    const per = canvas.width / 720;
    return [Math.floor(((box.top + box.bottom) / 2 - canvas.top) / per / 16) + 1,
      Math.floor(((box.left + box.right) / 2 - canvas.left) / per / 9) + 1];
  });
  // Waits until a row of the screen's text is `text`.
  const shows = (page, text) => page.waitForFunction(
    (t) => [...document.getElementById('screen-text').children].some((r) => r.textContent === t), text);
  const pageHeight = (page, height) => page.waitForFunction(
    (h) => document.getElementById('page').getBoundingClientRect().height === h, height);

  for (const [height, ratio] of [[150, 3], [170, 3], [150, 1], [170, 2]]) {
    test(`a soft keyboard shrinks only the visual viewport to 844x${height}, DPR ${ratio}: a readable `
      + 'screen, the cursor row in view, the status and its button at the end', async () => {
      const { page, context, errors } = await openPage(
        { viewport: { width: 844, height: 390 }, deviceScaleFactor: ratio, ...TOUCH }, [SOFT_KEYBOARD]);
      try {
        // Read from the screen's text: a screen below scale 1 cannot be
        // read back glyph by glyph.
        await shows(page, NOTICE);
        await page.tap('#touch-keys button[data-code="Enter"]');
        await shows(page, FIRST_LABEL);
        const before = await cursorCell(page);
        await page.evaluate((h) => window.qvKeyboard(h), height);
        await pageHeight(page, height);
        const g = await geometry(page);
        checkLayout(g, 'the keyboard up');
        checkShortPage(g, 'the keyboard up');
        const cursor = await page.evaluate(() => document.getElementById('cursor').getBoundingClientRect().bottom);
        assert.ok(cursor > 0 && cursor <= height, `the cursor's row at ${cursor} of ${height}`);
        assert.deepEqual(before, [7, 3]);
        assert.deepEqual(await cursorCell(page), before);
        // Break, then a key, ends the game: what the status line says, and
        // its button, show beside the screen.
        await page.tap('#touch-keys button[data-code="Pause"]');
        await shows(page, RETURN_PROMPT);
        // The prompt's pause drops keys: a key each 200 ms until one ends it.
        const gone = page.waitForFunction(() => document.body.dataset.ended === 'true', null,
          { timeout: 10000 });
        let over = false;
        gone.then(() => { over = true; }, () => {});
        while (!over) {
          await page.tap('#touch-keys button[data-code="Enter"]');
          await Promise.race([gone, page.waitForTimeout(200)]);
        }
        await gone;
        const ended = await geometry(page);
        checkLayout(ended, 'the game over, the keyboard up');
        assert.ok(ended.status && ended.status.left >= ended.stage.right - 0.05, JSON.stringify(ended));
        const again = await page.evaluate(() => {
          const r = document.getElementById('again').getBoundingClientRect();
          return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, width: r.width };
        });
        assert.ok(again.width > 0 && again.top >= 0 && again.bottom <= height && again.right <= 844,
          `the button to start again in view: ${JSON.stringify(again)}`);
        await page.evaluate(() => window.qvKeyboard(null));
        await pageHeight(page, 390);
        const down = await geometry(page);
        checkLayout(down, 'the keyboard down');
        assert.ok(down.status && down.credit, 'the status line and the credit back');
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});

// The canvas as the browser shows it, from a screenshot (the cursor's box
// hidden): its device pixels beside the backing store's.
async function shownPixels(page) {
  await page.evaluate(() => { document.getElementById('cursor').style.visibility = 'hidden'; });
  const shot = await page.screenshot({ scale: 'device' });
  return page.evaluate(async (png) => {
    const blob = new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: 'image/png' });
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    const left = Math.round(box.left * ratio);
    const top = Math.round(box.top * ratio);
    const image = await createImageBitmap(blob, left, top, Math.round(box.right * ratio) - left,
      Math.round(box.bottom * ratio) - top);
    const copy = new OffscreenCanvas(image.width, image.height);
    const context = copy.getContext('2d');
    context.drawImage(image, 0, 0);
    const shown = context.getImageData(0, 0, image.width, image.height).data;
    const backing = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let differ = 0;
    if (image.width === canvas.width && image.height === canvas.height) {
      for (let i = 0; i < shown.length; i += 4) {
        if (shown[i] !== backing[i] || shown[i + 1] !== backing[i + 1] || shown[i + 2] !== backing[i + 2]) differ += 1;
      }
    }
    // Each device pixel wholly inside one screen pixel's square must show
    // that screen pixel's colour, unblended, like every other such pixel
    // of the square: only a pixel that a screen pixel's edge crosses may
    // be soft, so no edge is soft over more than one device pixel.
    const scale = canvas.width / 720;
    const inside = (d) => {
      const i = Math.floor(d / scale);
      return (d >= i * scale - 1e-9 && d + 1 <= (i + 1) * scale + 1e-9) ? i : -1;
    };
    const vga = new Set([0x000000, 0xaaaaaa, 0xffffff, 0x555555]);
    const squares = new Map();
    let soft = 0;
    let softInside = 0;
    for (let y = 0; y < canvas.height; y += 1) {
      const sy = inside(y);
      for (let x = 0; x < canvas.width; x += 1) {
        const at = (y * canvas.width + x) * 4;
        const rgb = (backing[at] << 16) | (backing[at + 1] << 8) | backing[at + 2];
        if (!vga.has(rgb)) soft += 1;
        const sx = inside(x);
        if (sx < 0 || sy < 0) continue;
        const key = sy * 720 + sx;
        if (!vga.has(rgb) || (squares.has(key) && squares.get(key) !== rgb)) softInside += 1;
        squares.set(key, rgb);
      }
    }
    return { size: [image.width, image.height], backing: [canvas.width, canvas.height], differ, scale, soft, softInside };
  }, shot.toString('base64'));
}

describe('sharp between whole scales', () => {
  for (const [width, height, ratio, touch] of [
    [1440, 900, 1, false], [1440, 900, 2, false], [1280, 800, 1, false], [1280, 800, 1.25, false],
    [1280, 800, 2, false], [1280, 800, 3, false],
    [390, 844, 3, true], [844, 390, 3, true],
  ]) {
    test(`${width}x${height} at DPR ${ratio}${touch ? ', touch' : ''}`, async () => {
      const { page, context } = await openPage({
        viewport: { width, height }, deviceScaleFactor: ratio, ...(touch ? TOUCH : {}),
      });
      try {
        await page.waitForTimeout(100);
        await page.keyboard.press('Enter');
        await waitForScreen(page, suite.glyphs, (s) => row(s, 6) === FIRST_LABEL, 'the welcome');
        const shown = await shownPixels(page);
        assert.deepEqual(shown.size, shown.backing, 'the screenshot is the backing store\'s size');
        assert.equal(shown.differ, 0, 'the browser shows the backing store as it is');
        assert.equal(shown.softInside, 0, `no soft pixel inside a screen pixel: ${JSON.stringify(shown)}`);
        if (Number.isInteger(shown.scale)) assert.equal(shown.soft, 0, 'pixel-exact at a whole scale');
        else assert.ok(shown.soft > 0, 'smoothed down between whole scales');
      } finally {
        await context.close();
      }
    });
  }
});

// The device pixels that the cursor box lights, from two screenshots, with
// the box shown and hidden: the bounding box of the pixels that differ
// near the cell at `cell` (frame pixels), how many differ, and the
// canvas's origin in device pixels and its scale.
async function cursorPixels(page, cell) {
  const shots = [];
  for (const visibility of ['visible', 'hidden']) {
    await page.evaluate((v) => { document.getElementById('cursor').style.visibility = v; }, visibility);
    shots.push((await page.screenshot({ scale: 'device' })).toString('base64'));
  }
  await page.evaluate(() => { document.getElementById('cursor').style.visibility = ''; });
  return page.evaluate(async ([pngs, at]) => {
    const canvas = document.getElementById('screen');
    const ratio = window.devicePixelRatio;
    const shown = canvas.getBoundingClientRect();
    const origin = { x: Math.round(shown.left * ratio), y: Math.round(shown.top * ratio) };
    const scale = canvas.width / 720;
    // The cell and a margin of 3 device pixels round it.
    const left = origin.x + Math.floor(at.x * scale) - 3;
    const top = origin.y + Math.floor(at.y * scale) - 3;
    const width = Math.ceil(9 * scale) + 6;
    const height = Math.ceil(16 * scale) + 6;
    const pixels = await Promise.all(pngs.map(async (png) => {
      const blob = new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: 'image/png' });
      const image = await createImageBitmap(blob, left, top, width, height);
      const copy = new OffscreenCanvas(width, height);
      const context = copy.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, width, height).data;
    }));
    const lit = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity, count: 0 };
    for (let y = 0; y < height; y += 1) {
      for (let x = 0; x < width; x += 1) {
        const i = (y * width + x) * 4;
        if ([0, 1, 2].every((c) => pixels[0][i + c] === pixels[1][i + c])) continue;
        lit.count += 1;
        lit.left = Math.min(lit.left, left + x);
        lit.right = Math.max(lit.right, left + x + 1);
        lit.top = Math.min(lit.top, top + y);
        lit.bottom = Math.max(lit.bottom, top + y + 1);
      }
    }
    return { lit, origin, scale };
  }, [shots, cell]);
}

describe('the cursor box on device pixels', () => {
  // The PC's cursor at the first prompt (row 7, column 3), as its scan
  // lines on the canvas: the box lights exactly the device pixels whose
  // centres the canvas draws inside that rectangle of screen pixels.
  for (const [width, height, ratio, touch] of [
    [360, 780, 2, true], [1280, 800, 1, false], [1280, 800, 1.25, false], [1000, 700, 2, false],
    [1280, 800, 3, false], [844, 390, 3, true],
  ]) {
    test(`${width}x${height} at DPR ${ratio}${touch ? ', touch' : ''}: the underline and the half block`,
      async () => {
        const { page, context, errors } = await openPage({
          viewport: { width, height }, deviceScaleFactor: ratio, reducedMotion: 'reduce',
          ...(touch ? TOUCH : {}),
        });
        try {
          await toFirstPrompt(page, suite.glyphs);
          for (const shape of ['underline', 'halfBlock']) {
            if (shape === 'halfBlock') {
              await page.keyboard.press('Insert');
              await waitForScreen(page, suite.glyphs, (s) => s.cursor?.shape === 'halfBlock', 'the half block');
            }
            const [first, last] = CURSOR_SHAPES[shape];
            const rect = { x: 2 * 9, y: 6 * 16 + first, width: 9, height: last - first + 1 };
            const { lit, origin, scale } = await cursorPixels(page, { x: rect.x, y: 6 * 16 });
            // The first and the last device pixel whose centre is inside.
            const span = (start, length, at) => [at + Math.ceil(start * scale - 0.5),
              at + Math.ceil((start + length) * scale - 0.5)];
            const [wantLeft, wantRight] = span(rect.x, rect.width, origin.x);
            const [wantTop, wantBottom] = span(rect.y, rect.height, origin.y);
            const want = { left: wantLeft, top: wantTop, right: wantRight, bottom: wantBottom,
              count: (wantRight - wantLeft) * (wantBottom - wantTop) };
            assert.deepEqual(lit, want, `the ${shape} at scale ${scale}: lit ${lit.right - lit.left}x`
              + `${lit.bottom - lit.top} from scan line ${(lit.top - origin.y) / scale - 6 * 16}, `
              + `want ${wantRight - wantLeft}x${wantBottom - wantTop} from ${first}`);
          }
          assert.deepEqual(errors, []);
        } finally {
          await context.close();
        }
      });
  }
});

describe('the on-screen keys', () => {
  const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, ...TOUCH };
  const tap = (page, code) => page.tap(`#touch-keys button[data-code="${code}"]`);
  // One step each: by the keyboard, and by the soft keyboard's text and
  // the on-screen row.
  const STEPS = [
    ['start', (p) => p.keyboard.press('Enter'), (p) => tap(p, 'Enter')],
    ['1 2 3', (p) => p.keyboard.insertText('123'), (p) => p.keyboard.insertText('123')],
    ['Left', (p) => p.keyboard.press('ArrowLeft'), (p) => tap(p, 'ArrowLeft')],
    ['Left', (p) => p.keyboard.press('ArrowLeft'), (p) => tap(p, 'ArrowLeft')],
    ['Ins', (p) => p.keyboard.press('Insert'), (p) => tap(p, 'Insert')],
    ['4', (p) => p.keyboard.insertText('4'), (p) => p.keyboard.insertText('4')],
    ['Right', (p) => p.keyboard.press('ArrowRight'), (p) => tap(p, 'ArrowRight')],
    ['Del', (p) => p.keyboard.press('Delete'), (p) => tap(p, 'Delete')],
    ['Home', (p) => p.keyboard.press('Home'), (p) => tap(p, 'Home')],
    ['Del', (p) => p.keyboard.press('Delete'), (p) => tap(p, 'Delete')],
    ['End', (p) => p.keyboard.press('End'), (p) => tap(p, 'End')],
    ['Backspace', (p) => p.keyboard.press('Backspace'), (p) => tap(p, 'Backspace')],
    ['Esc', (p) => p.keyboard.press('Escape'), (p) => tap(p, 'Escape')],
    ['5', (p) => p.keyboard.insertText('5'), (p) => p.keyboard.insertText('5')],
    ['Enter', (p) => p.keyboard.press('Enter'), (p) => tap(p, 'Enter')],
    ['6', (p) => p.keyboard.insertText('6'), (p) => p.keyboard.insertText('6')],
    ['Break', (p) => p.keyboard.press('Control+Pause'), (p) => tap(p, 'Pause')],
  ];

  test('the same script by key events and by taps gives the same screens', async () => {
    const typed = await openPage(PHONE);
    const tapped = await openPage(PHONE);
    try {
      for (const { page } of [typed, tapped]) {
        await waitForScreen(page, suite.glyphs, (s) => row(s, 1) === NOTICE, 'the notice');
      }
      const screens = [];
      for (const [name, byKeys] of STEPS) {
        await byKeys(typed.page);
        await typed.page.waitForTimeout(250);
        screens.push({ name, screen: await readScreen(typed.page, suite.glyphs) });
      }
      const last = screens.at(-1).screen;
      assert.ok(last.rows.some((r) => r.trimEnd() === RETURN_PROMPT), screenText(last));
      assert.ok(screens.some((s) => s.screen.cursor?.shape === 'halfBlock'), 'Ins reached the game');
      for (const [i, [name, , byTaps]] of STEPS.entries()) {
        await byTaps(tapped.page);
        const want = screens[i].screen;
        await waitForScreen(tapped.page, suite.glyphs,
          (s) => JSON.stringify([s.rows, s.cursor]) === JSON.stringify([want.rows, want.cursor]),
          `step ${i + 1} (${name}) as by the keyboard:\n${screenText(want)}`, 3000);
      }
      assert.equal(await tapped.page.evaluate(() => document.activeElement.id), 'keys',
        'the soft keyboard\'s field keeps the focus');
      assert.deepEqual([...typed.errors, ...tapped.errors], []);
    } finally {
      await typed.context.close();
      await tapped.context.close();
    }
  });

  test('digits first; the ABC/123 key switches the soft keyboard', async () => {
    const { page, context } = await openPage(PHONE);
    try {
      const mode = () => page.evaluate(() => {
        const keys = document.getElementById('keys');
        return [keys.inputMode, keys.enterKeyHint,
          document.querySelector('[data-input-mode]').textContent, document.activeElement.id];
      });
      assert.deepEqual(await mode(), ['numeric', 'enter', 'ABC', 'keys']);
      await page.tap('[data-input-mode]');
      assert.deepEqual(await mode(), ['text', 'enter', '123', 'keys']);
      await page.tap('[data-input-mode]');
      assert.deepEqual(await mode(), ['numeric', 'enter', 'ABC', 'keys']);
      const g = await geometry(page);
      for (const name of ['Break', 'Esc', 'Home', 'End', 'Ins', 'Del']) assert.ok(g.buttons.includes(name), name);
      assert.equal(g.buttons.length, 11, 'Break, Esc, Left, Right, Home, End, Ins, Del, Backspace, Enter, ABC');
    } finally {
      await context.close();
    }
  });
});

// Counts the page's timers, intervals and animation frames: each call,
// and each callback that runs.
const COUNT_TIMERS = () => {
  const counts = { calls: 0, runs: 0 };
  window.qvTimers = counts;
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback']) {
    const original = window[name];
    if (!original) continue;
    window[name] = function counted(callback, ...rest) {
      counts.calls += 1;
      const run = typeof callback === 'function'
        ? (...values) => { counts.runs += 1; return callback(...values); } : callback;
      return original.call(this, run, ...rest);
    };
  }
};

describe('idle while the game waits', () => {
  test('no timer, interval or animation frame over 10 s at the opening pause and at an entry',
    async () => {
      const pages = [await openPage({ viewport: { width: 1280, height: 800 } }, [COUNT_TIMERS]),
        await openPage({ viewport: { width: 1280, height: 800 } }, [COUNT_TIMERS])];
      try {
        const [pause, entry] = pages.map((p) => p.page);
        await waitForScreen(pause, suite.glyphs, (s) => row(s, 1) === NOTICE, 'the notice');
        const waiting = await toFirstPrompt(entry, suite.glyphs);
        assert.deepEqual(waiting.cursor, { row: 7, column: 3, shape: 'underline' });
        await Promise.all([pause, entry].map((p) => p.waitForTimeout(300)));
        const before = await Promise.all([pause, entry].map((p) => p.evaluate(() => ({ ...window.qvTimers }))));
        await new Promise((resolve) => { setTimeout(resolve, 10000); });
        const later = await Promise.all([pause, entry].map((p) => p.evaluate(() => ({ ...window.qvTimers }))));
        assert.deepEqual(later[0], before[0], 'the opening pause');
        assert.deepEqual(later[1], before[1], 'an entry, the cursor blinking');
        // The game still answers.
        await pause.keyboard.press('x');
        await waitForScreen(pause, suite.glyphs, (s) => row(s, 6) === FIRST_LABEL, 'the welcome');
      } finally {
        for (const { context } of pages) await context.close();
      }
    });

  test('prefers-reduced-motion: a steady cursor', async () => {
    const { page, context } = await openPage({ viewport: { width: 1440, height: 900 }, reducedMotion: 'reduce' });
    try {
      const screen = await toFirstPrompt(page, suite.glyphs);
      assert.deepEqual(screen.cursor, { row: 7, column: 3, shape: 'underline' });
      assert.deepEqual(await page.evaluate(() => [
        document.getElementById('cursor').getAnimations().length,
        getComputedStyle(document.getElementById('cursor')).opacity]), [0, '1']);
    } finally {
      await context.close();
    }
  });
});
