// The page on a phone, upright and sideways, played by touch alone: intro,
// menu, a walk and a jump, pause, and back to the menu; upright, the ended page
// plays again by a tap on its button, on A and on START. The whole canvas and
// every button stay in view, each large enough for a finger and named for a
// screen reader; screenshots of both show the controls.
//
//   node touch_test.mjs SOURCE_DIR OUTPUT_DIR
import { join, resolve } from 'node:path';

import { kDeadlineMs, jumpWhileHeld, openBrowser, pausePlay, wait, walkEitherWay } from './page_fixture.mjs';

const sourceDir = resolve(process.argv[2] ?? '.');
const outputDir = resolve(process.argv[3] ?? join(sourceDir, 'build/web/screenshots'));
const { url, newPage, check, finish } = await openBrowser(sourceDir, outputDir);

const kPhones = [
  { name: 'portrait', width: 390, height: 844 },
  { name: 'landscape', width: 844, height: 390 },
];
const kControls = { up: '#dpad [data-button="up"]', left: '#dpad [data-button="left"]',
  right: '#dpad [data-button="right"]', down: '#dpad [data-button="down"]',
  a: '#jump', start: '[data-button="start"]', select: '[data-button="select"]' };

// The middle of an element, or null when the page has none.
async function middleOf(page, selector) {
  const box = await (await page.$(selector))?.boundingBox();
  return box ? { x: box.x + box.width / 2, y: box.y + box.height / 2 } : null;
}

// A finger on the control for a while, then lifted; a tap when ms is 0.
async function touch(page, control, ms = 0) {
  const at = await middleOf(page, kControls[control] ?? control);
  if (!at) throw new Error(`the page has no ${control} control`);
  await page.touchscreen.touchStart(at.x, at.y);
  if (ms > 0) await wait(ms);
  await page.touchscreen.touchEnd();
}

// A tap shorter than a frame: the page is kept busy while both touches
// reach it, so that it handles them one after the other before the game's
// next frame.
async function tapWithinOneFrame(page, control) {
  const at = await middleOf(page, kControls[control]);
  const session = await page.createCDPSession();
  const busy = page.evaluate(() => {
    const end = performance.now() + 200;
    while (performance.now() < end) { /* the game's frames wait */ }
  });
  const finger = { x: Math.round(at.x), y: Math.round(at.y), id: 1 };
  await Promise.all([
    session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger] }),
    session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
    busy,
  ]);
  await session.detach();
}

// The console buttons the touch controls still hold, once the frames have
// gone on after every finger lifted; empty as soon as they read up again.
async function heldAfterLifting(page) {
  const end = Date.now() + kDeadlineMs;
  let held = [];
  do {
    await wait(50);
    held = await page.ask(() => Object.entries(Module.pageButtons.held)
      .filter(([, touches]) => touches > 0).map(([button]) => button));
  } while (held.length > 0 && Date.now() < end);
  return held;
}

// From the menu to the ended page by touch: down to EXIT, and A.
async function exitFromMenu(page) {
  await touch(page, 'down');
  if (!(await page.awaitScreenGone('menu'))) return false;
  await touch(page, 'a');
  return page.waitForSelector('#ended.shown', { visible: true, timeout: kDeadlineMs }).then(() => true, () => false);
}

// The smallest touch target, the page's own buttons among them, in CSS px.
const kSmallestTarget = 44;
const smallTargets = (page) => page.ask((smallest) => [...document.querySelectorAll('button, label')]
  .filter((button) => button.getClientRects().length > 0 && getComputedStyle(button).visibility !== 'hidden')
  .map((button) => ({ name: button.getAttribute('aria-label') ?? button.textContent, box: button.getBoundingClientRect() }))
  .filter(({ box }) => box.width < smallest - 0.5 || box.height < smallest - 0.5)
  .map(({ name, box }) => `${name} ${box.width.toFixed(0)}x${box.height.toFixed(0)}`), kSmallestTarget);

// The names a screen reader gives the game and the touch controls, from
// Chromium's accessibility tree.
async function spokenNames(page) {
  const names = [];
  const walk = (node) => {
    if (node.name) names.push(`${node.role}:${node.name}`);
    for (const child of node.children ?? []) walk(child);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: false }));
  return names;
}
const kSpokenNames = ['application:Talusfall', 'group:Direction pad', 'button:Up', 'button:Down', 'button:Left',
  'button:Right', 'button:A: jump and choose', 'button:SELECT', 'button:START', 'button:Sound: on', 'button:Full screen'];

