// The page around the game: sharp pixels at any display scaling, full
// screen, what an installed web app needs, the loading bar and the messages
// when loading fails, the sound switch, the volume shown, and the cues.
//
//   node page_test.mjs SOURCE_DIR OUTPUT_DIR
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { kDeadlineMs, openBrowser, wait } from './page_fixture.mjs';

const sourceDir = resolve(process.argv[2] ?? '.');
const outputDir = resolve(process.argv[3] ?? join(sourceDir, 'build/web/screenshots'));
const { url, newPage, check, finish } = await openBrowser(sourceDir, outputDir);

// Where the canvas stands, in device pixels.
const canvasInDevicePixels = (page) => page.ask(() => {
  const box = document.getElementById('canvas').getBoundingClientRect();
  const ratio = devicePixelRatio;
  return { left: box.left * ratio, top: box.top * ratio, width: box.width * ratio, height: box.height * ratio };
});
const whole = (value) => Math.abs(value - Math.round(value)) < 0.01;

async function loadedPage(viewport) {
  const page = await newPage(viewport);
  await page.goto(url);
  await page.awaitScreen(`intro at ${viewport.width}x${viewport.height}`, 'intro');
  return page;
}

async function untilTrue(page, question, deadlineMs = kDeadlineMs, ...values) {
  const end = Date.now() + deadlineMs;
  while (Date.now() < end) {
    if (await page.ask(question, ...values).catch(() => false)) return true;
    await wait(100);
  }
  return false;
}

// Each part on its own: one that throws fails without hiding the others.
async function part(name, run) {
  try {
    await run();
  } catch (error) {
    check(false, `${name} (${error.message})`);
  }
}

await part('sharp pixels', async () => {
  // Each game pixel a square of whole device pixels, on whole device pixels.
  for (const ratio of [1, 1.25, 1.5, 2]) {
    const page = await loadedPage({ width: 1280, height: 800, deviceScaleFactor: ratio });
    const box = await canvasInDevicePixels(page);
    const factor = box.width / 320;
    check(whole(factor) && Math.abs(factor - box.height / 240) < 0.01 && whole(box.left) && whole(box.top),
          `at ${ratio * 100}% each game pixel is ${factor.toFixed(2)} device pixels wide, ` +
          `the canvas at ${box.left.toFixed(2)}, ${box.top.toFixed(2)}`);
    await page.close();
  }
});

// One page for full screen, installing and sound.
const page = await loadedPage({ width: 1920, height: 1080 });
await part('full screen', async () => {
  // Full screen by the F key and by the button; 4x on a 1080p screen.
  await page.keyboard.press('f');
  const full = await untilTrue(page, () => document.fullscreenElement !== null, 5000);
  check(full, 'F switches to full screen');
  if (full) {
    // The page fits the canvas to the screen once the browser has resized it.
    const fourTimes = (box) => box.width === 1280 && box.height === 960;
    let box = await canvasInDevicePixels(page);
    const end = Date.now() + kDeadlineMs;
    while (Date.now() < end && !fourTimes(box)) {
      await wait(100);
      box = await canvasInDevicePixels(page);
    }
    check(fourTimes(box), `full screen at 1920x1080 shows the game 4x (${box.width}x${box.height})`);
    await page.keyboard.press('f');
    check(await untilTrue(page, () => document.fullscreenElement === null, 5000), 'F leaves full screen');
  }
  await page.click('#fullscreen');
  check(await untilTrue(page, () => document.fullscreenElement !== null, 5000), 'the full-screen button switches to full screen');
  await page.click('#fullscreen');
  await untilTrue(page, () => document.fullscreenElement === null, 5000);
  await page.focus('#canvas');
});

await part('installing', async () => {
  // What a browser needs to install the page.
  const installable = await page.ask(async () => {
    const meta = (name) => document.querySelector(`meta[name="${name}"]`)?.content ?? '';
    const icon = document.querySelector('link[rel="icon"]')?.href ?? '';
    const manifestLink = document.querySelector('link[rel="manifest"]')?.href;
    let manifest = {};
    try {
      manifest = await (await fetch(manifestLink)).json();
    } catch {
      // none, or not JSON
    }
    const iconsLoad = await Promise.all((manifest.icons ?? []).map(async (entry) => {
      const answer = await fetch(new URL(entry.src, manifestLink));
      return answer.ok && answer.headers.get('content-type') === 'image/png' ? entry.sizes : '';
    }));
    const worker = await Promise.race([navigator.serviceWorker?.ready.then(() => true), new Promise((done) => setTimeout(() => done(false), 5000))]);
    return { description: meta('description'), theme: meta('theme-color'), icon, manifest, iconsLoad, worker };
  });
  check(installable.description.length > 20, `the page has a description ("${installable.description}")`);
  check(installable.theme !== '', `the page has a theme colour (${installable.theme})`);
  check(installable.icon !== '' && !installable.icon.startsWith('data:'), `the page has a favicon (${installable.icon.slice(0, 40)})`);
  check(installable.manifest.name === 'Talusfall' && installable.iconsLoad.includes('192x192') &&
        installable.iconsLoad.includes('512x512') && Boolean(installable.manifest.start_url),
        `the manifest names the game with 192 and 512 pixel icons that load (${installable.iconsLoad.join(', ')})`);
  check(installable.worker === true, 'a service worker is ready');
});

