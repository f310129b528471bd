// A standard-mapping gamepad, as the browser reports one, plays the game:
// intro, menu, a walk, pause and back to the menu, with the desktop's layout
// (south face to jump and choose, Start to pause, Back for the menu); the
// page then names the pad's start button, and on the ended page a fresh press
// of A or of Start plays again.
//
//   node pad_test.mjs SOURCE_DIR OUTPUT_DIR
import { join, resolve } from 'node:path';

import { kDeadlineMs, openBrowser, pausePlay, wait, walkEitherWay } from './page_fixture.mjs';

const sourceDir = resolve(process.argv[2] ?? '.');
const outputDir = resolve(process.argv[3] ?? join(sourceDir, 'build/web/screenshots'));
const { url, newPage, check, finish } = await openBrowser(sourceDir, outputDir);

// The standard layout's button numbers.
const kPad = { south: 0, back: 8, start: 9, up: 12, down: 13, left: 14, right: 15 };

try {
  const page = await newPage();
  // One pad in the first slot, as navigator.getGamepads() gives it, its
  // buttons set by the test.
  await page.evaluateOnNewDocument(() => {
    const pad = {
      id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
      axes: [0, 0, 0, 0],
    };
    window.testPad = pad;
    window.setPadButton = (number, down) => {
      pad.buttons[number] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp += 1;
    };
    navigator.getGamepads = () => [pad, null, null, null];
    // As the browser tells of a pad once it shows one.
    addEventListener('DOMContentLoaded', () => dispatchEvent(new Event('gamepadconnected')));
  });
  // The game reads the pad once a frame: a button is held until the page
  // shows what it does, however slowly a loaded machine runs the frames.
  const setButton = (name, down) => () => page.ask((number, pressed) => window.setPadButton(number, pressed), kPad[name], down);
  const holdUntil = async (name, shown) => {
    await setButton(name, true)();
    const done = await shown();
    await setButton(name, false)();
    return done;
  };
  const holdUntilScreen = (name, title, screen, what) =>
    holdUntil(name, () => page.awaitScreen(title, screen, { what }));

  await page.goto(url);
  await page.awaitScreen('intro', 'intro');
  if (await holdUntilScreen('south', 'menu', 'menu', 'the menu after the south face button')) {
    const hint = await page.ask(() => document.getElementById('hint')?.textContent ?? '');
    check(/Press A/.test(hint) && !/Space/.test(hint), `the page names the pad's start button ("${hint}")`);
    check(await holdUntil('down', () => page.awaitScreenGone('menu')), 'the d-pad moves the menu highlight');
    await holdUntilScreen('up', 'menu again', 'menu', 'PLAY highlighted again after up');
  }
  if (await holdUntilScreen('south', 'play', 'play', 'a game started by the pad')) {
    await wait(1500);  // the hero has come down to the ground
    const startAgain = () => holdUntilScreen('south', 'play again', 'play', 'a new game started by the pad');
    const walk = await walkEitherWay(page, {
      pressLeft: setButton('left', true), releaseLeft: setButton('left', false),
      pressRight: setButton('right', true), releaseRight: setButton('right', false), startAgain,
    });
    check(walk.walked, `the d-pad walks the hero (${walk.seen})`);
    const paused = await pausePlay(page, {
      press: setButton('start', true), release: setButton('start', false),
      startAgain,
    });
    if (check(paused, 'Start shows the pause screen')) {
      await holdUntilScreen('back', 'menu after pause', 'menu', 'the menu after Back');
    }
  }
  // The press that chose EXIT is still held as the ended page shows: only a
  // fresh press plays again, and the page loads anew with the intro.
  const endedShown = () => page.waitForSelector('#ended.shown', { visible: true, timeout: kDeadlineMs })
    .then(() => true, () => false);
  for (const [name, button] of [['A', 'south'], ['Start', 'start']]) {
    if (!(await holdUntil('down', () => page.awaitScreenGone('menu')))) break;
    if (!check(await holdUntil('south', endedShown), `EXIT by the pad shows the ended page (to leave by ${name})`)) break;
    // The page looks at the pad once a frame: it sees the release first.
    await page.ask(() => new Promise((seen) => requestAnimationFrame(() => requestAnimationFrame(seen))));
    if (!(await holdUntilScreen(button, `intro after ${name}`, 'intro', `the intro again after ${name} on the ended page`))) break;
    if (!(await holdUntilScreen('south', `menu after ${name}`, 'menu', 'the menu'))) break;
  }
} catch (error) {
  check(false, `the page could be played with a pad (${error.message})`);
}
await finish('pad test');
