// Plays the browser build in headless Chromium as a player would: serves
// build/web on this machine, presses keys on the page, and checks what each
// screen must show, reading the game's own canvas. Screenshots of the page go
// to OUTPUT_DIR.
//
//   node browser_smoke_test.mjs SOURCE_DIR OUTPUT_DIR
//
// Exits 77 (skipped) when Chromium, puppeteer-core or the page is missing,
// except under CI, where each of them must be there; CHROMIUM may name the
// browser.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const kSkipped = 77;
const sourceDir = resolve(process.argv[2] ?? '.');
const outputDir = resolve(process.argv[3] ?? join(sourceDir, 'build/web-screenshots'));
const pageDir = join(sourceDir, 'build/web');
const kDeadlineMs = 20000;

function skip(reason) {
  if (process.env.CI) {
    console.log(`FAILED: ${reason}`);
    process.exit(1);
  }
  console.log(`skipped: ${reason}`);
  process.exit(kSkipped);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH under this name
    }
  }
  return null;
}

const chromium = findChromium();
if (!chromium) skip('Chromium is not installed (make deps installs it)');
if (!existsSync(join(pageDir, 'index.html'))) skip('build/web has no page (make web builds it)');
let puppeteer;
try {
  const require = createRequire(join(sourceDir, 'package.json'));
  puppeteer = (await import(pathToFileURL(require.resolve('puppeteer-core')).href)).default;
} catch {
  skip('puppeteer-core is not installed (npm ci installs it)');
}
const { serveDirectory } = await import(pathToFileURL(join(sourceDir, 'tools/web/serve.mjs')).href);

// Pixels of roughly the colour inside the rectangle, with the desktop smoke
// test's tolerance (ImageMagick's 12% fuzz: the root mean square of the three
// channels' differences).
const kDesktopFuzz = 0.12 * 255;
function countColour(canvas, [x, y, w, h], [r, g, b], fuzz = kDesktopFuzz) {
  let found = 0;
  for (let row = y; row < y + h; ++row) {
    for (let column = x; column < x + w; ++column) {
      const at = (row * canvas.width + column) * 4;
      const dr = canvas.pixels[at] - r;
      const dg = canvas.pixels[at + 1] - g;
      const db = canvas.pixels[at + 2] - b;
      if (Math.sqrt((dr * dr + dg * dg + db * db) / 3) <= fuzz) ++found;
    }
  }
  return found;
}

// The mean column of the hero's orange jacket below the status line, or null.
// The jacket is matched closely (as the 16-bit display shows it): the light in
// the door is a near orange.
function heroColumn(canvas) {
  const kJacket = [255, 142, 41];
  const kCloseFuzz = 4;
  let sum = 0;
  let count = 0;
  for (let column = 0; column < canvas.width; ++column) {
    const found = countColour(canvas, [column, 12, 1, 212], kJacket, kCloseFuzz);
    sum += column * found;
    count += found;
  }
  return count > 0 ? sum / count : null;
}

// Pixels the console's display could not show: the sprites' magenta key, and
// colours that its 16 bits (5 red, 6 green, 5 blue) cannot hold, as SDL widens
// them again to 8 bits.
function unlikeTheConsole(canvas) {
  const shown = (value, bits) => {
    const kept = value >> (8 - bits);
    return ((kept << (8 - bits)) | (kept >> (2 * bits - 8))) === value;
  };
  let magenta = 0;
  let beyondDisplay = 0;
  for (let at = 0; at < canvas.pixels.length; at += 4) {
    const [r, g, b] = canvas.pixels.slice(at, at + 3);
    if (r === 255 && g === 0 && b === 255) ++magenta;
    else if (!shown(r, 5) || !shown(g, 6) || !shown(b, 5)) ++beyondDisplay;
  }
  return { magenta, beyondDisplay };
}

// What each screen must show, as the desktop smoke test checks it.
const screenChecks = Object.fromEntries(
  readFileSync(join(sourceDir, 'tests/support/screen_checks.tsv'), 'utf8')
    .split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => {
      const [screen, what, box, colour, minimum] = line.split('\t');
      const numbers = (text) => text.split(' ').map(Number);
      return [screen, { what, box: numbers(box), colour: numbers(colour), minimum: Number(minimum) }];
    }));

const profile = mkdtempSync(join(tmpdir(), 'talusfall-chromium-'));
const { server, url } = await serveDirectory(pageDir);
const args = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  `--user-data-dir=${profile}`,
];
// Chromium refuses to start as root inside its sandbox.
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, pipe: true });
mkdirSync(outputDir, { recursive: true });

