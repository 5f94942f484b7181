// Debian's headless chromium, driven through the DevTools protocol over a pipe:
// chromium reads commands on its file descriptor 3 and writes answers and events
// on 4, each message one JSON text ended by a NUL byte.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// Chromium's old headless shell: the one whose frames a client can drive.
const headlessShell = process.env.CHROMIUM_HEADLESS_SHELL || '/usr/bin/chromium-headless-shell';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// `beginFrames`: the headless shell, each page's frames sent by the client
// (newPage's `frameRate`) instead of chromium's own 60 a second.
export async function launchBrowser(extraFlags = [], { beginFrames = false } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'demo-chromium-'));
    const flags = [
        '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--user-data-dir=${profile}`, '--remote-debugging-pipe', ...extraFlags,
    ];
    if (beginFrames) flags.push('--enable-begin-frame-control', '--run-all-compositor-stages-before-draw');
    if (process.getuid?.() === 0) flags.push('--no-sandbox');
    const child = spawn(beginFrames ? headlessShell : chromium, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    await browser.send('Target.setDiscoverTargets', { discover: false });  // the first answer: the pipe works
    return browser;
}

class Browser {
    #child;
    #profile;
    #nextId = 1;
    #pending = new Map();
    #listeners = new Set();
    #stderr = '';
    #exited = null;

