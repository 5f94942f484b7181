// The page around the show: loads the machine (demo.js, demo.wasm), its
// pictures and its music, starts runs from the start screen or the address,
// passes keys to the show, draws its frames on animation frames, and at the
// end of a run writes its trace, its last screen and its last event.
//
// The address: ?cmd=COMMAND LINE, ?headless (simulated clock, no sound, starts
// at once), ?at=TIME (as --at: seconds or m:ss), ?until=SECONDS, ?keys=SPEC
// (as --keys), ?loop (as --loop), ?music=0 (silent).
// A module, so that nothing here meets the globals of Emscripten's demo.js.
import { Screen } from './screen.js';

const params = new URLSearchParams(location.search);
const settings = {
  cmd: params.get('cmd') ?? '',
  headless: params.has('headless'),
  at: params.get('at'),        // null: from the start; checked by the machine as --at is
  until: params.get('until'),  // null: no limit; checked by the machine as --until is
  keys: params.get('keys') ?? '',
  music: params.get('music') !== '0',
};
const loopBox = document.getElementById('loop');
loopBox.checked = params.has('loop');

const stage = document.getElementById('stage');
const screen = new Screen(document.getElementById('screen'));
const startPanel = document.getElementById('start');
const endPanel = document.getElementById('end');
const messageLine = document.getElementById('message');
const loadingLine = document.getElementById('loading');
const traceBox = document.getElementById('trace');
const finalImage = document.getElementById('final');
const cmdField = document.getElementById('cmd');
const menu = document.getElementById('menu');
const controls = document.getElementById('controls');
const pauseButton = document.getElementById('pause');
const bar = document.getElementById('bar');
const played = document.getElementById('played');
const clock = document.getElementById('clock');

const kTracePath = '/trace.jsonl';
const kFadeSeconds = 1.5;

let machine = null;       // the Emscripten module once it runs
let running = false;
let shownSerial = -1;
let music = null;          // { context, buffer: Promise<AudioBuffer|null> }

function firstLine(what) {
  return String(what?.message ?? what).split('\n')[0].slice(0, 200);
}

function fail(text) {
  loadingLine.hidden = true;
  running = false;
  stage.classList.remove('running');
  startPanel.hidden = true;
  endPanel.hidden = true;
  messageLine.textContent = text;
  messageLine.hidden = false;
}

// Keys as the show's --keys names; the rest stay the browser's.
const kKeyNames = {
  Escape: 'esc', Enter: 'enter', ' ': 'space', Tab: 'tab', Backspace: 'backspace',
  ArrowUp: 'up', ArrowDown: 'down', ArrowLeft: 'left', ArrowRight: 'right',
  Home: 'home', End: 'end', PageUp: 'pageup', PageDown: 'pagedown', Insert: 'insert', Delete: 'delete',
};

function keyName(event) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  if (kKeyNames[event.key]) return kKeyNames[event.key];
  if (/^F([1-9]|10)$/.test(event.key)) return event.key.toLowerCase();
  if (event.key.length === 1 && event.key > ' ' && event.key < '\x7f') return event.key;
  return null;
}

// Keys for the timeline, which never reach the show: Pause or Ctrl+P,
// Ctrl+Right and Ctrl+Left (next part, this part), Ctrl+Home (from the start),
// Ctrl+L (looping on and off).
const kControlKeys = { p: 'pause', ArrowRight: 'next', ArrowLeft: 'this', Home: 'restart', l: 'loop' };
function controlName(event) {
  if (event.key === 'Pause') return 'pause';
  if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return null;
  return kControlKeys[event.key.length === 1 ? event.key.toLowerCase() : event.key] ?? null;
}

window.addEventListener('keydown', (event) => {
  if (!running) return;
  const control = controlName(event);
  if (control !== null) {
    event.preventDefault();
    // A held part skip goes on skipping; a held Pause does not flicker.
    if (!event.repeat || control === 'next' || control === 'this') sendControl(control);
    return;
  }
  const name = keyName(event);
  if (name === null) return;
  event.preventDefault();
  if (!event.repeat) pressKey(name);
});

// While a run is suspended, the page calls the machine's exports directly:
// ccall would take over the suspended run's promise.
let keyBuffer = 0;
function pressKey(name) {
  if (!keyBuffer) keyBuffer = machine._malloc(16);
  machine.stringToUTF8(name, keyBuffer, 16);
  machine._webPressKey(keyBuffer);
}

