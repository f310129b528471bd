// The page around the game: sharp pixels at any display scaling and the
// largest whole factor beside the help, full screen, what an installed web
// app needs, the loading bar and the messages when loading fails or a file is
// damaged, the sound switch and the volume (shown without moving anything,
// kept for the next visit), the cues, the page's buttons by keyboard alone, a
// still screen drawn once, and a normal run without console warnings.
//
//   node page_test.mjs SOURCE_DIR OUTPUT_DIR
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { kDeadlineMs, kTimeScale, openBrowser, wait } from './page_fixture.mjs';

// How long the service worker may take to be ready: within the page's own
// deadline for an answer.
const kWorkerDeadlineMs = 5000 * kTimeScale;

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

await part('the largest factor', async () => {
  // The help goes below the canvas or beside it, wherever the game is
  // larger: 3x (960x720) fits a 1280x800 window only beside it.
  for (const { width, height, factor, help } of [
    { width: 1280, height: 800, factor: 3, help: 'beside' },
    { width: 1920, height: 1080, factor: 4, help: 'beside' },
    { width: 1000, height: 1100, factor: 3, help: 'below' },
  ]) {
    const page = await loadedPage({ width, height });
    const box = await canvasInDevicePixels(page);
    const shown = await page.ask(() => {
      const canvas = document.getElementById('canvas').getBoundingClientRect();
      const boxes = [...document.querySelectorAll('#bar, #help')].map((element) => element.getBoundingClientRect());
      return {
        inView: boxes.every((part) => part.right <= innerWidth && part.bottom <= innerHeight),
        help: boxes.every((part) => part.left >= canvas.right) ? 'beside'
          : boxes.every((part) => part.top >= canvas.bottom) ? 'below' : 'neither beside nor below',
      };
    });
    check(box.width === 320 * factor && shown.inView && shown.help === help,
          `a ${width}x${height} window shows the game ${factor}x with the help ${help} it, in view ` +
          `(${box.width / 320}x, the help ${shown.help}${shown.inView ? '' : ', not all in view'})`);
    if (width === 1280) {
      // A laptop's window in play, for the screenshots.
      await page.keyboard.press('Space');
      await page.awaitScreen('menu at 1280x800', 'menu');
      await page.keyboard.press('Space');
      if (await page.awaitScreen('play at 1280x800', 'play')) {
        await wait(3000);  // a few rocks land
        await page.shoot('desktop');
      }
    }
    await page.close();
  }
});

await part('keys for the buttons', async () => {
  // A keyboard alone: Tab goes through the page's buttons and back to the
  // game, Enter and Space work the focused button and never reach the game,
  // whose keys (SDL's listener on the document) come only while no button
  // has the focus.
  const page = await newPage({ width: 1280, height: 800 });
  await page.evaluateOnNewDocument(() => {
    window.keysForGame = [];
    document.addEventListener('keydown', (event) => window.keysForGame.push(event.key));
  });
  await page.goto(url);
  await page.awaitScreen('intro for the keyboard', 'intro');
  const focused = () => page.ask(() => document.activeElement?.id || document.activeElement?.tagName || 'nothing');
  const tabs = async (key, most) => {
    const seen = [];
    for (let press = 0; press < most; ++press) {
      await page.keyboard.press(key);
      seen.push(await focused());
      if (seen.at(-1) === 'canvas') break;
    }
    return seen;
  };
  check(await focused() === 'canvas', 'the game has the focus once loaded');
  const forward = await tabs('Tab', 5);
  check(forward[0] === 'mute' && forward[1] === 'fullscreen' && forward.at(-1) === 'canvas',
        `Tab goes through the buttons and back to the game (${forward.join(', ')})`);
  await page.keyboard.down('Shift');
  const back = await tabs('Tab', 5);
  await page.keyboard.up('Shift');
  check(back.includes('fullscreen') && back.includes('mute') && back.at(-1) === 'canvas' &&
        back.indexOf('fullscreen') < back.indexOf('mute'),
        `Shift+Tab goes back through them to the game (${back.join(', ')})`);

  // From here on, every key goes to a button (Shift went to the game).
  await page.ask(() => { window.keysForGame = []; });
  await page.keyboard.press('Tab');
  const pressed = () => page.ask(() => document.getElementById('mute').getAttribute('aria-pressed'));
  await page.keyboard.press('Enter');
  const afterEnter = await pressed();
  await page.keyboard.press('Space');
  const afterSpace = await pressed();
  check(afterEnter === 'true' && afterSpace === 'false',
        `Enter and Space on the focused Sound button switch the sound (${afterEnter}, then ${afterSpace})`);
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  check(await untilTrue(page, () => document.fullscreenElement !== null, kDeadlineMs), 'Enter on Full screen goes full screen');
  await page.keyboard.press('Space');
  check(await untilTrue(page, () => document.fullscreenElement === null, kDeadlineMs), 'Space on Full screen leaves it');
  const reached = await page.ask(() => window.keysForGame);
  check(reached.length === 0, `no key pressed on a button reaches the game (${reached.join(', ') || 'none'})`);
  const toGame = await tabs('Tab', 5);
  await page.keyboard.press('Space');
  check(toGame.at(-1) === 'canvas' && await page.awaitScreen('menu by the keyboard', 'menu', { what: 'the menu after Space, back in the game' }),
        'Tab leads back to the game, which Space then starts');
  await page.close();
});

