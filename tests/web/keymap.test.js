// The browser's keys as the page queues them for the program: each keydown
// its physical key (place, modifiers, character), and the keys left to the
// browser. What PC key each one is, the program decides (its table is
// tests/pc/pc_keyboard_test.cpp).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  ALT, ALT_GR, BACKSPACE, CTRL, ENTER, NUM_LOCK, SHIFT, USAGE_OF_CODE, keyOfKeyDown, keysOfText,
  pageEntry,
} from '../../platform/web/site/keymap.js';

// A keydown as the browser reports it; `state` holds the modifier states
// that getModifierState reports (AltGraph, NumLock).
const keydown = (key, code, modifiers = {}, state = []) => ({
  key, code, keyCode: 0, isComposing: false,
  ctrlKey: false, shiftKey: false, altKey: false, metaKey: false, ...modifiers,
  getModifierState: (name) => state.includes(name),
});

const u = USAGE_OF_CODE;
const cp = (ch) => ch.codePointAt(0);

test('KeyboardEvent.code names as USB HID usages', async (t) => {
  const cases = [
    ['KeyA', 0x04], ['KeyZ', 0x1d], ['Digit1', 0x1e], ['Digit0', 0x27],
    ['Enter', 0x28], ['Escape', 0x29], ['Backspace', 0x2a], ['Tab', 0x2b], ['Space', 0x2c],
    ['Minus', 0x2d], ['Equal', 0x2e], ['BracketLeft', 0x2f], ['BracketRight', 0x30],
    ['Backslash', 0x31], ['IntlHash', 0x32], ['Semicolon', 0x33], ['Quote', 0x34],
    ['Backquote', 0x35], ['Comma', 0x36], ['Period', 0x37], ['Slash', 0x38],
    ['CapsLock', 0x39], ['F1', 0x3a], ['F11', 0x44], ['F12', 0x45], ['F13', 0x68],
    ['PrintScreen', 0x46], ['ScrollLock', 0x47], ['Pause', 0x48],
    ['Insert', 0x49], ['Home', 0x4a], ['PageUp', 0x4b], ['Delete', 0x4c], ['End', 0x4d],
    ['PageDown', 0x4e], ['ArrowRight', 0x4f], ['ArrowLeft', 0x50], ['ArrowDown', 0x51],
    ['ArrowUp', 0x52], ['NumLock', 0x53], ['NumpadDivide', 0x54], ['NumpadMultiply', 0x55],
    ['NumpadSubtract', 0x56], ['NumpadAdd', 0x57], ['NumpadEnter', 0x58], ['Numpad1', 0x59],
    ['Numpad9', 0x61], ['Numpad0', 0x62], ['NumpadDecimal', 0x63], ['IntlBackslash', 0x64],
    ['IntlRo', 0x87], ['IntlYen', 0x89],
    ['ControlLeft', 0xe0], ['ShiftLeft', 0xe1], ['AltLeft', 0xe2], ['MetaLeft', 0xe3],
    ['ControlRight', 0xe4], ['ShiftRight', 0xe5], ['AltRight', 0xe6], ['MetaRight', 0xe7],
  ];
  for (const [name, usage] of cases) {
    await t.test(name, () => assert.equal(USAGE_OF_CODE[name], usage));
  }
  await t.test('no two names share a usage', () => {
    const usages = Object.values(USAGE_OF_CODE);
    assert.equal(new Set(usages).size, usages.length);
  });
});

