// The page's static server (src/web/serve.mjs) on a small folder: files as stored
// with the types browsers insist on, gzip where the browser accepts it and the file
// is not compressed already, revalidation instead of a second download, ranges, and
// nothing from outside the folder.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, utimesSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';
import { get } from './http_get.mjs';
import { serveSite } from './site.mjs';

const secret = 'outside the served folder';
// Each over the 1 KB below which nothing is compressed; `gzip`: whether it should be.
const files = {
    'index.html': { body: '<!doctype html><title>x</title>' + '<p>x</p>'.repeat(200), type: 'text/html', gzip: true },
    'demo.js': { body: 'console.log(1);'.repeat(100), type: 'text/javascript', gzip: true },
    'demo.wasm': { body: Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), Buffer.alloc(4096)]), type: 'application/wasm', gzip: true },
    'assets/PIC.PCX': { body: Buffer.concat([Buffer.from([10, 5, 1, 8]), Buffer.alloc(2048, 7)]), type: 'application/octet-stream', gzip: true },
    'music.ogg': { body: Buffer.concat([Buffer.from('OggS\0\x02'), Buffer.alloc(4096, 1)]), type: 'audio/ogg', gzip: false },
    'logo.png': { body: Buffer.concat([Buffer.from('\x89PNG\r\n\x1a\n', 'latin1'), Buffer.alloc(2048)]), type: 'image/png', gzip: false },
};

let scratch, site;
const fetch = (path, options) => get(site.port, path, options);
before(async () => {
    scratch = mkdtempSync(join(tmpdir(), 'demo-serve-'));
    writeFileSync(join(scratch, 'secret.txt'), secret);
    mkdirSync(join(scratch, 'outside'));
    writeFileSync(join(scratch, 'outside/index.html'), secret);
    mkdirSync(join(scratch, 'site/assets'), { recursive: true });
    for (const [name, { body }] of Object.entries(files)) writeFileSync(join(scratch, 'site', name), body);
    symlinkSync(join(scratch, 'secret.txt'), join(scratch, 'site/link.txt'));
    symlinkSync(join(scratch, 'outside'), join(scratch, 'site/linked'));
    mkdirSync(join(scratch, 'site/inner'));
    symlinkSync(join(scratch, 'secret.txt'), join(scratch, 'site/inner/index.html'));
    site = await serveSite(join(scratch, 'site'));
});
after(async () => {
    await site?.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
});

test('every file as stored, gzip-compressed only when accepted and not compressed already, with its type', async () => {
    for (const [name, { body, type, gzip }] of Object.entries(files)) {
        const plain = await fetch(`/${name}`);
        assert.equal(plain.status, 200, name);
        assert.equal(plain.headers['content-encoding'], undefined, name);
        assert.deepEqual(plain.body, Buffer.from(body), name);
        assert.equal(plain.headers['content-type'].split(';')[0], type, name);
        assert.equal(plain.headers['content-length'], String(plain.body.length), name);
        assert.equal(plain.headers['x-content-type-options'], 'nosniff', name);

        const zipped = await fetch(`/${name}`, { headers: { 'Accept-Encoding': 'gzip, deflate, br' } });
        assert.equal(zipped.headers['content-encoding'], gzip ? 'gzip' : undefined, name);
        assert.deepEqual(gzip ? gunzipSync(zipped.body) : zipped.body, Buffer.from(body), name);
        const refused = await fetch(`/${name}`, { headers: { 'Accept-Encoding': 'gzip;q=0, identity' } });
        assert.equal(refused.headers['content-encoding'], undefined, `${name} with gzip;q=0`);
        assert.deepEqual(refused.body, Buffer.from(body), name);

        const head = await fetch(`/${name}`, { method: 'HEAD' });
        assert.equal(head.status, 200, name);
        assert.equal(head.headers['content-length'], String(plain.body.length), name);
        assert.equal(head.body.length, 0, name);
    }
    assert.deepEqual((await fetch('/')).body, Buffer.from(files['index.html'].body), 'the folder serves its index.html');
    const missing = await fetch('/nothing.pcx');
    assert.equal(missing.status, 404);
    assert.equal(missing.headers['x-content-type-options'], 'nosniff');
});

