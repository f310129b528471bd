// Finishes build/web/page once the game is linked: the page as index.html, its
// manifest and icons, the service worker stamped with a version made from
// every file it keeps, each file's Brotli and gzip forms beside it (NAME.br,
// NAME.gz: a server sends the stored form and never compresses on request),
// and sizes.txt, the bytes of each of the game's files and of its stored
// forms.
//
//   node tools/web/finish_page.mjs SOURCE_DIR OUTPUT_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';

const sourceDir = resolve(process.argv[2] ?? '.');
const outputDir = resolve(process.argv[3] ?? join(sourceDir, 'build/web/page'));
const pageDir = join(sourceDir, 'src/platform/web');
const packagingDir = join(sourceDir, 'packaging/web');

copyFileSync(join(pageDir, 'page.html'), join(outputDir, 'index.html'));
copyFileSync(join(pageDir, 'page_replays.js'), join(outputDir, 'page_replays.js'));
copyFileSync(join(packagingDir, 'manifest.webmanifest'), join(outputDir, 'manifest.webmanifest'));
mkdirSync(join(outputDir, 'icons'), { recursive: true });
const icons = readdirSync(join(packagingDir, 'icons')).filter((name) => name.endsWith('.png')).sort();
for (const icon of icons) copyFileSync(join(packagingDir, 'icons', icon), join(outputDir, 'icons', icon));

// The game's four files, then what the page shows around it.
const kGameFiles = ['index.html', 'talusfall.js', 'talusfall.wasm', 'talusfall.data'];
const kept = [...kGameFiles, 'page_replays.js', 'manifest.webmanifest', ...icons.map((icon) => `icons/${icon}`)];
const version = createHash('sha256');
for (const file of kept) version.update(file).update(readFileSync(join(outputDir, file)));
const worker = readFileSync(join(pageDir, 'service_worker.js'), 'utf8')
  .replace('@VERSION@', version.digest('hex').slice(0, 16))
  .replace('@FILES@', JSON.stringify(['./', ...kept]));
writeFileSync(join(outputDir, 'service_worker.js'), worker);

// Every file but the pictures, which are compressed already; the slowest,
// smallest forms, as they are made once per build.
const kGzipLevel = 9;
const kBrotliQuality = 11;
const kText = /\.(html|js|webmanifest)$/;
const compressed = ['service_worker.js', ...kept.filter((file) => !file.endsWith('.png'))];
const storedSizes = {};
for (const file of compressed) {
  const bytes = readFileSync(join(outputDir, file));
  const brotli = brotliCompressSync(bytes, { params: {
    [zlib.BROTLI_PARAM_QUALITY]: kBrotliQuality,
    [zlib.BROTLI_PARAM_MODE]: kText.test(file) ? zlib.BROTLI_MODE_TEXT : zlib.BROTLI_MODE_GENERIC,
    [zlib.BROTLI_PARAM_SIZE_HINT]: bytes.length,
  } });
  const gzip = gzipSync(bytes, { level: kGzipLevel });
  writeFileSync(join(outputDir, `${file}.br`), brotli);
  writeFileSync(join(outputDir, `${file}.gz`), gzip);
  storedSizes[file] = { size: bytes.length, gzip: gzip.length, brotli: brotli.length };
}

const rows = kGameFiles.map((file) => ({ file, ...storedSizes[file] }));
const total = rows.reduce((sum, row) => ({
  file: sum.file, size: sum.size + row.size, gzip: sum.gzip + row.gzip, brotli: sum.brotli + row.brotli,
}), { file: 'all four', size: 0, gzip: 0, brotli: 0 });
const line = (row) => row.file.padEnd(16) +
  [row.size, row.gzip, row.brotli].map((bytes) => bytes.toLocaleString('en').padStart(12)).join('');
writeFileSync(join(outputDir, 'sizes.txt'), [
  'file'.padEnd(16) + ['bytes', 'gzip', 'brotli'].map((column) => column.padStart(12)).join(''),
  ...rows.map(line),
  line(total),
  '',
].join('\n'));
