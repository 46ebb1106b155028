// The page: loads the program, then runs it on the canvas with the keys of
// the hidden textarea and the on-screen keys, its screen's text beside it
// for assistive technology. Once a run ends (or stops on an error), a
// button starts a fresh one.
import { Bell } from './bell.js';
import { KeyQueue, listenForKeys } from './keyinput.js';
import { runProgram } from './program.js';
import { Screen } from './screen.js';
import { ScreenText } from './screentext.js';
import { listenForTouchKeys } from './touch_keys.js';

const ENDED = 'The game has ended.';
const STOPPED = 'The game stopped after an internal error';

async function compiled(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`.trim());
  return WebAssembly.compile(await response.arrayBuffer());
}

// The error's own text, for the status line.
function textOf(error) {
  if (error instanceof Error) return `${error.name}: ${error.message}`;
  return String(error);
}

async function start() {
  const element = (id) => document.getElementById(id);
  const screen = new Screen({
    page: element('page'),
    stage: element('stage'),
    canvas: element('screen'),
    cursor: element('cursor'),
  });
  const textarea = element('keys');
  const message = element('message');
  const again = element('again');
  const bell = new Bell();
  const keys = new KeyQueue();
  listenForKeys(textarea, keys, () => bell.unlock());
  listenForTouchKeys(element('touch-keys'), textarea, keys, () => bell.unlock());
  const text = new ScreenText({ rows: element('screen-text'), entry: element('entry'), told: element('told') });
  // The help line as the page has it, with the part for touch screens.
  const help = [...message.childNodes].map((node) => node.cloneNode(true));

  // What the status line says once a run is over, with the button.
  const over = (said, how) => {
    message.textContent = said;
    document.body.dataset.ended = how;
    again.hidden = false;
  };
  // A run stopped by an error: logged, and told with the button.
  const stopped = (error) => {
    console.error(error);
    over(`${STOPPED}: ${textOf(error)}`, 'error');
  };

  let module;
  try {
    module = await compiled('quorvandelix.wasm');
  } catch (error) {
    // A page opened as a file cannot fetch its program: how to serve it.
    // Any other failure is start()'s.
    if (window.location.protocol !== 'file:') throw error;
    console.error(error);
    message.hidden = true;
    element('unserved').hidden = false;
    return;
  }

  const run = () => runProgram(module, {
    screen,
    text,
    keys,
    bell,
    onEnd: () => over(ENDED, 'true'),
    onFailure: stopped,
  });

  // A new run from the program's start: a fresh instance, as a reload gives.
  again.addEventListener('click', () => {
    again.hidden = true;
    message.replaceChildren(...help.map((node) => node.cloneNode(true)));
    delete document.body.dataset.ended;
    keys.open();
    screen.resume();
    text.clear();
    textarea.focus({ preventScroll: true });
    run().catch(stopped);
  });

  await run();
}

start().catch((error) => {
  console.error(error);
  document.getElementById('message').textContent = `${STOPPED}: ${textOf(error)}`;
  document.body.dataset.ended = 'error';
});
