// What every browser test shares: the page served from build/web/page on this
// machine, headless Chromium through puppeteer-core, the game's canvas read
// back, and the verdicts counted.
//
// A test exits 77 (skipped) when Chromium, puppeteer-core or the page is
// missing, except under CI, where each of them must be there; CHROMIUM may
// name the browser.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const kSkipped = 77;
// Every deadline is this many times longer where ctest says the machine is
// slow (TALUSFALL_TEST_TIME_SCALE).
export const kTimeScale = Number(process.env.TALUSFALL_TEST_TIME_SCALE) || 1;
// Long enough for a two-core machine loaded by the whole suite, where
// starting Chromium and the page took over 30 s; a working page takes a
// second or two, and only a failing check waits this long.
export const kDeadlineMs = 90000 * kTimeScale;
const kAnswerDeadlineMs = 10000 * kTimeScale;

export const wait = (ms) => new Promise((done) => setTimeout(done, ms));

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

// Pixels of roughly the colour inside the rectangle, with the desktop smoke
// test's tolerance (ImageMagick's 12% fuzz: the root mean square of the three
// channels' differences).
const kDesktopFuzz = 0.12 * 255;
export function countColour(canvas, [x, y, w, h], [r, g, b], fuzz = kDesktopFuzz) {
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
export function heroColumn(canvas) {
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

// The mean row of the jacket, or null: smaller while the hero is in the air.
export function heroRow(canvas) {
  const kJacket = [255, 142, 41];
  const kCloseFuzz = 4;
  let sum = 0;
  let count = 0;
  for (let row = 12; row < 224; ++row) {
    const found = countColour(canvas, [0, row, canvas.width, 1], kJacket, kCloseFuzz);
    sum += row * found;
    count += found;
  }
  return count > 0 ? sum / count : null;
}

// The rocks may take the hero's last life while a test plays, which ends the
// game as it should and brings the menu back. Runs attempt (which returns
// 'menu' when the game ended under it, anything else when it is done) a few
// times over, starting a new game by startAgain (which returns once play
// shows) after each game that ended. What the last attempt returned, or
// 'menu' when no game lasted.
async function inAGameThatLasts(attempt, startAgain) {
  const kGames = 3;
  for (let game = 0; game < kGames; ++game) {
    const result = await attempt();
    if (result !== 'menu') return result;
    console.log('note: the rocks ended the game meanwhile; a new one is started');
    if (!(await startAgain())) break;
  }
  return 'menu';
}

// Holds a control (press, then let go by release) until the hero has walked
// kWalked pixels that way, or for a few seconds: however slowly a loaded
// machine runs the frames. A rock may stand in the way on one side, and a
// rock that strikes the hero puts him anywhere, so he walks left, then right,
// a few times over, until one walk gets through. Returns the columns seen.
export const kWalked = 6;
export async function walkEitherWay(page, { pressLeft, releaseLeft, pressRight, releaseRight, startAgain }) {
  const kLongestHoldMs = 3000 * kTimeScale;
  const kTries = 3;
  const seen = [];
  const walks = async (press, release, direction) => {
    const from = heroColumn(await page.readCanvas());
    let farthest = from;
    await press();
    const end = Date.now() + kLongestHoldMs;
    while (Date.now() < end && (from === null || farthest === null || (farthest - from) * direction < kWalked)) {
      await wait(50);
      const at = heroColumn(await page.readCanvas());
      if (at !== null && (farthest === null || (at - farthest) * direction > 0)) farthest = at;
    }
    await release();
    seen.push(`${direction < 0 ? 'left' : 'right'} ${from?.toFixed(1)} to ${farthest?.toFixed(1)}`);
    return from !== null && farthest !== null && (farthest - from) * direction >= kWalked;
  };
  const walksEitherWay = async () => {
    for (let attempt = 0; attempt < kTries; ++attempt) {
      if (await walks(pressLeft, releaseLeft, -1) || await walks(pressRight, releaseRight, +1)) return 'walked';
      if (await page.showsScreen('menu')) return 'menu';
    }
    seen.push(await page.sightReport());
    return 'stuck';
  };
  const walked = (await inAGameThatLasts(walksEitherWay, startAgain)) === 'walked';
  return { walked, seen: seen.join(', ') };
}

// Holds a control that jumps (press, then let go by release) until the
// jacket has risen kJumped pixels above the lowest it stood since, or for a
// few seconds. When it goes down the hero may be unable to jump (in the air
// after a strike, or on a rock still falling, which allows no jump): held, it
// jumps him as soon as the rules let him. Only a jump lifts him a little; a
// strike puts him back at the door's height, far higher than any jump, and
// the rise is counted from there afresh. Returns whether he jumped and the
// rows seen.
export const kJumped = 8;
export async function jumpWhileHeld(page, { press, release, startAgain }) {
  const kJumpRise = 18;  // a whole jump
  const kRiseSlack = 4;
  const kLongestHoldMs = 10000 * kTimeScale;
  const seen = [];
  const holdsToJump = async () => {
    let lowest = null;
    let highest = null;
    let result = 'stayed down';
    await press();
    const end = Date.now() + kLongestHoldMs;
    while (Date.now() < end && result === 'stayed down') {
      const canvas = await page.readCanvas();
      const row = heroRow(canvas);
      if (row === null) {
        if (page.shows(canvas, 'menu')) result = 'menu';
      } else if (lowest === null || row > lowest || lowest - row > kJumpRise + kRiseSlack) {
        if (lowest !== null && row < lowest) seen.push(`struck at y ${lowest.toFixed(1)}`);
        lowest = row;
        highest = row;
      } else {
        highest = Math.min(highest, row);
        if (lowest - highest >= kJumped) result = 'jumped';
      }
      if (result === 'stayed down') await wait(30);
    }
    await release();
    seen.push(lowest === null ? 'no jacket seen' : `jacket at y ${lowest.toFixed(1)}, up to ${highest.toFixed(1)}`);
    if (result === 'stayed down') seen.push(await page.sightReport());
    return result;
  };
  const jumped = (await inAGameThatLasts(holdsToJump, startAgain)) === 'jumped';
  return { jumped, seen: seen.join(', ') };
}

// Holds Start (press, then let go by release) until the pause screen shows,
// in a new game (by startAgain) if the rocks ended this one first. Whether it
// paused.
export async function pausePlay(page, { press, release, startAgain }) {
  const pauses = async () => {
    await press();
    const end = Date.now() + kDeadlineMs;
    let shown = null;
    while (Date.now() < end && shown === null) {
      if (await page.showsScreen('pause')) shown = 'pause';
      else if (await page.showsScreen('menu')) shown = 'menu';
      else await wait(100);
    }
    await release();
    return shown;
  };
  return (await inAGameThatLasts(pauses, startAgain)) === 'pause';
}

// Starts Chromium and the page server: { sourceDir, outputDir, url, server,
// browser, newPage, check, screenChecks, finish }.
export async function openBrowser(sourceDir, outputDir, { pageDir = join(sourceDir, 'build/web/page') } = {}) {
  const chromium = findChromium();
  if (!chromium) skip('Chromium is not installed (make deps installs it)');
  if (!existsSync(join(pageDir, 'index.html'))) skip('build/web/page has no page (make web builds it)');
  let puppeteer;
  try {
    const require = createRequire(join(sourceDir, 'package.json'));
    puppeteer = (await import(pathToFileURL(require.resolve('puppeteer-core')).href)).default;
  } catch {
    skip('puppeteer-core is not installed (npm ci installs it)');
  }
  const { serveDirectory } = await import(pathToFileURL(join(sourceDir, 'tools/web/serve.mjs')).href);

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
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, args, pipe: true, protocolTimeout: 120000 * kTimeScale,
  });
  mkdirSync(outputDir, { recursive: true });

  let failures = 0;
  const pageErrors = [];
  const consoleLines = [];  // shown when something fails

  function check(ok, text) {
    console.log(`${ok ? 'ok' : 'FAILED'}: ${text}`);
    if (!ok) ++failures;
    return ok;
  }

  // A page with the game's canvas helpers: read(), shoot(name), awaitScreen().
  // In a context of its own (isolated), the page starts with nothing kept
  // from earlier visits: no service worker, no cache.
  // A page that is to fail (failing) may raise errors.
  async function newPage(viewport = { width: 760, height: 720 }, { isolated = false, failing = false } = {}) {
    const page = await (isolated ? await browser.createBrowserContext() : browser).newPage();
    await page.setViewport(viewport);
    // The game pauses when its page loses the focus, and a browser under load
    // may move the focus between its pages late (to a neighbour of a page
    // that closed, say): each page keeps it. A test that takes the page out of
    // sight does so by the page's own events.
    await page.emulateFocusedPage(true);
    // What the browser told the page of its sight, for a test whose game
    // stood still: a pause nobody asked for says why here.
    await page.evaluateOnNewDocument(() => {
      window.sightEvents = [];
      const note = (what) => window.sightEvents.push(`${what} at ${Math.round(performance.now())} ms`);
      window.addEventListener('blur', () => note('blur'));
      window.addEventListener('focus', () => note('focus'));
      document.addEventListener('visibilitychange', () => note(document.visibilityState));
    });
    if (!failing) page.on('pageerror', (error) => pageErrors.push(error.message));
    page.warnings = [];  // every warning and error the page's console shows
    page.on('console', (message) => {
      if (message.type() === 'warn' || message.type() === 'error') page.warnings.push(message.text());
      // The test's own reading of the canvas draws this advice.
      if (!message.text().startsWith('Canvas2D:')) consoleLines.push(message.text());
    });
    // A page that never gives the browser its turn never answers: each
    // question has a deadline of its own.
    page.ask = (question, ...values) => Promise.race([
      page.evaluate(question, ...values),
      wait(kAnswerDeadlineMs).then(() => { throw new Error('the page did not answer'); }),
    ]);
    page.readCanvas = () => page.ask(() => {
      const canvas = document.getElementById('canvas');
      const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      return { width: image.width, height: image.height, pixels: Array.from(image.data) };
    });
    page.shoot = (name) => page.screenshot({ path: join(outputDir, `${name}.png`) });
    // Reads the canvas until it shows what the screen's check asks.
    page.awaitScreen = async (name, screen, { what = screenChecks[screen].what, deadlineMs = kDeadlineMs } = {}) => {
      const { box, colour, minimum } = screenChecks[screen];
      const end = Date.now() + deadlineMs;
      let found = 0;
      while (Date.now() < end) {
        try {
          found = countColour(await page.readCanvas(), box, colour);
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
    };
    // Whether a canvas read back shows the screen, and whether the page's
    // canvas shows it now, without a verdict.
    page.shows = (canvas, screen) => {
      const { box, colour, minimum } = screenChecks[screen];
      return countColour(canvas, box, colour) >= minimum;
    };
    page.showsScreen = async (screen) => page.shows(await page.readCanvas(), screen);
    page.sightReport = async () => {
      const sight = await page.ask(() => ({ events: window.sightEvents, now: Math.round(performance.now()) }));
      const paused = (await page.showsScreen('pause')) ? 'paused' : 'not paused';
      return `${paused}; the page's sight: ${sight.events.join(', ') || 'no events'} (now ${sight.now} ms)`;
    };
    // Reads the canvas until it no longer shows the screen; whether it went.
    page.awaitScreenGone = async (screen, deadlineMs = kDeadlineMs) => {
      const end = Date.now() + deadlineMs;
      while (Date.now() < end) {
        if (!(await page.showsScreen(screen))) return true;
        await wait(100);
      }
      return false;
    };
    return page;
  }

  // Closes everything and exits with the verdict. A hung page can keep the
  // browser from closing: it is then killed.
  async function finish(name) {
    check(pageErrors.length === 0, `the page raised no error${pageErrors.length ? ': ' + pageErrors.join('; ') : ''}`);
    await Promise.race([browser.close(), wait(10000 * kTimeScale)]);
    browser.process()?.kill('SIGKILL');
    server.close();
    server.closeAllConnections?.();
    rmSync(profile, { recursive: true, force: true });
    if (failures > 0 && consoleLines.length > 0) {
      console.log(`the page's console:\n  ${consoleLines.slice(-40).join('\n  ')}`);
    }
    console.log(failures === 0 ? `${name} passed` : `${name}: ${failures} failed`);
    process.exit(failures === 0 ? 0 : 1);
  }

  return { sourceDir, outputDir, url, server, browser, newPage, check, screenChecks, finish };
}
