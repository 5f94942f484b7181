// The page's address: the run it asks for.
//   ?cmd=COMMAND LINE, ?headless (simulated clock, no sound, starts at once),
//   ?at=TIME (as --at: seconds or m:ss), ?until=SECONDS, ?keys=SPEC (as
//   --keys), ?loop (as --loop), ?music=0 (silent).
// ?at and ?until stay text: the machine checks them as it checks --at and --until.
// During a run the address follows the show, so that a reload resumes there
// and a copied address shares the moment.
import { formatMoment } from './timeline.js';

export function readAddress() {
  const params = new URLSearchParams(location.search);
  return {
    cmd: params.get('cmd') ?? '',
    headless: params.has('headless'),
    at: params.get('at'),
    until: params.get('until'),
    keys: params.get('keys') ?? '',
    loop: params.has('loop'),
    music: params.get('music') !== '0',
  };
}

function change(edit) {
  const url = new URL(location.href);
  edit(url.searchParams);
  history.replaceState(null, '', url);
}

// The address carries the command line, so that the link starts there again.
export function rememberCommandLine(cmd) {
  change((params) => (cmd === '' ? params.delete('cmd') : params.set('cmd', cmd)));
}

// ?at= the second the show is at, replaced as it changes: no history entry.
let followed = null;
export function followShow(ms) {
  const at = formatMoment(ms);
  if (at === followed) return;
  followed = at;
  change((params) => params.set('at', at));
}

// The run has ended: the address no longer names a moment.
export function stopFollowing() {
  followed = null;
  change((params) => params.delete('at'));
}

// The address without ?at, ?until and ?keys.
export function forgetRunLimits() {
  change((params) => ['at', 'until', 'keys'].forEach((name) => params.delete(name)));
}
