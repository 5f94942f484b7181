// Maps courses (where a command line's parts start, for the seek bar and the
// part skips) in a machine of its own, so that a run never waits for one: the
// page sends the compiled wasm and the pictures once, then command lines. Each
// is answered with { cmd, until, course }, the course null when a newer command
// line replaced it or ?until is malformed, and after a course with { cmd,
// until, previews }: the timeline's small pictures, one a second, from a
// second pass that draws the screens they show ({ width, height, count,
// pixels }, the RGBA pixels an ArrayBuffer handed over, not copied), or null
// when a newer command line replaced it. A classic worker: demo.js is a
// classic script.
let machine = null;
let wanted = null;  // { cmd, until }: the next to map
let mapping = false;

async function map(cmd, until, previews) {
  mapping = true;
  const done = await machine.ccall('webMapCourse', 'number', ['string', 'string', 'number'],
    [cmd, until, previews ? 1 : 0], { async: true });
  mapping = false;
  return done !== 0;
}

function mappedPreviews() {
  const width = machine._webPreviewWidth(), height = machine._webPreviewHeight();
  const count = machine._webMappedPreviewCount();
  const at = machine._webMappedPreviews();
  const pixels = machine.HEAPU8.slice(at, at + count * width * height * 4).buffer;
  return { width, height, count, pixels };
}

async function mapWanted() {
  while (wanted) {
    const { cmd, until } = wanted;
    wanted = null;
    const course = (await map(cmd, until, false)) ? JSON.parse(machine.UTF8ToString(machine._webMappedCourse())) : null;
    postMessage({ cmd, until, course });
    if (!course) continue;
    const previews = !wanted && (await map(cmd, until, true)) ? mappedPreviews() : null;
    postMessage({ cmd, until, previews }, previews ? [previews.pixels] : []);
  }
}

function load({ wasm, pictures }) {
  self.Module = {
    print() {},
    printErr: (text) => console.warn(text),
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then(receive);
      return {};
    },
    onRuntimeInitialized() {
      machine = self.Module;
      machine.FS.mkdir('/assets');
      for (const { name, bytes } of pictures) machine.FS.writeFile(`/assets/${name}`, bytes);
      mapWanted();
    },
  };
  importScripts('demo.js');
}

self.onmessage = ({ data }) => {
  if (data.wasm) {
    load(data);
    return;
  }
  wanted = data;
  // The mapping under way stops at its next turn, and the loop maps this one.
  if (mapping) machine._webAbandonMapping();
  else if (machine) mapWanted();
};
