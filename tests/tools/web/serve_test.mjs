// The local page server tried as a hostile page or a careless folder would try
// it: links out of the folder, devices and FIFOs, other methods, other hosts;
// and as a browser uses it: validators and the stored compressed forms.
//
//   node serve_test.mjs SOURCE_DIR
//
// The server runs as a child, as `make web-run` starts it, so that a server
// that reads /dev/zero without end cannot take this test down with it.
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, truncateSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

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
// Just under the cap, with no stored forms: sent as it is, however asked.
writeFileSync(join(served, 'large.data'), '');
truncateSync(join(served, 'large.data'), 60 * 1024 * 1024);
// The page's stored forms, as the build writes them; the game's file has a
// stale Brotli form (older than the file) and a gzip form that is a link out
// of the folder: neither may be sent.
writeFileSync(join(served, 'index.html.br'), brotliCompressSync(kPage));
writeFileSync(join(served, 'index.html.gz'), gzipSync(kPage));
const kGame = 'the game\'s own bytes '.repeat(300);
writeFileSync(join(served, 'game.js'), kGame);
writeFileSync(join(served, 'game.js.br'), brotliCompressSync('an older build'));
const kLongAgo = new Date('2001-01-01T00:00:00Z');
utimesSync(join(served, 'game.js.br'), kLongAgo, kLongAgo);
writeFileSync(join(folder, 'outside.gz'), gzipSync('outside the folder'));
symlinkSync('../outside.gz', join(served, 'game.js.gz'));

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

  // The stored form the browser takes, best first, as stored, with its
  // length; the plain file where there is none to take.
  const unpack = (encoding, body) => {
    try {
      if (encoding === 'br') return brotliDecompressSync(body).toString();
      if (encoding === 'gzip') return gunzipSync(body).toString();
      return body.toString();
    } catch {
      return `(not ${encoding})`;
    }
  };
  const forms = [
    { what: 'Brotli to a browser that takes it', path: '/index.html', accepts: 'gzip, deflate, br', sent: 'br', body: kPage },
    { what: 'gzip to a browser that takes no Brotli', path: '/index.html', accepts: 'gzip, deflate', sent: 'gzip', body: kPage },
    { what: 'gzip where Brotli is refused by q=0', path: '/index.html', accepts: 'br;q=0, gzip', sent: 'gzip', body: kPage },
    { what: 'the plain page to a browser that takes neither', path: '/index.html', accepts: 'deflate', sent: undefined, body: kPage },
    { what: 'the plain page where both are refused', path: '/index.html', accepts: 'br;q=0, gzip;q=0', sent: undefined, body: kPage },
    { what: 'a file without stored forms as it is', path: '/inner/index.html', accepts: 'gzip, br', sent: undefined, body: 'inner page' },
    { what: 'no stale form and no form outside the folder', path: '/game.js', accepts: 'gzip, br', sent: undefined, body: kGame },
  ];
  for (const form of forms) {
    const answer = await ask(form.path, { headers: { 'Accept-Encoding': form.accepts } });
    const encoding = answer.headers['content-encoding'];
    check(answer.status === 200 && encoding === form.sent && unpack(encoding, answer.body) === form.body &&
          Number(answer.headers['content-length']) === answer.body.length && answer.headers.vary === 'Accept-Encoding',
          `the server sends ${form.what} (${encoding ?? 'plain'}, ${answer.body.length} bytes said and sent)`);
  }
  const brotli = await ask('/index.html', { headers: { 'Accept-Encoding': 'br' } });
  check(brotli.body.length < kPage.length / 4, `the Brotli form is the small one stored (${brotli.body.length} of ${kPage.length} bytes)`);
  const tags = new Set([first.headers.etag, brotli.headers.etag,
    (await ask('/index.html', { headers: { 'Accept-Encoding': 'gzip' } })).headers.etag]);
  check(tags.size === 3, 'each form of the page has a tag of its own');
  const byBrotliTag = await ask('/index.html', { headers: { 'Accept-Encoding': 'br', 'If-None-Match': brotli.headers.etag } });
  check(byBrotliTag.status === 304, `the Brotli form's tag gives 304 (${byBrotliTag.status})`);

  // Four browsers at once asking for a large file: each gets it as it is,
  // straight from the disk, its whole length said at once.
  const large = await Promise.all([1, 2, 3, 4].map(() =>
    ask('/large.data', { headers: { 'Accept-Encoding': 'gzip, br' }, limit: 1 << 16 })));
  check(large.every((answer) => answer.status === 200 && !answer.headers['content-encoding'] &&
                                Number(answer.headers['content-length']) === 60 * 1024 * 1024),
        `a large file without stored forms is sent as it is to four at once (${large.map((answer) => answer.status).join(', ')})`);
} finally {
  server.kill();
  rmSync(folder, { recursive: true, force: true });
}

console.log(failures === 0 ? 'page server test passed' : `page server test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
