// Maps courses (where a command line's parts start, for the seek bar and the
// part skips) in a machine of its own, so that a run never waits for one: the
// page sends the compiled wasm and the pictures once, then command lines. Each
// is answered with { cmd, until, course }, the course null when a newer command
// line replaced it or ?until is malformed. A classic worker: demo.js is a
// classic script.
let machine = null;
let wanted = null;  // { cmd, until }: the next to map
let mapping = false;

async function mapWanted() {
  while (wanted) {
    const { cmd, until } = wanted;
    wanted = null;
    mapping = true;
    const done = await machine.ccall('webMapCourse', 'number', ['string', 'string'], [cmd, until], { async: true });
    mapping = false;
    const course = done ? JSON.parse(machine.UTF8ToString(machine._webMappedCourse())) : null;
    postMessage({ cmd, until, course });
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
