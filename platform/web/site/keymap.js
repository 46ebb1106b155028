// The browser's keys as the page queues them for the program: each key
// event becomes its physical key (the key's place as a USB HID keyboard
// usage, the modifiers held, the one character it typed or carries), and
// the program decides the PC key. What stays here is what only a browser
// knows: the names of its keys' places, and which keys to leave to it.

// The KeyboardEvent.code names of the keys' places, as USB HID keyboard
// usages (usage page 7).
export const USAGE_OF_CODE = (() => {
  const usages = {
    Enter: 0x28, Escape: 0x29, Backspace: 0x2a, Tab: 0x2b, Space: 0x2c,
    Minus: 0x2d, Equal: 0x2e, BracketLeft: 0x2f, BracketRight: 0x30, Backslash: 0x31,
    IntlHash: 0x32, Semicolon: 0x33, Quote: 0x34, Backquote: 0x35, Comma: 0x36,
    Period: 0x37, Slash: 0x38, CapsLock: 0x39,
    PrintScreen: 0x46, ScrollLock: 0x47, Pause: 0x48, Insert: 0x49, Home: 0x4a,
    PageUp: 0x4b, Delete: 0x4c, End: 0x4d, PageDown: 0x4e,
    ArrowRight: 0x4f, ArrowLeft: 0x50, ArrowDown: 0x51, ArrowUp: 0x52,
    NumLock: 0x53, NumpadDivide: 0x54, NumpadMultiply: 0x55, NumpadSubtract: 0x56,
    NumpadAdd: 0x57, NumpadEnter: 0x58, Numpad0: 0x62, NumpadDecimal: 0x63,
    IntlBackslash: 0x64, ContextMenu: 0x65, Power: 0x66, NumpadEqual: 0x67,
    NumpadComma: 0x85, IntlRo: 0x87, KanaMode: 0x88, IntlYen: 0x89,
    Convert: 0x8a, NonConvert: 0x8b, Lang1: 0x90, Lang2: 0x91,
    ControlLeft: 0xe0, ShiftLeft: 0xe1, AltLeft: 0xe2, MetaLeft: 0xe3,
    ControlRight: 0xe4, ShiftRight: 0xe5, AltRight: 0xe6, MetaRight: 0xe7,
  };
  'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('').forEach((l, i) => { usages[`Key${l}`] = 0x04 + i; });
  '1234567890'.split('').forEach((d, i) => { usages[`Digit${d}`] = 0x1e + i; });
  '123456789'.split('').forEach((d, i) => { usages[`Numpad${d}`] = 0x59 + i; });
  for (let n = 1; n <= 12; n += 1) usages[`F${n}`] = 0x3a + n - 1;
  for (let n = 13; n <= 24; n += 1) usages[`F${n}`] = 0x68 + n - 13;
  return usages;
})();

const PAUSE = USAGE_OF_CODE.Pause;
// The modifier and lock keys: alone they only change what the next key
// reports.
const MODIFIER_KEYS = new Set([
  'ControlLeft', 'ShiftLeft', 'AltLeft', 'MetaLeft',
  'ControlRight', 'ShiftRight', 'AltRight', 'MetaRight', 'CapsLock', 'NumLock',
]);

// The modifiers' bits in a queued key.
export const SHIFT = 1;
export const CTRL = 2;
export const ALT = 4;
export const ALT_GR = 8;
export const NUM_LOCK = 16;

// A queued key is one non-negative number (platform/web/page_key.h): bits
// 0-7 the usage (0: text without a key), bits 8-12 the modifiers, bits
// 13-28 the character, a code point of the Basic Multilingual Plane (0:
// none). Characters beyond it are none the PC has: they go as U+FFFD.
export function pageEntry(usage, modifiers, codePoint) {
  const text = codePoint > 0xffff ? 0xfffd : codePoint;
  return usage | (modifiers << 8) | (text << 13);
}

export const ENTER = pageEntry(USAGE_OF_CODE.Enter, 0, 0);
export const BACKSPACE = pageEntry(USAGE_OF_CODE.Backspace, 0, 0);

