// Full screen of one element, in and out by a toggle. The browser answers a
// request or an exit later, and until it does document.fullscreenElement still
// tells the state before; so each toggle turns over the state full screen is
// heading to, and a toggle while an answer is awaited is carried out once it
// comes: two quick presses end where they began.
export class FullScreen {
  #element;
  #heading = null;  // while an answer is awaited: whether full screen is wanted

  constructor(element) {
    this.#element = element;
    // A browser without element full screen (a phone's, for one) can only leave it.
    this.available = document.fullscreenEnabled && Boolean(element.requestFullscreen);
  }

  async toggle() {
    if (this.#heading !== null) {
      this.#heading = !this.#heading;
      return;
    }
    let full = Boolean(document.fullscreenElement);
    this.#heading = !full;
    // A refused request or exit ends the toggles made meanwhile: the page stays as the browser has it.
    while (this.#heading !== full && (full || this.available)) {
      const to = this.#heading;
      try {
        await (to ? this.#element.requestFullscreen() : document.exitFullscreen());
      } catch {
        break;
      }
      full = to;
    }
    this.#heading = null;
  }
}
