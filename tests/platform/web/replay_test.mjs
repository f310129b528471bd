// Replays in the page, and across devices: the page draws the desktop's
// random numbers; the kept replays (recorded on the desktop, and one recorded
// in the page) play to their state in the page; a game played here is copied
// as a link and saved as a file from the pause screen, and plays to the same
// final state in the page and on the desktop; a replay plays from the file
// button and from a drop, pauses and is left by its keys; broken, truncated,
// foreign and too large replays are refused and a game starts; and the link
// of a ten-minute game is measured.
//
//   node replay_test.mjs SOURCE_DIR OUTPUT_DIR DESKTOP_GAME
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { deflateRawSync, inflateRawSync } from 'node:zlib';

import { kDeadlineMs, openBrowser, pausePlay, wait } from './page_fixture.mjs';

const sourceDir = resolve(process.argv[2] ?? '.');
const outputDir = resolve(process.argv[3] ?? join(sourceDir, 'build/web/screenshots'));
const desktopGame = resolve(process.argv[4] ?? join(sourceDir, 'build/default/talusfall'));
const { url, browser, newPage, check, finish } = await openBrowser(sourceDir, outputDir);
const replaysDir = join(sourceDir, 'tests/whole_game/replays');
const scratch = join(outputDir, 'replays');
rmSync(scratch, { recursive: true, force: true });
mkdirSync(scratch, { recursive: true });

const kLinkKey = '#replay=';
const kMostLinkBytes = 4096;
const kTenMinutesOfFrames = 37500;  // 62.5 frames a second

// Each part on its own: one that throws fails without hiding the others.
async function part(name, run) {
  try {
    await run();
  } catch (error) {
    check(false, `${name} (${error.message})`);
  }
}

async function untilTrue(question, deadlineMs = kDeadlineMs) {
  const end = Date.now() + deadlineMs;
  while (Date.now() < end) {
    if (await question().catch(() => false)) return true;
    await wait(100);
  }
  return false;
}

// The final state the desktop game reaches with a replay, as --fast prints it.
function onTheDesktop(bytes, name) {
  const file = join(scratch, `${name}.replay`);
  writeFileSync(file, bytes);
  const run = spawnSync(desktopGame, ['--replay', file, '--fast'], {
    encoding: 'utf8', timeout: kDeadlineMs,
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
  });
  return { line: run.stdout.trim(), status: run.status, complaint: run.stderr.trim() };
}

// The replay in a link the page made.
const replayOfLink = (link) => new Uint8Array(inflateRawSync(Buffer.from(link.split(kLinkKey)[1].split('&')[0], 'base64url')));

// A page that shows the note and what the game printed to the console.
async function replayPage() {
  const page = await newPage();
  page.finalLines = [];
  page.on('console', (message) => {
    if (message.text().startsWith('frames=')) page.finalLines.push(message.text());
  });
  page.note = () => page.ask(() => document.getElementById('replayNote').textContent);
  page.awaitNote = (pattern) => untilTrue(async () => pattern.test(await page.note()));
  page.awaitEnded = () => page.waitForSelector('#ended.shown', { visible: true, timeout: kDeadlineMs })
    .then(() => true, () => false);
  page.verdict = () => page.ask(() => document.getElementById('replayVerdict').textContent);
  return page;
}

// Watches a link to its end: the final line printed and the verdict shown.
async function watchToTheEnd(link) {
  const page = await replayPage();
  await page.goto(link);
  const ended = await page.awaitEnded();
  const result = { ended, line: page.finalLines[0] ?? '', verdict: ended ? await page.verdict() : '' };
  await page.close();
  return result;
}

const kMatched = /ended in the state it recorded/;

