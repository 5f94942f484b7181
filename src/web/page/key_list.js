// The list of the page's host keys over the picture, as the window's list has
// them (the machine's one table): shown and hidden by its key or the Keys
// button, hidden by Esc (which then does not reach the show) or a click
// outside it.

export class KeyList {
  #panel;
  #keyHelp;
  #filled = false;

  // `panel`: the list's element; `keyHelp()`: { lines: [{ keys, what }], note };
  // `opener`: the button that shows and hides it.
  constructor(panel, keyHelp, opener) {
    this.#panel = panel;
    this.#keyHelp = keyHelp;
    document.addEventListener('pointerdown', (event) => {
      if (this.shown && !panel.contains(event.target) && !opener.contains(event.target)) this.hide();
    });
  }

  get shown() {
    return !this.#panel.hidden;
  }

  toggle() {
    if (this.shown) this.hide();
    else this.#show();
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

  #show() {
    if (!this.#filled) {
      const { lines, note } = this.#keyHelp();
      const table = this.#panel.querySelector('table');
      for (const { keys, what } of lines) {
        const row = table.insertRow();
        row.insertCell().textContent = keys;
        row.insertCell().textContent = what;
      }
      this.#panel.querySelector('p').textContent = note;
      this.#filled = true;
    }
    this.#panel.hidden = false;
  }
}
