// The browser's keys as the page queues them for the program: PC
// character codes with their scan codes, typed text as code points, and
// the keys left to the browser.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  CTRL_BREAK, ENTER, UNICODE, keyOfKeyDown, keysOfText, pcKey, textKey,
} from '../../platform/web/site/keymap.js';

const keydown = (key, code, modifiers = {}) => ({
  key, code, keyCode: 0, isComposing: false,
  ctrlKey: false, shiftKey: false, altKey: false, metaKey: false, ...modifiers,
});

test('keydown to PC key', async (t) => {
  const cases = [
    // name, event, queued key, whether the browser's handling stops
    ['a letter', keydown('a', 'KeyA'), textKey(0x61, 30), true],
    ['a capital', keydown('A', 'KeyA', { shiftKey: true }), textKey(0x41, 30), true],
    ['a digit', keydown('7', 'Digit7'), textKey(0x37, 8), true],
    ['a keypad digit', keydown('7', 'Numpad7'), textKey(0x37, 71), true],
    ['the space bar', keydown(' ', 'Space'), textKey(0x20, 57), true],
    ['a character beyond ASCII', keydown('é', 'Digit2'), textKey(0xe9, 3), true],
    ['AltGr with a character', keydown('@', 'KeyQ', { ctrlKey: true, altKey: true }),
      textKey(0x40, 16), true],
    ['Enter', keydown('Enter', 'Enter'), pcKey(13, 28), true],
    ['the keypad Enter', keydown('Enter', 'NumpadEnter'), pcKey(13, 28), true],
    ['the keypad slash', keydown('/', 'NumpadDivide'), textKey(0x2f, 53), true],
    ['the keypad 5 with Num Lock off', keydown('Clear', 'Numpad5'), pcKey(0, 76), true],
    ['Ctrl+keypad 5 with Num Lock off', keydown('Clear', 'Numpad5', { ctrlKey: true }),
      pcKey(0, 143), true],
    ['Ctrl+Enter', keydown('Enter', 'Enter', { ctrlKey: true }), pcKey(10, 28), true],
    ['Backspace', keydown('Backspace', 'Backspace'), pcKey(8, 14), true],
    ['Tab', keydown('Tab', 'Tab'), pcKey(9, 15), true],
    ['Shift+Tab', keydown('Tab', 'Tab', { shiftKey: true }), pcKey(0, 15), true],
    ['Escape', keydown('Escape', 'Escape'), pcKey(27, 1), true],
    ['Alt+Escape', keydown('Escape', 'Escape', { altKey: true }), pcKey(0, 1), true],
    ['Left', keydown('ArrowLeft', 'ArrowLeft'), pcKey(0, 75), true],
    ['Right', keydown('ArrowRight', 'ArrowRight'), pcKey(0, 77), true],
    ['Up', keydown('ArrowUp', 'ArrowUp'), pcKey(0, 72), true],
    ['Down', keydown('ArrowDown', 'ArrowDown'), pcKey(0, 80), true],
    ['Home', keydown('Home', 'Home'), pcKey(0, 71), true],
    ['End', keydown('End', 'End'), pcKey(0, 79), true],
    ['Insert', keydown('Insert', 'Insert'), pcKey(0, 82), true],
    ['Delete', keydown('Delete', 'Delete'), pcKey(0, 83), true],
    ['the keypad Left with Num Lock off', keydown('ArrowLeft', 'Numpad4'), pcKey(0, 75), true],
    ['Ctrl+Left', keydown('ArrowLeft', 'ArrowLeft', { ctrlKey: true }), pcKey(0, 115), true],
    ['Ctrl+Right', keydown('ArrowRight', 'ArrowRight', { ctrlKey: true }), pcKey(0, 116), true],
    ['Ctrl+Home', keydown('Home', 'Home', { ctrlKey: true }), pcKey(0, 119), true],
    ['Ctrl+End', keydown('End', 'End', { ctrlKey: true }), pcKey(0, 117), true],
    ['Alt+Left', keydown('ArrowLeft', 'ArrowLeft', { altKey: true }), pcKey(0, 155), true],
    ['Shift+Home', keydown('Home', 'Home', { shiftKey: true }), pcKey(0, 71), true],
    ['F1, left to the browser too', keydown('F1', 'F1'), pcKey(0, 59), false],
    ['Shift+F10', keydown('F10', 'F10', { shiftKey: true }), pcKey(0, 93), false],
    ['F12', keydown('F12', 'F12'), pcKey(0, 134), false],
    ['Ctrl+C', keydown('c', 'KeyC', { ctrlKey: true }), pcKey(3, 46), true],
    ['Ctrl+Shift+C', keydown('C', 'KeyC', { ctrlKey: true, shiftKey: true }), pcKey(3, 46), true],
    ['Ctrl+A', keydown('a', 'KeyA', { ctrlKey: true }), pcKey(1, 30), true],
    ['Ctrl+Z', keydown('z', 'KeyZ', { ctrlKey: true }), pcKey(26, 44), true],
    ['Ctrl+letter of another layout', keydown('q', 'KeyA', { ctrlKey: true }), pcKey(17, 30), true],
    ['Ctrl+\\', keydown('\\', 'Backslash', { ctrlKey: true }), pcKey(28, 43), true],
    ['Ctrl+2, the NUL key', keydown('2', 'Digit2', { ctrlKey: true }), pcKey(0, 3), true],
    ['Ctrl+Space', keydown(' ', 'Space', { ctrlKey: true }), pcKey(32, 57), true],
    ['Ctrl+Pause is Ctrl+Break', keydown('Pause', 'Pause', { ctrlKey: true, keyCode: 19 }),
      CTRL_BREAK, true],
    ['Ctrl+Break as Cancel', keydown('Cancel', 'Pause', { ctrlKey: true, keyCode: 3 }),
      CTRL_BREAK, true],
    ['Ctrl+Scroll Lock is Ctrl+Break', keydown('ScrollLock', 'ScrollLock', { ctrlKey: true }),
      CTRL_BREAK, true],
    ['Alt+X', keydown('x', 'KeyX', { altKey: true }), pcKey(0, 45), true],
    ['Alt+1', keydown('1', 'Digit1', { altKey: true }), pcKey(0, 120), true],
    ['Alt+0', keydown('0', 'Digit0', { altKey: true }), pcKey(0, 129), true],
    ['Alt+minus', keydown('-', 'Minus', { altKey: true }), pcKey(0, 130), true],
    ['Alt+equals', keydown('=', 'Equal', { altKey: true }), pcKey(0, 131), true],
    ['Alt+Space', keydown(' ', 'Space', { altKey: true }), pcKey(32, 57), true],
    ['Alt+comma', keydown(',', 'Comma', { altKey: true }), pcKey(0, 51), true],
  ];
  for (const [name, event, code, cancel] of cases) {
    await t.test(name, () => {
      assert.deepEqual(keyOfKeyDown(event), { code, cancel });
    });
  }
});