let controlBuffer = 0;
function sendControl(name) {
  if (name === 'loop') {
    loopBox.checked = !loopBox.checked;
    machine._webSetLooping(loopBox.checked ? 1 : 0);
    showControls();
    return;
  }
  if (!controlBuffer) controlBuffer = machine._malloc(16);
  machine.stringToUTF8(name, controlBuffer, 16);
  machine._webControl(controlBuffer);
  showControls();
}

// The controls show while the pointer moves over the stage or a control is
// used, for 3 s, and all the time the run is paused.
let controlsTimer = 0;
function showControls() {
  stage.classList.add('controls-shown');
  clearTimeout(controlsTimer);
  controlsTimer = setTimeout(() => stage.classList.remove('controls-shown'), 3000);
}
stage.addEventListener('pointermove', () => { if (running) showControls(); });

// A click on a control leaves the keyboard with the show, not on the button.
function onControl(button, name) {
  button.addEventListener('click', () => {
    if (running) sendControl(name);
    stage.focus();
  });
}
onControl(pauseButton, 'pause');
onControl(document.getElementById('this-part'), 'this');
onControl(document.getElementById('next-part'), 'next');
loopBox.addEventListener('change', () => {
  if (running) machine._webSetLooping(loopBox.checked ? 1 : 0);
  stage.focus();
});

// The seek bar: the run's course once mapped, its parts marked, the played
// part following the machine's time on animation frames.
let course = null;
function formatMoment(ms) {
  const s = Math.max(0, Math.floor(ms / 1000));
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}

function showCourse() {
  if (course || !running) return;
  const json = machine.UTF8ToString(machine._webCourse());
  if (!json) return;
  course = JSON.parse(json);
  bar.setAttribute('aria-valuemax', String(Math.round(course.end_ms / 1000)));
  for (const mark of course.marks) {
    if (mark.start_ms <= 0) continue;
    const tick = document.createElement('div');
    tick.className = 'mark';
    tick.style.left = `${(100 * mark.start_ms) / course.end_ms}%`;
    tick.title = mark.name;
    tick.dataset.ms = String(mark.start_ms);
    bar.appendChild(tick);
  }
}

function clearCourse() {
  course = null;
  for (const tick of bar.querySelectorAll('.mark')) tick.remove();
  played.style.width = '0';
  clock.textContent = '0:00';
}

// The moment at the bar's end: the course's, or for a screen that never ends
// the moment reached (the bar is then what was played).
function barSpanMs() {
  return course.ends ? course.end_ms : Math.max(machine._webShowTimeMs(), 1);
}

function drawPosition() {
  if (!course) return;
  const span = barSpanMs();
  const now = Math.min(machine._webShowTimeMs(), span);
  played.style.width = `${(100 * now) / span}%`;
  bar.setAttribute('aria-valuenow', String(Math.round(now / 1000)));
  clock.textContent = `${formatMoment(now)} / ${course.ends ? formatMoment(course.end_ms) : 'no end'}`;
}

bar.addEventListener('click', (event) => {
  stage.focus();
  if (!running || !course) return;
  const box = bar.getBoundingClientRect();
  const fraction = Math.min(Math.max((event.clientX - box.left) / box.width, 0), 1);
  machine._webSeek(fraction * barSpanMs());
  showControls();
});

function onPause(paused) {
  stage.classList.toggle('paused', paused);
  pauseButton.textContent = paused ? 'Resume' : 'Pause';
  pauseButton.setAttribute('aria-pressed', String(paused));
  if (!music) return;
  if (paused) music.context.suspend();
  else music.context.resume();
}

function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
}
document.getElementById('fullscreen').addEventListener('click', toggleFullScreen);
stage.addEventListener('dblclick', (event) => {
  if (event.target === stage || event.target === screen.canvas) toggleFullScreen();
});

function framePixels(frameNumber) {
  const pointer = machine._webFramePixels(frameNumber);
  const width = machine._webFrameWidth();
  const height = machine._webFrameHeight();
  if (!pointer || !width) return null;
  return { pixels: machine.HEAPU8.subarray(pointer, pointer + width * height * 4), width, height };
}

// Frames reach the canvas on animation frames: the newest one the show has
// rendered; after a run, the held screen, drawn again only when the text
// cursor's blink (every 16 VGA frames) may have changed it. Without a run or a
// held screen no animation frame is asked for.
const kBlinkFrames = 16;
let heldStart = 0;
let frameRequested = false;

function requestDraw() {
  if (frameRequested) return;
  frameRequested = true;
  requestAnimationFrame(drawFrame);
}

