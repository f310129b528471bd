// A game in play pauses when its tab is hidden or its page loses the focus, as
// a fresh Start press would; a game paused so resumes with Start.
//
//   node unseen_pause_test.mjs SOURCE_DIR OUTPUT_DIR
import { join, resolve } from 'node:path';

import { openBrowser, wait } from './page_fixture.mjs';

const sourceDir = resolve(process.argv[2] ?? '.');
const outputDir = resolve(process.argv[3] ?? join(sourceDir, 'build/web/screenshots'));
const { url, newPage, check, finish } = await openBrowser(sourceDir, outputDir);

// The browser's own signals, as a tab switch or a click into another window
// gives them.
const kWaysOutOfSight = [
  {
    what: 'the tab hidden',
    leave: () => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    },
    come_back: () => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    },
  },
  {
    what: 'the page unfocused',
    leave: () => window.dispatchEvent(new Event('blur')),
    come_back: () => window.dispatchEvent(new Event('focus')),
  },
];

async function press(page, key) {
  await page.keyboard.down(key);
  await wait(200);  // held across frames: play and pause read held keys
  await page.keyboard.up(key);
}

try {
  const page = await newPage();
  await page.goto(url);
  await page.awaitScreen('intro', 'intro');
  await press(page, 'Space');
  await page.awaitScreen('menu', 'menu');
  await press(page, 'Space');
  await page.awaitScreen('play', 'play');
  for (const way of kWaysOutOfSight) {
    await wait(500);
    if (await page.showsScreen('menu')) {
      // The rocks took the hero's last life, the game's own end: a new one.
      console.log(`note: the rocks ended the game before ${way.what}; a new one is started`);
      await press(page, 'Space');
      await page.awaitScreen('play again', 'play');
    }
    check(!(await page.showsScreen('pause')), `the game is in play before ${way.what}`);
    await page.ask(way.leave);
    const paused = await page.awaitScreen('paused', 'pause', { what: `the pause screen with ${way.what}` });
    await page.ask(way.come_back);
    if (!paused) continue;
    await wait(500);
    check(await page.showsScreen('pause'), `coming back after ${way.what} leaves the game paused`);
    // Held until the game resumes: the pause screen reads held keys once a
    // frame, however slowly a loaded machine runs them.
    await page.keyboard.down('Escape');
    const resumed = await page.awaitScreenGone('pause');
    await page.keyboard.up('Escape');
    check(resumed, `Start resumes the game paused by ${way.what}`);
  }
} catch (error) {
  check(false, `the page could be played (${error.message})`);
}
await finish('unseen pause test');
