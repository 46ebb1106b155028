// Runs the program's WebAssembly. The program's key waits are resumable:
// a wait with nothing to take saves the call stack (unwinds), gives the
// browser its event loop back, and is rebuilt (rewound) from a fresh task
// once a key comes or the time is up. One wait is in flight at a time.
import { HEIGHT, WIDTH } from './screen.js';

const UNWINDING = 1;
const REWINDING = 2;

// Thrown through the program's frames when it ends; nothing runs after.
class ProgramEnd {
  constructor(status) { this.status = status; }
}

// The WASI functions that the C library may import. Standard output and
// error go to the browser's console; the program asks for nothing else.
function wasiImports(memoryOf) {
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
    proc_exit(status) { throw new ProgramEnd(status); },
  };
  const ENOSYS = 52;
  return new Proxy(known, {
    get: (target, name) => target[name] ?? (() => ENOSYS),
  });
}

// Starts the program: `screen.present` shows its frame and cursor, `keys`
// is the queue of keys, `bell.ring` its bell; `onEnd(status)` runs once it
// ends.
export async function runProgram(wasmBytes, { screen, keys, bell, onEnd }) {
  let exports = null;
  let memory = null;
  let resumeValue = -1;
  let pending = null; // the wait that is in flight: { timeoutMs, forKey }

  const ended = (status) => {
    keys.close();
    screen.stop();
    onEnd(status);
  };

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
        const pixels = new Uint8ClampedArray(memory.buffer, frame, WIDTH * HEIGHT * 4);
        screen.present(pixels, firstLine, lineCount, { x, y, width, height, rgb }, blinkMs);
      },
      wait(timeoutMs, forKey) {
        if (exports.asyncify_get_state() === REWINDING) {
          exports.asyncify_stop_rewind();
          return resumeValue;
        }
        if (forKey && keys.size) return keys.take();
        if (timeoutMs === 0) return -1;
        pending = { timeoutMs, forKey };
        exports.asyncify_start_unwind(saveArea());
        return -1; // ignored while the stack unwinds
      },
      discard_keys() { keys.clear(); },
      bell(frequencyHz, milliseconds) { bell.ring(frequencyHz, milliseconds / 1000); },
      now() { return performance.now(); },
      end(status) { throw new ProgramEnd(status); },
    },
    wasi_snapshot_preview1: wasiImports(() => memory),
  };

  // Runs the program from its start or from where a wait left it, until it
  // waits again or ends.
  const enter = () => {
    try {
      exports.qv_run();
    } catch (error) {
      if (error instanceof ProgramEnd) {
        ended(error.status);
        return;
      }
      ended(255);
      throw error;
    }
    if (exports.asyncify_get_state() !== UNWINDING) {
      ended(0); // the program returned: an end without a status
      return;
    }
    exports.asyncify_stop_unwind();
    suspend(pending);
  };

  const resume = (value) => {
    pending = null;
    resumeValue = value;
    exports.asyncify_start_rewind(exports.qv_save_area());
    enter();
  };

  // Waits outside the program: for a key (then resumes from a fresh task,
  // never from inside the key's handler) or for the time to pass.
  const suspend = ({ timeoutMs, forKey }) => {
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

  const { instance } = await WebAssembly.instantiate(wasmBytes, imports);
  exports = instance.exports;
  memory = exports.memory;
  if (exports._initialize) exports._initialize();
  enter();
}
