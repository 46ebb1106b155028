// The page under a flood of keys and at its faults, in Chromium: 100,000
// characters by a paste and by one input event (the line's limit, one bell
// at a time, the page drawing frames while the keys go in), a trap, an
// exception in one of the page's functions, a failed load and the load
// tried again, the page opened as a file, and the end with its button for
// a fresh run.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { FIRST_COUNTS, FIRST_LABEL } from './game_text.js';
import {
  SITE, enter, openSitePage, row, screenTextRows, toFirstPrompt, useChromiumSite, waitForScreen,
} from './site.js';

const STOPPED = 'The game stopped after an internal error';
const UNLOADED = 'The game could not be loaded';
const PASTE_LENGTH = 100000;
const LINE_LIMIT = 255;

const suite = useChromiumSite();

const message = (page) => page.locator('#message').textContent();
const rowsHold = (page, text) => page.waitForFunction(
  (wanted) => [...document.getElementById('screen-text').children]
    .some((r) => r.textContent === wanted), text, { timeout: 5000 });

// A try of 1 2 3 4, which the run's first secret (7 5 2 3) answers with
// its counts, and the score the welcome shows.
async function firstTryOfARun(page) {
  const screen = await waitForScreen(page, suite.glyphs, (s) => row(s, 6) === FIRST_LABEL, 'the welcome');
  assert.match(row(screen, 1), /NOW YOUR SCORE IS {4}0$/, 'score 0');
  for (const digit of '1234') await enter(page, digit);
  await rowsHold(page, FIRST_COUNTS);
}

// Before the page's scripts: counts the tasks in which the program takes
// keys (a task ends when the program gives the page its event loop back,
// and its microtasks run).
const COUNT_TASKS_THAT_TAKE_KEYS = () => {
  window.qvTasksTakingKeys = 0;
  let counted = false;
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = (module, imports) => {
    const { wait } = imports.qv;
    imports.qv.wait = (timeoutMs, forKey) => {
      if (forKey && !counted) {
        counted = true;
        window.qvTasksTakingKeys += 1;
        queueMicrotask(() => { counted = false; });
      }
      return wait(timeoutMs, forKey);
    };
    return instantiate(module, imports);
  };
};

// Before the page's scripts: the most text that the textarea has held,
// seen at each of its input events before the page's own handling.
const WATCH_TEXTAREA = () => {
  window.qvMostHeld = 0;
  document.addEventListener('input', (event) => {
    window.qvMostHeld = Math.max(window.qvMostHeld, event.target.value.length);
  }, true);
};

// The two ways a long text comes: a paste by Ctrl+V, and one input event
// of it all, as a soft keyboard or an input method commits a paste.
const WAYS_OF_TEXT = [
  {
    name: 'a paste by Ctrl+V',
    bring: async (page, text) => {
      await page.evaluate((t) => navigator.clipboard.writeText(t), text);
      await page.keyboard.press('Control+v');
    },
  },
  { name: 'one input event', bring: (page, text) => page.keyboard.insertText(text) },
];

