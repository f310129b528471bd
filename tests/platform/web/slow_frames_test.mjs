// The page on a device too slow for the game's 16 ms frame: every frame is
// made to take 20 ms more. The game runs slower, as on a slow console, but the
// page must go on answering keys and drawing.
//
//   node slow_frames_test.mjs SOURCE_DIR OUTPUT_DIR
import { join, resolve } from 'node:path';

import { countColour, kDeadlineMs, openBrowser, wait } from './page_fixture.mjs';

const sourceDir = resolve(process.argv[2] ?? '.');
const outputDir = resolve(process.argv[3] ?? join(sourceDir, 'build/web/screenshots'));
const { url, newPage, check, finish } = await openBrowser(sourceDir, outputDir);

const kExtraWorkMs = 20;
try {
  const page = await newPage();
  // The frame loop clears the whole screen once a frame: that clearing is
  // made slow.
  await page.evaluateOnNewDocument((extraMs) => {
    const fill = CanvasRenderingContext2D.prototype.fillRect;
    CanvasRenderingContext2D.prototype.fillRect = function(x, y, w, h) {
      if (this.canvas.id === 'canvas' && w === this.canvas.width && h === this.canvas.height) {
        const end = performance.now() + extraMs;
        while (performance.now() < end) {
          // busy, as a slow device would be
        }
      }
      return fill.call(this, x, y, w, h);
    };
  }, kExtraWorkMs);
  await page.goto(url);
  await page.awaitScreen('intro', 'intro');

  const asked = Date.now();
  const answered = await page.ask(() => true).catch(() => false);
  check(answered, `the page answers while every frame is ${kExtraWorkMs} ms late (after ${Date.now() - asked} ms)`);

  // Held until the menu shows, as a player holds a key on a slow machine.
  await page.keyboard.down('Space');
  const menu = await page.awaitScreen('menu', 'menu', { what: 'the menu after Space, frames late' });
  await page.keyboard.up('Space');
  if (menu) {
    // The menu's rocks drift down a pixel a frame: the page still draws,
    // however slowly a loaded machine runs the frames.
    const before = await page.readCanvas();
    const changedPixels = (after) => {
      let changed = 0;
      for (let at = 0; at < before.pixels.length; at += 4) {
        if (before.pixels[at] !== after.pixels[at] || before.pixels[at + 1] !== after.pixels[at + 1]) ++changed;
      }
      return changed;
    };
    const watched = Date.now();
    let after = before;
    while (Date.now() < watched + kDeadlineMs && changedPixels(after) === 0) {
      await wait(100);
      after = await page.readCanvas();
    }
    const changed = changedPixels(after);
    check(changed > 0, `the menu goes on being drawn (${changed} pixels changed after ${Date.now() - watched} ms)`);
    check(countColour(after, [55, 125, 30, 14], [255, 0, 0]) > 0, 'the menu is still shown');
  }
} catch (error) {
  check(false, `the slow page could be played (${error.message})`);
}
await finish('slow frames test');