test('keydown to physical key', async (t) => {
  const cases = [
    // name, event, queued key, whether the browser's handling stops
    ['a letter', keydown('a', 'KeyA'), pageEntry(u.KeyA, 0, cp('a')), true],
    ['a capital', keydown('A', 'KeyA', { shiftKey: true }), pageEntry(u.KeyA, SHIFT, cp('A')), true],
    ['a character beyond ASCII', keydown('é', 'Digit2'), pageEntry(u.Digit2, 0, 0xe9), true],
    ['a character beyond the BMP goes as U+FFFD', keydown('\u{1F600}', 'KeyA'),
      pageEntry(u.KeyA, 0, 0xfffd), true],
    ['a key of no PC place that types', keydown('\\', 'IntlRo'), pageEntry(0x87, 0, cp('\\')), true],
    ['a character without a place', keydown('x', ''), pageEntry(0, 0, cp('x')), true],
    ['Enter, a named key, has no character', keydown('Enter', 'NumpadEnter'),
      pageEntry(u.NumpadEnter, 0, 0), true],
    ['Ctrl', keydown('c', 'KeyC', { ctrlKey: true }), pageEntry(u.KeyC, CTRL, cp('c')), true],
    ['Alt', keydown('x', 'KeyX', { altKey: true }), pageEntry(u.KeyX, ALT, cp('x')), true],
    ['Ctrl+2, a PC key beside the tab keys', keydown('2', 'Digit2', { ctrlKey: true }),
      pageEntry(u.Digit2, CTRL, cp('2')), true],
    ['AltGr', keydown('@', 'KeyQ', {}, ['AltGraph']), pageEntry(u.KeyQ, ALT_GR, cp('@')), true],
    ['AltGr as Ctrl+Alt', keydown('@', 'KeyQ', { ctrlKey: true, altKey: true }, ['AltGraph']),
      pageEntry(u.KeyQ, CTRL | ALT | ALT_GR, cp('@')), true],
    ['Num Lock', keydown('7', 'Numpad7', {}, ['NumLock']),
      pageEntry(u.Numpad7, NUM_LOCK, cp('7')), true],
    ['the keypad without Num Lock', keydown('Home', 'Numpad7'), pageEntry(u.Numpad7, 0, 0), true],
    ['Shift+keypad without Num Lock', keydown('Home', 'Numpad7', { shiftKey: true }),
      pageEntry(u.Numpad7, SHIFT, 0), true],
    ['Alt with a keypad key that types nothing', keydown('ArrowUp', 'Numpad8', { altKey: true }),
      pageEntry(u.Numpad8, ALT, 0), true],
    ['a named key without a place: by its name', keydown('Backspace', ''),
      pageEntry(u.Backspace, 0, 0), true],
    ['Ctrl+Pause', keydown('Pause', 'Pause', { ctrlKey: true }), pageEntry(u.Pause, CTRL, 0), true],
    ['Ctrl+Break as Cancel, wherever its place', keydown('Cancel', '', { ctrlKey: true }),
      pageEntry(u.Pause, CTRL, 0), true],
    ['Ctrl+Scroll Lock', keydown('ScrollLock', 'ScrollLock', { ctrlKey: true }),
      pageEntry(u.ScrollLock, CTRL, 0), true],
    ['Ctrl+minus stays the program\'s', keydown('-', 'Minus', { ctrlKey: true }),
      pageEntry(u.Minus, CTRL, cp('-')), true],
    ['Shift+Tab', keydown('Tab', 'Tab', { shiftKey: true }), pageEntry(u.Tab, SHIFT, 0), true],
    ['Ctrl with a letter of another script, away from the V place',
      keydown('м', 'KeyA', { ctrlKey: true }), pageEntry(u.KeyA, CTRL, cp('м')), true],
    ['F1, left to the browser too', keydown('F1', 'F1'), pageEntry(u.F1, 0, 0), false],
    ['Ctrl+F11, left to the browser too', keydown('F11', 'F11', { ctrlKey: true }),
      pageEntry(u.F11, CTRL, 0), false],
    ['Alt+Page Up', keydown('PageUp', 'PageUp', { altKey: true }), pageEntry(u.PageUp, ALT, 0),
      true],
  ];
  for (const [name, event, entry, cancel] of cases) {
    await t.test(name, () => assert.deepEqual(keyOfKeyDown(event), { entry, cancel }));
  }
});

