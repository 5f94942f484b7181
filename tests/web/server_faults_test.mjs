// The page's static server keeps serving through what goes wrong while it runs:
// downloads dropped halfway, too many open files, a file it may not read, a file
// replaced while it is asked for; and refuses to start, in one line, on a bad port
// or folder.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { chmodSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, before, test } from 'node:test';
import { abortedDownload, get } from './http_get.mjs';
import { serveSite, serverEnv, serverScript } from './site.mjs';

const index = '<!doctype html><title>x</title>';
// Far larger than the sockets' buffers, and random, so gzip does not shrink it.
const large = randomBytes(8 << 20);
const gzip = { 'Accept-Encoding': 'gzip' };

let scratch;
before(() => {
    scratch = mkdtempSync(join(tmpdir(), 'demo-serve-faults-'));
    chmodSync(scratch, 0o755);  // readable by the unprivileged user some servers run as
    writeFileSync(join(scratch, 'index.html'), index);
    writeFileSync(join(scratch, 'music.ogg'), large);
    writeFileSync(join(scratch, 'demo.wasm'), large);
});
after(() => {
    if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// Runs `body` with a server of `scratch`, then checks that it still serves.
async function withServer(options, body) {
    const site = await serveSite(scratch, options);
    try {
        await body(site);
        const { status, body: page } = await get(site.port, '/');
        assert.equal(status, 200, 'still serving');
        assert.equal(page.toString(), index);
    } finally {
        assert.ok(site.alive(), `the server stopped; it said: ${site.output()}`);
        await site.close();
    }
}

const openFiles = (site) => readdirSync(`/proc/${site.pid}/fd`).length;

test('downloads dropped halfway leave no file open', () => withServer({}, async (site) => {
    await get(site.port, '/');
    const before = openFiles(site);
    for (let round = 0; round < 100; round++) {
        const statuses = await Promise.all([abortedDownload(site.port, '/music.ogg'), abortedDownload(site.port, '/demo.wasm', gzip)]);
        assert.deepEqual(statuses, [200, 200]);
    }
    // The server closes its side of each connection once it notices the drop.
    for (const deadline = Date.now() + 3000; openFiles(site) > before + 2 && Date.now() < deadline;) await sleep(20);
    assert.ok(openFiles(site) <= before + 2, `${openFiles(site)} descriptors open after 200 dropped downloads, ${before} before`);
}));

test('out of file descriptors, downloads fail and the server goes on', () => withServer({ launcher: ['sh', '-c', 'ulimit -n 48 && exec "$@"', 'sh'] }, async (site) => {
    // Downloads held open without reading: each keeps a socket and a file.
    const held = [];
    const statuses = await Promise.all(Array.from({ length: 40 }, () => new Promise((resolve) => {
        const request = http.get({ host: '127.0.0.1', port: site.port, path: '/music.ogg', agent: false }, (response) => {
            response.pause();
            resolve(response.statusCode);
        });
        held.push(request);
        request.on('error', (error) => resolve(error.code));
        request.setTimeout(5000, () => request.destroy());
    })));
    assert.ok(statuses.some((s) => s !== 200), `no download failed: ${statuses}`);
    assert.ok(statuses.every((s) => [200, 500, 'ECONNRESET'].includes(s)), `${statuses}`);
    for (const request of held) request.destroy();
    for (const deadline = Date.now() + 3000; openFiles(site) > 30 && Date.now() < deadline;) await sleep(20);
}));

test('a file it may not read is an error, and the server goes on', async (t) => {
    // root reads any file, so as root the server runs as nobody.
    const launcher = process.getuid() === 0 ? ['setpriv', '--reuid=nobody', '--regid=nogroup', '--clear-groups'] : [];
    if (launcher.length && spawnSync(launcher[0], [...launcher.slice(1), 'test', '-r', serverScript]).status !== 0) {
        t.skip('running as root, and the server cannot be run as nobody (setpriv, or the sources not readable by nobody)');
        return;
    }
    const locked = join(scratch, 'locked.js');
    writeFileSync(locked, 'console.log(1);');
    chmodSync(locked, 0);
    await withServer({ launcher }, async (site) => {
        for (const headers of [{}, gzip]) assert.equal((await get(site.port, '/locked.js', { headers })).status, 500);
    });
});

test('a file replaced while it is asked for is served whole or not found, and the server goes on', () => withServer({}, async (site) => {
    // The build's way of replacing a file: remove it, then move the new one in.
    const file = join(scratch, 'replaced.js');
    const body = 'console.log(1);'.repeat(1000);
    writeFileSync(file, body);
    const replacing = spawn('sh', ['-c', `end=$(($(date +%s) + 4)); while [ $(date +%s) -lt $end ]; do
        printf %s "$1" > "$2.new"; rm -f "$2"; mv "$2.new" "$2"; done`, 'sh', body, file]);
    const seen = new Map();
    try {
        for (let round = 0, deadline = Date.now() + 3000; round < 300 && Date.now() < deadline; round++) {
            for (const { status, body: served } of await Promise.all(Array.from({ length: 10 }, () => get(site.port, '/replaced.js')))) {
                seen.set(status, (seen.get(status) ?? 0) + 1);
                if (status === 200) assert.equal(served.toString(), body);
                else assert.equal(status, 404);
            }
        }
    } finally {
        replacing.kill();
    }
    assert.ok(seen.get(404) > 0, `never asked for while gone: ${[...seen]}`);
}));

test('a bad port or folder: one line, exit 2, before listening', () => {
    const missing = join(scratch, 'no such folder');
    for (const [name, args, port, message] of [
        ['a port that is no number', [scratch], 'abc', /bad port "abc"/],
        ['a port too large', [scratch], '99999', /bad port "99999"/],
        ['a negative port', [scratch], '-1', /bad port "-1"/],
        ['a port argument that is no number', [scratch, '80x'], '0', /bad port "80x"/],
        ['a folder that does not exist', [missing], '0', /no such folder/],
        ['a file instead of a folder', [join(scratch, 'index.html')], '0', /not a folder/],
    ]) {
        const run = spawnSync(process.execPath, [serverScript, ...args], { env: { ...serverEnv, PORT: port }, encoding: 'utf8', timeout: 5000 });
        assert.equal(run.status, 2, `${name}: exit ${run.status} (${run.signal ?? 'no signal'}), said ${run.stderr}`);
        assert.match(run.stderr, /^serve: [^\n]+\n$/, name);
        assert.match(run.stderr, message, name);
        assert.equal(run.stdout, '', name);
    }
});
