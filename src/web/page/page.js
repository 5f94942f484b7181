// The page around the show: loads the machine (demo.js, demo.wasm), its
// pictures and its music, shows the start screen (or starts the address's run
// at once, ?headless), runs the show with its keys, controls and frames, and
// at the end of a run writes its trace, its last screen and its last event.
// A module, so that nothing here meets the globals of Emscripten's demo.js.
import { followShow, forgetRunLimits, readAddress, rememberCommandLine, stopFollowing } from './address.js';
import { Bridge } from './bridge.js';
import { Controls } from './controls.js';
import { Courses } from './courses.js';
import { FullScreen } from './full_screen.js';
import { stageLayout } from './layout.js';
import { listenToKeys } from './keys.js';
import { KeyList, PartList } from './list_panel.js';
import { Music } from './music.js';
import { Presenter } from './present.js';
import { Screen } from './screen.js';

const settings = readAddress();
const byId = (id) => document.getElementById(id);
const stage = byId('stage');
const screen = new Screen(byId('screen'), stageLayout(stage, (widthCss) => controls.heightAt(widthCss)));
const startPanel = byId('start');
const endPanel = byId('end');
const problem = byId('problem');
const messageLine = byId('message');
const backButton = byId('back');
const loadingLine = byId('loading');
const traceBox = byId('trace');
const finalImage = byId('final');
const cmdField = byId('cmd');
const menu = byId('menu');

let bridge = null;  // once the machine runs
let wasm = null;  // the compiled machine, for the course worker
let courses = null;  // the course worker, on the real clock
let running = false;
let runs = 0;  // counts the runs started, so that a course arriving late finds its own
const music = new Music(!settings.headless && settings.music);
// Full screen is the stage's, so that the controls stay with the picture; a
// browser without it leaves it out, its key the browser's.
const fullScreen = new FullScreen(stage);
const toggleFullScreen = () => fullScreen.toggle();
const works = (control) => control !== 'fullscreen' || fullScreen.available;
const keyList = new KeyList(byId('keys'), byId('keys-button'), () => bridge.keyHelp(), works);
const partList = new PartList(byId('part-list'), byId('parts-button'), {
  onChoose: (ms) => bridge.control('seek', ms),
  nowMs: () => bridge.showTimeMs(),
});
// One list at a time, as in the window.
function toggleList(list, other) {
  other.hide();
  list.toggle();
}
const controls = new Controls(stage, {
  send: (name, value) => bridge.control(name, value),
  press: (name) => bridge.press(name),
  own: {
    help: () => toggleList(keyList, partList),
    parts: () => toggleList(partList, keyList),
    fullscreen: toggleFullScreen,
  },
}, { looping: settings.loop });
// The bar shows where the viewer is (on the way to a moment, that moment);
// a drag's preview stands for the screen on its way there.
const presenter = new Presenter(screen, () => {
  const now = bridge.viewerMs();
  controls.timeline.show(now);
  if (!settings.headless && bridge.landed()) followShow(now);
  return controls.timeline.previewScreen(bridge.previewMs());
});

function firstLine(what) {
  return String(what?.message ?? what).split('\n')[0].slice(0, 200);
}

// `back`: the start screen can be offered again (the address asked for a run
// the machine refused).
function fail(text, { back = false } = {}) {
  loadingLine.hidden = true;
  running = false;
  stage.classList.remove('running');
  startPanel.hidden = true;
  endPanel.hidden = true;
  messageLine.textContent = text;
  problem.hidden = false;
  backButton.hidden = !back;
  if (back) backButton.focus();
}

// Back to the start screen without the address's moment, limit and keys, one
// of which the machine refused.
backButton.addEventListener('click', () => {
  settings.at = settings.until = null;
  settings.keys = '';
  forgetRunLimits();
  problem.hidden = true;
  showStartScreen();
});

listenToKeys({
  running: () => running,
  onKey: (name) => bridge.press(name),
  onControl: (name) => controls.key(name),
  controlKeys: () => bridge.controlKeys().filter((k) => works(k.control)),
  intercept: (event) => keyList.takes(event) || partList.takes(event),
});

for (const button of document.querySelectorAll('.full-screen')) button.addEventListener('click', toggleFullScreen);
stage.addEventListener('dblclick', (event) => {
  if (event.target === stage || event.target === screen.canvas) toggleFullScreen();
});

// The trace shown while the run goes on, four times a second.
setInterval(() => {
  if (running) traceBox.textContent = bridge.trace();
}, 250);

// The course (where the parts start, for the seek bar and the part skips) is
// mapped in the course worker, from when the start screen shows: a quiet pass
// of the show, well under a second for the whole show. A run starts at once
// and takes its course when it arrives.
function courseOfRun(cmd) {
  if (!courses) return;
  const run = runs;
  courses.course(cmd, settings.until).then((course) => {
    if (!course || !running || run !== runs) return;
    bridge.setCourse(course);
    controls.timeline.setCourse(course);
    partList.course = course;
    course.previews.then((previews) => {
      if (previews && running && run === runs) controls.timeline.setPreviews(previews);
    });
  });
}

