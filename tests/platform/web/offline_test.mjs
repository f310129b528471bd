// The page after its first visit: the ended page plays again by Enter or
// Space without downloading the game again, and with the network gone the
// page still loads and plays.
//
//   node offline_test.mjs SOURCE_DIR OUTPUT_DIR
import { join, resolve } from 'node:path';

import { kDeadlineMs, openBrowser, wait } from './page_fixture.mjs';

const sourceDir = resolve(process.argv[2] ?? '.');
const outputDir = resolve(process.argv[3] ?? join(sourceDir, 'build/web/screenshots'));
const { url, server, newPage, check, finish } = await openBrowser(sourceDir, outputDir);

// Every answer the server gave, as path and status.
const answers = [];
server.on('request', (request, response) => {
  response.on('finish', () => answers.push({ path: request.url, status: response.statusCode }));
});

async function press(page, key) {
  await page.keyboard.down(key);
  await wait(150);
  await page.keyboard.up(key);
}

// From the intro to the ended page: PLAY is skipped for EXIT.
async function playToTheEnd(page, name) {
  await press(page, 'Space');
  if (!(await page.awaitScreen(`${name} menu`, 'menu'))) return false;
  await press(page, 'ArrowDown');
  await press(page, 'Space');
  return page.waitForSelector('#ended.shown', { visible: true, timeout: kDeadlineMs }).then(() => true, () => false);
}

try {
  const page = await newPage();
  await page.goto(url);
  await page.awaitScreen('first visit', 'intro');
  const kept = await page.waitForFunction(() => navigator.serviceWorker?.controller != null, { timeout: kDeadlineMs })
    .then(() => true, () => false);
  check(kept, 'after the first visit a service worker keeps the page');

  for (const key of ['Enter', 'Space']) {
    if (!check(await playToTheEnd(page, `before ${key}`), `EXIT shows the ended page (to leave by ${key})`)) continue;
    const from = answers.length;
    await press(page, key);
    await page.awaitScreen(`after ${key}`, 'intro', { what: `the intro again after ${key} on the ended page` });
    const downloaded = answers.slice(from).filter((answer) => answer.status === 200 && /talusfall\./.test(answer.path));
    check(downloaded.length === 0, `playing again downloads nothing of the game again` +
          (downloaded.length ? ` (${downloaded.map((answer) => answer.path).join(', ')})` : ''));
  }

  // No network at all: the server is gone and the browser is offline.
  server.close();
  server.closeAllConnections();
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' }).catch(() => {});
  if (await page.awaitScreen('offline', 'intro', { what: 'the intro offline' })) {
    await press(page, 'Space');
    await page.awaitScreen('offline menu', 'menu', { what: 'the menu offline' });
    await press(page, 'Space');
    await page.awaitScreen('offline play', 'play', { what: 'a game offline' });
  }
} catch (error) {
  check(false, `the page could be played again and offline (${error.message})`);
}
await finish('offline test');
