// The PC text screen on the page's canvas: 80x25 cells of 9x16 pixels from
// the glyph atlas in the VGA palette, at the largest whole scale of device
// pixels that fits the page, with the blinking cursor.

export const COLUMNS = 80;
export const ROWS = 25;
export const CELL_WIDTH = 9;
export const CELL_HEIGHT = 16;
export const WIDTH = COLUMNS * CELL_WIDTH;
export const HEIGHT = ROWS * CELL_HEIGHT;
// Scan lines of the cursor shapes, by the number of CursorShape:
// Underline, HalfBlock, Hidden.
const CURSOR_LINES = [[13, 14], [8, 15], null];
const HIDDEN = 2;
const BLINK_MS = 230;

// The 16 colours of the VGA text mode, as 0xRRGGBB.
export const PALETTE = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

// The atlas: for each code, 16 scan lines of a 16-bit big-endian word with
// the leftmost pixel in bit 15.
export function glyphLine(atlas, code, line) {
  const at = (code * CELL_HEIGHT + line) * 2;
  return (atlas[at] << 8) | atlas[at + 1];
}

function cssColour(rgb) {
  return `#${rgb.toString(16).padStart(6, '0')}`;
}

export class Screen {
  constructor(canvas, atlas, statusLine) {
    this.canvas = canvas;
    this.atlas = atlas;
    this.status = statusLine;
    this.context = canvas.getContext('2d', { alpha: false });
    // The screen at scale 1, drawn cell by cell and copied to the canvas.
    this.frame = document.createElement('canvas');
    this.frame.width = WIDTH;
    this.frame.height = HEIGHT;
    this.frameContext = this.frame.getContext('2d', { alpha: false });
    this.pixels = this.frameContext.createImageData(WIDTH, HEIGHT);
    this.words = new Uint32Array(this.pixels.data.buffer);
    this.colours = PALETTE.map((rgb) => 0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | (rgb >> 16));
    this.cells = new Uint8Array(COLUMNS * ROWS * 2).fill(0xff); // all differ at first
    this.cursor = { row: 1, column: 1, shape: HIDDEN };
    this.blinkOn = true;
    this.blinkTimer = null;
    this.scale = 1;
    this.stopped = false;
    this.clearFrame();
    this.layout();
    window.addEventListener('resize', () => this.layout());
    this.watchPixelRatio();
  }

  clearFrame() {
    this.words.fill(this.colours[0]);
    this.frameContext.putImageData(this.pixels, 0, 0);
  }