async function run(cmd) {
  ++runs;
  loadingLine.hidden = true;
  document.title = 'demo';
  traceBox.textContent = '';
  finalImage.removeAttribute('src');
  startPanel.hidden = true;
  endPanel.hidden = true;
  problem.hidden = true;
  stage.classList.add('running');
  stage.focus();
  const wantsMusic = bridge.musicWanted(cmd);
  running = true;
  presenter.run(bridge, { onFrames: !settings.headless });
  controls.timeline.clear();
  partList.course = null;
  const onPause = (paused) => {
    controls.paused = paused;
    music.pause(paused);
  };
  bridge.onPause = onPause;
  onPause(false);
  // The run starts with the music as the last one left it, and tells each change.
  const sound = controls.sound;
  bridge.onVolume = (heard) => {
    controls.sound = bridge.sound();
    music.setLevel(heard / 100);
  };
  controls.running = true;
  const musicNow = wantsMusic ? music.play(() => bridge.showTimeMs()) : null;
  // Until the first landing the run goes up to ?at.
  loadingLine.textContent = 'Getting the show ready\u2026';
  loadingLine.hidden = settings.headless || !settings.at;
  bridge.onLanded = () => {
    loadingLine.hidden = true;
    musicNow?.landed();
  };
  const ended = bridge.run({
    cmd, headless: settings.headless, loop: controls.looping, at: settings.at, until: settings.until,
    keys: settings.keys, volume: sound.percent, muted: sound.muted,
  });
  courseOfRun(cmd);
  const { last, message } = await ended;
  running = false;
  controls.running = false;
  keyList.hide();
  partList.course = null;
  loadingLine.hidden = true;
  musicNow?.fadeOut();
  if (!settings.headless) {
    // Play again starts from the start.
    stopFollowing();
    settings.at = null;
  }
  stage.classList.remove('running');
  if (message !== undefined) {
    presenter.stop();
    fail(message, { back: !settings.headless });
    return;
  }
  traceBox.textContent = bridge.trace();
  // The last screen as natively written: frame 0 of the cursor's blink.
  const frame = bridge.frame(0);
  if (frame) finalImage.src = Screen.png(frame.pixels, frame.width, frame.height);
  if (settings.headless) {
    // A headless run stays deterministic to its end: the canvas keeps that
    // same last screen, its cursor not blinking.
    presenter.stop();
    if (frame) screen.show(frame);
  } else {
    presenter.hold();
  }
  document.title = 'demo: ' + last;
  if (!settings.headless) {
    endPanel.hidden = false;
    byId('again').focus();
  }
}

// The menu: the whole show, then the parts, the screens and the messages in groups.
function fillMenu() {
  const groups = new Map();
  for (const entry of bridge.menu()) {
    if (entry.group && !groups.has(entry.group)) {
      const group = document.createElement('optgroup');
      group.label = entry.group;
      groups.set(entry.group, menu.appendChild(group));
    }
    const option = document.createElement('option');
    option.value = entry.cmd;
    option.textContent = entry.label;
    (groups.get(entry.group) ?? menu).appendChild(option);
  }
  menu.addEventListener('change', () => { cmdField.value = menu.value; });
  cmdField.addEventListener('input', () => {
    menu.value = cmdField.value;
    if (menu.value !== cmdField.value) menu.selectedIndex = -1;
  });
  byId('start-form').addEventListener('submit', (event) => {
    event.preventDefault();
    rememberCommandLine(cmdField.value);
    run(cmdField.value);
  });
  byId('again').addEventListener('click', () => run(cmdField.value));
}

function showStartScreen() {
  loadingLine.hidden = true;
  cmdField.value = settings.cmd;
  menu.value = settings.cmd;
  if (menu.value !== settings.cmd) menu.selectedIndex = -1;
  const from = byId('from');
  from.hidden = !settings.at;
  from.textContent = `From ${settings.at} (the address's moment)`;
  startPanel.hidden = false;
  byId('play').focus();
  // For the page's tests: the course of this command line is known.
  courses.course(cmdField.value, settings.until).then((course) => {
    if (course) document.documentElement.dataset.course = 'mapped';
  });
}

// A picture missing on the server stays missing: the show meets it as a file
// it cannot open and ends in its sign-off screen, as it does natively.
async function fetchPictures() {
  const response = await fetch('pictures.json');
  if (!response.ok) throw new Error('pictures.json: ' + response.status);
  const names = await response.json();
  const pictures = await Promise.all(names.map(async (name) => {
    const picture = await fetch('assets/' + encodeURIComponent(name));
    return picture.ok ? { name, bytes: new Uint8Array(await picture.arrayBuffer()) } : null;
  }));
  return pictures.filter(Boolean);
}

async function started(module) {
  bridge = new Bridge(module);
  let pictures;
  try {
    pictures = await fetchPictures();
  } catch (e) {
    fail('The show could not load its pictures (' + e.message + ').');
    return;
  }
  bridge.addPictures(pictures);
  if (!settings.headless) courses = new Courses(wasm, pictures);
  if (settings.headless) {
    run(settings.cmd);
    return;
  }
  fillMenu();
  showStartScreen();
}

function loadMachine() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which the show needs.');
    return;
  }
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
        .then((bytes) => WebAssembly.compile(bytes))
        .then((compiled) => {
          wasm = compiled;
          return WebAssembly.instantiate(compiled, imports);
        })
        .then(receive)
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
