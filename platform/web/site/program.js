// Runs the program's WebAssembly. The program's key waits are resumable:
// a wait with nothing to take saves the call stack (unwinds), gives the
// browser its event loop back, and is rebuilt (rewound) from a fresh task
// once a key comes or the time is up. One wait is in flight at a time.
import { inFreshTask } from './fresh_task.js';

const UNWINDING = 1;
const REWINDING = 2;

// The longest the program runs in one task while keys are queued (a paste
// of many keys): then the page runs its other tasks (input, drawing), and
// the program goes on in a fresh task.
const SLICE_MS = 8;

// Thrown through the program's frames when it ends; nothing runs after.
class ProgramEnd {
  constructor(status) { this.status = status; }
}

// The WASI functions that the C library may import. Standard output and
// error go to the browser's console, and the monotonic clock is the
// page's (performance.now()); the program asks for nothing else.
function wasiImports(memoryOf) {
  const EINVAL = 28;
  const ENOSYS = 52;
  const MONOTONIC = 1;
  const decoder = new TextDecoder();
  const known = {
    fd_write(fd, iovs, iovsLength, written) {
      const memory = memoryOf();
      const view = new DataView(memory.buffer);
      let total = 0;
      let text = '';
      for (let i = 0; i < iovsLength; i += 1) {
        const base = view.getUint32(iovs + i * 8, true);
        const length = view.getUint32(iovs + i * 8 + 4, true);
        text += decoder.decode(new Uint8Array(memory.buffer, base, length));
        total += length;
      }
      if (text) (fd === 2 ? console.error : console.log)(text);
      view.setUint32(written, total, true);
      return 0;
    },
    clock_time_get(id, precision, time) {
      if (id !== MONOTONIC) return EINVAL;
      const nanoseconds = BigInt(Math.round(performance.now() * 1e6));
      new DataView(memoryOf().buffer).setBigUint64(time, nanoseconds, true);
      return 0;
    },
    proc_exit(status) { throw new ProgramEnd(status); },
  };
  return new Proxy(known, {
    get: (target, name) => target[name] ?? (() => ENOSYS),
  });
}

// Starts a fresh instance of the program (a compiled WebAssembly.Module):
// `screen.present` shows its frame and cursor, `text` the screen's text for
// assistive technology, `keys` is the queue of keys, `bell.ring` its bell.
// Once it ends, `onEnd(status)` runs; if it stops on an error (a trap, an
// exception in one of the page's functions), `onFailure(error)` instead.
export async function runProgram(module, { screen, text, keys, bell, onEnd, onFailure }) {
  let exports = null;
  let memory = null;
  let resumeValue = -1;
  let pending = null; // the wait that is in flight: { timeoutMs, forKey, slice }
  let sliceStart = 0; // when the program last came back from the event loop
  let over = false;

  const stop = () => {
    over = true;
    keys.close();
    screen.stop();
  };
  const ended = (status) => {
    stop();
    onEnd(status);
  };
  const failed = (error) => {
    stop();
    onFailure(error);
  };
  const utf16 = (address, length) => String.fromCharCode(
    ...new Uint16Array(memory.buffer, address, length));

  const saveArea = () => {
    const area = exports.qv_save_area();
    const header = new Uint32Array(memory.buffer, area, 2);
    header[0] = exports.qv_save_area_frames();
    header[1] = exports.qv_save_area_end();
    return area;
  };

  const imports = {
    qv: {
      present(frame, firstLine, lineCount, x, y, width, height, rgb, blinkMs) {
        const pixels = new Uint8ClampedArray(memory.buffer, frame, screen.frameBytes);
        screen.present(pixels, firstLine, lineCount, { x, y, width, height, rgb }, blinkMs);
      },
      screen_row(row, address, length) { text.showRow(row, utf16(address, length)); },
      entry_row(row) { text.setEntryRow(row); },
      tell_row(address, length) { text.tell(utf16(address, length)); },
      wait(timeoutMs, forKey) {
        if (exports.asyncify_get_state() === REWINDING) {
          exports.asyncify_stop_rewind();
          return resumeValue;
        }
        let slice = false;
        if (forKey && keys.size) {
          if (performance.now() - sliceStart < SLICE_MS) return keys.take();
          slice = true; // the key is taken after the page's other tasks
        } else if (timeoutMs === 0) {
          return -1;
        }
        pending = { timeoutMs, forKey, slice };
        exports.asyncify_start_unwind(saveArea());
        return -1; // ignored while the stack unwinds
      },
      discard_keys() { keys.clear(); },
      bell(frequencyHz, milliseconds) { bell.ring(frequencyHz, milliseconds / 1000); },
      end(status) { throw new ProgramEnd(status); },
    },
    wasi_snapshot_preview1: wasiImports(() => memory),
  };

  // Runs the program from its start or from where a wait left it, until it
  // waits again or ends.
  const enter = (rewind) => {
    if (over) return;
    sliceStart = performance.now();
    try {
      if (rewind) exports.asyncify_start_rewind(exports.qv_save_area());
      exports.qv_run();
      if (exports.asyncify_get_state() !== UNWINDING) {
        ended(0); // the program returned: an end without a status
        return;
      }
      // Traps when the saved stack overran its area.
      exports.asyncify_stop_unwind();
    } catch (error) {
      if (error instanceof ProgramEnd) ended(error.status);
      else failed(error);
      return;
    }
    suspend(pending);
  };

  const resume = (value) => {
    pending = null;
    resumeValue = value;
    enter(true);
  };

  // Waits outside the program: for a key (then resumes from a fresh task,
  // never from inside the key's handler) or for the time to pass; after a
  // slice, for the page's other tasks, then takes the next queued key.
  const suspend = ({ timeoutMs, forKey, slice }) => {
    if (slice) {
      inFreshTask(() => resume(keys.take()));
      return;
    }
    let done = false;
    let timer = null;
    const finish = () => {
      if (done) return false;
      done = true;
      keys.onQueued = null;
      if (timer !== null) clearTimeout(timer);
      return true;
    };
    if (forKey) {
      keys.onQueued = () => {
        if (finish()) setTimeout(() => resume(keys.take()), 0);
      };
    }
    if (timeoutMs >= 0) {
      timer = setTimeout(() => {
        timer = null;
        if (finish()) resume(forKey ? keys.take() : -1);
      }, timeoutMs);
    }
  };

  const instance = await WebAssembly.instantiate(module, imports);
  exports = instance.exports;
  memory = exports.memory;
  try {
    if (exports._initialize) exports._initialize();
  } catch (error) {
    failed(error);
    return;
  }
  enter(false);
}