await part('the random numbers', async () => {
  // Seed 0, small ones, today's clock, and either side of 2^31.
  const seeds = [0, 1, 42, 1766750000, 2147483647, 2147483648, 4294967295];
  const kDraws = 40;  // past the first lap of the generator's 31 words
  const script = 'import ctypes, sys\n' +
    'c = ctypes.CDLL(None)\n' +
    'for seed in map(int, sys.argv[1:]):\n' +
    `    c.srand(ctypes.c_uint(seed)); print(" ".join(str(c.rand()) for _ in range(${kDraws})))\n`;
  const desktop = execFileSync('/usr/bin/python3', ['-c', script, ...seeds.map(String)], { encoding: 'utf8' })
    .trim().split('\n');
  const page = await newPage();
  await page.goto(url);
  await page.awaitScreen('the page for its numbers', 'intro');
  const drawn = await page.ask((seedList, draws) => seedList.map((seed) => {
    Module._srand(seed);
    return Array.from({ length: draws }, () => Module._rand()).join(' ');
  }), seeds, kDraws);
  for (let i = 0; i < seeds.length; ++i) {
    check(drawn[i] === desktop[i], `after srand(${seeds[i]}) the page draws what the desktop's C library draws` +
      (drawn[i] === desktop[i] ? '' : `: ${drawn[i].slice(0, 60)}… against ${desktop[i].slice(0, 60)}…`));
  }
  await page.close();
});

await part('the kept replays in the page', async () => {
  // As files, not deflated: a link may hold either.
  for (const name of readdirSync(replaysDir).filter((file) => file.endsWith('.replay')).sort()) {
    const stem = name.replace(/\.replay$/, '');
    const expected = readFileSync(join(replaysDir, `${stem}.state`), 'utf8').trim();
    const bytes = readFileSync(join(replaysDir, name));
    const { ended, line, verdict } = await watchToTheEnd(`${url}${kLinkKey}${bytes.toString('base64url')}&fast`);
    check(ended && line === expected, `${stem} plays to its state in the page (${line || 'no final line'})`);
    check(kMatched.test(verdict), `the page says so: "${verdict}"`);
  }
});

let recorded = null;  // the replay of the game played here, from its link
let recordedLink = '';
await part('a game played in the page', async () => {
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await replayPage();
  const session = await page.createCDPSession();
  const downloads = join(scratch, 'downloads');
  mkdirSync(downloads, { recursive: true });
  await session.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.goto(url);
  await page.awaitScreen('the page to play', 'intro');
  await page.keyboard.press('Space');
  await page.awaitScreen('the menu to play from', 'menu');
  await page.keyboard.press('Space');
  await page.awaitScreen('a game to record', 'play');
  // Walks and jumps both ways for a few seconds, so that the level, the
  // rocks and the hero all take part.
  // Long enough that watching it again leaves time to pause and leave it.
  for (const [key, ms] of [['ArrowRight', 900], ['Space', 150], ['ArrowLeft', 700], ['Space', 150],
                           ['ArrowRight', 400], ['ArrowLeft', 1200], ['Space', 150], ['ArrowRight', 600],
                           ['ArrowLeft', 900], ['Space', 150], ['ArrowRight', 1500]]) {
    await page.keyboard.down(key);
    await wait(ms);
    await page.keyboard.up(key);
    await wait(100);
  }
  const paused = await pausePlay(page, {
    press: () => page.keyboard.down('Escape'), release: () => page.keyboard.up('Escape'),
    startAgain: async () => {
      await page.keyboard.press('Space');
      return page.awaitScreen('play again', 'play');
    },
  });
  check(paused, 'the game pauses');
  const offered = await untilTrue(() => page.ask(() => !document.getElementById('copyReplayLink').hidden));
  check(offered, 'the pause screen offers the replay');
  await page.shoot('replay-offered');
  await page.click('#copyReplayLink');
  check(await page.awaitNote(/^Link copied/), `the link is copied: "${await page.note()}"`);
  recordedLink = await page.ask(() => navigator.clipboard.readText());
  check(recordedLink.startsWith(`${url}${kLinkKey}`), 'the link is the page\'s address with #replay=');
  recorded = replayOfLink(recordedLink);
  writeFileSync(join(outputDir, 'recorded-in-the-page.replay'), recorded);
  console.log(`note: a game of ${recordedLink.length} link characters (${recorded.length} bytes of replay)`);

  await page.click('#saveReplay');
  check(await page.awaitNote(/^Saved talusfall-\d{8}-\d{6}\.replay/), `the replay is saved: "${await page.note()}"`);
  const saved = await untilTrue(async () => readdirSync(downloads).some((file) => file.endsWith('.replay')));
  check(saved, 'the browser keeps the saved file');
  if (saved) {
    const file = readdirSync(downloads).find((name) => name.endsWith('.replay'));
    const desktop = onTheDesktop(readFileSync(join(downloads, file)), 'saved');
    check(desktop.status === 0 && / screen=Paused /.test(desktop.line),
      `the saved file plays on the desktop to the pause it was saved at (${desktop.line} ${desktop.complaint})`);
  }
  await page.close();
});

