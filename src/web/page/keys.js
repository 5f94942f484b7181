// The keyboard during a run: keys the show reads, by their --keys names, and
// the host's controls (the timeline's, the lists, full screen), which never
// reach the show. Other keys stay the browser's.

const kKeyNames = {
  Escape: 'esc', Enter: 'enter', ' ': 'space', Tab: 'tab', Backspace: 'backspace',
  ArrowUp: 'up', ArrowDown: 'down', ArrowLeft: 'left', ArrowRight: 'right',
  Home: 'home', End: 'end', PageUp: 'pageup', PageDown: 'pagedown', Insert: 'insert', Delete: 'delete',
};

// The show's name of the key, or null.
export function showKeyName(event) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  if (kKeyNames[event.key]) return kKeyNames[event.key];
  if (/^F([1-9]|10)$/.test(event.key)) return event.key.toLowerCase();
  if (event.key.length === 1 && event.key > ' ' && event.key < '\x7f') return event.key;
  return null;
}

// The host's control of a key, from the machine's one table of host keys
// (bridge.controlKeys(): Pause or Ctrl+P, the part skips on Ctrl+Left and
// Ctrl+Right, steps on Ctrl+Shift and the arrows, Ctrl+Home, Ctrl+End,
// Ctrl+L, the volume, Ctrl+G, Ctrl+H, F11 or Alt+Enter): { control, repeats },
// or null for another key.
export function controlFor(event, table) {
  const key = event.key === 'Pause' ? 'pause'
    : kKeyNames[event.key] ?? (event.key.length === 1 || /^F\d+$/.test(event.key) ? event.key.toLowerCase() : null);
  const ctrl = event.ctrlKey || event.metaKey;
  return table.find((k) => k.key === key && k.ctrl === ctrl && k.shift === event.shiftKey && k.alt === event.altKey) ??
    null;
}

// While `running()`, keys go to `onKey(name)` and controls to `onControl(name)`,
// unless `intercept(event)` takes them first. A held step or part skip goes
// on; a held key or Pause does not repeat. `controlKeys()`: the table of host keys.
export function listenToKeys({ running, onKey, onControl, controlKeys, intercept }) {
  window.addEventListener('keydown', (event) => {
    if (!running()) return;
    if (intercept(event)) {
      event.preventDefault();
      return;
    }
    const control = controlFor(event, controlKeys());
    if (control !== null) {
      event.preventDefault();
      if (!event.repeat || control.repeats) onControl(control.control);
      return;
    }
    const name = showKeyName(event);
    if (name === null) return;
    event.preventDefault();
    if (!event.repeat) onKey(name);
  });
}
