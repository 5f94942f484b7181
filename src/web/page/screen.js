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
// nearest-neighbour: the page then puts a narrow
// picture instead of a full-size one each frame, its rows made here (each a
// copy of the screen's row, or where a row's edge falls inside a device pixel
// the two rows blended by how much of it each covers) with no canvas scaling.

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
    this.image = null;
    this.rows = null;  // the picture put on the canvas when it holds the mode's columns
    this.rowPlan = null;  // for each of its rows: [screen row, next row's share of 256]
    this.rowPlanKey = '';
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

  // `pixels`: RGBA bytes of a width x height screen.
  show(pixels, width, height) {
    if (this.image?.width !== width || this.image?.height !== height) this.image = new ImageData(width, height);
    this.image.data.set(pixels);
    this.redraw();
  }

  redraw() {
    if (this.layoutDirty) this.layout();
    if (!this.image) return;
    const { width: w, height: h, dense } = this.target;
    const sw = this.image.width;
    const sh = this.image.height;
    // The columns the canvas holds: the mode's own where the compositor can
    // repeat them evenly or the screen is dense, else the target's.
    const columns = w % sw === 0 || dense ? sw : w;
    if (this.canvas.width !== columns || this.canvas.height !== h) {
      this.canvas.width = columns;
      this.canvas.height = h;
      this.canvas.style.imageRendering = columns === w ? 'auto' : 'pixelated';
    }
    if (columns === sw) {
      this.#putRows(h);
      return;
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

  // The screen's rows stretched to `height` rows, put on the canvas.
  #putRows(height) {
    const { width, height: sh } = this.image;
    const key = `${width}x${sh} to ${height}`;
    if (this.rowPlanKey !== key || this.rowsOf !== this.image) {
      this.rowPlanKey = key;
      this.rowsOf = this.image;
      this.rows = new ImageData(width, height);
      this.rowPixels = new Uint32Array(this.rows.data.buffer);
      this.screenPixels = new Uint32Array(this.image.data.buffer);
      // Each screen row as a view, copied whole where a device row lies inside it.
      this.screenRows = Array.from({ length: sh }, (_, row) => this.image.data.subarray(row * width * 4, (row + 1) * width * 4));
      // Device row y covers screen rows y * sh / height to (y + 1) * sh / height.
      this.rowPlan = new Uint16Array(height * 2);
      for (let y = 0; y < height; ++y) {
        const top = (y * sh) / height;
        const bottom = ((y + 1) * sh) / height;
        const row = Math.floor(top);
        const edge = row + 1;
        this.rowPlan[2 * y] = row;
        this.rowPlan[2 * y + 1] = edge < bottom && edge < sh ? Math.round((256 * (bottom - edge)) / (bottom - top)) : 0;
      }
    }
    const out = this.rowPixels;
    const screen = this.screenPixels;
    for (let y = 0; y < height; ++y) {
      const row = this.rowPlan[2 * y];
      const share = this.rowPlan[2 * y + 1];
      if (share === 0) {
        this.rows.data.set(this.screenRows[row], y * width * 4);
        continue;
      }
      // Two channels of each pixel at a time, in the even and the odd bytes.
      const keep = 256 - share;
      for (let x = 0, from = row * width, to = y * width; x < width; ++x) {
        const p = screen[from + x];
        const q = screen[from + width + x];
        const even = ((((p & 0xff00ff) * keep + (q & 0xff00ff) * share + 0x800080) >>> 8) & 0xff00ff);
        const odd = ((((p >>> 8) & 0xff00ff) * keep + ((q >>> 8) & 0xff00ff) * share + 0x800080) & 0xff00ff00);
        out[to + x] = even | odd;
      }
    }
    this.context.putImageData(this.rows, 0, 0);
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
