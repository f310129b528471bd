// The page's replays: every game is recorded (by the game, in memory), and
// from the pause screen or the ended page the visitor saves it as a .replay
// file or copies a link that holds it; a replay dropped on the page, chosen
// with the file button or given by such a link plays instead of a game.
//
// A link is the page's address and #replay= with the replay file, deflated,
// in base64url (a file not deflated is taken too); &fast after it plays the
// replay as fast as the page can. All of it stays in the address's fragment,
// which the browser never sends: nothing is uploaded, nothing is stored.
//
// Loaded before the page's own script, which calls pageReplays.attach(Module)
// and starts the game once pageReplays.ready has settled.
const pageReplays = (() => {
  const kMostReplayBytes = 16 * 1024 * 1024;  // as the game reads them
  // Chromium takes addresses of up to 2 MB; a replay that long plays from a
  // file on the desktop.
  const kMostLinkCharacters = 2 * 1024 * 1024;
  const kMagic = 'TFREPLAY';
  const kLinkKey = 'replay=';
  const kFastWord = 'fast';

  const state = {
    given: null,     // the replay to play, as bytes
    fast: false,
    wanted: false,   // the game is to hand over the replay after its next frame
    recorded: null,  // the game's replay, once whole
    watched: false,  // the given replay has played
  };
  let waiting = [];  // what asked for the game's replay
  let watchingNote = '';
  let module = null;

  const element = (id) => document.getElementById(id);
  function note(text) {
    element('replayNote').textContent = text;
  }
  function offer(shown) {
    element('saveReplay').hidden = !shown;
    element('copyReplayLink').hidden = !shown;
  }

  // ---- The link ----

  function toBase64Url(bytes) {
    let binary = '';
    for (let at = 0; at < bytes.length; at += 0x8000) {
      binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
    }
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) return null;
    try {
      const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
      return Uint8Array.from(binary, (letter) => letter.charCodeAt(0));
    } catch {
      return null;
    }
  }
  const isReplayFile = (bytes) =>
    bytes.length >= kMagic.length && [...kMagic].every((letter, at) => bytes[at] === letter.charCodeAt(0));

  // A browser without compression streams makes links of the file as it is.
  async function deflate(bytes) {
    if (typeof CompressionStream === 'undefined') return bytes;
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  // Inflates no further than one byte past what a replay may hold, so that a
  // small link cannot fill the memory.
  async function inflate(bytes) {
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.length;
      if (size > kMostReplayBytes) {
        reader.cancel();
        break;
      }
    }
    const whole = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      whole.set(part, at);
      at += part.length;
    }
    return whole;
  }

  function pageAddress() {
    return location.href.replace(/#.*$/, '');
  }
  async function linkFor(bytes, { fast = false } = {}) {
    return `${pageAddress()}#${kLinkKey}${toBase64Url(await deflate(bytes))}${fast ? '&' + kFastWord : ''}`;
  }

  // The replay in the address, if any: { bytes, fast } or { problem }.
  async function replayInAddress() {
    const fragment = location.hash.slice(1);
    if (!fragment.startsWith(kLinkKey)) return null;
    const [data, ...words] = fragment.slice(kLinkKey.length).split('&');
    const fast = words.includes(kFastWord);
    const packed = fromBase64Url(data);
    if (packed === null) return { problem: 'The link\u2019s replay is damaged: it is not base64url.' };
    if (isReplayFile(packed)) return { bytes: packed, fast };
    if (typeof DecompressionStream === 'undefined') {
      return { problem: 'This browser cannot unpack the link\u2019s replay.' };
    }
    try {
      return { bytes: await inflate(packed), fast };
    } catch {
      return { problem: 'The link\u2019s replay is damaged: it does not unpack.' };
    }
  }

  // A fresh page plays the replay: the same page load as a game.
  async function play(bytes) {
    if (bytes.length > kMostReplayBytes) {
      note('This file is too large to be a replay.');
      return;
    }
    const link = await linkFor(bytes);
    if (link.length > kMostLinkCharacters) {
      note('This replay is too long to play in the page; play it on the desktop (talusfall --replay FILE).');
      return;
    }
    history.pushState(null, '', link);
    location.reload();
  }
  async function playFile(file) {
    if (file.size > kMostReplayBytes) {
      note(`${file.name} is too large to be a replay.`);
      return;
    }
    play(new Uint8Array(await file.arrayBuffer()));
  }

  // ---- Saving and sharing the game ----

  // The replay of the game so far: the game's own, handed over after its next
  // frame, or the whole one once it has ended, or the one watched.
  function currentReplay() {
    if (state.recorded) return Promise.resolve(state.recorded);
    if (state.given && state.watched) return Promise.resolve(state.given);
    return new Promise((resolve) => {
      waiting.push(resolve);
      state.wanted = true;
    });
  }
  function fileName() {
    const now = new Date();
    const two = (number) => String(number).padStart(2, '0');
    return `talusfall-${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
      `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}.replay`;
  }
  async function save() {
    const bytes = await currentReplay();
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = fileName();
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    note(`Saved ${link.download} (${bytes.length.toLocaleString('en')} bytes).`);
  }
  async function copyLink() {
    const link = await linkFor(await currentReplay());
    try {
      await navigator.clipboard.writeText(link);
      note(`Link copied (${link.length.toLocaleString('en')} characters).`);
    } catch {
      // A page served without https, but from this machine, has no clipboard.
      prompt('Copy this link to the game:', link);
    }
  }

  // ---- What the game tells ----

  const count = (number) => number.toLocaleString('en');

  const fromGame = {
    refused(sentence) {
      history.replaceState(null, '', pageAddress());
      state.given = null;
      note(`${sentence} A game starts instead.`);
    },
    watching(frameCount) {
      // Nothing to start: the replay plays the game.
      element('hint').hidden = true;
      // Short, so that the bar stays one line beside the screen.
      watchingNote = `Replay of ${count(frameCount)} frames${state.fast ? ', fast' : ''}: P pauses, Esc leaves.`;
      note(watchingNote);
    },
    ended({ complete, sealed, frames, frameCount, line }) {
      state.watched = true;
      state.result = { complete, sealed, frames, frameCount, line };
      // Play again starts a game; Watch again this replay.
      const link = location.href;
      history.replaceState(null, '', pageAddress());
      const again = element('watchAgain');
      again.hidden = false;
      again.onclick = () => {
        history.replaceState(null, '', link);
        location.reload();
      };
      let verdict;
      if (!complete) verdict = `You left the replay after ${count(frames)} of its ${count(frameCount)} frames.`;
      else if (sealed === 1) verdict = `The replay played all its ${count(frameCount)} frames and ended in the state it recorded.`;
      else if (sealed === 0) verdict = `The replay played all its ${count(frameCount)} frames but ended in ANOTHER state than it recorded: it was recorded by another version of the game.`;
      else verdict = `The replay played all its ${count(frameCount)} frames; it recorded no final state to compare with.`;
      element('replayVerdict').textContent = verdict;
      note('');
      offer(true);
    },
    take(bytes, final) {
      if (final) state.recorded = bytes;
      state.wanted = false;
      for (const resolve of waiting) resolve(bytes);
      waiting = [];
      if (final) offer(true);
    },
    pauseShown(paused) {
      offer(paused);
    },
  };

  // ---- The page's controls ----

  function pauseOrResume() {
    const turn = module?.pageTurn;
    if (!turn) return;
    turn.hold(!turn.held);
    note(turn.held ? 'Replay paused: P resumes, Esc leaves.' : watchingNote);
  }

  function attach(gameModule) {
    module = gameModule;
    module.pageReplays = Object.assign(state, fromGame);
    element('saveReplay').addEventListener('click', save);
    element('copyReplayLink').addEventListener('click', copyLink);
    element('replayFile').addEventListener('change', (event) => {
      if (event.target.files[0]) playFile(event.target.files[0]);
    });
    addEventListener('dragover', (event) => event.preventDefault());
    addEventListener('drop', (event) => {
      event.preventDefault();
      const file = event.dataTransfer?.files[0];
      if (file) playFile(file);
    });
    // A link pasted over this page's own address changes only the fragment.
    addEventListener('hashchange', () => location.reload());
    addEventListener('keydown', (event) => {
      if (!state.given || state.watched || event.repeat) return;
      if (event.key === 'p' || event.key === 'P') pauseOrResume();
      // A paused replay reads the Escape once it runs again.
      if (event.key === 'Escape' && module.pageTurn?.held) module.pageTurn.hold(false);
    }, true);
  }

  const ready = replayInAddress().then((found) => {
    if (found?.problem) {
      history.replaceState(null, '', pageAddress());
      note(`${found.problem} A game starts instead.`);
    } else if (found) {
      state.given = found.bytes;
      state.fast = found.fast;
    }
  });

  return { attach, ready, linkFor, state };
})();