test('keydowns left to the browser', async (t) => {
  const cases = [
    ['a dead key', keydown('Dead', 'BracketLeft')],
    ['while composing', keydown('a', 'KeyA', { isComposing: true })],
    ['a soft keyboard\'s unidentified key', keydown('Unidentified', '', { keyCode: 229 })],
    ['keyCode 229 with a key', keydown('a', 'KeyA', { keyCode: 229 })],
    ['Shift alone', keydown('Shift', 'ShiftLeft', { shiftKey: true })],
    ['Control alone', keydown('Control', 'ControlLeft', { ctrlKey: true })],
    ['Pause without Ctrl', keydown('Pause', 'Pause')],
    ['Ctrl+V, the paste', keydown('v', 'KeyV', { ctrlKey: true })],
    ['Ctrl+Tab', keydown('Tab', 'Tab', { ctrlKey: true })],
    ['Ctrl+plus, the zoom', keydown('+', 'Equal', { ctrlKey: true, shiftKey: true })],
    ['a Meta shortcut', keydown('c', 'KeyC', { metaKey: true })],
    ['CapsLock', keydown('CapsLock', 'CapsLock')],
    ['Ctrl+Alt+Delete, the desktop\'s', keydown('Delete', 'Delete', { ctrlKey: true, altKey: true })],
    ['Ctrl+Alt+F1, the desktop\'s', keydown('F1', 'F1', { ctrlKey: true, altKey: true })],
    ['Alt+keypad 5 with Num Lock off', keydown('Clear', 'Numpad5', { altKey: true })],
    ['Alt+keypad digit', keydown('7', 'Numpad7', { altKey: true })],
    ['Scroll Lock without Ctrl', keydown('ScrollLock', 'ScrollLock')],
  ];
  for (const [name, event] of cases) {
    await t.test(name, () => assert.equal(keyOfKeyDown(event), null));
  }
});

test('text of input events', async (t) => {
  const cases = [
    ['one digit', '5', [textKey(0x35, 0)]],
    ['several characters', '12', [textKey(0x31, 0), textKey(0x32, 0)]],
    ['a line break is Enter', '7\n', [textKey(0x37, 0), ENTER]],
    ['CR LF is one Enter', '\r\n', [ENTER]],
    ['a character outside the BMP is one key', '\u{1F600}', [textKey(0x1f600, 0)]],
    ['nothing', '', []],
  ];
  for (const [name, text, keys] of cases) {
    await t.test(name, () => assert.deepEqual(keysOfText(text), keys));
  }
});

test('a queued key number keeps code points apart from PC codes', () => {
  assert.equal(textKey(0x10ffff, 0xff) & UNICODE, UNICODE);
  assert.equal(pcKey(0xff, 0xff) & UNICODE, 0);
  assert.ok(textKey(0x10ffff, 0xff) > 0, 'every key is a non-negative number');
});
