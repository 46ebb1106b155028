// Reads keys from the page's hidden textarea (the element that also raises
// a touch screen's soft keyboard) into a queue for the program.
import { inFreshTask } from './fresh_task.js';
import { BACKSPACE, ENTER, keyOfKeyDown, keysOfText } from './keymap.js';

// What the textarea holds between keys: one blank, so that a soft
// keyboard's Backspace has something to delete and reports it as an input
// event (with nothing to delete some report nothing at all).
const SENTINEL = ' ';

// The keys in order; a paste may queue many thousands at once, so taking
// one moves a read position rather than the rest of the queue, and the
// keys taken are dropped once they are many and at least half of it.
const DROP_TAKEN_AFTER = 4096;

// The most characters of a text that become keys in one task: a long text
// (a paste, a soft keyboard's commit) joins the queue a slice at a time,
// each in a task of its own, so that the page runs its other tasks
// between them. Keys that come meanwhile join behind the text.
export const TEXT_SLICE = 2048;

// Whether the UTF-16 code unit is the first of a surrogate pair, which a
// slice does not end on.
const isHighSurrogate = (unit) => unit >= 0xd800 && unit <= 0xdbff;

export class KeyQueue {
  constructor() {
    this.keys = [];
    this.next = 0; // the position of the key to take
    // What is still to join the queue, in order: texts not yet wholly
    // keys ({ text, at }) and the keys that came after them ({ entries }).
    this.coming = [];
    this.feeding = false; // a task that turns the next slice into keys is due
    // Called after each key or keys that join the queue.
    this.onQueued = null;
    this.closed = false;
  }

  push(entry) { this.pushAll([entry]); }

  pushAll(entries) {
    if (this.closed || entries.length === 0) return;
    if (this.coming.length > 0) {
      this.coming.push({ entries });
      return;
    }
    this.append(entries);
  }

  // Text that arrived as such: each character a key (keysOfText), the
  // first slice at once, the rest in later tasks.
  pushText(text) {
    if (this.closed || !text) return;
    this.coming.push({ text, at: 0 });
    if (!this.feeding) this.feed();
  }

  // Turns the next slice of what is coming into keys; a fresh task does
  // the same for the rest.
  feed() {
    this.feeding = false;
    const entries = [];
    let room = TEXT_SLICE;
    while (this.coming.length > 0 && room > 0) {
      const part = this.coming[0];
      if (part.entries) {
        for (const entry of part.entries) entries.push(entry);
        this.coming.shift();
        continue;
      }
      const { text, at } = part;
      let end = Math.min(text.length, at + room);
      if (end < text.length && isHighSurrogate(text.charCodeAt(end - 1))) end += 1;
      for (const entry of keysOfText(text.slice(at, end))) entries.push(entry);
      room -= end - at;
      part.at = end;
      if (end === text.length) this.coming.shift();
    }
    if (this.coming.length > 0) {
      this.feeding = true;
      inFreshTask(() => this.feed());
    }
    if (entries.length > 0 && !this.closed) this.append(entries);
  }

  append(entries) {
    for (const entry of entries) this.keys.push(entry);
    if (this.onQueued) this.onQueued();
  }

  take() {
    if (this.next >= this.keys.length) return -1;
    const entry = this.keys[this.next];
    this.next += 1;
    if (this.next === this.keys.length) {
      this.keys.length = 0;
      this.next = 0;
    } else if (this.next >= DROP_TAKEN_AFTER && this.next * 2 >= this.keys.length) {
      this.keys = this.keys.slice(this.next);
      this.next = 0;
    }
    return entry;
  }

  // The keys ready to take (not those of a text still coming).
  get size() { return this.keys.length - this.next; }
  // Drops every key, those still coming too.
  clear() {
    this.keys.length = 0;
    this.next = 0;
    this.coming.length = 0;
    // A feed still due finds nothing; a text pushed now starts at once.
    this.feeding = false;
  }
  // After the program's end no key counts any more.
  close() { this.closed = true; this.clear(); this.onQueued = null; }
  // A new run of the program takes keys again.
  open() { this.closed = false; }
}

