// The smoke test that every browser engine plays: the page loads under its
// security policy, shows the opening notice, plays one try, takes a paste
// and breaks with Ctrl+C at the return prompt, and its service worker
// takes it over for play offline; opened as a file, it says how to serve
// it. Each engine's test gives a driver with the same few verbs:
//
//   goto(url)              loads another address in the same tab
//   evaluate(fn, ...args)  runs fn in the page, resolves to its result
//   press(key)             one key: a character, or 'Enter'
//   control(key)           the key with Ctrl held
//   sleep(ms)
//
// The screen is read back from the canvas cell by cell against the glyph
// atlas, by a script in the page (getImageData), the same in every engine:
// site.js's readScreen and waitForScreen, through the driver's evaluate.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { FIRST_COUNTS, FIRST_LABEL, NOTICE, RETURN_PROMPT } from './game_text.js';
import {
  SITE, readScreen, row, rowsContain, screenText, waitForScreen,
} from './site.js';

// How long a wait for a screen lasts, longer than site.js's for Chromium
// alone: some engines' drivers are slower.
const WAIT_MS = 8000;

// A real paste through the engine's clipboard: the text copied with Ctrl+C
// from a field of its own, then Ctrl+V into the page's textarea.
async function paste(driver, text) {
  await driver.evaluate((copied) => {
    const field = document.createElement('input');
    field.id = 'clipboard-source';
    field.value = copied;
    document.body.append(field);
    field.focus();
    field.select();
  }, text);
  await driver.control('c');
  await driver.evaluate(() => {
    document.getElementById('clipboard-source').remove();
    document.getElementById('keys').focus();
  });
  await driver.control('v');
}

// The smoke test's steps as node:test subtests, in order; `open()` loads
// the page and resolves to its driver. `violations()`, where the engine's
// driver can listen from the page's start, resolves to the policy
// violations reported so far.
export function smokeTests({ open, glyphs, violations = null }) {
  let driver;

  test('the page loads under its policy and shows the opening notice', async () => {
    driver = await open();
    const screen = await waitForScreen(driver, glyphs(), (s) => row(s, 1) === NOTICE, 'the notice', WAIT_MS);
    assert.equal(screen.unmatched, 0, screenText(screen));
    assert.equal(screen.uneven, 0);
    assert.deepEqual(screen.colours, [0x000000, 0xaaaaaa]);
    assert.equal(screen.cursor, null);
    // The stylesheet applies (it is a file: the policy allows no inline
    // style), and the textarea that takes the keys has the focus.
    const page = await driver.evaluate(() => ({
      policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]') !== null,
      background: getComputedStyle(document.body).backgroundColor,
      keys: getComputedStyle(document.getElementById('keys')).position,
      focus: document.activeElement.id,
    }));
    assert.deepEqual(page, { policy: true, background: 'rgb(0, 0, 0)', keys: 'fixed', focus: 'keys' });
  });

  test('a key, then one try with its counts', async () => {
    await driver.press('x');
    let screen = await waitForScreen(driver, glyphs(), (s) => row(s, 6) === FIRST_LABEL, 'the welcome',
      WAIT_MS);
    assert.equal(row(screen, 7).slice(0, 1), '?');
    for (const digit of ['1', '2', '3', '4']) {
      await driver.press(digit);
      await driver.press('Enter');
    }
    screen = await waitForScreen(driver, glyphs(), rowsContain(FIRST_COUNTS),
      'the counts of the try 1 2 3 4', WAIT_MS);
    assert.ok(rowsContain('    Your turn to guess. Left time(s)       7')(screen), screenText(screen));
  });

  test('a paste, then Ctrl+C: *Break* and the return prompt, then the end', async () => {
    await paste(driver, '56');
    let screen = await waitForScreen(driver, glyphs(), rowsContain('? 56'), 'the pasted 56', WAIT_MS);
    await driver.control('c');
    screen = await waitForScreen(driver, glyphs(), rowsContain(RETURN_PROMPT), 'the return prompt', WAIT_MS);
    assert.ok(rowsContain('? 56*Break*')(screen), screenText(screen));
    await driver.sleep(600); // the prompt's pause, during which keys are dropped
    await driver.press('q');
    const until = Date.now() + 5000;
    while (await driver.evaluate(() => document.body.dataset.ended) !== 'true') {
      assert.ok(Date.now() < until, 'the page ends after the answering key');
      await driver.sleep(50);
    }
    if (violations) assert.deepEqual(await violations(), [], 'no policy violation');
  });

  test('the service worker has taken the page over, its cache filled', async () => {
    const until = Date.now() + 8000;
    let state;
    for (;;) {
      state = await driver.evaluate(() => (window.caches ? caches.keys() : Promise.resolve([]))
        .then((names) => ({ controlled: navigator.serviceWorker?.controller != null, names })));
      if (state.controlled && state.names.length === 1) break;
      assert.ok(Date.now() < until, JSON.stringify(state));
      await driver.sleep(100);
    }
    assert.match(state.names[0], /^quorvandelix-[0-9a-f]{16}$/);
  });

  // Some engines load the page's modules and program from a file (Firefox
  // does): then it plays; the others must say how to serve it, not leave
  // a black screen.
  test('opened as a file: it plays, or says that it must be served and how', async () => {
    await driver.goto(pathToFileURL(path.join(SITE, 'index.html')).href);
    const until = Date.now() + 8000;
    let unserved;
    for (;;) {
      unserved = await driver.evaluate(() => {
        const element = document.getElementById('unserved');
        return element && !element.hidden ? element.textContent : null;
      });
      if (unserved) break;
      const screen = await readScreen(driver, glyphs());
      if (row(screen, 1) === NOTICE) return; // it plays
      assert.ok(Date.now() < until, `neither the notice nor how to serve the page:\n${screenText(screen)}`);
      await driver.sleep(100);
    }
    assert.match(unserved, /must be served/);
    assert.match(unserved, /python3 -m http\.server -b 127\.0\.0\.1 -d build-web\/site/);
  });
}
