// The page's address: the run it asks for.
//   ?cmd=COMMAND LINE, ?headless (simulated clock, no sound, starts at once),
//   ?at=TIME (as --at: seconds or m:ss), ?until=SECONDS, ?keys=SPEC (as
//   --keys), ?loop (as --loop), ?music=0 (silent).
// ?at and ?until stay text: the machine checks them as it checks --at and --until.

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

// The address carries the command line, so that the link starts there again.
export function rememberCommandLine(cmd) {
  const url = new URL(location.href);
  if (cmd === '') url.searchParams.delete('cmd');
  else url.searchParams.set('cmd', cmd);
  history.replaceState(null, '', url);
}

// The address without ?at, ?until and ?keys.
export function forgetRunLimits() {
  const url = new URL(location.href);
  for (const name of ['at', 'until', 'keys']) url.searchParams.delete(name);
  history.replaceState(null, '', url);
}
