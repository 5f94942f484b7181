// What the tests run: the built page (build/web), the native program and its
// pictures (paths from CTest's environment, or the presets' folders by hand),
// and the project's own static server serving a folder on a free port.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const sourceDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

export const built = {
    demo: process.env.DEMO_BINARY || join(sourceDir, 'build/release/bin/demo'),
    assetDir: process.env.DEMO_ASSET_DIR || join(sourceDir, 'build/release/share/demo'),
    webDir: process.env.DEMO_WEB_DIR || join(sourceDir, 'build/web'),
};

// Throws a clear error when the page, or the native program too, is not built.
export function requireBuilt({ native = true } = {}) {
    const needed = [['the page', join(built.webDir, 'index.html'), 'web']];
    if (native) needed.push(['the native program', built.demo, 'release']);
    for (const [what, path, preset] of needed) {
        if (!existsSync(path)) throw new Error(`${what} is not built: ${path} is missing (cmake --preset ${preset} && cmake --build --preset ${preset})`);
    }
}

export const serverScript = join(sourceDir, 'src/web/serve.mjs');

// The server's environment: the libraries it uses are Debian's node packages.
export const serverEnv = { ...process.env, NODE_PATH: [process.env.NODE_PATH, '/usr/share/nodejs'].filter(Boolean).join(':') };

// Serves `dir` on 127.0.0.1 at a port the system picks; resolves to { origin, port,
// pid, close }. `launcher`: a command that runs the server's command line given after
// it (a lower descriptor limit, another user), keeping the process.
export function serveSite(dir, { launcher = [] } = {}) {
    const command = [...launcher, process.execPath, serverScript, dir];
    const child = spawn(command[0], command.slice(1), { env: { ...serverEnv, PORT: '0' }, stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '', started = false;
    return new Promise((resolvePromise, reject) => {
        const fail = (why) => { child.kill(); reject(new Error(`the server did not start (${why}); it said: ${output}`)); };
        const timer = setTimeout(() => fail('no address within 5 s'), 5000);
        child.on('exit', (code) => fail(`exit ${code}`));
        const read = (chunk) => {
            output += chunk;
            const address = output.match(/http:\/\/127\.0\.0\.1:(\d+)/);
            if (!address || started) return;
            started = true;
            clearTimeout(timer);
            child.removeAllListeners('exit');
            const exited = new Promise((r) => child.on('exit', r));
            const running = () => child.exitCode === null && child.signalCode === null;
            resolvePromise({
                origin: address[0], port: Number(address[1]), pid: child.pid,
                alive: running,
                output: () => output,
                close: () => { if (running()) child.kill(); return exited; },
            });
        };
        child.stdout.on('data', read);
        child.stderr.on('data', read);
    });
}
