// The PC text screen on the page's canvas: the program's frame, copied row
// band by row band onto a canvas that takes the largest rectangle of the
// frame's shape that the page holds, snapped to device pixels. At a whole
// scale of device pixels each frame pixel is a square of device pixels;
// between whole scales the band is drawn sharp (nearest-neighbour up to
// the next whole scale, then smoothed down), so an edge is soft over at
// most one device pixel. The cursor is a box over the canvas that CSS
// blinks; the program gives its rectangle, colour and blink rate, and the
// box lights the device pixels that the canvas draws inside it.
//
// The frame's size comes from frame.css, which the build writes from the
// program's PC model.

function frameSize() {
  const style = getComputedStyle(document.documentElement);
  const number = (name) => Number.parseInt(style.getPropertyValue(name), 10);
  return { width: number('--frame-width'), height: number('--frame-height') };
}

function greatestCommonDivisor(a, b) {
  return b === 0 ? a : greatestCommonDivisor(b, a % b);
}

// The fewest device pixels that make a whole number of layout units (1/64
// CSS pixel) at this device pixel ratio; 1 where none up to 64 does.
function layoutStep(ratio) {
  for (let step = 1; step <= 64; step += 1) {
    const units = (step * 64) / ratio;
    if (Math.abs(units - Math.round(units)) < 1e-6) return step;
  }
  return 1;
}

// The device pixels [first, end) whose centres fall inside the frame
// pixels [start, start + length) drawn at `scale`.
function deviceSpan(start, length, scale) {
  const edge = (at) => Math.ceil(at * scale - 0.5);
  return [edge(start), edge(start + length)];
}

function cssColour(rgb) {
  return `#${rgb.toString(16).padStart(6, '0')}`;
}

function offscreenCanvas(width, height) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

export class Screen {
  // `page`: the element that holds the stage, the keys and the help line
  // (laid out in the visual viewport); `stage`: the space for the screen;
  // `canvas`; `cursor`: the box over the canvas.
  constructor({ page, stage, canvas, cursor }) {
    this.page = page;
    this.stage = stage;
    this.canvas = canvas;
    this.cursorBox = cursor;
    this.context = canvas.getContext('2d', { alpha: false });
    const { width, height } = frameSize();
    this.width = width;
    this.height = height;
    // The frame at scale 1, as the program drew it.
    this.frame = offscreenCanvas(width, height);
    this.frameContext = this.frame.getContext('2d', { alpha: false });
    this.frameContext.fillStyle = '#000000';
    this.frameContext.fillRect(0, 0, width, height);
    // Between whole scales: the frame at the next whole scale, which is
    // smoothed down onto the canvas.
    this.sharp = null;
    this.sharpContext = null;
    this.scale = 1;
    // The canvas's origin in device pixels, and the stage's in CSS pixels.
    this.origin = { x: 0, y: 0, left: 0, top: 0, ratio: 1 };
    this.cursor = { x: 0, y: 0, width: 0, height: 0, rgb: 0 };
    this.stopped = false;
    this.layout();
    this.follow();
  }

  // The frame's bytes in the program's memory: 4 a pixel.
  get frameBytes() { return this.width * this.height * 4; }