let failures = 0;
const pageErrors = [];
const consoleLines = [];  // shown when something fails
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 760, height: 720 });
  page.on('pageerror', (error) => pageErrors.push(error.message));
  page.on('console', (message) => {
    // The test's own reading of the canvas draws this advice.
    if (!message.text().startsWith('Canvas2D:')) consoleLines.push(message.text());
  });

  const readCanvas = () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return { width: image.width, height: image.height, pixels: Array.from(image.data) };
  });
  const shoot = (name) => page.screenshot({ path: join(outputDir, `${name}.png`) });
  const wait = (ms) => new Promise((done) => setTimeout(done, ms));

  // Reads the canvas until it shows what the screen's check asks.
  async function awaitScreen(name, screen, what = screenChecks[screen].what) {
    const { box, colour, minimum } = screenChecks[screen];
    const end = Date.now() + kDeadlineMs;
    let found = 0;
    while (Date.now() < end) {
      try {
        found = countColour(await readCanvas(), box, colour);
      } catch {
        found = 0;  // the page is loading anew
      }
      if (found >= minimum) {
        console.log(`ok: ${name} shows ${what} (${found} pixels)`);
        return true;
      }
      await wait(100);
    }
    console.log(`FAILED: ${name} does not show ${what} (${found} pixels, wanted ${minimum})`);
    ++failures;
    return false;
  }

  function check(ok, text) {
    console.log(`${ok ? 'ok' : 'FAILED'}: ${text}`);
    if (!ok) ++failures;
  }

  // The volume of the mixer's first channel (0 to 128), as the game set it.
  const volume = () => page.evaluate(() => Math.round(SDL.channels[0].volume * 128));

  // Holds a key for a while: play and pause read held keys every frame.
  async function holdKey(key, ms) {
    await page.keyboard.down(key);
    await wait(ms);
    await page.keyboard.up(key);
  }

  // A screen as the desktop shows it (its screenshot, enlarged twice), at the
  // game's size.
  const readDesktopScreen = (name) => page.evaluate(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = 320;
    canvas.height = 240;
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, pixels: Array.from(pixels) };
  }, readFileSync(join(sourceDir, `docs/screenshots/${name}.png`)).toString('base64'));

  // Pixels whose colour differs by more than a level or two in some channel.
  function differingPixels(first, second) {
    const kLevels = 2;
    let count = 0;
    for (let at = 0; at < first.pixels.length; at += 4) {
      for (let channel = 0; channel < 3; ++channel) {
        if (Math.abs(first.pixels[at + channel] - second.pixels[at + channel]) > kLevels) {
          ++count;
          break;
        }
      }
    }
    return count;
  }

  await page.goto(url);
  await awaitScreen('intro', 'intro');
  const differing = differingPixels(await readCanvas(), await readDesktopScreen('intro'));
  check(differing === 0, `the intro's text stands exactly where the desktop draws it (${differing} pixels differ)`);
  check(await page.evaluate(() => document.activeElement?.id === 'canvas'), 'the canvas has the keyboard focus');
  const kSoundCount = 6;
  const soundsDecoded = await page.waitForFunction(
    (count) => SDL.audios.filter((sound) => sound?.webAudio?.decodedBuffer).length === count,
    { timeout: kDeadlineMs }, kSoundCount).then(() => true, () => false);
  check(soundsDecoded, `the ${kSoundCount} sounds are loaded and decoded`);
  await shoot('intro');
  check(await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const scale = canvas.getBoundingClientRect().width / 320;
    return Number.isInteger(scale) && scale >= 1 && getComputedStyle(canvas).imageRendering === 'pixelated';
  }), 'the canvas is enlarged by a whole number with sharp pixels');

  await page.keyboard.press('Space');
  await awaitScreen('menu', 'menu');
  await shoot('menu');
  await page.keyboard.press('Space');
  if (await awaitScreen('play', 'play')) {
    const field = await readCanvas();
    const { magenta, beyondDisplay } = unlikeTheConsole(field);
    check(magenta === 0 && beyondDisplay === 0,
          `the field shows no magenta and only colours of a 16-bit display ` +
          `(${magenta} magenta, ${beyondDisplay} other pixels)`);
    await wait(1500);  // the hero has come down to the ground
    // A rock may stand in the way on one side: the hero walks left, then right.
    const start = heroColumn(await readCanvas());
    await holdKey('ArrowLeft', 600);
    const left = heroColumn(await readCanvas());
    await holdKey('ArrowRight', 600);
    const right = heroColumn(await readCanvas());
    const kWalked = 16;
    const walkedLeft = start !== null && left !== null && left <= start - kWalked;
    const walkedRight = left !== null && right !== null && right >= left + kWalked;
    check(walkedLeft || walkedRight,
          `walking moves the hero (jacket at x ${start?.toFixed(1)}, ${left?.toFixed(1)} after left, ` +
          `${right?.toFixed(1)} after right)`);

    // The main-row keys: '-' lowers the volume, the unshifted '+' raises it.
    const first = await volume();
    await holdKey('Minus', 300);
    const lowered = await volume();
    await holdKey('Equal', 150);
    const raised = await volume();
    check(lowered < first && raised > lowered,
          `held - and + change the volume (${first}, then ${lowered}, then ${raised})`);

    await wait(4000);  // a few rocks land, so the picture shows a game under way
    await shoot('play');
    await page.keyboard.down('Escape');
    await awaitScreen('pause', 'pause');
    await page.keyboard.up('Escape');
    await shoot('pause');

    await page.keyboard.down('Backspace');
    await awaitScreen('menu-again', 'menu');
    await page.keyboard.up('Backspace');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Space');
    const ended = await page.waitForSelector('#ended.shown', { visible: true, timeout: kDeadlineMs })
      .then(() => true, () => false);
    check(ended, 'EXIT shows the ended page');
    if (ended) {
      await shoot('ended');
      await page.click('#again');
      await awaitScreen('intro-again', 'intro', 'the intro once more after Play again');
    }
  }
  check(pageErrors.length === 0, `the page raised no error${pageErrors.length ? ': ' + pageErrors.join('; ') : ''}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

if (failures > 0 && consoleLines.length > 0) {
  console.log(`the page's console:\n  ${consoleLines.join('\n  ')}`);
}
console.log(failures === 0 ? 'browser smoke test passed' : `browser smoke test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
