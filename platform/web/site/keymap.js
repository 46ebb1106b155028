// The PC key of a browser key: each key the page queues is one number, the
// PC scan code in bits 0-7 and a character in bits 8-28; bit 29 says that
// the character is a Unicode code point (typed text, which the program
// turns into its code page 437 code) rather than a PC character code.

export const UNICODE = 1 << 29;

export function pcKey(character, scan) {
  return (character << 8) | scan;
}

export function textKey(codePoint, scan) {
  return UNICODE | (codePoint << 8) | scan;
}

export const CTRL_BREAK = pcKey(0, 0);
export const ENTER = pcKey(13, 28);
export const BACKSPACE = pcKey(8, 14);

// Scan codes of the keys that have characters, by physical position.
const SCAN_OF_CODE = (() => {
  const scans = {
    Escape: 1, Minus: 12, Equal: 13, Backspace: 14, Tab: 15,
    BracketLeft: 26, BracketRight: 27, Enter: 28,
    Semicolon: 39, Quote: 40, Backquote: 41, Backslash: 43,
    Comma: 51, Period: 52, Slash: 53, NumpadMultiply: 55, Space: 57,
    Numpad7: 71, Numpad8: 72, Numpad9: 73, NumpadSubtract: 74,
    Numpad4: 75, Numpad5: 76, Numpad6: 77, NumpadAdd: 78,
    Numpad1: 79, Numpad2: 80, Numpad3: 81, Numpad0: 82, NumpadDecimal: 83,
    IntlBackslash: 86, IntlHash: 43, NumpadDivide: 53, NumpadEnter: 28,
  };
  '1234567890'.split('').forEach((d, i) => { scans[`Digit${d}`] = 2 + i; });
  const rows = [['QWERTYUIOP', 16], ['ASDFGHJKL', 30], ['ZXCVBNM', 44]];
  for (const [letters, first] of rows) {
    letters.split('').forEach((l, i) => { scans[`Key${l}`] = first + i; });
  }
  return scans;
})();

// The keys without a character: their scan codes plain, with Shift, with
// Ctrl and with Alt. Matched by `key`, so the keypad's keys with Num Lock
// off count as the keys they stand for.
const NAMED = {
  ArrowUp: [72, 72, 141, 152],
  ArrowDown: [80, 80, 145, 160],
  ArrowLeft: [75, 75, 115, 155],
  ArrowRight: [77, 77, 116, 157],
  Home: [71, 71, 119, 151],
  End: [79, 79, 117, 159],
  PageUp: [73, 73, 132, 153],
  PageDown: [81, 81, 118, 161],
  Insert: [82, 82, 146, 162],
  Delete: [83, 83, 147, 163],
  Clear: [76, 76, 143, 0], // the keypad's 5 with Num Lock off
  F1: [59, 84, 94, 104],
  F2: [60, 85, 95, 105],
  F3: [61, 86, 96, 106],
  F4: [62, 87, 97, 107],
  F5: [63, 88, 98, 108],
  F6: [64, 89, 99, 109],
  F7: [65, 90, 100, 110],
  F8: [66, 91, 101, 111],
  F9: [67, 92, 102, 112],
  F10: [68, 93, 103, 113],
  F11: [133, 135, 137, 139],
  F12: [134, 136, 138, 140],
};

// Ctrl with a key that is not a letter: the PC's control codes.
const CTRL_PUNCTUATION = {
  BracketLeft: 27, Backslash: 28, BracketRight: 29, Digit6: 30, Minus: 31, Digit2: 0, Space: 32,
};
// Alt with a key of the digit row's neighbours: codes of their own.
const ALT_SCAN = { Minus: 130, Equal: 131 };

function isOneCharacter(text) {
  return typeof text === 'string' && text.length > 0 && [...text].length === 1;
}

function letterOf(event) {
  if (/^[a-zA-Z]$/.test(event.key)) return event.key.toUpperCase();
  const m = /^Key([A-Z])$/.exec(event.code);
  return m ? m[1] : null;
}