    constructor(child, profile) {
        this.#child = child;
        this.#profile = profile;
        child.stderr.on('data', (d) => { this.#stderr = (this.#stderr + d).slice(-4000); });
        let buffered = Buffer.alloc(0);
        child.stdio[4].on('data', (chunk) => {
            buffered = Buffer.concat([buffered, chunk]);
            for (let end; (end = buffered.indexOf(0)) >= 0; buffered = buffered.subarray(end + 1)) {
                this.#dispatch(JSON.parse(buffered.subarray(0, end).toString('utf8')));
            }
        });
        this.#exited = new Promise((resolve) => child.on('exit', resolve));
        this.#exited.then((code) => {
            const error = new Error(`chromium exited (${code}); its last output:\n${this.#stderr}`);
            for (const { reject } of this.#pending.values()) reject(error);
            this.#pending.clear();
        });
    }

    #dispatch(message) {
        if (message.id !== undefined) {
            const call = this.#pending.get(message.id);
            this.#pending.delete(message.id);
            if (!call) return;
            if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
            else call.resolve(message.result);
            return;
        }
        for (const listener of this.#listeners) listener(message);
    }

    // A command to the browser, or to a page's session.
    send(method, params = {}, sessionId = undefined) {
        const id = this.#nextId++;
        const message = JSON.stringify({ id, method, params, ...(sessionId && { sessionId }) });
        return new Promise((resolve, reject) => {
            this.#pending.set(id, { method, resolve, reject });
            this.#child.stdio[3].write(message + '\0');
        });
    }

    // Every event: listener({ method, params, sessionId }); returns a function that removes it.
    listen(listener) {
        this.#listeners.add(listener);
        return () => this.#listeners.delete(listener);
    }

    // `frameRate`: in a browser launched with `beginFrames`, the page's
    // display refreshes that many times a second of wall time.
    async newPage({ frameRate = 0 } = {}) {
        const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', ...(frameRate && { enableBeginFrameControl: true }) });
        const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
        const page = new Page(this, targetId, sessionId);
        if (frameRate) page.refresh(frameRate);
        await page.send('Runtime.enable');
        await page.send('Page.enable');
        return page;
    }

    // Runs `work(page)` in a new tab (`options` as newPage's), closed afterwards whatever happens.
    async withPage(work, options = {}) {
        const page = await this.newPage(options);
        try {
            return await work(page);
        } finally {
            await page.close();
        }
    }

    async close() {
        try {
            await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 3000))]);
        } catch { /* the browser is gone already */ }
        await Promise.race([this.#exited, new Promise((r) => setTimeout(r, 3000))]);
        if (this.#child.exitCode === null) this.#child.kill('SIGKILL');
        rmSync(this.#profile, { recursive: true, force: true });
    }
}

class Page {
    constructor(browser, targetId, sessionId) {
        this.browser = browser;
        this.targetId = targetId;
        this.sessionId = sessionId;
        this.closed = false;
        // What the page said went wrong: uncaught exceptions and console errors.
        this.problems = [];
        this.on('Runtime.exceptionThrown', (p) => this.problems.push(p.exceptionDetails.exception?.description ?? p.exceptionDetails.text));
        this.on('Runtime.consoleAPICalled', (p) => {
            if (p.type === 'error') this.problems.push(p.args.map((a) => a.value ?? a.description).join(' '));
        });
    }

    send(method, params = {}) {
        return this.browser.send(method, params, this.sessionId);
    }

    on(method, handler) {
        return this.browser.listen((m) => { if (m.sessionId === this.sessionId && m.method === method) handler(m.params); });
    }

    async open(url) {
        const { errorText } = await this.send('Page.navigate', { url });
        if (errorText) throw new Error(`${url}: ${errorText}`);
    }

    // The value of a JavaScript expression in the page (promises awaited).
    async evaluate(expression) {
        const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
        if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
        return result.value;
    }

    // Polls until the expression is truthy; returns its value.
    async waitFor(expression, timeoutMs, what = expression) {
        const deadline = Date.now() + timeoutMs;
        for (;;) {
            const value = await this.evaluate(expression).catch(() => undefined);
            if (value) return value;
            if (Date.now() > deadline) {
                const problems = this.problems.length ? `; the page reported: ${this.problems.join(' | ')}` : '';
                throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}${problems}`);
            }
            await new Promise((r) => setTimeout(r, 50));
        }
    }

    // The box of the element an expression names, once it is laid out and visible.
    waitForBox(element, timeoutMs, what) {
        return this.waitFor(`(() => {
            const e = ${element};
            const r = e && e.getBoundingClientRect();
            return r && r.width > 0 && r.height > 0 && { x: r.x, y: r.y, width: r.width, height: r.height };
        })()`, timeoutMs, what);
    }

    // A left click in the middle of a box, as the mouse gives it (a user gesture).
    async click(box) {
        const at = { x: box.x + box.width / 2, y: box.y + box.height / 2, button: 'left', clickCount: 1 };
        await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
        await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
    }

    // A key pressed and released, as the keyboard gives it: press('Escape', 'Escape', 27),
    // press('a', 'KeyA', 65, 'a') for one that types a character.
    async press(key, code, keyCode, text = undefined) {
        const common = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
        await this.send('Input.dispatchKeyEvent', { type: 'keyDown', ...common, ...(text && { text }) });
        await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
    }

    // The same with modifiers held: Ctrl (2), Shift (8); pressWith(2, 'm', 'KeyM', 77).
    async pressWith(modifiers, key, code, keyCode) {
        const common = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, modifiers };
        await this.send('Input.dispatchKeyEvent', { type: 'keyDown', ...common });
        await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
    }

    async screenshot(clip) {
        const { data } = await this.send('Page.captureScreenshot', { format: 'png', ...(clip && { clip: { ...clip, scale: 1 } }) });
        return Buffer.from(data, 'base64');
    }

    // Sends the page a frame every 1/rate s of wall time until it closes: its
    // display's refreshes. A frame that ends late starts the beat again from it.
    async refresh(rate) {
        const period = 1000 / rate;
        let due = performance.now();
        while (!this.closed) {
            await this.send('HeadlessExperimental.beginFrame', { interval: period }).catch(() => {});
            due += period;
            const now = performance.now();
            if (now > due + period) due = now;
            // Timers to within a few milliseconds, then the event loop's turns.
            if (due - now > 3) await sleep(due - now - 3);
            while (performance.now() < due) await new Promise((resolve) => setImmediate(resolve));
        }
    }

    close() {
        this.closed = true;
        return this.browser.send('Target.closeTarget', { targetId: this.targetId });
    }
}
