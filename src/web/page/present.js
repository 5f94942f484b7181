// Frames reach the canvas on animation frames. During a run on the real clock
// each animation frame first wakes the show from its wait for the refresh, so
// that it catches up with the wall clock, then shows the screen as it stands:
// the moments shown are as evenly spaced as the display's refreshes (the show
// draws far more often than a display refreshes), and the show is resumed
// about once per refresh. On the simulated clock the newest screen the show
// has rendered. After a run, the held screen, drawn again only when the text
// cursor's blink (every 16 VGA frames) may have changed it. Without a run or a
// held screen no animation frame is asked for.

const kBlinkFrames = 16;
const kVgaHz = 70;

export class Presenter {
  #screen;
  #bridge = null;
  #duringRun;
  #running = false;
  #onFrames = false;
  #heldStart = 0;
  #shownSerial = -1;
  #shownPreview = null;
  #requested = false;

  // `duringRun()`: called on each animation frame of a run, before its frame;
  // returns a picture to show in place of the screen ({ pixels, width,
  // height }, the same object while it stays the same), or null.
  constructor(screen, duringRun) {
    this.#screen = screen;
    this.#duringRun = duringRun;
    window.addEventListener('resize', () => this.#request());
    document.addEventListener('fullscreenchange', () => this.#request());
    this.#request();  // the page laid out before any run
  }

  // A run of `bridge` begins: its frames from now on, rendered on animation
  // frames (`onFrames`, the real clock) or as the show renders them.
  run(bridge, { onFrames }) {
    this.#bridge = bridge;
    this.#running = true;
    this.#onFrames = onFrames;
    this.#heldStart = 0;
    this.#request();
  }

  // The run has ended: its last screen stays, the cursor blinking.
  hold() {
    this.#running = false;
    this.#heldStart = performance.now();
    this.#shownSerial = -1;
    this.#request();
  }

  // The run has ended: its last screen stays as it is.
  stop() {
    this.#running = false;
  }

  #request() {
    if (this.#requested) return;
    this.#requested = true;
    requestAnimationFrame((time) => this.#draw(time));
  }

  #draw(time) {
    this.#requested = false;
    let frame = null;
    if (this.#running && this.#bridge) {
      const bridge = this.#bridge;
      bridge.wakeOnRefresh();
      const preview = this.#duringRun();
      // Nothing new on the way to a moment: the picture holds.
      const rendered = this.#onFrames && bridge.landed() ? bridge.frame(Math.floor((bridge.showTimeMs() * kVgaHz) / 1000)) : null;
      const serial = bridge.frameSerial();
      if (preview) {
        // A drag's preview, until the screen of its moment comes.
        if (preview !== this.#shownPreview) frame = preview;
        this.#shownPreview = preview;
        this.#shownSerial = -1;
      } else if (serial !== this.#shownSerial) {
        this.#shownPreview = null;
        this.#shownSerial = serial;
        frame = rendered ?? bridge.frame(-1);
      }
      this.#request();
    } else if (this.#heldStart > 0 && this.#bridge) {
      const elapsed = Math.floor((time - this.#heldStart) * 70 / 1000);
      const due = elapsed - elapsed % kBlinkFrames;
      if (due !== this.#shownSerial) {
        this.#shownSerial = due;
        frame = this.#bridge.frame(due);
      }
      this.#request();
    }
    if (frame) this.#screen.show(frame);
    else if (this.#screen.layoutDirty) this.#screen.redraw();
  }
}