test('keydowns left to the browser', async (t) => {
  const cases = [
    ['a dead key', keydown('Dead', 'BracketLeft')],
    ['while composing', keydown('a', 'KeyA', { isComposing: true })],
    ['a soft keyboard\'s unidentified key', keydown('Unidentified', '', { keyCode: 229 })],
    ['keyCode 229 with a key', keydown('a', 'KeyA', { keyCode: 229 })],
    ['an input method\'s key', keydown('Process', 'KeyA')],
    ['Shift alone', keydown('Shift', 'ShiftLeft', { shiftKey: true })],
    ['Control alone', keydown('Control', 'ControlLeft', { ctrlKey: true })],
    ['AltGr alone', keydown('AltGraph', 'AltRight', {}, ['AltGraph'])],
    ['CapsLock', keydown('CapsLock', 'CapsLock')],
    ['Num Lock', keydown('NumLock', 'NumLock', {}, ['NumLock'])],
    ['a media key', keydown('AudioVolumeUp', 'AudioVolumeUp')],
    ['a key that types several characters: its input event brings them', keydown('ﾞa', 'KeyA')],
    ['Ctrl+V, the paste', keydown('v', 'KeyV', { ctrlKey: true })],
    ['Ctrl+V by the layout\'s letter', keydown('v', 'Period', { ctrlKey: true })],
    ['Ctrl+V by the place without a Latin letter', keydown('м', 'KeyV', { ctrlKey: true })],
    ['Ctrl+Tab', keydown('Tab', 'Tab', { ctrlKey: true })],
    ['Alt+Tab', keydown('Tab', 'Tab', { altKey: true })],
    ['Ctrl+plus, the zoom', keydown('+', 'Equal', { ctrlKey: true, shiftKey: true })],
    ['Ctrl+0, the zoom back', keydown('0', 'Digit0', { ctrlKey: true })],
    ['Ctrl+1, the first tab', keydown('1', 'Digit1', { ctrlKey: true })],
    ['Ctrl+9, the last tab', keydown('9', 'Digit9', { ctrlKey: true })],
    ['a Meta shortcut', keydown('c', 'KeyC', { metaKey: true })],
    ['Ctrl+Alt+Delete, the desktop\'s', keydown('Delete', 'Delete', { ctrlKey: true, altKey: true })],
    ['Ctrl+Alt+F1, the desktop\'s', keydown('F1', 'F1', { ctrlKey: true, altKey: true })],
    ['Alt+keypad digit, a character by its code', keydown('7', 'Numpad7', { altKey: true })],
  ];
  for (const [name, event] of cases) {
    await t.test(name, () => assert.equal(keyOfKeyDown(event), null));
  }
});

test('text of input events', async (t) => {
  const cases = [
    ['one digit', '5', [pageEntry(0, 0, 0x35)]],
    ['several characters', '12', [pageEntry(0, 0, 0x31), pageEntry(0, 0, 0x32)]],
    ['a line break is Enter', '7\n', [pageEntry(0, 0, 0x37), ENTER]],
    ['CR LF is one Enter', '\r\n', [ENTER]],
    ['a character outside the BMP is one key, as U+FFFD', '\u{1F600}', [pageEntry(0, 0, 0xfffd)]],
    ['nothing', '', []],
  ];
  for (const [name, text, keys] of cases) {
    await t.test(name, () => assert.deepEqual(keysOfText(text), keys));
  }
});

test('the numbers that the program reads', async (t) => {
  // tests/web/page_key_test.cpp reads these same numbers as these keys.
  const cases = [
    ['Ctrl+C', keyOfKeyDown(keydown('c', 'KeyC', { ctrlKey: true })).entry, 811526],
    ['AltGr+Q as Ctrl+Alt+AltGr, typing @',
      keyOfKeyDown(keydown('@', 'KeyQ', { ctrlKey: true, altKey: true }, ['AltGraph'])).entry,
      527892],
    ['e acute on the 2 key', keyOfKeyDown(keydown('é', 'Digit2')).entry, 1908767],
    ['keypad 7 with Num Lock', keyOfKeyDown(keydown('7', 'Numpad7', {}, ['NumLock'])).entry,
      454751],
    ['Alt+Page Up', keyOfKeyDown(keydown('PageUp', 'PageUp', { altKey: true })).entry, 1099],
    ['Ctrl+F11', keyOfKeyDown(keydown('F11', 'F11', { ctrlKey: true })).entry, 580],
    ['a line break\'s Enter', ENTER, 40],
    ['the soft keyboard\'s Backspace', BACKSPACE, 42],
    ['typed 5 without a key', keysOfText('5')[0], 434176],
  ];
  for (const [name, entry, number] of cases) {
    await t.test(name, () => assert.equal(entry, number));
  }
  await t.test('every key is a non-negative number', () => {
    assert.ok(pageEntry(0xff, ALT_GR | NUM_LOCK | SHIFT | CTRL | ALT, 0xffff) > 0);
  });
});