test('a reload revalidates: 304 while the file is unchanged, the new file once it changes', async () => {
    const first = await fetch('/demo.js');
    const { etag, 'last-modified': lastModified } = first.headers;
    assert.ok(etag, 'an ETag');
    assert.ok(lastModified, 'a Last-Modified');
    for (const headers of [{ 'If-None-Match': etag }, { 'If-None-Match': etag, 'Accept-Encoding': 'gzip' },
        { 'If-Modified-Since': lastModified }]) {
        const again = await fetch('/demo.js', { headers });
        assert.equal(again.status, 304, JSON.stringify(headers));
        assert.equal(again.body.length, 0, JSON.stringify(headers));
    }

    const file = join(scratch, 'site/demo.js');
    const changed = 'console.log(2);'.repeat(90);
    writeFileSync(file, changed);
    const later = new Date(Date.parse(lastModified) + 10000);
    utimesSync(file, later, later);
    const reloaded = await fetch('/demo.js', { headers: { 'If-None-Match': etag, 'If-Modified-Since': lastModified } });
    assert.equal(reloaded.status, 200);
    assert.equal(reloaded.body.toString(), changed);
    assert.notEqual(reloaded.headers.etag, etag);
    writeFileSync(file, files['demo.js'].body);
});

test('ranges of the file as stored, never compressed', async () => {
    const whole = Buffer.from(files['music.ogg'].body);
    const gzip = { 'Accept-Encoding': 'gzip' };
    for (const name of ['music.ogg', 'demo.wasm']) {
        const size = Buffer.from(files[name].body).length;
        const part = await fetch(`/${name}`, { headers: { ...gzip, Range: 'bytes=4-11' } });
        assert.equal(part.status, 206, name);
        assert.equal(part.headers['content-range'], `bytes 4-11/${size}`, name);
        assert.equal(part.headers['content-encoding'], undefined, name);
        assert.deepEqual(part.body, Buffer.from(files[name].body).subarray(4, 12), name);
    }
    const beyond = await fetch('/music.ogg', { headers: { Range: `bytes=${whole.length}-` } });
    assert.equal(beyond.status, 416);
    assert.equal(beyond.headers['content-range'], `bytes */${whole.length}`);
    const stale = await fetch('/music.ogg', { headers: { Range: 'bytes=4-11', 'If-Range': '"an older version"' } });
    assert.equal(stale.status, 200, 'a range of another version gets the whole file');
    assert.deepEqual(stale.body, whole);
});

test('a folder asked for without its slash is redirected to it', async () => {
    for (const [path, location] of [['/assets', '/assets/'], ['/assets?cmd=WARP%209', '/assets/?cmd=WARP%209']]) {
        const { status, headers } = await fetch(path);
        assert.equal(status, 301, path);
        assert.equal(headers.location, location, path);
    }
    assert.equal((await fetch('/assets/')).status, 404, 'a folder without index.html is not listed');
});

test('no path leads out of the folder', async () => {
    for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/assets/..%2F..%2Fsecret.txt',
        '/%2e%2e%2f%2e%2e%2fsecret.txt', '/assets/%2e%2e/%2e%2e/secret.txt', '/..\\secret.txt', '/%00/../secret.txt',
        '/%00', '/%zz', '/link.txt', '/linked/', '/linked/index.html', '/linked', '/inner/']) {
        for (const method of ['GET', 'HEAD']) {
            const { status, body, headers } = await fetch(path, { method });
            assert.ok(status >= 400 && status < 500, `${method} ${path}: status ${status}`);
            assert.ok(!body.includes(secret), `${method} ${path} served the file outside`);
            assert.notEqual(headers['content-length'], String(secret.length), `${method} ${path} told the outside file's size`);
        }
    }
});

test('other methods and overlong addresses are refused', async () => {
    for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS']) {
        const { status, headers } = await fetch('/index.html', { method });
        assert.equal(status, 405, method);
        assert.equal(headers.allow, 'GET, HEAD', method);
    }
    // The server answers before the client has sent it all, so the answer is read off a plain socket.
    const answer = await new Promise((resolve) => {
        let text = '';
        const socket = net.connect(site.port, '127.0.0.1', () => socket.end(`GET /${'a'.repeat(100000)} HTTP/1.1\r\nHost: x\r\n\r\n`));
        socket.on('data', (chunk) => { text += chunk; });
        socket.on('close', () => resolve(text));
        socket.on('error', () => {});
        socket.setTimeout(5000, () => socket.destroy());
    });
    assert.match(answer, /^HTTP\/1\.1 431 /);
});

test('listens on 127.0.0.1 only', () => {
    // Listening sockets (state 0A) of that port in the kernel's tables, by local address.
    const listening = ['/proc/net/tcp', '/proc/net/tcp6'].flatMap((table) => readFileSync(table, 'utf8').split('\n').slice(1)
        .map((line) => line.trim().split(/\s+/))
        .filter((f) => f.length > 3 && f[3] === '0A' && parseInt(f[1].split(':')[1], 16) === site.port)
        .map((f) => f[1].split(':')[0]));
    assert.deepEqual(listening, ['0100007F']);
});
