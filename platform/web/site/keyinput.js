// Reads keys from the page's hidden textarea (the element that also raises
// a touch screen's soft keyboard) into a queue for the program.
import { BACKSPACE, ENTER, keyOfKeyDown, keysOfText } from './keymap.js';

// What the textarea holds between keys: one blank, so that a soft
// keyboard's Backspace has something to delete and reports it as an input
// event (with nothing to delete some report nothing at all).
const SENTINEL = ' ';

// The keys in order; a paste may queue many thousands at once, so taking
// one moves a read position rather than the rest of the queue, and the
// keys taken are dropped once they are many and at least half of it.
const DROP_TAKEN_AFTER = 4096;

export class KeyQueue {
  constructor() {
    this.keys = [];
    this.next = 0; // the position of the key to take
    // Called after each key or keys that join the queue.
    this.onQueued = null;
    this.closed = false;
  }

  push(entry) { this.pushAll([entry]); }

  pushAll(entries) {
    if (this.closed || entries.length === 0) return;
    for (const entry of entries) this.keys.push(entry);
    if (this.onQueued) this.onQueued();
  }

  take() {
    if (this.next >= this.keys.length) return -1;
    const entry = this.keys[this.next];
    this.next += 1;
    if (this.next === this.keys.length) this.clear();
    else if (this.next >= DROP_TAKEN_AFTER && this.next * 2 >= this.keys.length) {
      this.keys = this.keys.slice(this.next);
      this.next = 0;
    }
    return entry;
  }

  get size() { return this.keys.length - this.next; }
  clear() { this.keys.length = 0; this.next = 0; }
  // After the program's end no key counts any more.
  close() { this.closed = true; this.clear(); this.onQueued = null; }
  // A new run of the program takes keys again.
  open() { this.closed = false; }
}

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
    queue.pushAll(keysOfText(event.data || ''));
    reset();
  });

  // A paste goes to the queue as it is, without passing through the
  // textarea (whose editing and layout of a long text would hold up the
  // page): each character a key, as if typed.
  textarea.addEventListener('paste', (event) => {
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    if (!text) return; // nothing as text: the browser's own handling, if any
    event.preventDefault();
    queue.pushAll(keysOfText(text));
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
        queue.pushAll(keysOfText(added(event)));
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
