// The page's side of what the game asks of it (see page.h), linked beside
// Emscripten's own SDL.
mergeInto(LibraryManager.library, {
  teachMainRowKeys__deps: ['$SDL'],
  teachMainRowKeys: function() {
    // Chromium's key codes for the main-row '-' and '='; Emscripten's table
    // has only Firefox's (173 and 61). 45 and 61 are SDLK_MINUS, SDLK_EQUALS.
    SDL.keyCodes[189] = 45;
    SDL.keyCodes[187] = 61;
  },

  addPageFont: function(name, bytes, size) {
    return Asyncify.handleSleep(function(wakeUp) {
      var face = new FontFace(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
      face.load().then(function(loaded) {
        document.fonts.add(loaded);
        wakeUp(1);
      }, function() {
        wakeUp(0);
      });
    });
  },

  // This Emscripten's own SDL_FreeRW also drops the list's first, empty
  // entry once every file is closed, so that the next file opened gets the
  // handle 0, which reads as a failure: this one keeps that entry.
  SDL_FreeRW__deps: ['$SDL'],
  SDL_FreeRW: function(rwopsID) {
    SDL.rwops[rwopsID] = null;
    while (SDL.rwops.length > 1 && SDL.rwops[SDL.rwops.length - 1] === null) {
      SDL.rwops.pop();
    }
  },

  // The browser's SDL stands a line of text on the foot of a box as high as
  // the point size, a pixel higher than SDL_ttf, which puts the baseline one
  // ascent below the top of a box as high as ascent and descent together.
  // This one draws as SDL_ttf does (blended and solid alike, as there).
  TTF_RenderText_Solid__deps: ['$SDL', '$SDL_ttfContext'],
  TTF_RenderText_Solid: function(font, text, color) {
    text = UTF8ToString(text) || ' ';  // an empty text still gives a surface
    var fontData = SDL.fonts[font];
    var fontString = SDL.makeFontString(fontData.size, fontData.name);
    var measure = SDL_ttfContext();
    measure.font = fontString;
    var metrics = measure.measureText(text);
    var ascent = Math.ceil(metrics.fontBoundingBoxAscent);
    var height = ascent + Math.ceil(metrics.fontBoundingBoxDescent);
    var surface = SDL.makeSurface(metrics.width | 0, height, 0, false, 'text:' + text);
    var context = SDL.surfaces[surface].ctx;
    var colour = SDL.loadColorToCSSRGB(color);
    context.save();
    context.fillStyle = colour;
    context.font = fontString;
    context.textBaseline = 'alphabetic';
    context.fillText(text, 0, ascent);
    context.restore();
    // What the page tells frames apart by (see pageFrame).
    context.canvas.pageContent = ['text', fontString, colour, text].join('|');
    return surface;
  },

  // The buttons the page's own controls hold (the touch buttons), by the
  // control's name, and the presses they made, in order; the game names the
  // console button each stands for. A tap shorter than a frame still holds its
  // button through one whole frame, so a quick tap on the jump button jumps.
  $pageButtons__postset: 'Module["pageButtons"] = pageButtons;',
  $pageButtons: {
    buttons: {},    // by name: the console button
    held: {},       // by name: how many touches hold it
    releasing: {},  // by name: how many touches let go since the last frame
    fresh: {},      // names pressed since the last frame was shown
    presses: [],    // names
    press: function(name) {
      pageButtons.held[name] = (pageButtons.held[name] || 0) + 1;
      pageButtons.fresh[name] = true;
      pageButtons.presses.push(name);
    },
    release: function(name) {
      pageButtons.releasing[name] = (pageButtons.releasing[name] || 0) + 1;
    },
    endFrame: function() {
      var deferred = {};
      for (var name in pageButtons.releasing) {
        if (pageButtons.fresh[name]) {
          deferred[name] = pageButtons.releasing[name];  // not yet seen held
        } else {
          pageButtons.held[name] = Math.max(0, (pageButtons.held[name] || 0) - pageButtons.releasing[name]);
        }
      }
      pageButtons.releasing = deferred;
      pageButtons.fresh = {};
    },
  },
  pageNameButton__deps: ['$pageButtons'],
  pageNameButton: function(name, button) {
    pageButtons.buttons[UTF8ToString(name)] = button;
  },
  pageButtonHeld__deps: ['$pageButtons'],
  pageButtonHeld: function(button) {
    for (var name in pageButtons.held) {
      if (pageButtons.buttons[name] === button && pageButtons.held[name] > 0) return 1;
    }
    return 0;
  },
  pagePressedButton__deps: ['$pageButtons'],
  pagePressedButton: function(button) {
    while (pageButtons.presses.length > 0) {
      var pressed = pageButtons.buttons[pageButtons.presses.shift()];
      if (pressed !== undefined) {
        HEAP32[button >> 2] = pressed;
        return 1;
      }
    }
    return 0;
  },

  // What the page keeps between visits, in its storage; a browser that keeps
  // nothing (storage switched off or full) plays without.
  $pageStorage: {
    read: function(name) {
      try {
        return localStorage.getItem('talusfall-' + name);
      } catch (e) {
        return null;
      }
    },
    write: function(name, value) {
      try {
        localStorage.setItem('talusfall-' + name, String(value));
      } catch (e) {
        // not kept
      }
    },
  },
  // The game's volume starts where its rules start it on every visit, so that
  // a game recorded here replays the same anywhere; the level the visitor
  // last heard is kept instead as an offset on what the page plays, outside
  // the game. startVolume is the game's own at start-up.
  pageKeepHeardVolume__deps: ['$pageStorage', '$pageSound'],
  pageKeepHeardVolume: function(startVolume) {
    var kept = pageStorage.read('volume');
    var volume = Number(kept);
    if (/^[0-9]{1,3}$/.test(kept || '') && volume <= 128) pageSound.offset = volume - startVolume;
  },

  // The page's sound switch and volume display. Muted, every channel plays
  // at 0 while the game's own volume is kept, and comes back on unmuting.
  // Both the switch and the volume heard are kept for the next visit.
  $pageSound__deps: ['$SDL', '$pageStorage'],
  $pageSound__postset: 'Module["pageSound"] = pageSound; pageSound.muted = pageStorage.read("muted") === "1";',
  $pageSound: {
    muted: false,
    gameVolume: -1,
    // What the page plays above (or below) the game's own volume.
    offset: 0,
    heard: function(volume) {
      return Math.min(Math.max(volume + pageSound.offset, 0), 128);
    },
    apply: function() {
      if (pageSound.gameVolume < 0) return;
      var volume = pageSound.muted ? 0 : pageSound.heard(pageSound.gameVolume);
      for (var i = 0; i < SDL.numChannels; i++) SDL.setGetVolume(SDL.channels[i], volume);
    },
    setMuted: function(muted) {
      pageSound.muted = muted;
      pageStorage.write('muted', muted ? 1 : 0);
      pageSound.apply();
    },
    // Browsers hold sound back until the visitor has pressed or tapped. The
    // promise of the sound let play, or null when it plays or cannot yet.
    start: function() {
      if (SDL.audioContext && SDL.audioContext.state === 'suspended') return SDL.audioContext.resume();
      return null;
    },
    started: function() {
      return !!SDL.audioContext && SDL.audioContext.state === 'running';
    },
  },
  Mix_Volume__deps: ['$SDL', '$pageSound', '$pageStorage'],
  Mix_Volume: function(channel, volume) {
    // The game is told its own volume back, never the level heard.
    var previous = pageSound.gameVolume >= 0 ? pageSound.gameVolume : 128;
    if (volume < 0) return previous;
    if (channel === -1) {
      var changed = pageSound.gameVolume >= 0 && volume !== pageSound.gameVolume;
      pageSound.gameVolume = Math.min(Math.max(volume, 0), 128);
      pageSound.apply();
      if (changed) {
        var heard = pageSound.heard(pageSound.gameVolume);
        pageStorage.write('volume', heard);
        if (Module['onVolume']) Module['onVolume'](heard);
      }
    } else {
      SDL.setGetVolume(SDL.channels[channel], pageSound.muted ? 0 : pageSound.heard(volume));
    }
    return previous;
  },

  // The game draws each frame on a canvas of its own (Module.canvas); the
  // page copies it to the canvas in view (Module.shownCanvas) only when it
  // was drawn otherwise than the frame shown last, so a screen that stands
  // still (the pause once its explosions are over) costs the browser no
  // drawing. A frame is told by what was drawn on it: each drawing with its
  // place, colour and the content of the canvas it copies, which every
  // canvas carries as a version renewed by each drawing on it (a line of
  // text, as its text, font and colour). Anything else drawn on the frame
  // counts as a change. Every other canvas is made for reading back: the
  // game reads every sprite's pixels once.
  $pageFrame__deps: ['$Browser'],
  $pageFrame__postset: 'var pageMadeContext = Browser.createContext; ' +
    'Browser.createContext = function(canvas, useWebGL, setInModule, attributes) { ' +
    'if (!useWebGL && !setInModule) canvas.getContext("2d", {willReadFrequently: true}); ' +
    'var context = pageMadeContext(canvas, useWebGL, setInModule, attributes); ' +
    'if (!useWebGL) pageFrame.watch(canvas, context, setInModule); ' +
    'return context; };',
  $pageFrame: {
    drawn: [],    // what the frame in the making was drawn with
    shown: null,  // the same of the frame in view
    versions: 0,
    renew: function(canvas) {
      canvas.pageContent = 'v' + (++pageFrame.versions);
      return canvas.pageContent;
    },
    watch: function(canvas, context, isFrame) {
      pageFrame.renew(canvas);  // a canvas given out again is cleared
      if (context.pageWatched) return;
      context.pageWatched = true;
      ['fillRect', 'clearRect', 'drawImage', 'putImageData', 'fillText', 'strokeText'].forEach(function(name) {
        var draw = context[name];
        context[name] = function() {
          if (isFrame) pageFrame.drawn.push(pageFrame.describe(context, name, arguments));
          else pageFrame.renew(canvas);
          return draw.apply(context, arguments);
        };
      });
    },
    describe: function(context, name, values) {
      var filled = name === 'fillRect' || name === 'clearRect';
      var places = Array.prototype.slice.call(values, filled ? 0 : 1).join(',');
      var source = filled ? context.fillStyle
        : name === 'drawImage' ? values[0].pageContent || pageFrame.renew(values[0])
        : pageFrame.renew(context.canvas);
      return name + '|' + source + '|' + context.globalAlpha + '|' + context.globalCompositeOperation + '|' + places;
    },
    show: function() {
      var drawn = pageFrame.drawn.join(';');
      pageFrame.drawn = [];
      var view = Module['shownCanvas'];
      if (!view || drawn === pageFrame.shown) return;
      pageFrame.shown = drawn;
      var context = view.getContext('2d');
      context.globalCompositeOperation = 'copy';
      context.drawImage(Module['canvas'], 0, 0);
    },
  },

  // The page's cues follow the game's screen: the start hint stands only
  // while a start is awaited.
  $pageScreen: {
    awaitingStart: null,
    follow: function() {
      var awaiting = _pageAwaitsStart() !== 0;
      if (awaiting === pageScreen.awaitingStart) return;
      pageScreen.awaitingStart = awaiting;
      if (Module['onAwaitingStart']) Module['onAwaitingStart'](awaiting);
    },
  },

  // The console flips when the frame is drawn; on a page the frame is shown
  // when the browser next gets its turn, and keys arrive only then too. A
  // frame that took its whole 16 ms sleeps nothing, so without this it would
  // never hand the browser its turn: a slow device would get a dead page. A
  // message to itself comes back at once, unlike a timer, which the browser
  // stretches to 4 ms in a chain of them.
  // A replay paused (hold(true)) holds the game at the next flip until
  // hold(false).
  $pageTurn__postset: 'Module["pageTurn"] = pageTurn;',
  $pageTurn: {
    port: null, wakeUp: null, held: false, waiting: false,
    hold: function(held) {
      pageTurn.held = held;
      if (!held && pageTurn.waiting) {
        pageTurn.waiting = false;
        pageTurn.port.postMessage(null);
      }
    },
  },
  SDL_Flip__deps: ['$pageTurn', '$pageButtons', '$pageFrame', '$pageScreen'],
  SDL_Flip: function(surface) {
    pageButtons.endFrame();
    return Asyncify.handleSleep(function(wakeUp) {
      // Once a frame: the call that comes back from the turn returns only.
      pageFrame.show();
      pageScreen.follow();
      if (!pageTurn.port) {
        var channel = new MessageChannel();
        channel.port1.onmessage = function() { pageTurn.wakeUp(0); };
        pageTurn.port = channel.port2;
      }
      pageTurn.wakeUp = wakeUp;
      if (pageTurn.held) pageTurn.waiting = true;
      else pageTurn.port.postMessage(null);
    });
  },

  showGameEnded: function() {
    if (Module['onGameEnded']) Module['onGameEnded']();
  },
});
