// The local page server tried as a hostile page or a careless folder would try
// it: links out of the folder, devices and FIFOs, other methods, other hosts;
// and as a browser uses it: validators and compression.
//
//   node serve_test.mjs SOURCE_DIR
//
// The server runs as a child, as `make web-run` starts it, so that a server
// that reads /dev/zero without end cannot take this test down with it.
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, truncateSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gunzipSync } from 'node:zlib';

const sourceDir = resolve(process.argv[2] ?? '.');
// Longer where ctest says the machine is slow.
const kAnswerDeadlineMs = 5000 * (Number(process.env.TALUSFALL_TEST_TIME_SCALE) || 1);

const folder = mkdtempSync(join(tmpdir(), 'talusfall-serve-'));
const served = join(folder, 'served');
mkdirSync(join(served, 'inner'), { recursive: true });
const kPage = '<!doctype html><title>page</title>' + 'the game '.repeat(400);
writeFileSync(join(served, 'index.html'), kPage);
writeFileSync(join(served, 'inner', 'index.html'), 'inner page');
writeFileSync(join(folder, 'secret.txt'), 'outside the folder');
symlinkSync('/etc', join(served, 'rootlink'));
symlinkSync('/proc', join(served, 'proclink'));
symlinkSync('/dev/zero', join(served, 'zero.data'));
symlinkSync('../secret.txt', join(served, 'secret.txt'));
symlinkSync('index.html', join(served, 'alias.html'));  // a link inside the folder is fine
execFileSync('mkfifo', [join(served, 'pipe.data')]);
// Sparse: above the server's size cap without taking the disk's room.
writeFileSync(join(served, 'huge.data'), '');
truncateSync(join(served, 'huge.data'), 65 * 1024 * 1024);

const server = spawn(process.execPath, [join(sourceDir, 'tools/web/serve.mjs'), served, '0'],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise((found, failed) => {
  let output = '';
  server.stdout.on('data', (chunk) => {
    output += chunk;
    const match = output.match(/localhost:(\d+)/);
    if (match) found(Number(match[1]));
  });
  server.once('exit', () => failed(new Error('the server did not start')));
});

// The answer's status, headers and first bytes (at most `limit`), or a status
// of 'no answer' when none comes in time.
function ask(path, { method = 'GET', headers = {}, limit = 1 << 20 } = {}) {
  return new Promise((done) => {
    const chunks = [];
    let size = 0;
    const sent = { Host: `localhost:${port}`, ...headers };
    const withoutHost = sent.Host === '';
    if (withoutHost) delete sent.Host;
    const asking = request({ host: '127.0.0.1', port, path, method, headers: sent, setHost: !withoutHost },
      (response) => {
        response.on('data', (chunk) => {
          chunks.push(chunk);
          size += chunk.length;
          if (size >= limit) {
            asking.destroy();
            done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) });
          }
        });
        response.on('end', () =>
          done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
        response.on('error', () => {});
      });
    asking.setTimeout(kAnswerDeadlineMs, () => {
      asking.destroy();
      done({ status: 'no answer', headers: {}, body: Buffer.alloc(0) });
    });
    asking.on('error', () => done({ status: 'no answer', headers: {}, body: Buffer.alloc(0) }));
    asking.end();
  });
}

