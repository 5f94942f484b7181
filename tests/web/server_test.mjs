// The page's static server (src/web/serve.mjs) on a small folder: files as
// stored, gzip where the browser accepts it, the types browsers insist on, and
// nothing from outside the folder.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';
import { serveSite } from './site.mjs';

const secret = 'outside the served folder';
const files = {
    'index.html': ['<!doctype html><title>x</title>', 'text/html'],
    'demo.js': ['console.log(1);'.repeat(100), 'text/javascript'],
    'demo.wasm': [Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), 'application/wasm'],
    'music.ogg': [Buffer.from('OggS\0\x02'), 'audio/ogg'],
    'assets/PIC.PCX': [Buffer.from([10, 5, 1, 8, 0, 0]), 'application/octet-stream'],
};

let scratch, site;
before(async () => {
    scratch = mkdtempSync(join(tmpdir(), 'demo-serve-'));
    writeFileSync(join(scratch, 'secret.txt'), secret);
    mkdirSync(join(scratch, 'site/assets'), { recursive: true });
    for (const [name, [body]] of Object.entries(files)) writeFileSync(join(scratch, 'site', name), body);
    symlinkSync(join(scratch, 'secret.txt'), join(scratch, 'site/link.txt'));
    site = await serveSite(join(scratch, 'site'));
});
after(async () => {
    await site?.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// A GET with the path sent exactly as given (no normalisation by the client).
function get(path, headers = {}) {
    return new Promise((resolve, reject) => {
        const request = http.get({ host: '127.0.0.1', port: site.port, path, headers }, (response) => {
            const chunks = [];
            response.on('data', (c) => chunks.push(c));
            response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
        });
        request.on('error', reject);
    });
}

test('every file as stored, gzip-compressed only when accepted, with its type', async () => {
    for (const [name, [body, type]] of Object.entries(files)) {
        const plain = await get(`/${name}`);
        assert.equal(plain.status, 200, name);
        assert.equal(plain.headers['content-encoding'], undefined, name);
        assert.deepEqual(plain.body, Buffer.from(body), name);
        assert.equal(plain.headers['content-type'].split(';')[0], type, name);
        const zipped = await get(`/${name}`, { 'Accept-Encoding': 'gzip, deflate, br' });
        assert.equal(zipped.headers['content-encoding'], 'gzip', name);
        assert.deepEqual(gunzipSync(zipped.body), Buffer.from(body), name);
    }
    assert.deepEqual((await get('/')).body, Buffer.from(files['index.html'][0]), 'the folder serves its index.html');
    assert.equal((await get('/nothing.pcx')).status, 404);
});

test('no path leads out of the folder', async () => {
    for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/assets/..%2F..%2Fsecret.txt',
        '/%2e%2e%2f%2e%2e%2fsecret.txt', '/assets/%2e%2e/%2e%2e/secret.txt', '/..\\secret.txt', '/%00/../secret.txt', '/link.txt']) {
        const { status, body } = await get(path);
        assert.ok(status >= 400 && status < 500, `${path}: status ${status}`);
        assert.ok(!body.includes(secret), `${path} served the file outside`);
    }
});

test('listens on 127.0.0.1 only', () => {
    // Listening sockets (state 0A) of that port in the kernel's tables, by local address.
    const listening = ['/proc/net/tcp', '/proc/net/tcp6'].flatMap((table) => readFileSync(table, 'utf8').split('\n').slice(1)
        .map((line) => line.trim().split(/\s+/))
        .filter((f) => f.length > 3 && f[3] === '0A' && parseInt(f[1].split(':')[1], 16) === site.port)
        .map((f) => f[1].split(':')[0]));
    assert.deepEqual(listening, ['0100007F']);
});
