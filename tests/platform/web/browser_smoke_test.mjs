// Plays the browser build in headless Chromium as a player would: serves
// build/web/page on this machine, presses keys on the page, and checks what each
// screen must show, reading the game's own canvas. Screenshots of the page go
// to OUTPUT_DIR.
//
//   node browser_smoke_test.mjs SOURCE_DIR OUTPUT_DIR
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { kDeadlineMs, openBrowser, pausePlay, wait, walkEitherWay } from './page_fixture.mjs';

const sourceDir = resolve(process.argv[2] ?? '.');
const outputDir = resolve(process.argv[3] ?? join(sourceDir, 'build/web/screenshots'));
const { url, newPage, check, finish } = await openBrowser(sourceDir, outputDir);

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

try {
  const page = await newPage();
  const readCanvas = page.readCanvas;
  const shoot = page.shoot;
  const awaitScreen = (name, screen, what) => page.awaitScreen(name, screen, what ? { what } : {});

  // The volume of the mixer's first channel (0 to 128), as the game set it.
  const volume = () => page.evaluate(() => Math.round(SDL.channels[0].volume * 128));

  // Holds a key until the game has answered it: play reads held keys once a
  // frame, however slowly a loaded machine runs the frames.
  async function holdKeyUntil(key, answered) {
    await page.keyboard.down(key);
    const end = Date.now() + kDeadlineMs;
    while (Date.now() < end && !(await answered())) await wait(50);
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

  // A press acts when the key goes down, not when it comes up.
  await page.keyboard.down('Space');
  await awaitScreen('menu', 'menu', 'the menu while Space is still held');
  await page.keyboard.up('Space');
  await shoot('menu');
  await page.keyboard.press('Space');
  if (await awaitScreen('play', 'play')) {
    const field = await readCanvas();
    const { magenta, beyondDisplay } = unlikeTheConsole(field);
    check(magenta === 0 && beyondDisplay === 0,
          `the field shows no magenta and only colours of a 16-bit display ` +
          `(${magenta} magenta, ${beyondDisplay} other pixels)`);
    await wait(1500);  // the hero has come down to the ground
    const startAgain = async () => {
      await page.keyboard.press('Space');
      return awaitScreen('play again', 'play');
    };
    const walk = await walkEitherWay(page, {
      pressLeft: () => page.keyboard.down('ArrowLeft'), releaseLeft: () => page.keyboard.up('ArrowLeft'),
      pressRight: () => page.keyboard.down('ArrowRight'), releaseRight: () => page.keyboard.up('ArrowRight'),
      startAgain,
    });
    check(walk.walked, `walking moves the hero (jacket from ${walk.seen})`);

    // The main-row keys: '-' lowers the volume, the unshifted '+' raises it.
    // Lowered by a few steps, as + raises only from 110 down.
    const kLoweredBy = 15;
    const first = await volume();
    await holdKeyUntil('Minus', async () => (await volume()) <= first - kLoweredBy);
    const lowered = await volume();
    await holdKeyUntil('Equal', async () => (await volume()) > lowered);
    const raised = await volume();
    check(lowered < first && raised > lowered,
          `held - and + change the volume (${first}, then ${lowered}, then ${raised})`);

    await wait(4000);  // a few rocks land, so the picture shows a game under way
    await shoot('play');
    const paused = await pausePlay(page, {
      press: () => page.keyboard.down('Escape'), release: () => page.keyboard.up('Escape'), startAgain,
    });
    check(paused, 'Escape shows the red PAUSE');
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
} catch (error) {
  check(false, `the page could be played (${error.message})`);
}
await finish('browser smoke test');