// The edits of the textarea that bring text.
const TEXT_INPUTS = new Set(['insertText', 'insertReplacementText', 'insertFromPaste', 'insertFromDrop']);
// The longest text that the textarea takes in before the page has it (its
// editing costs little up to there).
const LONG_TEXT = 256;

// Wires the textarea's events to the queue. `onGesture` runs on every key
// press and pointer press (the moments a page may start its audio).
export function listenForKeys(textarea, queue, onGesture) {
  // The last keydown queued Enter: the line break input that a textarea
  // may report for the same press is not a second Enter. Any keydown
  // comes before its own input, so each keydown sets this afresh.
  let enterPending = false;
  let composing = false;
  const reset = () => {
    textarea.value = SENTINEL;
    textarea.setSelectionRange(SENTINEL.length, SENTINEL.length);
  };
  // The text an input event added: its data, else what the textarea holds
  // beside the blank.
  const added = (event) => {
    if (event.data != null) return event.data;
    const value = textarea.value;
    return value.startsWith(SENTINEL) ? value.slice(SENTINEL.length) : value;
  };

  textarea.addEventListener('keydown', (event) => {
    onGesture();
    enterPending = false;
    if (queue.closed) return;
    const key = keyOfKeyDown(event);
    if (!key) return;
    if (key.cancel) event.preventDefault();
    if (event.key === 'Enter') enterPending = true;
    queue.push(key.entry);
  });

  textarea.addEventListener('compositionstart', () => { composing = true; });
  textarea.addEventListener('compositionend', (event) => {
    composing = false;
    queue.pushText(event.data || '');
    reset();
  });

  // A paste goes to the queue as it is, without passing through the
  // textarea (whose editing and layout of a long text would hold up the
  // page): each character a key, as if typed.
  textarea.addEventListener('paste', (event) => {
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    if (!text) return; // nothing as text: the browser's own handling, if any
    event.preventDefault();
    queue.pushText(text);
  });

  // So does a text that a soft keyboard or an input method commits at
  // once (its paste, a dictated passage), where the browser lets the page
  // have it instead, when it is long or of several lines: the browser's
  // editing of a long text would hold up the page, and it reports lines
  // as input events of their own with only the first one's text. Other
  // texts, a soft keyboard's keys among them, go into the textarea as
  // the keyboard expects, and on by their input event.
  textarea.addEventListener('beforeinput', (event) => {
    if (composing || event.isComposing || !event.cancelable) return;
    if (!TEXT_INPUTS.has(event.inputType)) return;
    const text = event.data || event.dataTransfer?.getData('text/plain') || '';
    if (text.length <= LONG_TEXT && !/[\r\n]/.test(text)) return;
    event.preventDefault();
    queue.pushText(text);
  });

  textarea.addEventListener('input', (event) => {
    if (composing || event.isComposing) return;
    switch (event.inputType) {
      case 'insertLineBreak':
      case 'insertParagraph':
        if (enterPending) enterPending = false;
        else queue.push(ENTER);
        break;
      case 'insertText':
      case 'insertReplacementText':
      case 'insertFromPaste':
      case 'insertFromDrop':
        queue.pushText(added(event));
        break;
      case 'deleteContentBackward':
        queue.push(BACKSPACE);
        break;
      default:
        break; // other edits of the textarea's own text
    }
    reset();
  });

  // A tap or click anywhere gives the textarea the focus, inside the
  // gesture's own handler (a touch screen raises its keyboard only then).
  const focus = () => {
    if (document.activeElement !== textarea) textarea.focus({ preventScroll: true });
  };
  document.addEventListener('pointerdown', () => { onGesture(); focus(); });
  document.addEventListener('touchend', focus);
  document.addEventListener('click', focus);
  // A mouse press would move the focus to the page body.
  document.addEventListener('mousedown', (event) => event.preventDefault());
  reset();
  focus();
}