// The code point of a key value that is one character; 0 for a named key
// ("Enter", "ArrowUp") and for several characters.
function characterOf(key) {
  if (typeof key !== 'string' || [...key].length !== 1) return 0;
  return key.codePointAt(0);
}

// A key value of several characters that is not a key's name: text that
// the browser types for the key.
function isText(key) {
  return typeof key === 'string' && [...key].length > 1 && !/^[A-Z][A-Za-z0-9]*$/.test(key);
}

// The key's place. Ctrl+Break comes as the key Cancel on some systems,
// whatever the place; a key without a known place (some soft keyboards'
// Enter and Backspace) is taken by its name, which for the keys without a
// character is the name of their place.
function usageOf(event) {
  if (event.key === 'Cancel' || event.key === 'Pause') return PAUSE;
  if (Object.hasOwn(USAGE_OF_CODE, event.code)) return USAGE_OF_CODE[event.code];
  return Object.hasOwn(USAGE_OF_CODE, event.key) ? USAGE_OF_CODE[event.key] : 0;
}

function modifiersOf(event) {
  const state = (name) => (event.getModifierState ? event.getModifierState(name) : false);
  return (event.shiftKey ? SHIFT : 0) | (event.ctrlKey ? CTRL : 0) | (event.altKey ? ALT : 0)
    | (state('AltGraph') ? ALT_GR : 0) | (state('NumLock') ? NUM_LOCK : 0);
}

// Ctrl+V by the layout's letter, else by the place.
function isPaste(event) {
  return /^[a-zA-Z]$/.test(event.key) ? event.key.toLowerCase() === 'v' : event.code === 'KeyV';
}

// The keydowns that are the browser's: an input method's or a soft
// keyboard's (their text comes as input events), the system's shortcuts,
// modifiers alone, and the browser's own keys, which the page does not
// take from it.
function isTheBrowsers(event) {
  if (event.isComposing || event.keyCode === 229) return true;
  if (event.key === 'Dead' || event.key === 'Unidentified' || event.key === 'Process') return true;
  if (event.metaKey) return true;
  if (MODIFIER_KEYS.has(event.code)) return true;
  const text = characterOf(event.key);
  if (usageOf(event) === 0 && text === 0) return true; // no key of a keyboard, no text
  if (text === 0 && isText(event.key)) return true; // its input event brings the text
  const ctrl = event.ctrlKey;
  const alt = event.altKey;
  if (ctrl && !alt && isPaste(event)) return true; // the paste arrives as an input event
  if ((ctrl || alt) && event.code === 'Tab') return true; // tab and window switching
  if (ctrl && alt && text === 0) return true; // the desktop's: Ctrl+Alt+Del, Ctrl+Alt+F1
  if (alt && !ctrl && event.code.startsWith('Numpad') && text !== 0) {
    return true; // Alt with keypad digits composes a character on some systems
  }
  if (ctrl && !alt && (event.code === 'Equal' || event.code === 'Digit0')) {
    return true; // zoom in and zoom back
  }
  if (ctrl && !alt && /^Digit[1345789]$/.test(event.code)) {
    return true; // the browser's tab switching (Ctrl+2 and Ctrl+6 are PC keys)
  }
  return false;
}

// What a keydown queues: `{ entry, cancel }`, the physical key and whether
// to stop the browser's own handling of it; null when the key is the
// browser's, so that it handles it and any text it makes arrives as an
// input event. The function keys go to the program and stay the
// browser's too.
export function keyOfKeyDown(event) {
  if (isTheBrowsers(event)) return null;
  const entry = pageEntry(usageOf(event), modifiersOf(event), characterOf(event.key));
  return { entry, cancel: !/^F[0-9]+$/.test(event.code) };
}

// The keys of text that arrives as an input event (a soft keyboard, a
// composition, a paste): each character a key without a place; a line
// break is Enter.
export function keysOfText(text) {
  const keys = [];
  for (const ch of text) {
    if (ch === '\r') continue;
    keys.push(ch === '\n' ? ENTER : pageEntry(0, 0, ch.codePointAt(0)));
  }
  return keys;
}