  // Lays the screen out again whenever the space changes: the window, the
  // stage (the help line wraps, the keys row shows), the visual viewport (a
  // soft keyboard, a pinch) and the device pixel ratio (zoom, a move to
  // another monitor).
  follow() {
    const again = () => this.layout();
    window.addEventListener('resize', again);
    new ResizeObserver(again).observe(this.stage);
    if (window.visualViewport) {
      window.visualViewport.addEventListener('resize', again);
      window.visualViewport.addEventListener('scroll', again);
    }
    const watchRatio = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
        .addEventListener('change', () => { again(); watchRatio(); }, { once: true });
    };
    watchRatio();
  }

  // The page fills the visual viewport where it is smaller than the
  // window (a soft keyboard over the page's bottom), unless the player has
  // zoomed in (then the page is zoomed as a whole, as the player wants);
  // otherwise the style sheet's size, the window's, holds.
  fitPage() {
    const view = window.visualViewport;
    const style = this.page.style;
    const whole = !view || view.scale > 1.001
      || (view.offsetLeft === 0 && view.offsetTop === 0
        && Math.abs(view.width - window.innerWidth) < 0.5
        && Math.abs(view.height - window.innerHeight) < 0.5);
    if (whole) {
      style.left = style.top = style.width = style.height = '';
      return;
    }
    style.left = `${view.offsetLeft}px`;
    style.top = `${view.offsetTop}px`;
    style.width = `${view.width}px`;
    style.height = `${view.height}px`;
  }

  // Sizes the canvas: the largest whole multiple of the frame's shape (its
  // smallest whole width and height) in device pixels that the stage
  // holds, centred on whole device pixels; the backing store one pixel a
  // device pixel.
  layout() {
    this.fitPage();
    const ratio = window.devicePixelRatio || 1;
    const box = this.stage.getBoundingClientRect();
    const left = Math.ceil(box.left * ratio - 0.01);
    const top = Math.ceil(box.top * ratio - 0.01);
    const spaceWidth = Math.floor(box.right * ratio + 0.01) - left;
    const spaceHeight = Math.floor(box.bottom * ratio + 0.01) - top;
    const unit = greatestCommonDivisor(this.width, this.height);
    const shapeWidth = this.width / unit;
    const shapeHeight = this.height / unit;
    const units = Math.max(1, Math.floor(Math.min(spaceWidth / shapeWidth,
                                                  spaceHeight / shapeHeight)));
    const width = units * shapeWidth;
    const height = units * shapeHeight;
    // Centred on the stage's centre, on a device pixel that is also a
    // whole number of the browser's layout units (1/64 CSS pixel), so that
    // the browser paints the canvas there and does not round it off by one.
    const step = layoutStep(ratio);
    const centred = (low, high, start, space, size) => {
      const last = start + Math.max(0, space - size);
      const best = Math.round(((low + high) * ratio - size) / 2 / step) * step;
      const onGrid = [best, best - step, best + step].filter((p) => p >= start && p <= last);
      return onGrid.length ? onGrid[0] : Math.min(last, Math.max(start, best));
    };
    const x = centred(box.left, box.right, left, spaceWidth, width);
    const y = centred(box.top, box.bottom, top, spaceHeight, height);
    // A new size clears the canvas; a move alone keeps what it shows.
    const resized = this.canvas.width !== width || this.canvas.height !== height;
    if (resized) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    const style = this.canvas.style;
    style.left = `${x / ratio - box.left}px`;
    style.top = `${y / ratio - box.top}px`;
    style.width = `${width / ratio}px`;
    style.height = `${height / ratio}px`;
    this.scale = width / this.width;
    const whole = Number.isInteger(this.scale);
    const sharpScale = Math.max(1, Math.ceil(this.scale));
    if (whole) {
      this.sharp = null;
      this.sharpContext = null;
    } else if (!this.sharp || this.sharp.width !== this.width * sharpScale) {
      this.sharp = offscreenCanvas(this.width * sharpScale, this.height * sharpScale);
      this.sharpContext = this.sharp.getContext('2d', { alpha: false });
      this.sharpContext.imageSmoothingEnabled = false;
    }
    this.sharpScale = sharpScale;
    this.origin = { x, y, left: box.left, top: box.top, ratio };
    this.fitCursor();
    if (resized) this.redraw(0, this.height);
  }

  // Draws the frame's pixel rows [from, to) onto the canvas.
  redraw(from, to) {
    const w = this.width;
    const lines = to - from;
    if (lines <= 0) return;
    if (!this.sharp) {
      const s = this.scale;
      this.context.imageSmoothingEnabled = false;
      this.context.drawImage(this.frame, 0, from, w, lines, 0, from * s, w * s, lines * s);
      return;
    }
    const n = this.sharpScale;
    this.sharpContext.drawImage(this.frame, 0, from, w, lines, 0, from * n, w * n, lines * n);
    // The smoothing reaches one device pixel beyond the band's edges: the
    // rows that it touches are drawn again from the whole image, so that
    // a band looks as a whole redraw would.
    const s = this.scale;
    const context = this.context;
    const first = Math.max(0, Math.floor(from * s) - 1);
    const last = Math.min(this.canvas.height, Math.ceil(to * s) + 1);
    context.save();
    context.beginPath();
    context.rect(0, first, this.canvas.width, last - first);
    context.clip();
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = s >= 1 ? 'low' : 'medium';
    context.drawImage(this.sharp, 0, 0, this.canvas.width, this.canvas.height);
    context.restore();
  }

  // Shows the program's frame and cursor: `pixels` is the whole frame (4
  // bytes a pixel), of which `lineCount` pixel rows from `firstLine`
  // changed; `cursor` is { x, y, width, height, rgb } in frame pixels (no
  // width: hidden), lit at once wherever it lands, then blinking by the
  // half period `blinkMs`.
  present(pixels, firstLine, lineCount, cursor, blinkMs) {
    if (this.stopped) return;
    if (lineCount > 0) {
      const image = new ImageData(pixels, this.width, this.height);
      this.frameContext.putImageData(image, 0, 0, 0, firstLine, this.width, lineCount);
      this.redraw(firstLine, firstLine + lineCount);
    }
    this.placeCursor(cursor, blinkMs);
  }

  placeCursor(cursor, blinkMs) {
    const old = this.cursor;
    const moved = old.x !== cursor.x || old.y !== cursor.y || old.width !== cursor.width
      || old.height !== cursor.height;
    const sameLook = !moved && old.rgb === cursor.rgb && this.blinkMs === blinkMs;
    this.cursor = cursor;
    this.blinkMs = blinkMs;
    if (sameLook) return;
    const box = this.cursorBox;
    const style = box.style;
    if (moved) this.fitCursor();
    style.setProperty('--cursor-colour', cssColour(cursor.rgb));
    style.setProperty('--cursor-half-period', `${blinkMs}ms`);
    box.classList.toggle('shown', cursor.width > 0);
    // The blink starts again where the cursor lands, lit at once.
    if (moved) for (const animation of box.getAnimations()) animation.currentTime = 0;
  }

  // Puts the cursor box on the device pixels that the canvas draws inside
  // the program's rectangle: a box of that many CSS pixels, scaled down to
  // device pixels and moved there from the stage's corner.
  fitCursor() {
    const { x, y, left, top, ratio } = this.origin;
    const [first, end] = deviceSpan(this.cursor.x, this.cursor.width, this.scale);
    const [firstLine, endLine] = deviceSpan(this.cursor.y, this.cursor.height, this.scale);
    const style = this.cursorBox.style;
    style.width = `${end - first}px`;
    style.height = `${endLine - firstLine}px`;
    style.transform = `translate(${(x + first) / ratio - left}px, ${(y + firstLine) / ratio - top}px)`
      + ` scale(${1 / ratio})`;
  }

  // After the program's end the screen stays as it is, the cursor steady.
  stop() {
    this.cursorBox.classList.add('steady');
    this.stopped = true;
  }

  // A new run of the program draws on it again, the cursor blinking.
  resume() {
    this.cursorBox.classList.remove('steady');
    this.stopped = false;
  }
}