describe('100,000 characters at once', () => {
  for (const way of WAYS_OF_TEXT) {
    test(`${way.name}: not in the textarea, many tasks, 255 kept, one bell at a time, lines`,
      async (t) => {
      const { page, context, errors, open } = await openSitePage(suite.browser, suite.site.url);
      try {
        await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: suite.site.url });
        await context.addInitScript(COUNT_TASKS_THAT_TAKE_KEYS);
        await context.addInitScript(WATCH_TEXTAREA);
        await context.addInitScript(() => {
          window.qvLongTasks = [];
          new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) window.qvLongTasks.push(entry);
          }).observe({ type: 'longtask' });
        });
        await open();
        await toFirstPrompt(page, suite.glyphs);
        const pasted = await page.evaluate(() => {
          window.qvFrames = [];
          const frame = (time) => {
            window.qvFrames.push(time);
            if (window.qvFrames.length < 100000) requestAnimationFrame(frame);
          };
          requestAnimationFrame(frame);
          window.qvLongTasks.length = 0;
          window.qvTasksTakingKeys = 0;
          window.qvTones.length = 0;
          return performance.now();
        });
        await way.bring(page, '7'.repeat(PASTE_LENGTH));
        // Taken after the whole paste: the line at its limit loses one.
        await page.keyboard.press('Backspace');
        const kept = `? ${'7'.repeat(LINE_LIMIT - 1)}`;
        await page.waitForFunction((wanted) => {
          const rows = [...document.getElementById('screen-text').children].map((r) => r.textContent);
          return rows.slice(6, 10).join('') === wanted;
        }, kept, { timeout: 60000, polling: 20 });
        const { done, frames, longest, tones, tasks, held } = await page.evaluate(() => ({
          done: performance.now(),
          tasks: window.qvTasksTakingKeys,
          held: window.qvMostHeld,
          frames: window.qvFrames.slice(),
          longest: Math.max(0, ...window.qvLongTasks.map((e) => e.duration)),
          tones: window.qvTones.slice(),
        }));
        // The program takes the keys in many tasks, not in one that holds
        // the page (the 50 ms goal for a task is measured by
        // bench/web_figures.mjs; the frames and the long tasks are only told).
        const times = [pasted, ...frames.filter((time) => time > pasted && time < done), done];
        const widest = Math.max(...times.slice(1).map((time, i) => time - times[i]));
        t.diagnostic(`the paste went in over ${(done - pasted).toFixed(0)} ms in ${tasks} tasks, `
          + `${times.length - 2} frames at most ${widest.toFixed(0)} ms apart; longest task over `
          + `50 ms: ${longest ? `${longest.toFixed(0)} ms` : 'none'}; ${tones.length} tones`);
        // The browser's editing of a long text in the textarea would hold
        // the page in one task: the page takes the text before it does.
        assert.ok(held < 1000, `the textarea held ${held} characters`);
        assert.ok(tasks >= 10, `the keys were taken in ${tasks} tasks`);
        assert.ok(tones.length >= 1, 'the keys at the full line ring');
        // Bells while a tone sounds are merged into it: at most one tone
        // begins in each tone's length (0.2 s) of the flood.
        const most = Math.floor((done - pasted) / 200) + 1;
        assert.ok(tones.length <= most,
          `${tones.length} tones over ${(done - pasted).toFixed(0)} ms: more than one a tone's length`);
        for (let i = 1; i < tones.length; i += 1) {
          const earlier = tones[i - 1];
          assert.ok(tones[i].start >= earlier.start + earlier.seconds - 1e-6,
            `tone ${i} starts at ${tones[i].start}, while tone ${i - 1} sounds until `
            + `${earlier.start + earlier.seconds}`);
        }
        // The canvas shows the same, rows 7 to 10 of 80 cells.
        const screen = await waitForScreen(page, suite.glyphs, (s) => row(s, 10) === kept.slice(240),
          'the line on the canvas');
        assert.equal(screen.rows.slice(6, 10).join('').trimEnd(), kept);
        assert.equal(screen.unmatched, 0);

        // The line emptied, a paste of four lines is one try.
        await page.keyboard.press('Escape');
        await way.bring(page, '1\r\n2\r\n3\r\n4\r\n');
        await rowsHold(page, FIRST_COUNTS);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});