for (const phone of kPhones) {
  try {
    const page = await newPage({ width: phone.width, height: phone.height, deviceScaleFactor: 2,
                                 isMobile: true, hasTouch: true });
    await page.goto(url);
    await page.awaitScreen(`${phone.name} intro`, 'intro');

    const layout = await page.ask((controls) => {
      const inView = (element) => {
        const box = element?.getBoundingClientRect();
        return Boolean(box) && box.width > 0 && box.top >= 0 && box.left >= 0 &&
               box.bottom <= innerHeight + 0.5 && box.right <= innerWidth + 0.5;
      };
      return {
        canvas: inView(document.getElementById('canvas')),
        width: document.getElementById('canvas').getBoundingClientRect().width,
        controls: Object.entries(controls).filter(([, selector]) => !inView(document.querySelector(selector)))
          .map(([name]) => name),
        scrolls: document.documentElement.scrollWidth > innerWidth || document.documentElement.scrollHeight > innerHeight,
        hint: document.getElementById('hint')?.textContent ?? '',
      };
    }, kControls);
    check(layout.canvas, `${phone.name}: the whole canvas is in view (${layout.width} px wide)`);
    check(layout.controls.length === 0, `${phone.name}: every touch control is in view` +
          (layout.controls.length ? ` (not: ${layout.controls.join(', ')})` : ''));
    check(!layout.scrolls, `${phone.name}: nothing runs off the screen`);
    check(/tap/i.test(layout.hint) && !/key/i.test(layout.hint),
          `${phone.name}: the page speaks of taps, not keys ("${layout.hint}")`);
    const small = await smallTargets(page);
    check(small.length === 0, `${phone.name}: every button is at least ${kSmallestTarget}x${kSmallestTarget} CSS px` +
          (small.length ? ` (not: ${small.join(', ')})` : ''));
    const spoken = await spokenNames(page);
    const unnamed = kSpokenNames.filter((name) => !spoken.includes(name));
    check(unnamed.length === 0, `${phone.name}: a screen reader names the game and every control` +
          (unnamed.length ? ` (missing: ${unnamed.join(', ')}; has ${spoken.join(', ')})` : ''));

    await touch(page, 'a');
    if (!(await page.awaitScreen(`${phone.name} menu`, 'menu', { what: 'the menu after a tap on A' }))) continue;
    await touch(page, 'down');
    check(await page.awaitScreenGone('menu'), `${phone.name}: down on the d-pad moves the menu highlight`);
    await touch(page, 'up');
    await page.awaitScreen(`${phone.name} menu again`, 'menu', { what: 'PLAY highlighted again after up' });
    await touch(page, 'a');
    if (!(await page.awaitScreen(`${phone.name} play`, 'play'))) continue;
    const hintInPlay = await page.ask(() => document.getElementById('hint').textContent);
    check(hintInPlay === '', `${phone.name}: no start hint while the game plays ("${hintInPlay}")`);
    await wait(1500);  // the hero has come down to the ground

    const finger = (control, down) => async () => {
      const at = await middleOf(page, kControls[control]);
      if (down) await page.touchscreen.touchStart(at.x, at.y);
      else await page.touchscreen.touchEnd();
    };
    const startAgain = async () => {
      await touch(page, 'a');
      return page.awaitScreen(`${phone.name} play again`, 'play', { what: 'a new game after a tap on A' });
    };
    const walk = await walkEitherWay(page, {
      pressLeft: finger('left', true), releaseLeft: finger('left', false),
      pressRight: finger('right', true), releaseRight: finger('right', false), startAgain,
    });
    check(walk.walked, `${phone.name}: the d-pad walks the hero (${walk.seen})`);

    // A jump: the jacket rises while A is held.
    const jump = await jumpWhileHeld(page, { press: finger('a', true), release: finger('a', false), startAgain });
    check(jump.jumped, `${phone.name}: A makes the hero jump (${jump.seen})`);
    // Every control let go reads up again, and so does one tapped for less
    // than a frame, which still holds its button through one.
    let held = await heldAfterLifting(page);
    check(held.length === 0, `${phone.name}: the d-pad and A, let go, hold nothing (${held})`);
    await tapWithinOneFrame(page, 'right');
    held = await heldAfterLifting(page);
    check(held.length === 0, `${phone.name}: right, tapped, holds nothing once lifted (${held})`);

    await wait(1500);
    await page.shoot(`touch-${phone.name}`);
    const paused = await pausePlay(page, { press: finger('start', true), release: finger('start', false), startAgain });
    if (check(paused, `${phone.name}: START shows the pause screen`)) {
      await touch(page, 'select', 200);
      await page.awaitScreen(`${phone.name} menu after pause`, 'menu', { what: 'the menu after SELECT' });
    }
    if (phone.name === 'portrait') {
      // Each way of playing again, from the menu to the ended page and back
      // to the intro, which a reload of the page brings.
      for (const [way, control] of [['a tap on Play again', '#again'], ['A', 'a'], ['START', 'start']]) {
        if (!check(await exitFromMenu(page), `EXIT by touch shows the ended page (to leave by ${way})`)) break;
        await touch(page, control);
        if (!(await page.awaitScreen(`intro after ${way}`, 'intro', { what: `the intro again after ${way}` }))) break;
        await touch(page, 'a');
        if (!(await page.awaitScreen(`menu after ${way}`, 'menu'))) break;
      }
    }
    await page.close();
  } catch (error) {
    check(false, `${phone.name}: the page could be played by touch (${error.message})`);
  }
}
await finish('touch test');
