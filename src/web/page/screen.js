// The canvas: the machine's screen at 4:3, centred, never blurry. The picture
// is a whole multiple of 320 x 240 device pixels where the page is big enough.
// Where that makes a mode's pixels uneven (320 x 200 rows at 4:3, or 720 x 400
// text), it is drawn nearest-neighbour to a whole multiple of its own size
// first and then smoothed down to the target: every source row gets the same
// height, with at most one blended device pixel at its edges.


export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.source = document.createElement('canvas');
    this.sourceContext = this.source.getContext('2d');
    this.scaled = document.createElement('canvas');
    this.scaledContext = this.scaled.getContext('2d', { alpha: false });
    this.image = null;
    this.layoutDirty = true;
    window.addEventListener('resize', () => { this.layoutDirty = true; });
    document.addEventListener('fullscreenchange', () => { this.layoutDirty = true; });
  }

  // The display rectangle in device pixels for the space the page gives.
  static fit(widthPx, heightPx) {
    const fitted = Math.floor(Math.min(widthPx, heightPx * 4 / 3));
    const width = fitted >= 320 ? fitted - fitted % 320 : Math.max(4, fitted - fitted % 4);
    return { width, height: width * 3 / 4 };
  }

  layout() {
    const ratio = window.devicePixelRatio || 1;
    const parent = this.canvas.parentElement;
    const size = Screen.fit(parent.clientWidth * ratio, parent.clientHeight * ratio);
    this.canvas.width = size.width;
    this.canvas.height = size.height;
    this.canvas.style.width = size.width / ratio + 'px';
    this.canvas.style.height = size.height / ratio + 'px';
    this.layoutDirty = false;
  }

  // `pixels`: RGBA bytes of a width x height screen.
  show(pixels, width, height) {
    if (this.source.width !== width || this.source.height !== height) {
      this.source.width = width;
      this.source.height = height;
      this.image = this.sourceContext.createImageData(width, height);
    }
    this.image.data.set(pixels);
    this.sourceContext.putImageData(this.image, 0, 0);
    this.redraw();
  }

  redraw() {
    if (this.layoutDirty) this.layout();
    if (!this.image) return;
    const { width: w, height: h } = this.canvas;
    const sw = this.source.width;
    const sh = this.source.height;
    const fx = Math.ceil(w / sw);
    const fy = Math.ceil(h / sh);
    if (fx * sw === w && fy * sh === h) {
      this.context.imageSmoothingEnabled = false;
      this.context.drawImage(this.source, 0, 0, w, h);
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
    this.context.drawImage(this.scaled, 0, 0, w, h);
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
