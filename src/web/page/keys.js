// The keyboard during a run: keys the show reads, by their --keys names, and
// the timeline's controls, which never reach the show. Other keys stay the
// browser's.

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

// Pause or Ctrl+P, Ctrl+Right and Ctrl+Left (next part, this part), Ctrl+Home
// (from the start), Ctrl+L (looping on and off); null for another key.
const kControlKeys = { p: 'pause', ArrowRight: 'next', ArrowLeft: 'this', Home: 'restart', l: 'loop' };
export function controlName(event) {
  if (event.key === 'Pause') return 'pause';
  if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return null;
  return kControlKeys[event.key.length === 1 ? event.key.toLowerCase() : event.key] ?? null;
}

// While `running()`, keys go to `onKey(name)` and controls to `onControl(name)`.
// A held part skip goes on skipping; a held key or Pause does not repeat.
export function listenToKeys({ running, onKey, onControl }) {
  window.addEventListener('keydown', (event) => {
    if (!running()) return;
    const control = controlName(event);
    if (control !== null) {
      event.preventDefault();
      if (!event.repeat || control === 'next' || control === 'this') onControl(control);
      return;
    }
    const name = showKeyName(event);
    if (name === null) return;
    event.preventDefault();
    if (!event.repeat) onKey(name);
  });
}
