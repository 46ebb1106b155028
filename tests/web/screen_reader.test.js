// The page for a screen reader, in Chromium: its landmarks and names as
// the accessibility tree gives them (playwright's ariaSnapshot), the text
// copy of the screen against the canvas, and the live region, whose
// additions a MutationObserver logs: each printed row once, at the wait
// for a key that follows it, never the player's typing.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { FIRST_COUNTS, LABELS, NOTICE, NOT_CORRECT, RETURN_PROMPT, WELCOME_TEXT } from './game_text.js';
import {
  enter, openSitePage, readScreen, row, screenTextRows, useChromiumSite, usePage, waitForScreen,
} from './site.js';

const welcome = (score) => [
  `                    WELCOME!        NOW YOUR SCORE IS    ${score}`,
  WELCOME_TEXT.slice(0, 80), WELCOME_TEXT.slice(80, 160), WELCOME_TEXT.slice(160),
].map((text) => text.trimEnd());
const tryLine = (left) => `    Your turn to guess. Left time(s)       ${left}`;
const RESTART = 'Do you want to restart the game?1=restart the game, else exit';

// Every element that joins the live region, in order, from the page's start.
const LOG_TOLD = () => {
  window.qvTold = [];
  new MutationObserver((records) => {
    for (const record of records) {
      if (record.target.id !== 'told') continue;
      for (const node of record.addedNodes) window.qvTold.push(node.textContent);
    }
  }).observe(document, { childList: true, subtree: true });
};

const suite = useChromiumSite();

describe('a whole run as a screen reader meets it', () => {
  const run = usePage(async () => {
    const opened = await openSitePage(suite.browser, suite.site.url);
    await opened.context.addInitScript(LOG_TOLD);
    await opened.open();
    return opened;
  });
  let seen = 0;

  // The rows told since the last look: exactly `expected`, in order.
  async function told(expected, what) {
    try {
      await run.page.waitForFunction((n) => window.qvTold.length >= n, seen + expected.length,
        { timeout: 5000 });
    } catch {
      // The comparison below shows what came.
    }
    const got = await run.page.evaluate((from) => window.qvTold.slice(from), seen);
    assert.deepEqual(got, expected, what);
    seen += got.length;
  }

  // One try of four numbers: the labels and prompts told as each entry
  // ends, then what the fourth brings.
  async function playTry(digits, afterLast, what) {
    for (let i = 0; i < 3; i += 1) {
      await enter(run.page, digits[i]);
      await told([LABELS[i + 1], '?'], `${what}: the label after ${digits[i]}`);
    }
    await enter(run.page, digits[3]);
    await told(afterLast, `${what}: after the last number`);
  }

  const entryLine = () => run.page.locator('#entry').textContent();

  test('one main landmark and one heading; the canvas an image with a name', async () => {
    await told([NOTICE], 'the notice at the opening pause');
    const snapshot = await run.page.locator('body').ariaSnapshot();
    const lines = snapshot.split('\n').map((l) => l.trim());
    assert.equal(lines.filter((l) => l.startsWith('- main')).length, 1, snapshot);
    assert.deepEqual(lines.filter((l) => l.startsWith('- heading')),
      ['- heading "Quorvandelix" [level=1]'], snapshot);
    assert.ok(lines.includes('- img "The game\'s screen; its text follows as the screen text"'),
      snapshot);
    assert.ok(lines.includes('- textbox "Keyboard input"'), snapshot);
    assert.ok(lines.includes('- region "Screen text":'), snapshot);
    assert.ok(lines.includes('- log "Printed by the game":'), snapshot);
    assert.ok(lines.some((l) => l.startsWith('- status:')), snapshot);
    assert.equal(await run.page.locator('#keys').getAttribute('aria-describedby'), 'entry',
      'the textarea described by the entry line');
  });

  test('the welcome and the prompt, each row once; typing is the entry line, not news', async () => {
    await run.page.keyboard.press('x');
    await told([...welcome(0), tryLine(8), LABELS[0], '?'], 'the welcome');
    await run.page.keyboard.type('1');
    await run.page.waitForFunction(() => document.getElementById('entry').textContent === '? 1');
    assert.ok((await run.page.locator('body').ariaSnapshot()).includes('Entry line: ? 1'));
    // A character beyond ASCII comes back through code page 437 (code 130).
    await run.page.keyboard.press('Escape');
    await run.page.keyboard.insertText('é');
    await run.page.waitForFunction(() => document.getElementById('entry').textContent === '? é');
    assert.equal(row(await readScreen(run.page, suite.glyphs), 7), `? ${String.fromCharCode(0xe000 + 130)}`);
    await run.page.keyboard.press('Escape');
    await playTry('1234', [FIRST_COUNTS, tryLine(7), LABELS[0], '?'],
      'a wrong try');
  });

  test('the text copy is the canvas, row by row; the result row in the tree', async () => {
    const screen = await waitForScreen(run.page, suite.glyphs,
      (s) => row(s, 14) === FIRST_COUNTS, 'the counts');
    const text = await screenTextRows(run.page);
    assert.deepEqual(text, screen.rows.map((r) => r.trimEnd()));
    const snapshot = await run.page.locator('section').ariaSnapshot();
    assert.ok(snapshot.includes(`0 A 2 B ${NOT_CORRECT}`), snapshot);
  });

  test('a refused number and "Redo from start", each once', async () => {
    await enter(run.page, '10');
    await told(["You'd typed in a wrong number!", LABELS[0], '?'], 'the refusal');
    await enter(run.page, 'abc');
    await told(['Redo from start', '?'], 'an entry that is no number');
  });

  test('the win, then a loss, each text once', async () => {
    await playTry('7523', ['          CONGRATULATIONS!',
      'YOU HAVE JUST BEAT ZOK,AND YOU HAVE GOT 1 SCORE!', RESTART, '?'], 'the winning try');
    await enter(run.page, '1');
    await told([...welcome(1), tryLine(8), LABELS[0], '?'], 'the second welcome');
    // The second secret is 7 0 8 4.
    for (let left = 7; left >= 1; left -= 1) {
      await playTry('1234', [` 1 A 0 B      ${NOT_CORRECT}`, tryLine(left), LABELS[0], '?'],
        `the try before the ${left} left`);
    }
    await playTry('1234', ['YOU WERE BEATEN BY ZOK,SORRY TO SAY THAT.', "YOU'VE LOST 1 SCORE.",
      RESTART, '?'], 'the last try');
  });

  test('*Break* and the return prompt once; the end in the status', async () => {
    await enter(run.page, '1');
    await told([...welcome(0), tryLine(8), LABELS[0], '?'], 'the third welcome');
    await run.page.keyboard.type('12');
    await run.page.keyboard.press('Control+c');
    await told(['? 12*Break*', RETURN_PROMPT], 'the break');
    await run.page.waitForTimeout(600); // the prompt's pause, during which keys are dropped
    await run.page.keyboard.press('q');
    await run.page.waitForFunction(() => document.body.dataset.ended === 'true');
    const snapshot = await run.page.locator('body').ariaSnapshot();
    assert.ok(snapshot.includes('- status:'), snapshot);
    assert.ok(snapshot.includes('The game has ended.'), snapshot);
    assert.ok(snapshot.includes('- button "Start again"'), snapshot);
    assert.equal(await entryLine(), '', 'no entry after the end');
    await told([], 'nothing more');
    assert.deepEqual(run.errors, []);
  });
});
