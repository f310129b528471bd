// Measures the page as a first-time visitor and a player get it, in headless
// Chromium, and prints the medians of RUNS runs (a measured run, not a test):
//
// - the cold first frame: from the start of the visit, with nothing kept
//   (no cache, no service worker), until the first frame reaches the canvas
//   in view; on this machine's own network, and throttled to Fast 4G (170 ms,
//   9 Mbit/s down, 1.5 Mbit/s up), with the bytes that crossed the wire;
// - the main thread's share of the time on the intro, in play and on the
//   pause screen (Chromium's own count of the time its tasks took).
//
//   node measure_page.mjs SOURCE_DIR [RUNS]      (make web-timings)
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { openBrowser, wait } from './page_fixture.mjs';

const sourceDir = resolve(process.argv[2] ?? '.');
const kRuns = Number(process.argv[3] ?? 5);
const { url, server, browser, newPage } = await openBrowser(sourceDir, mkdtempSync(join(tmpdir(), 'talusfall-measure-')));

const kFast4G = { offline: false, latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 };
const kShareMs = 5000;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The time of the first drawing on the canvas in view, from the visit's start.
function recordFirstFrame() {
  window.firstFrameMs = null;
  const prototype = CanvasRenderingContext2D.prototype;
  for (const name of ['putImageData', 'drawImage', 'fillRect']) {
    const draw = prototype[name];
    prototype[name] = function drawn(...values) {
      if (window.firstFrameMs === null && this.canvas.id === 'canvas') window.firstFrameMs = performance.now();
      return draw.apply(this, values);
    };
  }
}

async function coldFirstFrame(network) {
  const page = await newPage({ width: 1280, height: 800 }, { isolated: true });
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (network) await session.send('Network.emulateNetworkConditions', network);
  let bytes = 0;
  session.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  await page.evaluateOnNewDocument(recordFirstFrame);
  await page.goto(url);
  await page.waitForFunction(() => window.firstFrameMs !== null, { timeout: 120000 });
  const ms = await page.evaluate(() => window.firstFrameMs);
  await page.close();
  return { ms, bytes };
}

// The main thread's busy share over kShareMs on the screen now shown.
async function mainThreadShare(session) {
  const busy = async () => (await session.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const before = await busy();
  const from = Date.now();
  await wait(kShareMs);
  return (await busy() - before) / ((Date.now() - from) / 1000);
}

async function shares() {
  const page = await newPage({ width: 1280, height: 800 });
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  await page.goto(url);
  await page.awaitScreen('intro', 'intro');
  const intro = await mainThreadShare(session);
  await page.keyboard.press('Space');
  await page.awaitScreen('menu', 'menu');
  await page.keyboard.press('Space');
  await page.awaitScreen('play', 'play');
  const play = await mainThreadShare(session);
  await page.keyboard.down('Escape');
  await page.awaitScreen('pause', 'pause');
  await page.keyboard.up('Escape');
  const pause = await mainThreadShare(session);
  await page.close();
  return { intro, play, pause };
}

const cold = { local: [], fast4g: [] };
const busy = { intro: [], play: [], pause: [] };
for (let run = 0; run < kRuns; ++run) {
  cold.local.push(await coldFirstFrame(null));
  cold.fast4g.push(await coldFirstFrame(kFast4G));
  const share = await shares();
  for (const screen of Object.keys(busy)) busy[screen].push(share[screen]);
}
const frameLine = (what, runs) => `${what.padEnd(34)}${median(runs.map((run) => run.ms)).toFixed(0).padStart(6)} ms` +
  `${(median(runs.map((run) => run.bytes)) / 1000).toFixed(1).padStart(9)} kB over the wire`;
console.log(`cold first frame, median of ${kRuns}:`);
console.log(frameLine('  this machine\'s network', cold.local));
console.log(frameLine('  Fast 4G (170 ms, 9/1.5 Mbit/s)', cold.fast4g));
console.log(`main thread busy, median of ${kRuns} runs of ${kShareMs / 1000} s:`);
for (const [screen, values] of Object.entries(busy)) {
  console.log(`  ${screen.padEnd(32)}${(100 * median(values)).toFixed(1).padStart(6)} %`);
}
await Promise.race([browser.close(), wait(10000)]);
browser.process()?.kill('SIGKILL');
server.close();
server.closeAllConnections?.();
