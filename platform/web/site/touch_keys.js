// The on-screen keys of a touch screen: each button queues the same
// physical key as the keyboard's key of its name (its data-key and
// data-code, Ctrl held for data-ctrl), through the same mapping, so the
// program decides the PC key as for the keyboard. One button switches the
// soft keyboard between digits and letters.
import { keyOfKeyDown } from './keymap.js';

// The key event that the keyboard's key of the button's name gives.
function eventOf(button) {
  const ctrl = button.dataset.ctrl !== undefined;
  return {
    key: button.dataset.key, code: button.dataset.code, keyCode: 0, isComposing: false,
    ctrlKey: ctrl, shiftKey: false, altKey: false, metaKey: false,
    getModifierState: (name) => name === 'Control' && ctrl,
  };
}

// Wires the row's buttons to the queue; `textarea` is the element that
// raises the soft keyboard, `onGesture` runs on each press.
export function listenForTouchKeys(row, textarea, queue, onGesture) {
  const modeButton = row.querySelector('[data-input-mode]');
  const showMode = () => {
    const digits = textarea.inputMode !== 'text';
    modeButton.textContent = digits ? 'ABC' : '123';
    modeButton.setAttribute('aria-label', digits ? 'Letters' : 'Digits');
  };
  row.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    onGesture();
    if (button === modeButton) {
      textarea.inputMode = textarea.inputMode === 'text' ? 'numeric' : 'text';
      showMode();
      // A soft keyboard takes the new mode when the field is focused again.
      textarea.blur();
      textarea.focus({ preventScroll: true });
      return;
    }
    const key = keyOfKeyDown(eventOf(button));
    if (key) queue.push(key.entry);
    if (document.activeElement !== textarea) textarea.focus({ preventScroll: true });
  });
  showMode();
}