// One page for full screen, installing and sound.
const page = await loadedPage({ width: 1920, height: 1080 });
await part('full screen', async () => {
  // Full screen by the F key and by the button; 4x on a 1080p screen.
  await page.keyboard.press('f');
  const full = await untilTrue(page, () => document.fullscreenElement !== null, kDeadlineMs);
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
    check(await untilTrue(page, () => document.fullscreenElement === null, kDeadlineMs), 'F leaves full screen');
  }
  await page.click('#fullscreen');
  check(await untilTrue(page, () => document.fullscreenElement !== null, kDeadlineMs), 'the full-screen button switches to full screen');
  await page.click('#fullscreen');
  await untilTrue(page, () => document.fullscreenElement === null, kDeadlineMs);
  await page.focus('#canvas');
});

await part('installing', async () => {
  // What a browser needs to install the page.
  const installable = await page.ask(async (deadlineMs) => {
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
    const worker = await Promise.race([navigator.serviceWorker?.ready.then(() => true), new Promise((done) => setTimeout(() => done(false), deadlineMs))]);
    return { description: meta('description'), theme: meta('theme-color'), icon, manifest, iconsLoad, worker };
  }, kWorkerDeadlineMs);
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
  // Where the page's parts stand.
  const places = () => page.ask(() => ['canvas', 'hint', 'mute', 'fullscreen'].map((id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    return `${id} ${box.left.toFixed(1)},${box.top.toFixed(1)}`;
  }).join('; '));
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
  check(await untilTrue(page, () => document.getElementById('hint').textContent === ''),
        'the start hint is gone once the game plays');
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
  await untilTrue(page, () => !document.getElementById('volume').classList.contains('shown'));
  const placesBefore = await places();
  await page.keyboard.down('Minus');
  const end = Date.now() + kDeadlineMs;
  let shown = await page.ask(shownVolume);
  while (Date.now() < end && !/\d+%/.test(shown)) {
    await wait(100);
    shown = await page.ask(shownVolume);
  }
  const placesWhileShown = await page.ask(shownVolume) !== '' ? await places() : 'the volume gone again';
  await page.keyboard.up('Minus');
  check(/\d+%/.test(shown), `the volume is shown beside the canvas while it changes ("${shown.trim()}")`);
  check(placesWhileShown === placesBefore, `nothing moves when the volume shows (${placesBefore}; then ${placesWhileShown})`);
  await page.shoot('volume');
});

