// The canvas: the machine's screen at 4:3, where the page's layout puts it,
// never blurry. The picture is a whole multiple of 320 x 240 device pixels
// where the page is big enough, unless it is to fill its space (a phone's).
// Where that makes a mode's pixels uneven (320 x 200 rows at 4:3, or 720 x 400
// text), they are drawn nearest-neighbour to a whole multiple of their own
// size first and then smoothed down to the target: every source row gets the
// same height, with at most one blended device pixel at its edges.
//
// Where the width is a whole multiple of the mode's (320 x 200 and 640 x 480
// always are), or on a touch screen's dense pixels (where columns a device
// pixel wider than others do not show, and blending them would), the canvas
// holds only the mode's own columns and the compositor repeats them,
// nearest-neighbour: the page then puts a narrow picture instead of a
// full-size one each frame, its rows stretched by the machine (each a copy of
// the screen's row, or where a row's edge falls inside a device pixel the two
// rows blended by how much of it each covers) with no canvas scaling.

// The display rectangle in device pixels for the space the page gives: the
// largest whole multiple of 320 x 240 that fits, or with `fill`, all of it (to
// 4 device pixels).
export function fitPicture(widthPx, heightPx, fill = false) {
  const fitted = Math.floor(Math.min(widthPx, heightPx * 4 / 3));
  const width = fitted >= 320 && !fill ? fitted - fitted % 320 : Math.max(4, fitted - fitted % 4);
  return { width, height: width * 3 / 4 };
}

// The picture centred in the space the page gives.
const centred = (widthPx, heightPx) => {
  const picture = fitPicture(widthPx, heightPx);
  return { ...picture, x: Math.floor((widthPx - picture.width) / 2), y: Math.floor((heightPx - picture.height) / 2) };
};

export class Screen {
  // `arrange(widthPx, heightPx)`: where the picture goes in its parent's space,
  // { x, y, width, height, dense } in device pixels, on whole device pixels so
  // that the compositor never shifts it by half a pixel; `dense`: a touch
  // screen's.
  constructor(canvas, arrange = centred) {
    this.canvas = canvas;
    this.arrange = arrange;
    this.context = canvas.getContext('2d', { alpha: false });
    this.source = document.createElement('canvas');
    this.sourceContext = this.source.getContext('2d');
    this.scaled = document.createElement('canvas');
    this.scaledContext = this.scaled.getContext('2d', { alpha: false });
    this.frame = null;  // the screen shown
    this.image = null;  // its pixels, where the canvas scales them
    this.copied = false;  // whether `image` holds the frame's pixels
    this.target = { width: 0, height: 0 };
    this.layoutDirty = true;
    window.addEventListener('resize', () => { this.layoutDirty = true; });
    document.addEventListener('fullscreenchange', () => { this.layoutDirty = true; });
  }

  layout() {
    const ratio = window.devicePixelRatio || 1;
    const parent = this.canvas.parentElement;
    const widthPx = parent.clientWidth * ratio;
    const heightPx = parent.clientHeight * ratio;
    const box = this.arrange(widthPx, heightPx);
    this.target = { width: box.width, height: box.height, dense: !!box.dense };
    const style = this.canvas.style;
    style.width = box.width / ratio + 'px';
    style.height = box.height / ratio + 'px';
    style.left = box.x / ratio + 'px';
    style.top = box.y / ratio + 'px';
    this.layoutDirty = false;
  }

  // `frame`: the screen, { pixels (RGBA bytes), width, height, rows(count)
  // (its rows stretched to `count`, an ImageData) }.
  show(frame) {
    this.frame = frame;
    this.copied = false;
    this.redraw();
  }

  redraw() {
    if (this.layoutDirty) this.layout();
    const frame = this.frame;
    if (!frame) return;
    const { width: w, height: h, dense } = this.target;
    const sw = frame.width;
    const sh = frame.height;
    // The columns the canvas holds: the mode's own where the compositor can
    // repeat them evenly or the screen is dense, else the target's.
    const columns = w % sw === 0 || dense ? sw : w;
    if (this.canvas.width !== columns || this.canvas.height !== h) {
      this.canvas.width = columns;
      this.canvas.height = h;
    }
    // Apart from the size: the canvas's first size, the page's own, may be the one wanted.
    const rendering = columns === w ? 'auto' : 'pixelated';
    if (this.canvas.style.imageRendering !== rendering) this.canvas.style.imageRendering = rendering;
    if (columns === sw) {
      const rows = frame.rows(h);
      if (rows) this.context.putImageData(rows, 0, 0);
      return;
    }
    // The frame's pixels are the machine's, valid only as it is shown: kept for redraws.
    if (!this.copied) {
      if (this.image?.width !== sw || this.image?.height !== sh) this.image = new ImageData(sw, sh);
      this.image.data.set(frame.pixels);
      this.copied = true;
    }
    if (this.source.width !== sw || this.source.height !== sh) {
      this.source.width = sw;
      this.source.height = sh;
    }
    this.sourceContext.putImageData(this.image, 0, 0);
    const fx = Math.ceil(columns / sw);
    const fy = Math.ceil(h / sh);
    if (fx * sw === columns && fy * sh === h) {
      this.context.imageSmoothingEnabled = false;
      this.context.drawImage(this.source, 0, 0, columns, h);
      return;
    }
    if (this.scaled.width !== fx * sw || this.scaled.height !== fy * sh) {
      this.scaled.width = fx * sw;
      this.scaled.height = fy * sh;
    }
    this.scaledContext.imageSmoothingEnabled = false;
    this.scaledContext.drawImage(this.source, 0, 0, this.scaled.width, this.scaled.height);
    this.context.imageSmoothingEnabled = true;
    this.context.imageSmoothingQuality = 'low';  // bilinear: blends one pixel at most
    this.context.drawImage(this.scaled, 0, 0, columns, h);
  }

  // The screen as a PNG data URL at its own size.
  static png(pixels, width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    const image = context.createImageData(width, height);
    image.data.set(pixels);
    context.putImageData(image, 0, 0);
    return canvas.toDataURL('image/png');
  }
}
