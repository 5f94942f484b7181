// Serves a folder (the built page) on 127.0.0.1 only; nothing outside the folder is
// ever read, not even through a link.
//   node src/web/serve.mjs FOLDER [PORT]      (PORT also from the environment)
// Debian's node-serve-static does the serving (ETag and Last-Modified, conditional
// requests, ranges, a redirect for a folder asked for without its slash, errors as
// responses) and node-compression the gzip, where the browser accepts it and the
// file is not compressed already. Both are found through NODE_PATH=/usr/share/nodejs.
import { promises as fs, statSync, realpathSync } from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';

function fail(message) {
  console.error(`serve: ${message}`);
  process.exit(2);
}

const require = createRequire(import.meta.url);
function library(name) {
  try {
    return require(name);
  } catch (error) {
    if (error.code !== 'MODULE_NOT_FOUND') throw error;
    fail(`${name} not found: install Debian's node-${name} and run with NODE_PATH=/usr/share/nodejs`);
  }
}
const serveStatic = library('serve-static');
const compression = library('compression');
const parseUrl = library('parseurl');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.ogg': 'audio/ogg',
  '.png': 'image/png',
};
// Compressed already: gzip changes the music's size (Opus in Ogg) by under 0.1 %
// and made 200 parallel downloads of it 8 times slower. The wasm and the pictures
// shrink to a third.
const kCompressed = new Set(['audio/ogg', 'image/png']);

function portFrom(text) {
  if (!/^\d{1,5}$/.test(text) || Number(text) > 65535) fail(`bad port "${text}": a number from 0 to 65535`);
  return Number(text);
}

function folderFrom(name) {
  const folder = path.resolve(name);
  let stat;
  try {
    stat = statSync(folder);
  } catch (error) {
    fail(`cannot serve ${folder}: ${error.code === 'ENOENT' ? 'no such folder' : error.message}`);
  }
  if (!stat.isDirectory()) fail(`cannot serve ${folder}: not a folder`);
  return folder;
}

const root = folderFrom(process.argv[2] ?? 'build/web');
const realRoot = realpathSync(root);
const port = portFrom(process.argv[3] ?? process.env.PORT ?? '8070');

const files = serveStatic(root, {
  fallthrough: false,
  cacheControl: false,
  setHeaders(response, file) {
    response.setHeader('Content-Type', kTypes[path.extname(file).toLowerCase()] ?? 'application/octet-stream');
    // Kept, but asked again on each use: a rebuilt page is never stale, an unchanged
    // one costs a 304.
    response.setHeader('Cache-Control', 'no-cache');
  },
});
const gzip = compression({
  // A range is of the file as stored, so it is never compressed.
  filter: (request, response) => !request.headers.range && !kCompressed.has(response.getHeader('Content-Type')),
});

// The file (or folder) the library will look up for this request, or null when the
// path does not decode (the library refuses it). The same steps as the library's.
function fileFor(request) {
  let name;
  try {
    name = decodeURIComponent(parseUrl(request).pathname);
  } catch {
    return null;
  }
  if (name.includes('\0')) return null;
  return path.join(root, path.normalize('.' + path.sep + name));
}

const inside = (real) => real === realRoot || real.startsWith(realRoot + path.sep);

// Whether the request names something that, through a link, is outside the folder:
// the file itself, or the index.html of a folder.
async function leadsOut(file) {
  for (const candidate of [file, path.join(file, 'index.html')]) {
    const real = await fs.realpath(candidate).catch(() => null);
    if (real !== null && !inside(real)) return true;
  }
  return false;
}

// Errors from the library (404, 403, 416, a read that failed: 500) as a short
// text; a failure after the headers went out can only cut the response short.
function answerError(request, response, error) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  const status = error.status ?? 500;
  if (status >= 500) console.error(`serve: ${request.method} ${request.url}: ${error.message}`);
  for (const name of response.getHeaderNames()) response.removeHeader(name);
  response.setHeader('X-Content-Type-Options', 'nosniff');
  if (error.headers) for (const [name, value] of Object.entries(error.headers)) response.setHeader(name, value);
  const body = `${http.STATUS_CODES[status] ?? status}\n`.toLowerCase();
  response.statusCode = status;
  response.setHeader('Content-Type', 'text/plain; charset=utf-8');
  response.setHeader('Content-Length', Buffer.byteLength(body));
  response.end(request.method === 'HEAD' ? undefined : body);
}

async function answer(request, response) {
  response.setHeader('X-Content-Type-Options', 'nosniff');
  const file = fileFor(request);
  if (file !== null && await leadsOut(file)) {
    answerError(request, response, { status: 404 });
    return;
  }
  gzip(request, response, () => files(request, response, (error) => answerError(request, response, error)));
}

const server = http.createServer((request, response) => {
  answer(request, response).catch((error) => answerError(request, response, error));
});

// Before listening, an error (the port taken, not allowed) stops the server; after
// it, an error (too many open files at accept) is only reported.
server.once('error', (error) => fail(`cannot listen on 127.0.0.1:${port}: ${error.message}`));
server.listen(port, '127.0.0.1', () => {
  server.removeAllListeners('error');
  server.on('error', (error) => console.error(`serve: ${error.message}`));
  console.log(`serving ${root} on http://127.0.0.1:${server.address().port}/`);
});
