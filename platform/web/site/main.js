// The page: loads the program, then runs it on the canvas with the keys of
// the hidden textarea and the on-screen keys, its screen's text beside it
// for assistive technology. Once a run ends (or stops on an error), a
// button starts a fresh one; a load that failed has a button that tries
// it again.
import { Bell } from './bell.js';
import { KeyQueue, listenForKeys } from './keyinput.js';
import { runProgram } from './program.js';
import { Screen } from './screen.js';
import { ScreenText } from './screentext.js';
import { listenForTouchKeys } from './touch_keys.js';

const ENDED = 'The game has ended.';
const STOPPED = 'The game stopped after an internal error';
const UNLOADED = 'The game could not be loaded';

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
  const retry = element('retry');
  const bell = new Bell();
  const keys = new KeyQueue();
  listenForKeys(textarea, keys, () => bell.unlock());
  listenForTouchKeys(element('touch-keys'), textarea, keys, () => bell.unlock());
  const text = new ScreenText({ rows: element('screen-text'), entry: element('entry'), told: element('told') });
  // The help line as the page has it, with the part for touch screens.
  const help = [...message.childNodes].map((node) => node.cloneNode(true));

  // What the status line says once a run is over, with the button.
  const over = (said, how, button = again) => {
    message.textContent = said;
    document.body.dataset.ended = how;
    button.hidden = false;
  };
  // The status line as it is before a run, the buttons hidden.
  const afresh = () => {
    again.hidden = true;
    retry.hidden = true;
    message.replaceChildren(...help.map((node) => node.cloneNode(true)));
    delete document.body.dataset.ended;
    keys.open();
  };
  // A run stopped by an error: logged, and told with the button.
  const stopped = (error) => {
    console.error(error);
    over(`${STOPPED}: ${textOf(error)}`, 'error');
  };

  let module = null;
  const run = () => runProgram(module, {
    screen,
    text,
    keys,
    bell,
    onEnd: () => over(ENDED, 'true'),
    onFailure: stopped,
  });

  // Fetches and compiles the program, then runs it. A page opened as a
  // file cannot fetch its program: how to serve it. Any other failure (no
  // network, no such file, a file cut short) is told with the button that
  // tries again, which takes the focus: nothing else on the page works
  // until then. The keys typed meanwhile are dropped.
  const load = async () => {
    try {
      module = await compiled('quorvandelix.wasm');
    } catch (error) {
      console.error(error);
      if (window.location.protocol === 'file:') {
        message.hidden = true;
        element('unserved').hidden = false;
        return;
      }
      keys.close();
      over(`${UNLOADED}: ${textOf(error)}`, 'error', retry);
      retry.focus({ preventScroll: true });
      return;
    }
    await run();
  };

  // A new run from the program's start: a fresh instance, as a reload gives.
  again.addEventListener('click', () => {
    afresh();
    screen.resume();
    text.clear();
    textarea.focus({ preventScroll: true });
    run().catch(stopped);
  });
  // The load once more; nothing has run yet, so there is no run to lose.
  retry.addEventListener('click', () => {
    afresh();
    textarea.focus({ preventScroll: true });
    load().catch(stopped);
  });

  await load();
}

start().catch((error) => {
  console.error(error);
  document.getElementById('message').textContent = `${STOPPED}: ${textOf(error)}`;
  document.body.dataset.ended = 'error';
});