  // Re-runs the layout whenever the device pixel ratio changes (zoom, a
  // move to another monitor).
  watchPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener('change', () => {
      this.layout();
      this.watchPixelRatio();
    }, { once: true });
  }

  // Sizes the canvas: the backing store 720x400 times the largest whole
  // scale of device pixels that fits the page above the status line, and
  // the CSS size that maps each backing pixel to one device pixel. Only
  // when not even scale 1 fits is the screen shrunk to the page's width.
  layout() {
    const ratio = window.devicePixelRatio || 1;
    const statusHeight = this.status ? this.status.offsetHeight : 0;
    const cssWidth = document.documentElement.clientWidth || window.innerWidth;
    const cssHeight = (document.documentElement.clientHeight || window.innerHeight) - statusHeight;
    const deviceWidth = Math.floor(cssWidth * ratio);
    const deviceHeight = Math.floor(cssHeight * ratio);
    const scale = Math.max(0, Math.min(Math.floor(deviceWidth / WIDTH),
                                       Math.floor(deviceHeight / HEIGHT)));
    let shownWidth;
    let shownHeight;
    let left;
    if (scale >= 1) {
      this.scale = scale;
      this.canvas.width = WIDTH * scale;
      this.canvas.height = HEIGHT * scale;
      shownWidth = this.canvas.width / ratio;
      shownHeight = this.canvas.height / ratio;
      // Whole device pixels from the left, so the cells stay on the grid.
      left = Math.floor((deviceWidth - this.canvas.width) / 2) / ratio;
    } else {
      this.scale = 1;
      this.canvas.width = WIDTH;
      this.canvas.height = HEIGHT;
      shownWidth = cssWidth;
      shownHeight = (cssWidth * HEIGHT) / WIDTH;
      left = 0;
    }
    this.canvas.style.width = `${shownWidth}px`;
    this.canvas.style.height = `${shownHeight}px`;
    this.canvas.style.left = `${left}px`;
    if (this.status) this.status.style.top = `${shownHeight}px`;
    // A resize resets the context's state, smoothing included.
    this.context.imageSmoothingEnabled = false;
    this.repaint();
  }

  repaint() {
    this.context.drawImage(this.frame, 0, 0, this.canvas.width, this.canvas.height);
    this.drawCursor();
  }

  // Copies a block of cells from the frame to the canvas.
  copyCells(row, column, rows, columns) {
    const s = this.scale;
    const x = (column - 1) * CELL_WIDTH;
    const y = (row - 1) * CELL_HEIGHT;
    const w = columns * CELL_WIDTH;
    const h = rows * CELL_HEIGHT;
    this.context.drawImage(this.frame, x, y, w, h, x * s, y * s, w * s, h * s);
  }

  drawGlyph(index, code, attribute) {
    const fg = this.colours[attribute & 0x0f];
    const bg = this.colours[(attribute >> 4) & 0x0f];
    const column = index % COLUMNS;
    const row = (index - column) / COLUMNS;
    let at = row * CELL_HEIGHT * WIDTH + column * CELL_WIDTH;
    for (let line = 0; line < CELL_HEIGHT; line += 1) {
      const bits = glyphLine(this.atlas, code, line);
      for (let x = 0; x < CELL_WIDTH; x += 1) {
        this.words[at + x] = (bits & (0x8000 >> x)) !== 0 ? fg : bg;
      }
      at += WIDTH;
    }
  }

  // Shows the program's cells and cursor: only the rows that changed are
  // drawn again.
  present(cells, row, column, shape) {
    if (this.stopped) return;
    let firstRow = ROWS;
    let lastRow = -1;
    for (let i = 0; i < cells.length; i += 2) {
      if (cells[i] !== this.cells[i] || cells[i + 1] !== this.cells[i + 1]) {
        this.cells[i] = cells[i];
        this.cells[i + 1] = cells[i + 1];
        this.drawGlyph(i / 2, cells[i], cells[i + 1]);
        const r = Math.floor(i / 2 / COLUMNS);
        firstRow = Math.min(firstRow, r);
        lastRow = Math.max(lastRow, r);
      }
    }
    const old = this.cursor;
    const moved = old.row !== row || old.column !== column || old.shape !== shape;
    if (lastRow >= firstRow) {
      this.frameContext.putImageData(this.pixels, 0, 0, 0, firstRow * CELL_HEIGHT,
                                     WIDTH, (lastRow - firstRow + 1) * CELL_HEIGHT);
      this.copyCells(firstRow + 1, 1, lastRow - firstRow + 1, COLUMNS);
    }
    if (moved) {
      this.eraseCursor();
      this.cursor = { row, column, shape };
      // The blink starts again where the cursor lands, lit at once.
      this.stopBlink();
    }
    this.drawCursor();
    if (shape !== HIDDEN) this.startBlink();
    else this.stopBlink();
  }

  eraseCursor() {
    const { row, column } = this.cursor;
    if (row >= 1 && row <= ROWS && column >= 1 && column <= COLUMNS) this.copyCells(row, column, 1, 1);
  }

  drawCursor() {
    const { row, column, shape } = this.cursor;
    const lines = CURSOR_LINES[shape];
    if (!lines || row < 1 || row > ROWS || column < 1 || column > COLUMNS) return;
    if (!this.blinkOn) {
      this.copyCells(row, column, 1, 1);
      return;
    }
    // The cursor takes the colour of the text in its cell.
    const attribute = this.cells[((row - 1) * COLUMNS + (column - 1)) * 2 + 1];
    const s = this.scale;
    this.context.fillStyle = cssColour(PALETTE[attribute & 0x0f]);
    this.context.fillRect((column - 1) * CELL_WIDTH * s,
                          ((row - 1) * CELL_HEIGHT + lines[0]) * s,
                          CELL_WIDTH * s, (lines[1] - lines[0] + 1) * s);
  }

  // The cursor blinks while it shows, 230 ms lit and 230 ms dark; no timer
  // runs while it is hidden.
  startBlink() {
    if (this.blinkTimer) return;
    this.blinkTimer = setInterval(() => {
      this.blinkOn = !this.blinkOn;
      this.drawCursor();
    }, BLINK_MS);
  }

  stopBlink() {
    if (this.blinkTimer) clearInterval(this.blinkTimer);
    this.blinkTimer = null;
    this.blinkOn = true;
  }

  // After the program's end the screen stays as it is, the cursor steady.
  stop() {
    this.stopBlink();
    this.drawCursor();
    this.stopped = true;
  }
}