await part('the game played in the page, on the desktop and in the page', async () => {
  if (!recorded) throw new Error('no game was recorded');
  const desktop = onTheDesktop(recorded, 'copied');
  check(desktop.status === 0, `the desktop plays it to the state it recorded (status ${desktop.status} ${desktop.complaint})`);
  const { ended, line, verdict } = await watchToTheEnd(`${recordedLink}&fast`);
  check(ended && line === desktop.line && / screen=Paused /.test(line),
    `the page plays it to the same final state: ${line} (the desktop: ${desktop.line})`);
  check(kMatched.test(verdict), `the page says so: "${verdict}"`);
});

await part('watching at the normal pace, pausing and leaving', async () => {
  if (!recorded) throw new Error('no game was recorded');
  const page = await replayPage();
  await page.goto(recordedLink);
  const frameCount = new DataView(recorded.buffer).getUint32(recorded.length - 16, true);
  check(await page.awaitNote(new RegExp(`^Replay of ${frameCount.toLocaleString('en')} frames`)),
    `the page says a replay plays: "${await page.note()}"`);
  await page.awaitScreen('the replay', 'play');
  await page.shoot('replay-watched');
  await page.keyboard.press('KeyP');
  check(await page.awaitNote(/^Replay paused/), 'P pauses the replay');
  check(await untilTrue(() => page.ask(() => Module.pageTurn.waiting)), 'the game waits between two frames');
  const held = await page.readCanvas();
  await wait(700);
  const still = await page.readCanvas();
  check(held.pixels.every((value, at) => value === still.pixels[at]), 'a paused replay shows the same frame');
  await page.keyboard.press('KeyP');
  check(await untilTrue(async () => (await page.readCanvas()).pixels.some((value, at) => value !== still.pixels[at])),
    'P again lets it play on');
  check(await page.awaitNote(/^Replay of/), `and the page says a replay plays again: "${await page.note()}"`);
  await page.keyboard.press('Escape');
  check(await page.awaitEnded(), 'Escape leaves the replay');
  const verdict = await page.verdict();
  check(/^You left the replay after \d[\d,]* of its/.test(verdict), `the page says so: "${verdict}"`);
  check(await page.ask(() => location.hash === ''), 'Play again would start a game');
  check(/^frames=\d+ screen=/.test(page.finalLines[0] ?? ''), `the console has the final state: ${page.finalLines[0]}`);
  await page.shoot('replay-left');
  await page.close();
});

await part('a replay from the file button and from a drop', async () => {
  if (!recorded) throw new Error('no game was recorded');
  const file = join(scratch, 'copied.replay');
  for (const how of ['file button', 'drop']) {
    const page = await replayPage();
    await page.goto(url);
    await page.awaitScreen(`the page for the ${how}`, 'intro');
    if (how === 'file button') {
      await (await page.$('#replayFile')).uploadFile(file);
    } else {
      await page.ask((bytes) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(bytes)], 'game.replay'));
        document.getElementById('canvas').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
      }, Array.from(recorded));
    }
    check(await page.awaitNote(/^Replay of \d/), `a replay chosen by the ${how} plays: "${await page.note()}"`);
    check(await page.ask(() => location.hash.startsWith('#replay=')), 'its link is the page\'s address');
    await page.close();
  }
});

