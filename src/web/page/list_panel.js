// The page's lists over the picture, as the window has them from the
// machine's one table: the host keys (KeyList) and the parts (PartList).
// Each is shown and hidden by its key or its button, and hidden by Esc (which
// then does not reach the show) or a click outside it.
import { formatMoment } from './timeline.js';

class ListPanel {
  #panel;

  // `panel`: the list's element; `opener`: the button that shows and hides it.
  constructor(panel, opener) {
    this.#panel = panel;
    document.addEventListener('pointerdown', (event) => {
      if (this.shown && !panel.contains(event.target) && !opener.contains(event.target)) this.hide();
    });
  }

  get shown() {
    return !this.#panel.hidden;
  }

  toggle() {
    if (this.shown) {
      this.hide();
    } else {
      this.fill(this.#panel);
      this.#panel.hidden = false;
    }
  }

  hide() {
    this.#panel.hidden = true;
  }

  // Esc while the list shows: the list hides, and the key goes no further.
  takes(event) {
    if (!this.shown || event.key !== 'Escape') return false;
    this.hide();
    return true;
  }
}

// Every host key of the page and what it does: `keyHelp()` gives
// { lines: [{ keys, what, control }], note }; `works(control)`: whether the
// key of that control works in this browser.
export class KeyList extends ListPanel {
  #keyHelp;
  #works;
  #filled = false;

  constructor(panel, opener, keyHelp, works) {
    super(panel, opener);
    this.#keyHelp = keyHelp;
    this.#works = works;
  }

  fill(panel) {
    if (this.#filled) return;
    const { lines, note } = this.#keyHelp();
    const table = panel.querySelector('table');
    for (const { keys, what, control } of lines) {
      if (!this.#works(control)) continue;
      const row = table.insertRow();
      row.insertCell().textContent = keys;
      row.insertCell().textContent = what;
    }
    panel.querySelector('p').textContent = note;
    this.#filled = true;
  }
}

// The run's parts with their start times, the one playing marked: a click on
// one goes there (`onChoose(ms)`) and hides the list. `nowMs()`: where the run is.
export class PartList extends ListPanel {
  #opener;
  #onChoose;
  #nowMs;
  #course = null;

  constructor(panel, opener, { onChoose, nowMs }) {
    super(panel, opener);
    this.#opener = opener;
    this.#onChoose = onChoose;
    this.#nowMs = nowMs;
  }

  // The run's course once known (its button shows then), or null.
  set course(course) {
    this.#course = course;
    this.#opener.hidden = !course;
    if (!course) this.hide();
  }

  toggle() {
    if (this.#course || this.shown) super.toggle();
  }

  fill(panel) {
    const list = panel.querySelector('ol');
    list.replaceChildren();
    const now = this.#course.marks.findLast((m) => m.start_ms <= this.#nowMs());
    for (const mark of this.#course.marks) {
      const button = document.createElement('button');
      button.type = 'button';
      for (const text of [mark.part >= 0 ? String(mark.part) : '-', formatMoment(mark.start_ms), mark.name]) {
        button.appendChild(document.createElement('span')).textContent = text;
      }
      if (mark === now) button.setAttribute('aria-current', 'true');
      button.addEventListener('click', () => {
        this.hide();
        this.#onChoose(mark.start_ms);
      });
      list.appendChild(document.createElement('li')).appendChild(button);
    }
  }
}
