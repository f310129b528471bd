// Serves the browser build (build/web/page) to this machine only.
//
//   node tools/web/serve.mjs [DIR] [PORT]     (PORT 0 picks a free one)
//
// Only regular files whose real path lies inside DIR are served, to GET and
// HEAD, and only to pages that name this machine as their host: a page of
// another site that rebinds its own name to 127.0.0.1 is refused. Every answer
// carries validators, so a reload asks "has it changed?" and gets 304, and text
// and the game's files travel compressed when the browser accepts it.
import { createServer } from 'node:http';
import { constants as fsConstants } from 'node:fs';
import { open, realpath } from 'node:fs/promises';
import { extname, join, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pipeline } from 'node:stream';
import { createBrotliCompress, createGzip } from 'node:zlib';

const kContentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// Pictures are compressed already.
const kCompressed = new Set(['.png']);

// Far above the game's few hundred kilobytes, far below what would hurt.
export const kDefaultMaxFileBytes = 64 * 1024 * 1024;

const kAllowedHosts = new Set(['localhost', '127.0.0.1']);
const kAllowedMethods = 'GET, HEAD';

function hostName(hostHeader) {
  if (!hostHeader) return '';
  try {
    return new URL(`http://${hostHeader}`).hostname;
  } catch {
    return '';
  }
}

function plain(response, status, extraHeaders = {}) {
  response.writeHead(status, { 'X-Content-Type-Options': 'nosniff', ...extraHeaders }).end();
}

// The asked-for path as a file under root, or null for a broken address.
function requestedFile(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  return join(root, path.endsWith('/') ? path + 'index.html' : path);
}

// The open file if it is a regular file of at most maxBytes inside root (its
// links followed), else null. Opened without blocking, so a FIFO never holds a
// file thread, and checked again once open, so nothing swapped in meanwhile
// gets through.
async function openServable(root, file, maxBytes) {
  let real;
  try {
    real = await realpath(file);
  } catch {
    return null;
  }
  if (!real.startsWith(root + sep)) return null;
  let handle;
  try {
    handle = await open(real, fsConstants.O_RDONLY | fsConstants.O_NONBLOCK | fsConstants.O_NOFOLLOW);
    const stats = await handle.stat();
    if (stats.isFile() && stats.size <= maxBytes) return { handle, stats };
  } catch {
    // gone, unreadable or not a file
  }
  await handle?.close();
  return null;
}

function chosenEncoding(request, extension) {
  if (kCompressed.has(extension)) return null;
  const accepted = String(request.headers['accept-encoding'] ?? '')
    .split(',')
    .map((part) => part.trim().split(';')[0]);
  if (accepted.includes('br')) return 'br';
  if (accepted.includes('gzip')) return 'gzip';
  return null;
}

// Unchanged since the copy the browser holds, by either validator.
function unchanged(request, etag, modified) {
  const ifNoneMatch = request.headers['if-none-match'];
  if (ifNoneMatch !== undefined) {
    return ifNoneMatch.split(',').some((tag) => tag.trim() === etag || tag.trim() === '*');
  }
  const ifModifiedSince = Date.parse(request.headers['if-modified-since'] ?? '');
  return !Number.isNaN(ifModifiedSince) && Math.floor(modified / 1000) * 1000 <= ifModifiedSince;
}

async function answer(request, response, root, maxBytes) {
  if (!kAllowedHosts.has(hostName(request.headers.host))) {
    plain(response, 403);
    return;
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    plain(response, 405, { Allow: kAllowedMethods });
    return;
  }
  const file = requestedFile(root, request.url);
  if (file === null) {
    // A broken escape in the address is the asker's fault, not the server's end.
    plain(response, 400);
    return;
  }
  const servable = await openServable(root, file, maxBytes);
  if (servable === null) {
    plain(response, 404);
    return;
  }
  const { handle, stats } = servable;
  const extension = extname(file);
  const encoding = chosenEncoding(request, extension);
  // Each encoding is a body of its own and gets a tag of its own.
  const etag = `"${stats.size.toString(16)}-${Math.floor(stats.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
  const headers = {
    'Content-Type': kContentTypes[extension] ?? 'application/octet-stream',
    'X-Content-Type-Options': 'nosniff',
    'Cache-Control': 'no-cache',
    ETag: etag,
    'Last-Modified': new Date(stats.mtimeMs).toUTCString(),
    Vary: 'Accept-Encoding',
  };
  if (unchanged(request, etag, stats.mtimeMs)) {
    await handle.close();
    response.writeHead(304, headers).end();
    return;
  }
  if (encoding) headers['Content-Encoding'] = encoding;
  else headers['Content-Length'] = stats.size;
  if (request.method === 'HEAD' || stats.size === 0) {
    await handle.close();
    response.writeHead(200, headers).end();
    return;
  }
  response.writeHead(200, headers);
  // No more than the size the file had when it was checked, however it grows.
  const body = handle.createReadStream({ start: 0, end: stats.size - 1 });
  const stages = encoding ? [body, encoding === 'br' ? createBrotliCompress() : createGzip(), response] : [body, response];
  pipeline(...stages, () => {});
}

// Resolves with the server and the page's address once it listens.
export function serveDirectory(directory, port = 0, { maxFileBytes = kDefaultMaxFileBytes } = {}) {
  return realpath(directory).then((root) => {
    // A missing Host is refused below like a foreign one, with the same headers.
    const server = createServer({ requireHostHeader: false }, (request, response) => {
      answer(request, response, root, maxFileBytes).catch(() => {
        if (!response.headersSent) plain(response, 500);
        else response.destroy();
      });
    });
    return new Promise((resolveListening, reject) => {
      server.once('error', reject);
      server.listen(port, '127.0.0.1', () => {
        resolveListening({ server, url: `http://localhost:${server.address().port}/` });
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const directory = process.argv[2] ?? 'build/web/page';
  const port = Number(process.argv[3] ?? 8080);
  const { url } = await serveDirectory(directory, port);
  console.log(`Talusfall is served at ${url} (Ctrl+C stops it)`);
}
