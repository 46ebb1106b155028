// Reads keys from the page's hidden textarea (the element that also raises
// a touch screen's soft keyboard) into a queue for the program.
import { ENTER, keyOfKeyDown, keysOfText } from './keymap.js';

export class KeyQueue {
  constructor() {
    this.keys = [];
    // Called after each key that joins the queue.
    this.onQueued = null;
    this.closed = false;
  }

  push(code) {
    if (this.closed) return;
    this.keys.push(code);
    if (this.onQueued) this.onQueued();
  }

  take() { return this.keys.length ? this.keys.shift() : -1; }
  get size() { return this.keys.length; }
  clear() { this.keys.length = 0; }
  // After the program's end no key counts any more.
  close() { this.closed = true; this.clear(); this.onQueued = null; }
}

// Wires the textarea's events to the queue. `onGesture` runs on every key
// press and pointer press (the moments a page may start its audio).
export function listenForKeys(textarea, queue, onGesture) {
  // A keydown that queued Enter: the line break input that a textarea may
  // report for the same press is not a second Enter.
  let enterPending = false;
  let composing = false;

  textarea.addEventListener('keydown', (event) => {
    onGesture();
    if (queue.closed) return;
    const key = keyOfKeyDown(event);
    if (!key) return;
    if (key.cancel) event.preventDefault();
    if (key.code === ENTER || event.key === 'Enter') enterPending = true;
    queue.push(key.code);
  });
  textarea.addEventListener('keyup', (event) => {
    if (event.key === 'Enter') enterPending = false;
  });

  textarea.addEventListener('compositionstart', () => { composing = true; });
  textarea.addEventListener('compositionend', (event) => {
    composing = false;
    for (const code of keysOfText(event.data || '')) queue.push(code);
    textarea.value = '';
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
      case 'insertFromDrop': {
        const text = event.data ?? textarea.value;
        for (const code of keysOfText(text || '')) queue.push(code);
        break;
      }
      default:
        break; // deletions of the textarea's own (always empty) text
    }
    textarea.value = '';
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
  focus();
}
