// The seek bar and the clock beside it: the run's course once known, a mark
// where each part starts, the played part following the show's time, and over
// the bar the preview of the moment under the pointer. A click on the bar
// asks for that moment of the course; a drag on it (mouse or finger) scrubs,
// asking for each moment the pointer passes and telling the release.
import { BarPreview } from './bar_preview.js';

// A press that moves less than this (CSS pixels) is a click, not a drag.
const kDragPx = 3;

export function formatMoment(ms) {
  const s = Math.max(0, Math.floor(ms / 1000));
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}

export class Timeline {
  #bar;
  #played;
  #clock;
  #preview;
  #course = null;
  #nowMs;
  #clockText = '';
  #second = -1;
  #playedSteps = -1;  // the played part in steps of a thousandth
  #drag = null;  // while the bar is pressed: { x, box, spanMs, moved }

  // `onControl(name, value)`, once the course is known: 'seek' (ms) for a
  // click, 'scrub' (ms) for each move of a drag, 'scrubEnd' when it is let go.
  constructor({ bar, played, clock }, onControl) {
    this.#nowMs = 0;
    this.#bar = bar;
    this.#played = played;
    this.#clock = clock;
    this.#preview = new BarPreview(bar);
    // The bar as it was pressed (its place, and for a screen without end the
    // span played), following the pointer outside it until let go.
    bar.addEventListener('pointerdown', (event) => {
      if (!this.#course || event.button !== 0) return;
      bar.setPointerCapture(event.pointerId);
      this.#drag = { x: event.clientX, box: bar.getBoundingClientRect(), spanMs: this.#spanMs(), moved: false };
    });
    bar.addEventListener('pointermove', (event) => {
      this.#hover(event);
      const drag = this.#drag;
      if (!drag || (!drag.moved && Math.abs(event.clientX - drag.x) < kDragPx)) return;
      drag.moved = true;
      onControl('scrub', this.#fractionAt(event, drag.box) * drag.spanMs);
    });
    bar.addEventListener('pointerup', (event) => {
      const drag = this.#drag;
      this.#drag = null;
      if (!drag || !this.#course) return;
      if (drag.moved) onControl('scrubEnd');
      else onControl('seek', this.#fractionAt(event, drag.box) * drag.spanMs);
    });
    bar.addEventListener('pointercancel', () => {
      if (this.#drag?.moved) onControl('scrubEnd');
      this.#drag = null;
    });
    bar.addEventListener('pointerleave', () => this.#preview.hide());
  }

  #fractionAt(event, box = this.#bar.getBoundingClientRect()) {
    return Math.min(Math.max((event.clientX - box.left) / box.width, 0), 1);
  }

  // The time and the part under the pointer, as the window's preview names them.
  #hover(event) {
    if (!this.#course) return;
    const fraction = this.#fractionAt(event);
    const ms = fraction * this.#spanMs();
    const mark = this.#course.marks.findLast((m) => m.start_ms <= ms);
    this.#preview.show(fraction, ms, mark ? `${formatMoment(ms)} ${mark.name}` : formatMoment(ms));
  }

  // The moment at the bar's end: the course's, or for a screen that never ends
  // the moment reached (the bar is then what was played).
  #spanMs() {
    return this.#course.ends ? this.#course.end_ms : Math.max(this.#nowMs, 1);
  }

  get known() {
    return this.#course !== null;
  }

  setCourse(course) {
    this.#course = course;
    this.#second = -1;
    this.#bar.setAttribute('aria-valuemax', String(Math.round(course.end_ms / 1000)));
    // Every other mark below the line, so that parts close together stay apart.
    for (const [i, mark] of course.marks.filter((m) => m.start_ms > 0).entries()) {
      const tick = document.createElement('div');
      tick.className = i % 2 ? 'mark low' : 'mark';
      tick.style.left = `${(100 * mark.start_ms) / course.end_ms}%`;
      tick.title = mark.name;
      tick.dataset.ms = String(mark.start_ms);
      this.#bar.appendChild(tick);
    }
  }

  // The course's small pictures, one a second: see BarPreview.
  setPreviews(previews) {
    this.#preview.previews = previews;
  }

  // The preview of the moment `ms` (< 0: none) as a screen, or null.
  previewScreen(ms) {
    return ms < 0 ? null : this.#preview.picture(ms);
  }

  clear() {
    this.#course = null;
    this.#drag = null;
    this.#preview.previews = null;
    this.#preview.hide();
    for (const tick of this.#bar.querySelectorAll('.mark')) tick.remove();
    this.#played.style.transform = 'scaleX(0)';
    this.#playedSteps = 0;
    this.#setClock('0:00');
  }

  // The show's time; before the course is known, without its end. Called on
  // every animation frame, it changes the page only when that shows: the
  // played part moves by a thousandth of the bar at a time, by a transform
  // (no layout), and the text changes with the second.
  show(nowMs) {
    if (!this.#course) {
      this.#setClock(formatMoment(nowMs));
      return;
    }
    this.#nowMs = nowMs;
    const span = this.#spanMs();
    const now = Math.min(nowMs, span);
    const steps = Math.round((1000 * now) / span);
    if (steps !== this.#playedSteps) {
      this.#playedSteps = steps;
      this.#played.style.transform = `scaleX(${steps / 1000})`;
    }
    const second = Math.floor(now / 1000);
    if (second === this.#second) return;
    this.#second = second;
    this.#bar.setAttribute('aria-valuenow', String(second));
    this.#setClock(`${formatMoment(now)} / ${this.#course.ends ? formatMoment(this.#course.end_ms) : 'no end'}`);
  }

  #setClock(text) {
    if (text === this.#clockText) return;
    this.#clockText = text;
    this.#clock.textContent = text;
  }
}