describe('faults told apart from the end', () => {
  // Before the page's scripts: the program's imports, wrapped so that the
  // test can make the next wait overrun the save area (a trap inside the
  // WebAssembly, as a too deep stack would give).
  const TRAP_ON_REQUEST = () => {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = async (module, imports) => {
      let exports = null;
      const { wait } = imports.qv;
      imports.qv.wait = (...args) => {
        const value = wait(...args);
        if (window.qvTrapNextWait && exports.asyncify_get_state() === 1) {
          window.qvTrapNextWait = false;
          const header = new Uint32Array(exports.memory.buffer, exports.qv_save_area(), 2);
          header[1] = header[0]; // no room left to save the stack in
        }
        return value;
      };
      const result = await instantiate(module, imports);
      exports = (result.instance ?? result).exports;
      return result;
    };
  };

  test('a trap mid-game: the error told and logged; the button starts a fresh run', async () => {
    const { page, context, errors, logged, open } = await openSitePage(suite.browser, suite.site.url);
    try {
      await context.addInitScript(TRAP_ON_REQUEST);
      await open();
      await toFirstPrompt(page, suite.glyphs);
      for (const digit of '12') await enter(page, digit);
      await page.evaluate(() => { window.qvTrapNextWait = true; });
      await page.keyboard.press('5');
      await page.waitForFunction(() => document.body.dataset.ended === 'error');
      assert.equal(await message(page), `${STOPPED}: RuntimeError: unreachable`);
      assert.ok(logged.some((text) => text.includes('unreachable')), logged.join('\n'));
      assert.deepEqual(errors, [], 'caught, not left to the page');
      assert.equal(await page.locator('#again').isVisible(), true);
      // Keys do nothing any more.
      const stopped = await screenTextRows(page);
      await page.keyboard.type('3');
      await page.keyboard.press('Enter');
      await page.waitForTimeout(200);
      assert.deepEqual(await screenTextRows(page), stopped);

      await page.locator('#again').click();
      assert.equal(await page.locator('#again').isVisible(), false);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
      await toFirstPrompt(page, suite.glyphs);
      await firstTryOfARun(page);
    } finally {
      await context.close();
    }
  });

  test('an exception in one of the page\'s functions: the bell', async () => {
    const { page, context, errors, logged, open } = await openSitePage(suite.browser, suite.site.url);
    try {
      await open();
      await toFirstPrompt(page, suite.glyphs);
      await page.evaluate(() => {
        AudioContext.prototype.createOscillator = () => { throw new Error('no oscillator here'); };
      });
      await page.keyboard.press('ArrowUp'); // the bell
      await page.waitForFunction(() => document.body.dataset.ended === 'error');
      assert.equal(await message(page), `${STOPPED}: Error: no oscillator here`);
      assert.ok(logged.some((text) => text.includes('no oscillator here')), logged.join('\n'));
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  // A load that fails: what the route answers for the program, and what
  // the status line tells of it.
  const FAILED_LOADS = [
    { name: 'no such file', answer: (route) => route.fulfill({ status: 404, body: '' }),
      told: 'Error: quorvandelix.wasm: 404 Not Found' },
    { name: 'no network', answer: (route) => route.abort('internetdisconnected'),
      told: 'TypeError: Failed to fetch' },
    { name: 'a file cut short',
      answer: (route) => route.fulfill({ status: 200, contentType: 'application/wasm',
        body: fs.readFileSync(path.join(SITE, 'quorvandelix.wasm')).subarray(0, 20000) }),
      told: /^CompileError: / },
  ];

  for (const load of FAILED_LOADS) {
    test(`a failed load, ${load.name}: told and logged; a button that tries again, by keys too`, async () => {
      const { page, context, errors, logged, open } = await openSitePage(suite.browser, suite.site.url);
      try {
        await page.route('**/quorvandelix.wasm', load.answer);
        await open();
        await page.waitForFunction(() => document.body.dataset.ended === 'error');
        const said = await message(page);
        assert.ok(said.startsWith(`${UNLOADED}: `), said);
        if (typeof load.told === 'string') assert.equal(said.slice(UNLOADED.length + 2), load.told);
        else assert.match(said.slice(UNLOADED.length + 2), load.told);
        assert.ok(logged.length > 0, 'logged');
        assert.deepEqual(errors, [], 'caught, not left to the page');
        assert.equal(await page.locator('#again').isVisible(), false, 'no game to start again');
        // The button by its role and name, in the status line that tells
        // the failure, with the focus, so that Enter takes it.
        const retry = page.getByRole('button', { name: 'Try again' });
        assert.equal(await retry.isVisible(), true);
        assert.equal(await page.locator('#status button:visible').count(), 1);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'retry');

        // The network back: the load again in the same page, not a reload.
        await page.unroute('**/quorvandelix.wasm');
        await page.evaluate(() => { window.qvSamePage = true; });
        await page.keyboard.press('Enter');
        assert.equal(await retry.isVisible(), false);
        assert.match(await message(page), /^Press a key to start/);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
        await toFirstPrompt(page, suite.glyphs);
        await firstTryOfARun(page);
        assert.equal(await page.evaluate(() => window.qvSamePage), true, 'the page was not reloaded');
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  test('opened as a file: how to serve the page', async () => {
    const { page, context } = await openSitePage(suite.browser, suite.site.url);
    try {
      await page.goto(pathToFileURL(path.join(SITE, 'index.html')).href);
      const unserved = page.locator('#unserved');
      await unserved.waitFor({ state: 'visible', timeout: 5000 });
      assert.match(await unserved.textContent(), /must be served/);
      assert.match(await unserved.textContent(),
        /python3 -m http\.server -b 127\.0\.0\.1 -d build-web\/site/);
      assert.equal(await page.locator('#message').isVisible(), false);
    } finally {
      await context.close();
    }
  });

  test('the end: "The game has ended", and the button starts a fresh run by keys too', async () => {
    const { page, context, errors, open } = await openSitePage(suite.browser, suite.site.url);
    try {
      await open();
      await toFirstPrompt(page, suite.glyphs);
      for (const digit of '7523') await enter(page, digit);
      await rowsHold(page, 'YOU HAVE JUST BEAT ZOK,AND YOU HAVE GOT 1 SCORE!');
      await enter(page, '2');
      await page.waitForFunction(() => document.body.dataset.ended === 'true');
      assert.equal(await message(page), 'The game has ended.');
      // From the textarea, Tab reaches the button once the game has ended.
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => document.body.dataset.ended), undefined);
      assert.match(await message(page), /^Press a key to start/);
      await toFirstPrompt(page, suite.glyphs);
      await firstTryOfARun(page);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