await part('sound', async () => {
  await page.focus('#canvas');
  // Sound: the hint goes once sound has started; the switch silences every
  // channel and gives the game's volume back; the volume shows while it changes.
  await page.keyboard.down('Space');
  await page.awaitScreen('menu', 'menu');
  await page.keyboard.up('Space');
  check(await untilTrue(page, () => SDL.audioContext?.state === 'running' &&
                                    document.getElementById('soundHint')?.textContent === '' &&
                                    !document.body.innerText.includes('Sound starts with')),
        'the sound hint is gone once sound has started');
  const hint = await page.ask(() => document.getElementById('hint')?.textContent ?? '');
  check(/Space/.test(hint) && /start/i.test(hint), `a line beside the canvas names the start key ("${hint}")`);
  await page.keyboard.down('Space');
  await page.awaitScreen('play', 'play');
  await page.keyboard.up('Space');
  const channelVolume = () => page.ask(() => Math.round(SDL.channels[0].volume * 128));
  const before = await channelVolume();
  await page.click('#mute');
  await page.focus('#canvas');
  const muted = await channelVolume();
  // Held until the game has lowered its own volume: it reads held keys once a
  // frame, however slowly a loaded machine runs the frames.
  const gameVolumeBefore = await page.ask(() => Module.pageSound.gameVolume);
  await page.keyboard.down('Minus');
  await untilTrue(page, (before) => Module.pageSound.gameVolume < before, kDeadlineMs, gameVolumeBefore);
  await page.keyboard.up('Minus');
  const mutedAfterSofter = await channelVolume();
  await page.keyboard.press('m');
  const unmuted = await channelVolume();
  check(before > 0 && muted === 0 && mutedAfterSofter === 0 && unmuted > 0 && unmuted < before,
        `the sound switch silences the game and M gives its volume back (${before}, muted ${muted}, ` +
        `${mutedAfterSofter} after -, then ${unmuted})`);
  const shownVolume = () => {
    const volume = document.getElementById('volume');
    return volume && getComputedStyle(volume).display !== 'none' ? volume.textContent : '';
  };
  await page.keyboard.down('Minus');
  const end = Date.now() + kDeadlineMs;
  let shown = await page.ask(shownVolume);
  while (Date.now() < end && !/\d+%/.test(shown)) {
    await wait(100);
    shown = await page.ask(shownVolume);
  }
  await page.keyboard.up('Minus');
  check(/\d+%/.test(shown), `the volume is shown beside the canvas while it changes ("${shown.trim()}")`);
  await page.shoot('volume');
});
await page.close();

await part('loading', async () => {
  // The loading bar counts up in percent.
  const loading = await newPage();
  await loading.evaluateOnNewDocument(() => {
    window.loadingTexts = [];
    new MutationObserver(() => {
      const text = document.getElementById('loadingText')?.textContent;
      if (text) window.loadingTexts.push(text);
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  await loading.goto(url);
  await loading.awaitScreen('intro after loading', 'intro');
  const texts = await loading.ask(() => window.loadingTexts);
  check(texts.some((text) => /\d+%/.test(text)) && (await loading.ask(() => Boolean(document.querySelector('progress')))),
        `loading shows a bar and a percentage (${[...new Set(texts)].slice(-3).join(' | ')})`);
  await loading.close();
});

await part('a failed load', async () => {
  // When the game's data cannot be loaded, the page says so.
  const broken = await newPage(undefined, { isolated: true, failing: true });
  await broken.setRequestInterception(true);
  broken.on('request', (request) => (request.url().endsWith('.data') ? request.abort() : request.continue()));
  await broken.goto(url);
  const brokenSays = await untilTrue(broken, () => /could not/i.test(document.getElementById('loadingText')?.textContent ?? '') &&
                                              getComputedStyle(document.getElementById('loading')).display !== 'none', 15000);
  check(brokenSays, 'a failed load says that the game could not be loaded');
  await broken.close();
});

await part('opened from disk', async () => {
  // Opened from disk, it says how to serve it.
  const fromDisk = await newPage(undefined, { failing: true });
  await fromDisk.goto(pathToFileURL(join(sourceDir, 'build/web/page/index.html')).href);
  const diskSays = await untilTrue(fromDisk, () => /make web-run/.test(document.body.innerText) &&
                                              getComputedStyle(document.getElementById('loading')).display !== 'none', 15000);
  check(diskSays, 'opened from a file, the page says to serve it with make web-run');
  await fromDisk.shoot('from-disk');
  await fromDisk.close();
});
await finish('page test');
