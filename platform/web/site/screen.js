// The PC text screen on the page's canvas: the program's 720x400 frame,
// copied row band by row band, at the largest whole scale of device pixels
// that fits the page, with the cursor that the program places and this
// blinks. The program draws the cells and gives the cursor's rectangle,
// colour and blink rate.

export const WIDTH = 720;
export const HEIGHT = 400;

function cssColour(rgb) {
  return `#${rgb.toString(16).padStart(6, '0')}`;
}

export class Screen {
  constructor(canvas, statusLine) {
    this.canvas = canvas;
    this.status = statusLine;
    this.context = canvas.getContext('2d', { alpha: false });
    // The screen at scale 1, as the program drew it, copied to the canvas.
    this.frame = document.createElement('canvas');
    this.frame.width = WIDTH;
    this.frame.height = HEIGHT;
    this.frameContext = this.frame.getContext('2d', { alpha: false });
    // The cursor: its rectangle in frame pixels (no width: hidden), its
    // colour, its blink's half period.
    this.cursor = { x: 0, y: 0, width: 0, height: 0, rgb: 0 };
    this.blinkMs = 0;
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
    this.frameContext.fillStyle = '#000000';
    this.frameContext.fillRect(0, 0, WIDTH, HEIGHT);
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

  // Copies a rectangle of the frame to the canvas.
  copyRect(x, y, width, height) {
    const s = this.scale;
    this.context.drawImage(this.frame, x, y, width, height, x * s, y * s, width * s, height * s);
  }

  // Shows the program's frame and cursor: `pixels` is the whole frame (4
  // bytes a pixel), of which `lineCount` pixel rows from `firstLine`
  // changed; `cursor` is { x, y, width, height, rgb }.
  present(pixels, firstLine, lineCount, cursor, blinkMs) {
    if (this.stopped) return;
    if (lineCount > 0) {
      const image = new ImageData(pixels, WIDTH, HEIGHT);
      this.frameContext.putImageData(image, 0, 0, 0, firstLine, WIDTH, lineCount);
      this.copyRect(0, firstLine, WIDTH, lineCount);
    }
    const old = this.cursor;
    const moved = old.x !== cursor.x || old.y !== cursor.y || old.width !== cursor.width
      || old.height !== cursor.height;
    if (moved) {
      this.eraseCursor();
      // The blink starts again where the cursor lands, lit at once.
      this.stopBlink();
    }
    this.cursor = cursor;
    this.blinkMs = blinkMs;
    this.drawCursor();
    if (cursor.width > 0) this.startBlink();
    else this.stopBlink();
  }

  eraseCursor() {
    const { x, y, width, height } = this.cursor;
    if (width > 0) this.copyRect(x, y, width, height);
  }

  drawCursor() {
    const { x, y, width, height, rgb } = this.cursor;
    if (width <= 0) return;
    if (!this.blinkOn) {
      this.copyRect(x, y, width, height);
      return;
    }
    const s = this.scale;
    this.context.fillStyle = cssColour(rgb);
    this.context.fillRect(x * s, y * s, width * s, height * s);
  }

  // The cursor blinks while it shows, lit and dark by turns for the
  // program's half period; no timer runs while it is hidden.
  startBlink() {
    if (this.blinkTimer) return;
    this.blinkTimer = setInterval(() => {
      this.blinkOn = !this.blinkOn;
      this.drawCursor();
    }, this.blinkMs);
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
