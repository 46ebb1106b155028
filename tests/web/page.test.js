// The web page played in Chromium by key events and taps, its screen read
// back from the canvas cell by cell against the glyph atlas.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { FIRST_COUNTS, LABELS, NOTICE, NOT_CORRECT, RETURN_PROMPT, WELCOME_TEXT } from './game_text.js';
import {
  enter, openSitePage, readScreen, row, rowsContain, screenText, toFirstPrompt, useChromiumSite,
  usePage, waitForScreen,
} from './site.js';

const WELCOME_HEAD = '                    WELCOME!        NOW YOUR SCORE IS';
const TRY_LINE = '    Your turn to guess. Left time(s)';

const suite = useChromiumSite();

const lastRowWith = (screen, text) => {
  for (let i = screen.rows.length - 1; i >= 0; i -= 1) if (screen.rows[i].includes(text)) return i + 1;
  return 0;
};

// 1440x900 at DPR 1: the stage above the help line holds the screen at
// the whole scale 2.
async function openPage(contextOptions = {}) {
  const opened = await openSitePage(suite.browser, suite.site.url, contextOptions);
  await opened.open();
  return opened;
}

describe('a whole game on the desktop', () => {
  const game = usePage(openPage);

  test('the opening notice, pixel-exact, with the cursor hidden', async () => {
    const screen = await waitForScreen(game.page, suite.glyphs, (s) => row(s, 1) === NOTICE, 'the notice');
    assert.equal(screen.unmatched, 0, screenText(screen));
    assert.equal(screen.uneven, 0, 'every screen pixel a whole square of device pixels');
    assert.equal(screen.blended, 0, 'no smoothing at a whole scale');
    assert.equal(screen.scale, 2, 'a 1440x900 page at DPR 1 holds scale 2');
    assert.deepEqual(screen.colours, [0x000000, 0xaaaaaa], 'light grey on black, as VGA shows it');
    // The cursor stays hidden through the pause, blink phases included.
    for (let i = 0; i < 4; i += 1) {
      const later = await readScreen(game.page, suite.glyphs);
      assert.equal(later.cursor, null, 'no cursor during the opening pause');
      assert.equal(later.unmatched, 0);
      await game.page.waitForTimeout(120);
    }
    assert.equal(await game.page.evaluate(() => document.activeElement.id), 'keys',
      'the page takes the focus on load');
    assert.equal(await game.page.innerText('#message'),
      'Press a key to start, then type each number and Enter.', 'no touch screen: no word on it');
  });

  test('a key ends the pause: the welcome screen', async () => {
    await game.page.keyboard.press('x');
    const screen = await waitForScreen(game.page, suite.glyphs, (s) => row(s, 6) === LABELS[0],
      'the welcome');
    assert.equal(row(screen, 1), `${WELCOME_HEAD}    0`);
    assert.equal(screen.rows.slice(1, 4).join('').trimEnd(), WELCOME_TEXT.trimEnd());
    assert.equal(row(screen, 5), `${TRY_LINE}       8`);
    assert.equal(row(screen, 7), '?');
    assert.deepEqual(screen.cursor, { row: 7, column: 3, shape: 'underline' });
  });

  test('the cursor blinks, 114 ms lit and 114 ms dark, by CSS alone', async () => {
    const look = await game.page.evaluate(() => {
      const box = document.getElementById('cursor');
      const [animation] = box.getAnimations();
      return {
        colour: getComputedStyle(box).backgroundColor,
        duration: animation.effect.getComputedTiming().duration,
        iterations: animation.effect.getComputedTiming().iterations,
        keyframes: animation.effect.getKeyframes().map((k) => [k.offset, k.opacity, k.easing]),
      };
    });
    assert.equal(look.colour, 'rgb(170, 170, 170)', 'the light grey of the cell under it');
    assert.equal(look.duration, 228, 'lit and dark, 114 ms each');
    assert.equal(look.iterations, Infinity);
    // The box's opacity, looked at from outside the page for 1.6 s.
    const changes = [];
    let last = null;
    const started = Date.now();
    while (Date.now() - started < 1600) {
      const { lit, at } = await game.page.evaluate(() => ({
        lit: getComputedStyle(document.getElementById('cursor')).opacity === '1',
        at: performance.now(),
      }));
      if (last !== null && lit !== last) changes.push(at);
      last = lit;
      await game.page.waitForTimeout(10);
    }
    assert.ok(changes.length >= 4, `${changes.length} changes in 1.6 s`);
    const phases = changes.slice(1).map((t, i) => t - changes[i]).sort((a, b) => a - b);
    const median = phases[Math.floor(phases.length / 2)];
    assert.ok(median > 80 && median < 150, `phases of ${phases.map(Math.round).join(', ')} ms`);

    // Where the cursor lands it is lit at once: the blink held in its dark
    // half, then a key moves the cursor.
    const opacity = () => game.page.evaluate(
      () => getComputedStyle(document.getElementById('cursor')).opacity);
    await game.page.evaluate(() => {
      const [animation] = document.getElementById('cursor').getAnimations();
      animation.pause();
      animation.currentTime = 150;
    });
    assert.equal(await opacity(), '0');
    await game.page.keyboard.type('5');
    const moved = await waitForScreen(game.page, suite.glyphs, (s) => row(s, 7) === '? 5', 'the typed 5');
    assert.deepEqual(moved.cursor, { row: 7, column: 4, shape: 'underline' });
    assert.equal(await opacity(), '1', 'lit where it landed');
    await game.page.keyboard.press('Backspace');
    await waitForScreen(game.page, suite.glyphs, (s) => row(s, 7) === '?', 'the 5 deleted');
    await game.page.evaluate(() => document.getElementById('cursor').getAnimations()[0].play());
  });

  test('a refused entry and the insert-mode cursor', async () => {
    await enter(game.page, '10');
    let screen = await waitForScreen(game.page, suite.glyphs, rowsContain("You'd typed in a wrong number!"),
      'the refusal');
    assert.equal(row(screen, 7), '? 10');
    assert.equal(row(screen, 8), "You'd typed in a wrong number!");
    assert.equal(row(screen, 9), LABELS[0]);
    assert.equal(row(screen, 10), '?');

    await game.page.keyboard.type('1');
    await game.page.keyboard.press('ArrowLeft');
    await game.page.keyboard.press('Insert');
    screen = await waitForScreen(game.page, suite.glyphs, (s) => s.cursor?.shape === 'halfBlock',
      'the half-block cursor');
    assert.deepEqual(screen.cursor, { row: 10, column: 3, shape: 'halfBlock' });
    await game.page.keyboard.type('2');
    screen = await waitForScreen(game.page, suite.glyphs, (s) => row(s, 10) === '? 21', 'the inserted 2');
    await game.page.keyboard.press('Home');
    await game.page.keyboard.press('Delete');
    await game.page.keyboard.press('Enter');
    await waitForScreen(game.page, suite.glyphs, (s) => row(s, 11) === LABELS[1], 'the second label');
  });

  test('the bell: an oscillator starts for a key the entry does not take', async () => {
    const tonesBefore = await game.page.evaluate(() => window.qvTones.length);
    await game.page.keyboard.press('ArrowUp');
    await game.page.waitForFunction((n) => window.qvTones.length > n, tonesBefore, { timeout: 3000 });
    const tone = await game.page.evaluate(() => window.qvTones.at(-1));
    assert.equal(tone.type, 'square');
    assert.ok(Math.abs(tone.frequency - 800) < 1, `${tone.frequency} Hz`);
    assert.ok(Math.abs(tone.seconds - 0.2) < 0.01, `${tone.seconds} s`);
  });

  test('the bell: a key a tone\'s length after the last rings again', async () => {
    const tonesBefore = await game.page.evaluate(() => window.qvTones.length);
    // Longer than the tone of 0.2 s, whose end is what the wait is for.
    await game.page.waitForTimeout(300);
    await game.page.keyboard.press('ArrowDown');
    await game.page.waitForFunction((n) => window.qvTones.length > n, tonesBefore, { timeout: 3000 });
  });

  test('a wrong try with its counts', async () => {
    const tones = await game.page.evaluate(() => window.qvTones.length);
    for (const digit of ['2', '3', '4']) await enter(game.page, digit);
    const screen = await waitForScreen(game.page, suite.glyphs, rowsContain(`${TRY_LINE}       7`),
      'the second try line');
    assert.equal(await game.page.evaluate(() => window.qvTones.length), tones, 'no bell for an entry');
    const counts = lastRowWith(screen, NOT_CORRECT);
    assert.ok(counts > 0, screenText(screen));
    // The try 1 2 3 4 against the secret 7 5 2 3.
    assert.equal(row(screen, counts), FIRST_COUNTS, screenText(screen));
  });

  test('a win, then a restart whose secret is the second of the run', async () => {
    for (const digit of ['7', '5', '2']) await enter(game.page, digit);
    await game.page.keyboard.type('3');
    // The text area (rows 1 to 24) has scrolled up by two rows.
    let screen = await waitForScreen(game.page, suite.glyphs, (s) => row(s, 24) === '? 3', 'the last entry');
    assert.deepEqual(screen.rows.slice(20, 24).map((r) => r.trimEnd()),
      [LABELS[2], '? 2', LABELS[3], '? 3']);
    assert.equal(row(screen, 1), WELCOME_TEXT.slice(80, 160).trimEnd());
    assert.equal(row(screen, 25), '');
    await game.page.keyboard.press('Enter');
    screen = await waitForScreen(game.page, suite.glyphs, (s) => row(s, 1) === '          CONGRATULATIONS!',
      'the win');
    assert.equal(row(screen, 2), 'YOU HAVE JUST BEAT ZOK,AND YOU HAVE GOT 1 SCORE!');
    assert.equal(row(screen, 5), 'Do you want to restart the game?1=restart the game, else exit');
    assert.equal(row(screen, 6), '?');

    await enter(game.page, '1');
    screen = await waitForScreen(game.page, suite.glyphs, (s) => row(s, 6) === LABELS[0],
      'the second welcome');
    assert.equal(row(screen, 1), `${WELCOME_HEAD}    1`);
    for (const digit of ['7', '0', '8', '4']) await enter(game.page, digit);
    await waitForScreen(game.page, suite.glyphs, (s) => row(s, 1) === '          CONGRATULATIONS!',
      'the second win');
  });

  test('declining a restart leaves the screen as it is; keys do nothing after', async () => {
    await enter(game.page, '2');
    await game.page.waitForFunction(() => document.body.dataset.ended === 'true', null, { timeout: 3000 });
    const ended = await readScreen(game.page, suite.glyphs);
    assert.equal(row(ended, 6), '? 2');
    assert.equal(row(ended, 5), 'Do you want to restart the game?1=restart the game, else exit');
    assert.deepEqual(ended.cursor, { row: 7, column: 1, shape: 'underline' },
      'the cursor handed back at column 1 below the answer');
    await game.page.keyboard.type('1');
    await game.page.keyboard.press('Enter');
    await game.page.waitForTimeout(600);
    const later = await readScreen(game.page, suite.glyphs);
    assert.deepEqual(later.rows, ended.rows);
    assert.deepEqual(later.cursor, ended.cursor);
    assert.deepEqual(await game.page.evaluate(() => document.getElementById('cursor').getAnimations().length),
      0, 'the cursor steady, no blink after the end');
    assert.match(await game.page.locator('#status').textContent(), /ended/);
    assert.deepEqual(game.errors, []);
  });
});

