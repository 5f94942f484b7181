// The show's music through Web Audio: one decoded recording (music.ogg) that
// starts at the show's time each time a run lands on a moment, and fades out
// when the run ends.

const kFadeSeconds = 1.5;

export class Music {
  #context = null;
  #buffer = null;  // Promise<AudioBuffer|null>
  #output = null;  // the volume, before the speakers

  // Starts fetching and decoding at once, unless `enabled` is false or the
  // browser has no Web Audio.
  constructor(enabled) {
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!enabled || !AudioContextClass) return;
    // At the rate the music was rendered at, so that nothing is resampled.
    try {
      this.#context = new AudioContextClass({ sampleRate: 44100 });
    } catch (e) {
      this.#context = new AudioContextClass();
    }
    const context = this.#context;
    this.#output = context.createGain();
    this.#output.connect(context.destination);
    this.#buffer = fetch('music.ogg')
      .then((response) => {
        if (!response.ok) throw new Error(response.status);
        return response.arrayBuffer();
      })
      .then((bytes) => context.decodeAudioData(bytes))
      .catch(() => null);
  }

  // The music of one run: plays from `showTimeMs()` at each landing (or where
  // the show has got to when the music is decoded after that). Returns
  // { landed, fadeOut }, what the page calls at each landing and at the end.
  play(showTimeMs) {
    if (!this.#context) return { landed() {}, fadeOut() {} };
    const context = this.#context;
    const gain = context.createGain();
    gain.connect(this.#output);
    let source = null;
    let ended = false;
    let landed = false;
    let buffer = null;
    const begin = () => {
      if (!buffer || !landed || ended) return;
      if (source) source.stop();
      source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = true;  // the song restarts from its beginning, as the module player does
      source.connect(gain);
      source.start(context.currentTime, (showTimeMs() / 1000) % buffer.duration);
    };
    context.resume().then(() => this.#buffer).then((decoded) => {
      buffer = decoded;
      begin();
    });
    return {
      landed() {
        landed = true;
        begin();
      },
      fadeOut() {
        ended = true;
        if (!source) return;
        const now = context.currentTime;
        gain.gain.setValueAtTime(1, now);
        gain.gain.linearRampToValueAtTime(0, now + kFadeSeconds);
        source.stop(now + kFadeSeconds);
      },
    };
  }

  // The level heard, 0 (muted) to 1, as the run sets it, for every run from now on.
  setLevel(level) {
    if (this.#output) this.#output.gain.value = level;
  }

  // The music stands still while the run is paused.
  pause(paused) {
    if (!this.#context) return;
    if (paused) this.#context.suspend();
    else this.#context.resume();
  }
}
