// The preview over the seek bar: under the pointer, that moment's time and
// part and, once the course's previews have arrived, its small picture (one a
// second of show), shown larger without smoothing. The picture is drawn again
// only when the second under the pointer changes. During a drag the same
// pictures stand for the screen (picture()).

export class BarPreview {
  #box;
  #canvas;
  #context = null;
  #label;
  #previews = null;
  #second = -1;
  #picture = null;  // the last asked for by picture()

  // Made inside `bar`, above it, taking no pointer events of its own.
  constructor(bar) {
    this.#box = document.createElement('div');
    this.#box.id = 'preview';
    this.#box.hidden = true;
    this.#canvas = document.createElement('canvas');
    this.#canvas.hidden = true;
    this.#label = document.createElement('span');
    this.#box.append(this.#canvas, this.#label);
    bar.appendChild(this.#box);
  }

  // { width, height, count, pixels } (RGBA, picture after picture, in an
  // ArrayBuffer), or null: none.
  set previews(previews) {
    this.#previews = previews?.count ? previews : null;
    this.#second = -1;
    this.#picture = null;
    this.#canvas.hidden = !this.#previews;
    if (!this.#previews) return;
    this.#canvas.width = previews.width;
    this.#canvas.height = previews.height;
    this.#context = this.#canvas.getContext('2d');
  }

  // Shows the moment `ms`, described by `text`, at `fraction` along the bar.
  show(fraction, ms, text) {
    this.#box.style.setProperty('--along', `${100 * fraction}%`);
    this.#box.hidden = false;
    if (this.#label.textContent !== text) this.#label.textContent = text;
    const second = Math.max(0, Math.floor(ms / 1000));
    if (!this.#previews || second === this.#second) return;
    this.#second = second;
    const { width, height } = this.#previews;
    const bytes = this.#pixelsOf(second);
    this.#context.putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), width, height), 0, 0);
  }

  // The picture of the moment `ms` as a screen for the Screen: { pixels,
  // width, height, rows(count) } (its rows repeated to `count`, as blocks),
  // the same object while the second is the same; null without previews.
  picture(ms) {
    if (!this.#previews) return null;
    const second = Math.min(Math.max(0, Math.floor(ms / 1000)), this.#previews.count - 1);
    if (this.#picture?.second !== second) {
      const { width, height } = this.#previews;
      const pixels = this.#pixelsOf(second);
      let stretched = null;
      const rows = (count) => {
        if (stretched?.height !== count) {
          stretched = new ImageData(width, count);
          const size = width * 4;
          for (let y = 0; y < count; ++y) {
            const row = Math.floor((y * height) / count) * size;
            stretched.data.set(pixels.subarray(row, row + size), y * size);
          }
        }
        return stretched;
      };
      this.#picture = { second, width, height, pixels, rows };
    }
    return this.#picture;
  }

  // The RGBA bytes of a second's picture; the last one for a moment past
  // them, as the window shows it.
  #pixelsOf(second) {
    const { width, height, count, pixels } = this.#previews;
    const size = width * height * 4;
    return new Uint8Array(pixels, Math.min(second, count - 1) * size, size);
  }

  hide() {
    this.#box.hidden = true;
  }
}
