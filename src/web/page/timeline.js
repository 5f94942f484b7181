// The seek bar and the clock beside it: the run's course once known, a mark
// where each part starts, the played part following the show's time, and over
// the bar the preview of the moment under the pointer. A click on the bar
// asks for that moment of the course.
import { BarPreview } from './bar_preview.js';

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

  // `onSeek(ms)`: a click on the bar, once the course is known.
  constructor({ bar, played, clock }, onSeek) {
    this.#nowMs = 0;
    this.#bar = bar;
    this.#played = played;
    this.#clock = clock;
    this.#preview = new BarPreview(bar);
    bar.addEventListener('click', (event) => {
      if (this.#course) onSeek(this.#fractionAt(event) * this.#spanMs());
    });
    bar.addEventListener('pointermove', (event) => this.#hover(event));
    bar.addEventListener('pointerleave', () => this.#preview.hide());
  }

  #fractionAt(event) {
    const box = this.#bar.getBoundingClientRect();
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

  clear() {
    this.#course = null;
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
