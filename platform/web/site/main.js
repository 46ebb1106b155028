// The page: loads the program, then runs it on the canvas with the keys of
// the hidden textarea.
import { Bell } from './bell.js';
import { KeyQueue, listenForKeys } from './keyinput.js';
import { runProgram } from './program.js';
import { Screen } from './screen.js';

async function bytesOf(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

async function start() {
  const canvas = document.getElementById('screen');
  const textarea = document.getElementById('keys');
  const status = document.getElementById('status');
  const bell = new Bell();
  const keys = new KeyQueue();
  listenForKeys(textarea, keys, () => bell.unlock());

  const wasm = await bytesOf('quorvandelix.wasm');
  const screen = new Screen(canvas, status);
  const onEnd = () => {
    status.textContent = 'The game has ended. Reload the page to play again.';
    document.body.dataset.ended = 'true';
  };
  await runProgram(wasm, { screen, keys, bell, onEnd });
}

start().catch((error) => {
  document.getElementById('status').textContent = `The game could not start: ${error.message}`;
  throw error;
});
