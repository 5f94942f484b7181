// The controls of a run: Pause (Resume), the part skips, the seek bar, Loop,
// the sound (through the run, which tells the level back), the lists of parts
// and keys, and on a touch screen the show's keys (Esc, Space). They show
// while the pointer moves over the stage, a tap or a control is used, for 3 s,
// and all the time the run is paused. A click on one leaves the keyboard with
// the show, not on the button.
import { Timeline } from './timeline.js';

const kShownMs = 3000;

export class Controls {
  #stage;
  #strip;
  #pauseButton;
  #loopBox;
  #muteButton;
  #volumeSlider;
  #send;
  #own;
  #running = false;
  #timer = 0;

  // `send(name, value)`: a control for the run, as the bridge takes it;
  // `press(name)`: a key for the show; `own`: the controls the page carries
  // out itself, by name (the lists "help" and "parts", "fullscreen").
  constructor(stage, { send, press, own }, { looping }) {
    const byId = (id) => document.getElementById(id);
    this.#stage = stage;
    this.#strip = byId('controls');
    this.#pauseButton = byId('pause');
    this.#loopBox = byId('loop');
    this.#loopBox.checked = looping;
    this.#send = send;
    this.#own = own;
    this.timeline = new Timeline({ bar: byId('bar'), played: byId('played'), clock: byId('clock') },
      (name, value) => this.#use(name, value));
    for (const type of ['pointermove', 'pointerdown']) stage.addEventListener(type, () => { if (this.#running) this.show(); });
    const button = (element, name) => element.addEventListener('click', () => this.#use(name));
    button(this.#pauseButton, 'pause');
    button(byId('this-part'), 'this');
    button(byId('next-part'), 'next');
    this.#loopBox.addEventListener('change', () => this.#use('loop', this.#loopBox.checked));
    byId('bar').addEventListener('click', () => stage.focus());
    for (const key of this.#strip.querySelectorAll('.show-key')) {
      key.addEventListener('click', () => {
        stage.focus();
        if (this.#running) press(key.dataset.key);
        this.show();
      });
    }
    this.#muteButton = byId('mute');
    this.#volumeSlider = byId('volume');
    button(this.#muteButton, 'mute');
    // While dragged the slider keeps the focus; the run takes each level it passes.
    this.#volumeSlider.addEventListener('input', () => {
      if (this.#running) this.#send('volume', Number(this.#volumeSlider.value));
      this.show();
    });
    this.#volumeSlider.addEventListener('change', () => stage.focus());
    button(byId('keys-button'), 'help');
    button(byId('parts-button'), 'parts');
  }

  // The music as the run has it, shown on Mute and the slider: { percent, muted }.
  get sound() {
    return { percent: Number(this.#volumeSlider.value), muted: this.#muteButton.getAttribute('aria-pressed') === 'true' };
  }

  set sound({ percent, muted }) {
    this.#volumeSlider.value = percent;
    this.#muteButton.setAttribute('aria-pressed', String(muted));
    this.#muteButton.textContent = muted ? 'Unmute' : 'Mute';
  }

  // The strip's height in CSS pixels were it this wide, for the layout.
  heightAt(widthCss) {
    const style = this.#strip.style;
    const before = style.width;
    style.width = `${widthCss}px`;
    const height = this.#strip.offsetHeight;
    style.width = before;
    return height;
  }

  get looping() {
    return this.#loopBox.checked;
  }

  #use(name, value) {
    this.#stage.focus();
    if (!this.#running) return;
    if (this.#own[name]) this.#own[name]();
    else this.#send(name, value);
    if (name !== 'loop') this.show();
  }

  // A control from the keyboard; Ctrl+L turns the loop box over.
  key(name) {
    if (this.#own[name]) {
      this.#own[name]();
      return;
    }
    if (name === 'loop') {
      this.#loopBox.checked = !this.#loopBox.checked;
      this.#send('loop', this.#loopBox.checked);
      this.show();
      return;
    }
    this.#send(name);
    this.show();
  }

  show() {
    this.#stage.classList.add('controls-shown');
    clearTimeout(this.#timer);
    this.#timer = setTimeout(() => this.#stage.classList.remove('controls-shown'), kShownMs);
  }

  set running(on) {
    this.#running = on;
    this.#strip.hidden = !on;
  }

  set paused(paused) {
    this.#stage.classList.toggle('paused', paused);
    this.#pauseButton.textContent = paused ? 'Resume' : 'Pause';
    this.#pauseButton.setAttribute('aria-pressed', String(paused));
  }
}