describe('the font credit', () => {
  test('opens beside the game, which goes on with its run', async () => {
    const { page, context, errors } = await openPage();
    try {
      await toFirstPrompt(page, suite.glyphs, 'x');
      await page.keyboard.type('12');
      const [licence] = await Promise.all([
        context.waitForEvent('page'),
        page.click('#credit a[href="font-licence.txt"]'),
      ]);
      await licence.waitForLoadState();
      assert.match(await licence.textContent('body'), /CC BY-SA 4\.0|Creative Commons/);
      await licence.close();
      // The same run: the entry as it was, and it goes on taking keys.
      await page.focus('#keys');
      await page.keyboard.type('3');
      const screen = await waitForScreen(page, suite.glyphs, (s) => row(s, 7) === '? 123',
        'the entry going on');
      assert.equal(row(screen, 6), LABELS[0]);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('Ctrl+Break at an entry', () => {
  test('*Break* after the typed text, the return prompt, then the end', async () => {
    const { page, context, errors } = await openPage();
    try {
      await toFirstPrompt(page, suite.glyphs, 'Control+Pause');
      await page.keyboard.type('12');
      await page.keyboard.press('Control+Pause');
      const screen = await waitForScreen(page, suite.glyphs,
        rowsContain(RETURN_PROMPT), 'the return prompt');
      assert.equal(row(screen, 7), '? 12*Break*');
      assert.equal(row(screen, 8), RETURN_PROMPT);
      assert.equal(await page.evaluate(() => document.body.dataset.ended), undefined,
        'the prompt waits for its key');
      await page.waitForTimeout(600); // the prompt's pause, during which keys are dropped
      await page.keyboard.press('q');
      await page.waitForFunction(() => document.body.dataset.ended === 'true', null,
        { timeout: 3000 });
      const ended = await readScreen(page, suite.glyphs);
      assert.equal(row(ended, 9), '', 'the answering key is not shown');
      assert.deepEqual(ended.cursor, { row: 9, column: 1, shape: 'underline' });
      await page.keyboard.type('7');
      await page.waitForTimeout(300);
      assert.deepEqual((await readScreen(page, suite.glyphs)).rows, ended.rows);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('Ctrl+C breaks the same way, after a composed character', async () => {
    const { page, context } = await openPage();
    try {
      await toFirstPrompt(page, suite.glyphs);
      // A dead key and its composition: the keydown is left to the browser,
      // the character comes from compositionend, through code page 437.
      const cancelled = await page.evaluate(() => {
        const keys = document.getElementById('keys');
        const dead = new KeyboardEvent('keydown', { key: 'Dead', code: 'BracketLeft', bubbles: true, cancelable: true });
        const kept = keys.dispatchEvent(dead);
        keys.dispatchEvent(new CompositionEvent('compositionstart', { data: '', bubbles: true }));
        keys.dispatchEvent(new InputEvent('input', { inputType: 'insertCompositionText', data: '´', isComposing: true, bubbles: true }));
        keys.dispatchEvent(new InputEvent('input', { inputType: 'insertCompositionText', data: 'é', isComposing: true, bubbles: true }));
        keys.dispatchEvent(new CompositionEvent('compositionend', { data: 'é', bubbles: true }));
        return !kept;
      });
      assert.equal(cancelled, false, 'a dead key is never cancelled');
      const composed = `? ${String.fromCharCode(0xe000 + 130)}`;
      await waitForScreen(page, suite.glyphs, (s) => row(s, 7) === composed, 'é as code 130');
      await page.keyboard.press('Control+c');
      const screen = await waitForScreen(page, suite.glyphs,
        rowsContain(RETURN_PROMPT), 'the return prompt');
      assert.equal(row(screen, 7), `${composed}*Break*`);
    } finally {
      await context.close();
    }
  });
});

describe('a phone by touch', () => {
  const PHONE = {
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  };

  test('a tap focuses the textarea; typed text and Enter play a try', async () => {
    const { page, context, errors } = await openPage(PHONE);
    try {
      await waitForScreen(page, suite.glyphs, (s) => row(s, 1) === NOTICE, 'the notice');
      assert.match(await page.innerText('#message'), /On a touch screen, tap for the keyboard\./);
      await page.evaluate(() => document.activeElement.blur());
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'keys');
      await page.tap('#screen');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keys',
        'the tap gave the textarea the focus (the soft keyboard rises)');

      // A soft keyboard's text arrives only as input events.
      await page.keyboard.insertText('5');
      await waitForScreen(page, suite.glyphs, (s) => row(s, 6) === LABELS[0], 'the welcome');
      // A soft keyboard's Backspace: keyCode 229, then the deletion as an input event.
      await page.keyboard.insertText('9');
      await waitForScreen(page, suite.glyphs, (s) => row(s, 7) === '? 9', 'the typed 9');
      await page.evaluate(() => {
        const keys = document.getElementById('keys');
        keys.dispatchEvent(new KeyboardEvent('keydown', { key: 'Unidentified', keyCode: 229, bubbles: true }));
        keys.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward', bubbles: true }));
      });
      await waitForScreen(page, suite.glyphs, (s) => row(s, 7) === '?', 'the 9 deleted');
      await page.keyboard.insertText('1');
      await page.keyboard.press('Enter');
      await waitForScreen(page, suite.glyphs, (s) => row(s, 8) === LABELS[1], 'the second label');
      assert.equal(row(await readScreen(page, suite.glyphs), 7), '? 1');
      // An Android keyboard: keyCode 229 and the line break as an input event.
      await page.keyboard.insertText('2');
      await page.evaluate(() => {
        const keys = document.getElementById('keys');
        keys.dispatchEvent(new KeyboardEvent('keydown', { key: 'Unidentified', keyCode: 229, bubbles: true }));
        keys.dispatchEvent(new InputEvent('input', { inputType: 'insertLineBreak', bubbles: true }));
      });
      await waitForScreen(page, suite.glyphs, (s) => row(s, 10) === LABELS[2], 'the third label');
      // A textarea that reports Enter twice, a keydown and a line break: one Enter.
      await page.keyboard.insertText('3');
      await page.evaluate(() => {
        const keys = document.getElementById('keys');
        keys.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter', keyCode: 13, bubbles: true }));
        keys.dispatchEvent(new InputEvent('input', { inputType: 'insertLineBreak', bubbles: true }));
        keys.dispatchEvent(new KeyboardEvent('keyup', { key: 'Enter', code: 'Enter', keyCode: 13, bubbles: true }));
      });
      let screen = await waitForScreen(page, suite.glyphs, (s) => row(s, 12) === LABELS[3], 'the last label');
      await page.waitForTimeout(200);
      screen = await readScreen(page, suite.glyphs);
      assert.equal(row(screen, 13), '?', `no second Enter:\n${screenText(screen)}`);
      await page.keyboard.insertText('4');
      await page.keyboard.press('Enter');
      screen = await waitForScreen(page, suite.glyphs, rowsContain(`${TRY_LINE}       7`), 'the next try');
      assert.equal(row(screen, 14), FIRST_COUNTS);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