function drawFrame(time) {
  frameRequested = false;
  if (!machine) return;
  let frame = null;
  if (running) {
    showCourse();
    drawPosition();
    const serial = machine._webFrameSerial();
    if (serial !== shownSerial) {
      shownSerial = serial;
      frame = framePixels(-1);
    }
    requestDraw();
  } else if (heldStart > 0) {
    const elapsed = Math.floor((time - heldStart) * 70 / 1000);
    const due = elapsed - elapsed % kBlinkFrames;
    if (due !== shownSerial) {
      shownSerial = due;
      frame = framePixels(due);
    }
    requestDraw();
  }
  if (frame) screen.show(frame.pixels, frame.width, frame.height);
  else if (screen.layoutDirty) screen.redraw();
}
window.addEventListener('resize', requestDraw);
document.addEventListener('fullscreenchange', requestDraw);

function readTrace() {
  try {
    return machine.FS.readFile(kTracePath, { encoding: 'utf8' });
  } catch (e) {
    return '';
  }
}

// The trace shown while the run goes on, four times a second.
setInterval(() => {
  if (running) traceBox.textContent = readTrace();
}, 250);

function prepareMusic() {
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  if (settings.headless || !settings.music || !AudioContextClass) return;
  // At the rate the module was rendered at, so that nothing is resampled.
  let context;
  try {
    context = new AudioContextClass({ sampleRate: 44100 });
  } catch (e) {
    context = new AudioContextClass();
  }
  const buffer = fetch('music.ogg')
    .then((response) => {
      if (!response.ok) throw new Error(response.status);
      return response.arrayBuffer();
    })
    .then((bytes) => context.decodeAudioData(bytes))
    .catch(() => null);
  music = { context, buffer };
}

// Starts the music each time the show reaches a landing moment (its start,
// ?at, a seek), at the show's time, or where the show has got to when the
// music is decoded after that. Returns { landed, fadeOut }: what the page
// calls at each landing, and at the end of the run.
function startMusic() {
  if (!music) return { landed() {}, fadeOut() {} };
  const context = music.context;
  const gain = context.createGain();
  gain.connect(context.destination);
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
    source.start(context.currentTime, (machine._webShowTimeMs() / 1000) % buffer.duration);
  };
  context.resume().then(() => music.buffer).then((decoded) => {
    buffer = decoded;
    begin();
  });
  const landedAt = () => {
    landed = true;
    begin();
  };
  return { landed: landedAt, fadeOut: () => {
    ended = true;
    if (!source) return;
    const now = context.currentTime;
    gain.gain.setValueAtTime(1, now);
    gain.gain.linearRampToValueAtTime(0, now + kFadeSeconds);
    source.stop(now + kFadeSeconds);
  } };
}

// The course (where the parts start, for the seek bar and the part skips) is
// mapped ahead of a run while the start screen waits: a quiet pass of the show
// that takes about two seconds. Play before it is done starts the show at once,
// without parts to go to; Play again, or another command line, maps it first.
let mapping = null;
let mappedKey = null;

function courseKey(cmd) {
  return cmd + '\u0000' + (settings.until ?? '');
}

function mapCourse(cmd) {
  const key = courseKey(cmd);
  mapping = machine.ccall('webMapCourse', 'number', ['string', 'string'], [cmd, settings.until], { async: true })
    .then((done) => {
      mappedKey = done ? key : null;
      mapping = null;
      // For the page's tests: the course of this command line is known.
      document.documentElement.dataset.course = done ? 'mapped' : '';
    });
  return mapping;
}

async function courseBeforeRun(cmd) {
  if (settings.headless) return;
  if (mapping) {
    // Called directly: a ccall while the mapping is suspended would take over its promise.
    machine._webAbandonMapping();
    await mapping;
    return;
  }
  if (mappedKey === courseKey(cmd)) return;
  loadingLine.textContent = 'Getting the show ready\u2026';
  loadingLine.hidden = false;
  startPanel.hidden = true;
  endPanel.hidden = true;
  await mapCourse(cmd);
}

