// The courses of command lines (with ?until), mapped in the course worker
// while the page goes on: a run starts at once and gets its course when it
// arrives. Only the newest command line asked for is mapped.

const key = (cmd, until) => `${cmd}\u0000${until ?? ''}`;

export class Courses {
  #worker;
  #known = new Map();  // key: course
  #waiting = new Map();  // key: [resolve]

  // `wasm`: the compiled WebAssembly.Module; `pictures`: [{ name, bytes }].
  constructor(wasm, pictures) {
    this.#worker = new Worker('course_worker.js');
    this.#worker.onmessage = ({ data }) => {
      const k = key(data.cmd, data.until);
      if (data.course) this.#known.set(k, data.course);
      for (const resolve of this.#waiting.get(k) ?? []) resolve(data.course);
      this.#waiting.delete(k);
    };
    this.#worker.postMessage({ wasm, pictures });
  }

  // Resolves to the course, or to null when it cannot be mapped or a newer
  // command line replaced it.
  course(cmd, until) {
    const k = key(cmd, until);
    if (this.#known.has(k)) return Promise.resolve(this.#known.get(k));
    return new Promise((resolve) => {
      const waiting = this.#waiting.get(k);
      if (waiting) {
        waiting.push(resolve);
        return;
      }
      // Whoever waited for another command line gets null: that one is abandoned.
      for (const resolvers of this.#waiting.values()) for (const r of resolvers) r(null);
      this.#waiting.clear();
      this.#waiting.set(k, [resolve]);
      this.#worker.postMessage({ cmd, until });
    });
  }
}