let failures = 0;
function check(ok, text) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${text}`);
  if (!ok) ++failures;
}

try {
  // What must be refused, and how.
  const refusals = [
    { what: 'a link to /etc', path: '/rootlink/passwd', status: 404 },
    { what: "the server's own environment through a link to /proc", path: '/proclink/self/environ', status: 404 },
    { what: 'a link to a file outside the folder', path: '/secret.txt', status: 404 },
    { what: 'a link to /dev/zero', path: '/zero.data', status: 404 },
    { what: 'a FIFO', path: '/pipe.data', status: 404 },
    { what: 'a file above the size cap', path: '/huge.data', status: 404 },
    { what: 'a climb out by dots', path: '/%2e%2e/secret.txt', status: 404 },
    { what: 'a broken escape', path: '/%E0%A4%A', status: 400 },
    { what: 'POST', path: '/index.html', method: 'POST', status: 405 },
    { what: 'PUT', path: '/index.html', method: 'PUT', status: 405 },
    { what: 'DELETE', path: '/index.html', method: 'DELETE', status: 405 },
    { what: 'OPTIONS', path: '/index.html', method: 'OPTIONS', status: 405 },
    { what: 'a foreign Host (DNS rebinding)', path: '/index.html', headers: { Host: `rebind.example:${port}` }, status: 403 },
    { what: 'a Host that only starts like this machine', path: '/index.html', headers: { Host: 'localhost.example' }, status: 403 },
    { what: 'no Host at all', path: '/index.html', headers: { Host: '' }, status: 403 },
  ];
  for (const refusal of refusals) {
    const { status, headers } = await ask(refusal.path, { ...refusal, limit: 64 });
    check(status === refusal.status && headers['x-content-type-options'] === 'nosniff',
          `${refusal.what} is refused with ${refusal.status} (got ${status})`);
  }
  const options = await ask('/index.html', { method: 'OPTIONS' });
  check(options.headers.allow === 'GET, HEAD', `405 names what is allowed (${options.headers.allow})`);

  // FIFOs must not tie up the server's file threads.
  await Promise.all([1, 2, 3, 4, 5, 6].map(() => ask('/pipe.data', { limit: 64 })));
  const afterFifos = await ask('/index.html');
  check(afterFifos.status === 200, `the page still answers after six asks for a FIFO (${afterFifos.status})`);

  // What must be served.
  for (const [what, path, body] of [
    ['the page', '/', kPage],
    ['a folder\'s page', '/inner/', 'inner page'],
    ['a link inside the folder', '/alias.html', kPage],
    ['the page asked for as 127.0.0.1', '/index.html', kPage],
  ]) {
    const headers = path === '/index.html' ? { Host: `127.0.0.1:${port}` } : {};
    const answer = await ask(path, { headers });
    check(answer.status === 200 && answer.body.toString() === body &&
          answer.headers['x-content-type-options'] === 'nosniff' &&
          answer.headers['content-type'] === 'text/html; charset=utf-8',
          `${what} is served whole as HTML with nosniff (${answer.status})`);
  }
  const head = await ask('/index.html', { method: 'HEAD' });
  check(head.status === 200 && head.body.length === 0 && Number(head.headers['content-length']) === kPage.length,
        `HEAD gives the headers alone (${head.status}, ${head.headers['content-length']} bytes said)`);

  // A reload asks again with the validators and gets no body.
  const first = await ask('/index.html');
  check(Boolean(first.headers.etag) && Boolean(first.headers['last-modified']),
        `the page carries an ETag and Last-Modified (${first.headers.etag}, ${first.headers['last-modified']})`);
  const byTag = await ask('/index.html', { headers: { 'If-None-Match': first.headers.etag ?? '"none"' } });
  check(byTag.status === 304 && byTag.body.length === 0, `If-None-Match with its tag gives 304 (${byTag.status})`);
  const byDate = await ask('/index.html', { headers: { 'If-Modified-Since': first.headers['last-modified'] ?? 'never' } });
  check(byDate.status === 304, `If-Modified-Since its date gives 304 (${byDate.status})`);
  const stale = await ask('/index.html', { headers: { 'If-None-Match': '"another"' } });
  check(stale.status === 200 && stale.body.toString() === kPage, `another tag gets the page again (${stale.status})`);

  // Compressed when asked, and the same bytes once unpacked.
  const gzipped = await ask('/index.html', { headers: { 'Accept-Encoding': 'gzip' } });
  let unpacked = '';
  try {
    unpacked = gunzipSync(gzipped.body).toString();
  } catch {
    unpacked = '(not gzip)';
  }
  check(gzipped.headers['content-encoding'] === 'gzip' && unpacked === kPage && gzipped.body.length < kPage.length / 4,
        `gzip is sent to a browser that takes it (${gzipped.body.length} of ${kPage.length} bytes)`);
  check(gzipped.headers.etag !== first.headers.etag && gzipped.headers.vary === 'Accept-Encoding',
        'the gzipped page has a tag of its own and varies by Accept-Encoding');
} finally {
  server.kill();
  rmSync(folder, { recursive: true, force: true });
}

console.log(failures === 0 ? 'page server test passed' : `page server test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
