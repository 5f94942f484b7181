// The page's one way into the machine (demo.js, demo.wasm). One entry point
// runs the show and suspends it (Asyncify) each time the browser gets its turn:
// webRun, through ccall, one run at a time. Every other export is called
// directly, which is the only way while a run is suspended (a ccall then would
// take over the suspended run's promise), and works as well when none is.

const kTracePath = '/trace.jsonl';
const kPictureDir = '/assets';

export class Bridge {
  #m;
  #controlKeys = null;
  #keyHelp = null;
  #frame = null;  // the screen's view on the machine's memory
  #rows = null;  // the last stretched picture's view: { at, buffer, image }

  // `module`: the Emscripten module once its runtime is initialised.
  constructor(module) {
    this.#m = module;
  }

  // Calls export `name` directly with these arguments, strings copied into the
  // wasm's memory for the call and freed after it.
  #direct(name, ...args) {
    const copies = [];
    const values = args.map((arg) => {
      if (typeof arg !== 'string') return arg;
      const bytes = new TextEncoder().encode(arg);
      const at = this.#m._malloc(bytes.length + 1);
      this.#m.HEAPU8.set(bytes, at);
      this.#m.HEAPU8[at + bytes.length] = 0;
      copies.push(at);
      return at;
    });
    try {
      return this.#m['_' + name](...values);
    } finally {
      for (const at of copies) this.#m._free(at);
    }
  }

  #text(pointer) {
    return pointer ? this.#m.UTF8ToString(pointer) : '';
  }

  // Runs the show to its end. `options`: { cmd, headless, loop, at, until,
  // keys, volume, muted } (at and until the address's texts, null for none;
  // volume 0..100 and muted: the music as the run starts). The run has
  // started when this returns; the promise resolves to { last } (the last
  // trace event) or to { message } when the machine refused the options.
  run({ cmd, headless = false, loop = false, at = null, until = null, keys = '', volume = 100, muted = false }) {
    const ended = this.#m.ccall(
      'webRun', 'string', ['string', 'number', 'number', 'string', 'string', 'string', 'number', 'number'],
      [cmd, headless ? 1 : 0, loop ? 1 : 0, at, until, keys, volume, muted ? 1 : 0], { async: true });
    return ended.then((last) => (last === '' ? { message: this.#text(this.#m._webMessage()) } : { last }));
  }

  // The run's course, mapped elsewhere: the part skips go by it.
  setCourse(course) {
    this.#m._webCourseBegin(course.end_ms, course.ends ? 1 : 0);
    for (const mark of course.marks) this.#direct('webCourseMark', mark.part, mark.name, mark.start_ms);
  }

  // What the page sends a run: a key by its --keys name (press), or a control:
  // 'pause' (and resume), 'next' and 'this' part, 'restart', 'back5' and the
  // other steps, 'end', 'loop' (value: on or off), 'seek' (value: ms of the
  // course), 'scrub' (value: ms of the course, a drag's move) and 'scrubEnd'
  // (let go), 'louder', 'quieter', 'mute' (and back), 'volume' (value: 0..100).
  press(name) {
    this.#direct('webPressKey', name);
  }

  control(name, value) {
    if (name === 'loop') this.#m._webSetLooping(value ? 1 : 0);
    else if (name === 'seek') this.#m._webSeek(value);
    else if (name === 'scrub') this.#m._webScrub(value);
    else if (name === 'scrubEnd') this.#m._webScrubEnd();
    else if (name === 'volume') this.#m._webSetVolume(value);
    else this.#direct('webControl', name);
  }

  // The run's music: { percent (0..100), muted }.
  sound() {
    return { percent: this.#m._webVolume(), muted: this.#m._webMuted() !== 0 };
  }

  // Called when a run lands on its moment (start, ?at, a seek) and when it
  // pauses or resumes (with whether it is paused).
  set onLanded(handler) {
    this.#m.onLanded = handler;
  }

  set onPause(handler) {
    this.#m.onPause = handler;
  }

  // Called when the run's music changes level, with what is heard: 0 (muted) to 100.
  set onVolume(handler) {
    this.#m.onVolume = handler;
  }

  // Wakes a run waiting for the display's refresh (its real-time waits end on
  // animation frames): it catches up with the wall clock and waits again
  // before this returns.
  wakeOnRefresh() {
    this.#m.wakeOnRefresh?.();
  }

  showTimeMs() {
    return this.#m._webShowTimeMs();
  }

  // Where the viewer is on the course: on the way to a moment, that moment.
  viewerMs() {
    return this.#m._webViewerMs();
  }

  // The moment whose preview stands for the screen (a drag's way there), or -1.
  previewMs() {
    return this.#m._webPreviewMs();
  }

  // Whether the run is at its course's moments: not on its way to ?at or a seek.
  landed() {
    return this.#m._webLanded() !== 0;
  }

  // Counts the changed frames the run has rendered.
  frameSerial() {
    return this.#m._webFrameSerial();
  }

  // The screen as last rendered (frameNumber -1), or rendered now at that frame
  // number (the text cursor blinks by it): { pixels, width, height, rows } or
  // null, the same object while the machine's memory and the screen's place
  // and size stay; rows(count): the picture with its rows stretched to
  // `count`, as an ImageData on the machine's memory (valid until the machine
  // next runs).
  frame(frameNumber) {
    const m = this.#m;
    const pointer = m._webFramePixels(frameNumber);
    const width = m._webFrameWidth();
    const height = m._webFrameHeight();
    if (!pointer || !width) return null;
    const buffer = m.HEAPU8.buffer;
    const f = this.#frame;
    if (f?.pointer !== pointer || f.buffer !== buffer || f.width !== width || f.height !== height) {
      this.#frame = { pointer, buffer, width, height, pixels: m.HEAPU8.subarray(pointer, pointer + width * height * 4), rows: (count) => this.#rowsOf(width, count) };
    }
    return this.#frame;
  }

  #rowsOf(width, count) {
    const m = this.#m;
    const at = m._webFrameRows(count);
    if (!at) return null;
    const r = this.#rows;
    if (r?.at !== at || r.buffer !== m.HEAPU8.buffer || r.image.width !== width || r.image.height !== count) {
      const view = new Uint8ClampedArray(m.HEAPU8.buffer, at, width * count * 4);
      this.#rows = { at, buffer: m.HEAPU8.buffer, image: new ImageData(view, width, count) };
    }
    return this.#rows.image;
  }

  // The page's host keys, from the machine's one table (the run's controls and 'help'):
  // [{ key, ctrl, shift, alt, control, repeats }], key names as --keys has them.
  controlKeys() {
    this.#controlKeys ??= JSON.parse(this.#text(this.#m._webControlKeys()));
    return this.#controlKeys;
  }

  // The page's host keys as the window's list gives them: { lines: [{ keys, what }], note }.
  keyHelp() {
    this.#keyHelp ??= JSON.parse(this.#text(this.#m._webKeyHelp()));
    return this.#keyHelp;
  }

  // The start screen's menu: [{ label, cmd }].
  menu() {
    return JSON.parse(this.#text(this.#m._webMenu()));
  }

  musicWanted(cmd) {
    return this.#direct('webMusicWanted', cmd) !== 0;
  }

  // The trace the run writes, as far as it goes.
  trace() {
    try {
      return this.#m.FS.readFile(kTracePath, { encoding: 'utf8' });
    } catch (e) {
      return '';
    }
  }

  // The show's pictures, where it looks for them: [{ name, bytes }].
  addPictures(pictures) {
    this.#m.FS.mkdir(kPictureDir);
    for (const { name, bytes } of pictures) this.#m.FS.writeFile(`${kPictureDir}/${name}`, bytes);
  }
}