async function run(cmd) {
  await courseBeforeRun(cmd);
  loadingLine.hidden = true;
  document.title = 'demo';
  traceBox.textContent = '';
  finalImage.removeAttribute('src');
  startPanel.hidden = true;
  endPanel.hidden = true;
  messageLine.hidden = true;
  stage.classList.add('running');
  stage.focus();
  const wantsMusic = machine.ccall('webMusicWanted', 'number', ['string'], [cmd]) !== 0;
  running = true;
  requestDraw();
  machine.onPause = onPause;
  clearCourse();
  onPause(false);
  controls.hidden = false;
  const musicNow = wantsMusic ? startMusic() : null;
  // Until the first landing the run goes up to ?at.
  loadingLine.textContent = 'Getting the show ready\u2026';
  loadingLine.hidden = settings.headless || !settings.at;
  machine.onLanded = () => {
    loadingLine.hidden = true;
    musicNow?.landed();
  };
  heldStart = 0;
  const last = await machine.ccall(
    'webRun', 'string', ['string', 'number', 'number', 'string', 'string', 'string'],
    [cmd, settings.headless ? 1 : 0, loopBox.checked ? 1 : 0, settings.at, settings.until, settings.keys],
    { async: true });
  running = false;
  controls.hidden = true;
  loadingLine.hidden = true;
  musicNow?.fadeOut();
  stage.classList.remove('running');
  if (last === '') {
    fail(machine.ccall('webMessage', 'string', [], []));
    return;
  }
  traceBox.textContent = readTrace();
  // The last screen as natively written: frame 0 of the cursor's blink.
  const frame = framePixels(0);
  if (frame) finalImage.src = Screen.png(frame.pixels, frame.width, frame.height);
  if (settings.headless) {
    // A headless run stays deterministic to its end: the canvas keeps that
    // same last screen, its cursor not blinking.
    if (frame) screen.show(frame.pixels, frame.width, frame.height);
  } else {
    heldStart = performance.now();
    shownSerial = -1;
    requestDraw();
  }
  document.title = 'demo: ' + last;
  if (!settings.headless) {
    endPanel.hidden = false;
    document.getElementById('again').focus();
  }
}

function fillMenu() {
  const entries = JSON.parse(machine.ccall('webMenu', 'string', [], []));
  for (const entry of entries) {
    const option = document.createElement('option');
    option.value = entry.cmd;
    option.textContent = entry.label;
    menu.appendChild(option);
  }
  menu.value = settings.cmd;
  if (menu.value !== settings.cmd) menu.selectedIndex = -1;
  menu.addEventListener('change', () => { cmdField.value = menu.value; });
  cmdField.addEventListener('input', () => {
    menu.value = cmdField.value;
    if (menu.value !== cmdField.value) menu.selectedIndex = -1;
  });
}

function showStartScreen() {
  loadingLine.hidden = true;
  fillMenu();
  cmdField.value = settings.cmd;
  startPanel.hidden = false;
  document.getElementById('play').focus();
  document.getElementById('start-form').addEventListener('submit', (event) => {
    event.preventDefault();
    const cmd = cmdField.value;
    // The address carries the command line, so that the link starts here again.
    const url = new URL(location.href);
    if (cmd === '') url.searchParams.delete('cmd');
    else url.searchParams.set('cmd', cmd);
    history.replaceState(null, '', url);
    run(cmd);
  });
  document.getElementById('again').addEventListener('click', () => run(cmdField.value));
  mapCourse(cmdField.value);
}

async function loadPictures() {
  const response = await fetch('pictures.json');
  if (!response.ok) throw new Error('pictures.json: ' + response.status);
  const names = await response.json();
  machine.FS.mkdir('/assets');
  // A picture missing on the server stays missing: the show meets it as a
  // file it cannot open and ends in its sign-off screen, as it does natively.
  await Promise.all(names.map(async (name) => {
    const picture = await fetch('assets/' + encodeURIComponent(name));
    if (picture.ok) machine.FS.writeFile('/assets/' + name, new Uint8Array(await picture.arrayBuffer()));
  }));
}

async function started(module) {
  machine = module;
  try {
    await loadPictures();
  } catch (e) {
    fail('The show could not load its pictures (' + e.message + ').');
    return;
  }
  if (settings.headless) run(settings.cmd);
  else showStartScreen();
}

function loadMachine() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which the show needs.');
    return;
  }
  prepareMusic();
  window.Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The wasm fetched whole rather than streamed: any static server will do,
    // whatever type it gives .wasm files. A failure is one line on the page.
    instantiateWasm(imports, receive) {
      fetch('demo.wasm')
        .then((response) => {
          if (!response.ok) throw new Error(`demo.wasm: ${response.status} ${response.statusText}`);
          return response.arrayBuffer();
        })
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance))
        .catch((error) => fail(`The show could not be loaded: ${firstLine(error)}`));
      return {};
    },
    onAbort: (what) => fail(`The show stopped: ${firstLine(what)}`),
    onRuntimeInitialized() { started(window.Module); },
  };
  const script = document.createElement('script');
  script.src = 'demo.js';
  script.onerror = () => fail('The show could not be loaded: demo.js is missing.');
  document.body.appendChild(script);
}

loadMachine();
