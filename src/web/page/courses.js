// The courses of command lines (with ?until), mapped in the course worker
// while the page goes on: a run starts at once and gets its course when it
// arrives, and the course its previews (course.previews, a promise) when they
// do. Only the newest command line asked for is mapped.

const key = (cmd, until) => `${cmd}\u0000${until ?? ''}`;

export class Courses {
  #worker;
  #known = new Map();  // key: course
  #waiting = new Map();  // key: [resolve]
  #previewsFor = new Map();  // key: resolve, for the course's previews

  // `wasm`: the compiled WebAssembly.Module; `pictures`: [{ name, bytes }].
  constructor(wasm, pictures) {
    this.#worker = new Worker('course_worker.js');
    this.#worker.onmessage = ({ data }) => {
      const k = key(data.cmd, data.until);
      if ('previews' in data) {
        this.#previewsFor.get(k)?.(data.previews);
        this.#previewsFor.delete(k);
        // Previews given up for a newer command line: mapped again when asked for again.
        if (!data.previews) this.#known.delete(k);
        return;
      }
      if (data.course) {
        data.course.previews = new Promise((resolve) => this.#previewsFor.set(k, resolve));
        this.#known.set(k, data.course);
      }
      for (const resolve of this.#waiting.get(k) ?? []) resolve(data.course);
      this.#waiting.delete(k);
    };
    this.#worker.postMessage({ wasm, pictures });
  }

  // Resolves to the course, or to null when it cannot be mapped or a newer
  // command line replaced it. Its previews resolve to { width, height, count,
  // pixels } (RGBA in an ArrayBuffer), or to null when a newer command line
  // replaced them.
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