await part('replays that cannot play', async () => {
  if (!recorded) throw new Error('no game was recorded');
  const truncated = recorded.slice(0, recorded.length - 5);
  const corrupt = recorded.slice();
  corrupt[20] ^= 0x01;
  const otherVersion = recorded.slice();
  otherVersion[8] = 2;
  const picture = readFileSync(join(sourceDir, 'docs/screenshots/intro.png')).subarray(0, 4000);
  const cases = [
    ['truncated', Buffer.from(truncated).toString('base64url'), /^This replay is truncated: it ends after \d+ frames/],
    ['corrupt', Buffer.from(corrupt).toString('base64url'), /^This replay is corrupt/],
    ['of another version', Buffer.from(otherVersion).toString('base64url'), /^This replay is a replay of version 2/],
    ['foreign', deflateRawSync(picture).toString('base64url'), /^This replay is not a Talusfall replay/],
    ['too large', deflateRawSync(Buffer.alloc(17 * 1024 * 1024)).toString('base64url'), /^This replay is too large/],
    ['not base64url', 'no*such/replay', /^The link’s replay is damaged/],
    ['packed wrong', Buffer.from('not deflated at all').toString('base64url'), /^The link’s replay is damaged/],
  ];
  for (const [what, data, message] of cases) {
    const page = await replayPage();
    await page.goto(`${url}${kLinkKey}${data}`);
    const said = await page.awaitNote(message);
    check(said && /A game starts instead\.$/.test(await page.note()), `a replay ${what} is refused: "${await page.note()}"`);
    check(await page.awaitScreen(`a game after a replay ${what}`, 'intro') &&
          await page.ask(() => location.hash === ''), 'and the page plays on, its address a game\'s');
    await page.close();
  }
});

await part('the link of a ten-minute game', async () => {
  // A player who changes what he holds about twice a second (walks left or
  // right, stands, jumps, with a press for every jump) for ten minutes, as
  // the replay file holds it: runs of at most 60 frames.
  let seed = 12345;
  const next = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
  const kHolds = [0, 1 << 2, 1 << 6, (1 << 6) | (1 << 12), (1 << 2) | (1 << 12), 1 << 12];
  const kChangesPerFrame = 2 / 62.5;
  const bytes = [...Buffer.from('TFREPLAY'), 1, 0, 0, 0, 0];
  for (let frames = 0; frames < kTenMinutesOfFrames;) {
    let length = Math.min(kTenMinutesOfFrames - frames, Math.max(1, Math.round(-Math.log(1 - next()) / kChangesPerFrame)));
    frames += length;
    const held = kHolds[Math.floor(next() * kHolds.length)];
    let presses = held & (1 << 12) ? [12] : [];
    while (length > 0) {
      const run = Math.min(60, length);
      bytes.push(run, held & 0xff, (held >> 8) & 0xff, held >> 16, presses.length, ...presses);
      presses = [];
      length -= run;
    }
  }
  bytes.push(0, ...new Array(16).fill(0));
  const page = await newPage();
  await page.goto(url);
  await page.awaitScreen('the page for a link', 'intro');
  const link = await page.ask((replay) => pageReplays.linkFor(new Uint8Array(replay)), bytes);
  check(link.length < kMostLinkBytes,
    `the link of a ten-minute game (${bytes.length} bytes of replay) is ${link.length} characters, under ${kMostLinkBytes}`);
  await page.close();
});

if (!existsSync(desktopGame)) check(false, `the desktop game is at ${desktopGame}`);
await finish('replay test');