await part('a still screen', async () => {
  // Every drawing on the canvas in view, counted, and the browser's frames.
  await page.ask(() => {
    window.drawn = { draws: 0, frames: 0 };
    const context = document.getElementById('canvas').getContext('2d');
    for (const name of ['putImageData', 'drawImage', 'fillRect']) {
      const draw = context[name].bind(context);
      context[name] = (...values) => {
        ++window.drawn.draws;
        return draw(...values);
      };
    }
    const count = () => {
      ++window.drawn.frames;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  // Over kStillFrames of the browser's frames, no drawing at all: once the
  // explosions that the pause lets play out are over, nothing changes.
  const kStillFrames = 60;
  const stillFor = () => page.ask(async (frames) => {
    const from = { ...window.drawn };
    while (window.drawn.frames - from.frames < frames) await new Promise((next) => requestAnimationFrame(next));
    return window.drawn.draws - from.draws;
  }, kStillFrames);
  await page.focus('#canvas');
  const drawnInPlay = await stillFor();
  check(drawnInPlay > 0, `frames in play are shown (${drawnInPlay} drawings in ${kStillFrames} frames)`);
  await page.keyboard.down('Escape');
  await page.awaitScreen('paused to stand still', 'pause');
  await page.keyboard.up('Escape');
  const end = Date.now() + kDeadlineMs;
  let drawnInPause = await stillFor();
  while (drawnInPause > 0 && Date.now() < end) drawnInPause = await stillFor();
  check(drawnInPause === 0, `the pause screen is drawn once, not every frame (${drawnInPause} drawings in ${kStillFrames} frames)`);
});

await part('kept sound', async () => {
  // The sound switch and the volume stay as the player left them, over a
  // reload as over Play again.
  if (!(await page.ask(() => Module.pageSound.muted))) await page.click('#mute');
  const volume = await page.ask(() => Module.pageSound.heard(Module.pageSound.gameVolume));
  await page.reload();
  await page.awaitScreen('intro after a reload', 'intro');
  const after = await page.ask(() => ({
    button: document.getElementById('mute').textContent,
    pressed: document.getElementById('mute').getAttribute('aria-pressed'),
    muted: Module.pageSound.muted,
    volume: Module.pageSound.heard(Module.pageSound.gameVolume),
    gameVolume: Module.pageSound.gameVolume,
    channel: Math.round(SDL.channels[0].volume * 128),
  }));
  check(after.button === 'Sound: off' && after.pressed === 'true' && after.muted && after.channel === 0,
        `the sound stays off over a reload ("${after.button}", channel at ${after.channel})`);
  check(after.volume === volume && volume < 120, `the volume stays as set (${volume}, then ${after.volume})`);
  // The game's own volume starts as on every device, or a game recorded
  // here would replay otherwise elsewhere.
  check(after.gameVolume === 120, `the game's own volume starts at 120 again (${after.gameVolume})`);
  await page.click('#mute');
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
  // Before the test reads the canvas back, which draws advice of its own.
  await untilTrue(loading, () => new Promise((done) => {
    if (document.getElementById('loading').classList.contains('shown')) done(false);
    else requestAnimationFrame(() => requestAnimationFrame(() => done(true)));
  }));
  check(loading.warnings.length === 0, `a normal start warns of nothing (${loading.warnings.length}: ` +
        `${[...new Set(loading.warnings)].slice(0, 3).join(' | ')})`);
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
                                              getComputedStyle(document.getElementById('loading')).display !== 'none', kDeadlineMs);
  check(brokenSays, 'a failed load says that the game could not be loaded');
  await broken.close();
});

await part('a damaged file', async () => {
  // A file that arrives but cannot start the game is named as damaged or of
  // another version; a download that fails names the connection.
  const kDamaged = /damaged or from another version/;
  const kConnection = /Check the connection/;
  const wasm = (body) => ({ status: 200, contentType: 'application/wasm', body: Buffer.from(body) });
  for (const { what, file, answer, says } of [
    { what: 'a corrupt .wasm', file: '.wasm', answer: wasm('\0asm\x01\0\0\0 cut short'), says: kDamaged },
    { what: 'a .wasm of another build', file: '.wasm', answer: wasm([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), says: kDamaged },
    { what: 'a data file cut short', file: '.data', answer: { status: 200, contentType: 'application/octet-stream', body: Buffer.alloc(1000) }, says: kDamaged },
    { what: 'a failed .wasm download', file: '.wasm', answer: null, says: kConnection },
  ]) {
    const broken = await newPage(undefined, { isolated: true, failing: true });
    await broken.setRequestInterception(true);
    broken.on('request', (request) => {
      if (!request.url().endsWith(file)) request.continue();
      else if (answer) request.respond(answer);
      else request.abort();
    });
    await broken.goto(url);
    const text = () => document.getElementById('loadingText')?.textContent ?? '';
    await untilTrue(broken, () => document.getElementById('loading').classList.contains('failed'), kDeadlineMs);
    const said = await broken.ask(text);
    check(says.test(said), `${what} says so ("${said}")`);
    await broken.close();
  }
});

await part('opened from disk', async () => {
  // Opened from disk, it says how to serve it.
  const fromDisk = await newPage(undefined, { failing: true });
  await fromDisk.goto(pathToFileURL(join(sourceDir, 'build/web/page/index.html')).href);
  const diskSays = await untilTrue(fromDisk, () => /make web-run/.test(document.body.innerText) &&
                                              getComputedStyle(document.getElementById('loading')).display !== 'none', kDeadlineMs);
  check(diskSays, 'opened from a file, the page says to serve it with make web-run');
  await fromDisk.shoot('from-disk');
  await fromDisk.close();
});
await finish('page test');
