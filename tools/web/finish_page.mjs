// Finishes build/web/page once the game is linked: the page as index.html, its
// manifest and icons, the service worker stamped with a version made from
// every file it keeps, and sizes.txt, the bytes of each of the game's files as
// served and as gzip sends them.
//
//   node tools/web/finish_page.mjs SOURCE_DIR OUTPUT_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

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

const kGzipLevel = 9;
const rows = kGameFiles.map((file) => {
  const bytes = readFileSync(join(outputDir, file));
  return { file, size: bytes.length, gzipped: gzipSync(bytes, { level: kGzipLevel }).length };
});
const total = rows.reduce((sum, row) => ({ size: sum.size + row.size, gzipped: sum.gzipped + row.gzipped }),
                          { size: 0, gzipped: 0 });
const line = (name, size, gzipped) =>
  `${name.padEnd(16)}${size.toLocaleString('en').padStart(12)}${gzipped.toLocaleString('en').padStart(12)}`;
writeFileSync(join(outputDir, 'sizes.txt'), [
  'file'.padEnd(16) + 'bytes'.padStart(12) + 'gzipped'.padStart(12),
  ...rows.map((row) => line(row.file, row.size, row.gzipped)),
  line('all four', total.size, total.gzipped),
  '',
].join('\n'));
