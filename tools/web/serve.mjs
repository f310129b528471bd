// Serves the browser build (build/web/page) to this machine only.
//
//   node tools/web/serve.mjs [DIR] [PORT]     (PORT 0 picks a free one)
//
// Only regular files whose real path lies inside DIR are served, to GET and
// HEAD, and only to pages that name this machine as their host: a page of
// another site that rebinds its own name to 127.0.0.1 is refused. Every answer
// carries validators, so a reload asks "has it changed?" and gets 304. Nothing
// is compressed here: the build writes each file's Brotli and gzip forms
// beside it (NAME.br, NAME.gz), and the form the browser accepts is sent as
// stored, as any static host that serves stored forms does.
import { createServer } from 'node:http';
import { constants as fsConstants } from 'node:fs';
import { open, realpath } from 'node:fs/promises';
import { extname, join, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pipeline } from 'node:stream';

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

// The stored forms, best first, by the suffix the build gives them.
const kStoredForms = [{ encoding: 'br', suffix: '.br' }, { encoding: 'gzip', suffix: '.gz' }];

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

// The encodings the request accepts; "br;q=0" refuses Brotli.
function acceptedEncodings(request) {
  const accepted = new Set();
  for (const part of String(request.headers['accept-encoding'] ?? '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';').map((piece) => piece.trim());
    const quality = parameters.find((parameter) => parameter.startsWith('q='));
    if (name && !(quality && Number(quality.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

// The best stored form of the file that the request accepts, opened, or null.
// A form older than its file is left from another build and never sent.
async function openStoredForm(request, root, file, original, maxBytes) {
  const accepted = acceptedEncodings(request);
  for (const { encoding, suffix } of kStoredForms) {
    if (!accepted.has(encoding)) continue;
    const stored = await openServable(root, file + suffix, maxBytes);
    if (stored && stored.stats.mtimeMs >= original.mtimeMs) return { encoding, ...stored };
    await stored?.handle.close();
  }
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
  const original = servable.stats;
  const stored = await openStoredForm(request, root, file, original, maxBytes);
  if (stored) await servable.handle.close();
  const { handle, stats } = stored ?? servable;
  const encoding = stored?.encoding;
  // Each encoding is a body of its own and gets a tag of its own.
  const version = `${original.size.toString(16)}-${Math.floor(original.mtimeMs).toString(16)}`;
  const etag = `"${version}${encoding ? '-' + encoding : ''}"`;
  const headers = {
    'Content-Type': kContentTypes[extname(file)] ?? 'application/octet-stream',
    'X-Content-Type-Options': 'nosniff',
    'Cache-Control': 'no-cache',
    ETag: etag,
    'Last-Modified': new Date(original.mtimeMs).toUTCString(),
    Vary: 'Accept-Encoding',
  };
  if (unchanged(request, etag, original.mtimeMs)) {
    await handle.close();
    response.writeHead(304, headers).end();
    return;
  }
  if (encoding) headers['Content-Encoding'] = encoding;
  headers['Content-Length'] = stats.size;
  if (request.method === 'HEAD' || stats.size === 0) {
    await handle.close();
    response.writeHead(200, headers).end();
    return;
  }
  response.writeHead(200, headers);
  // No more than the size the file had when it was checked, however it grows.
  pipeline(handle.createReadStream({ start: 0, end: stats.size - 1 }), response, () => {});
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