// What a keydown means: `{ code, cancel }`, the key to queue and whether
// to stop the browser's own handling of it; null when the key is not the
// game's (composition, modifiers alone, the system's shortcuts), so the
// browser handles it and any text it makes arrives as an input event.
export function keyOfKeyDown(event) {
  if (event.isComposing || event.keyCode === 229) return null;
  if (event.key === 'Dead' || event.key === 'Unidentified' || event.key === 'Process') return null;
  if (event.metaKey) return null;
  const ctrl = event.ctrlKey;
  const alt = event.altKey;
  const shift = event.shiftKey;

  // Ctrl+Break: the Pause key (some systems call it Cancel) or Scroll
  // Lock with Ctrl. Pause alone would hold a PC until the next key: not here.
  if (event.code === 'Pause' || event.key === 'Pause' || event.key === 'Cancel'
      || event.code === 'ScrollLock') {
    return ctrl ? { code: CTRL_BREAK, cancel: true } : null;
  }

  const named = NAMED[event.key];
  if (named) {
    let scan = named[0];
    if (alt && ctrl) return null; // the PC has none; the desktop may
    if (alt) scan = named[3];
    else if (ctrl) scan = named[2];
    else if (shift) scan = named[1];
    if (scan === 0) return null;
    // The game ignores the function keys: the browser keeps its own.
    return { code: pcKey(0, scan), cancel: !/^F[0-9]/.test(event.key) };
  }

  const scan = SCAN_OF_CODE[event.code] ?? 0;
  switch (event.key) {
    case 'Enter':
      if (alt) return { code: pcKey(0, 28), cancel: true };
      return { code: pcKey(ctrl ? 10 : 13, 28), cancel: true };
    case 'Backspace':
      if (alt) return { code: pcKey(0, 14), cancel: true };
      return { code: pcKey(ctrl ? 127 : 8, 14), cancel: true };
    case 'Tab':
      if (ctrl || alt) return null; // the browser's tab and window switching
      return { code: shift ? pcKey(0, 15) : pcKey(9, 15), cancel: true };
    case 'Escape':
      return { code: alt ? pcKey(0, 1) : pcKey(27, 1), cancel: true };
    default:
      break;
  }

  // AltGr arrives as Ctrl+Alt with the character it makes.
  if (ctrl && alt) {
    return isOneCharacter(event.key)
      ? { code: textKey(event.key.codePointAt(0), scan), cancel: true }
      : null;
  }
  if (ctrl) {
    const letter = letterOf(event);
    if (letter) {
      // Ctrl+V pastes: the text arrives as an input event.
      if (letter === 'V') return null;
      return { code: pcKey(letter.charCodeAt(0) - 64, scan), cancel: true };
    }
    const control = CTRL_PUNCTUATION[event.code];
    return control !== undefined ? { code: pcKey(control, scan), cancel: true } : null;
  }
  if (alt) {
    // No character, the key's scan code; the digit row and its two
    // neighbours have codes of their own. Alt with keypad digits composes
    // codes on a PC: not here.
    const digit = /^Digit([0-9])$/.exec(event.code);
    if (digit) {
      const n = Number(digit[1]);
      return { code: pcKey(0, n === 0 ? 129 : 119 + n), cancel: true };
    }
    if (ALT_SCAN[event.code]) return { code: pcKey(0, ALT_SCAN[event.code]), cancel: true };
    if (event.code === 'Space') return { code: pcKey(32, 57), cancel: true };
    if (scan === 0 || event.code.startsWith('Numpad')) return null;
    return { code: pcKey(0, scan), cancel: true };
  }
  if (isOneCharacter(event.key)) {
    return { code: textKey(event.key.codePointAt(0), scan), cancel: true };
  }
  return null;
}

// The keys of text that arrives as an input event (a soft keyboard, a
// composition, a paste): each character a key; a line break is Enter.
export function keysOfText(text) {
  const keys = [];
  for (const ch of text) {
    if (ch === '\r') continue;
    keys.push(ch === '\n' ? ENTER : textKey(ch.codePointAt(0), 0));
  }
  return keys;
}
