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
    context.save();
    context.fillStyle = SDL.loadColorToCSSRGB(color);
    context.font = fontString;
    context.textBaseline = 'alphabetic';
    context.fillText(text, 0, ascent);
    context.restore();
    return surface;
  },

  // The buttons the page's own controls hold (the touch buttons), by console
  // button number, and the presses they made, in order. A tap shorter than a
  // frame still holds its button through one whole frame, so a quick tap on
  // the jump button jumps.
  $pageButtons__postset: 'Module["pageButtons"] = pageButtons;',
  $pageButtons: {
    held: {},       // by button: how many touches hold it
    releasing: {},  // by button: how many touches let go since the last frame
    fresh: {},      // buttons pressed since the last frame was shown
    presses: [],
    press: function(button) {
      pageButtons.held[button] = (pageButtons.held[button] || 0) + 1;
      pageButtons.fresh[button] = true;
      pageButtons.presses.push(button);
    },
    release: function(button) {
      pageButtons.releasing[button] = (pageButtons.releasing[button] || 0) + 1;
    },
    endFrame: function() {
      var deferred = {};
      for (var button in pageButtons.releasing) {
        if (pageButtons.fresh[button]) {
          deferred[button] = pageButtons.releasing[button];  // not yet seen held
        } else {
          pageButtons.held[button] = Math.max(0, (pageButtons.held[button] || 0) - pageButtons.releasing[button]);
        }
      }
      pageButtons.releasing = deferred;
      pageButtons.fresh = {};
    },
  },
  pageButtonHeld__deps: ['$pageButtons'],
  pageButtonHeld: function(button) {
    return pageButtons.held[button] > 0 ? 1 : 0;
  },
  pagePressedButton__deps: ['$pageButtons'],
  pagePressedButton: function(button) {
    if (pageButtons.presses.length === 0) return 0;
    HEAP32[button >> 2] = pageButtons.presses.shift();
    return 1;
  },

  // The page's sound switch and volume display. Muted, every channel plays
  // at 0 while the game's own volume is kept, and comes back on unmuting.
  $pageSound__deps: ['$SDL'],
  $pageSound__postset: 'Module["pageSound"] = pageSound;',
  $pageSound: {
    muted: false,
    gameVolume: -1,
    apply: function() {
      var volume = pageSound.muted ? 0 : pageSound.gameVolume;
      if (volume < 0) return;
      for (var i = 0; i < SDL.numChannels; i++) SDL.setGetVolume(SDL.channels[i], volume);
    },
    setMuted: function(muted) {
      pageSound.muted = muted;
      pageSound.apply();
    },
    // Browsers hold sound back until the visitor has pressed or tapped.
    start: function() {
      if (SDL.audioContext && SDL.audioContext.state === 'suspended') SDL.audioContext.resume();
    },
    started: function() {
      return !!SDL.audioContext && SDL.audioContext.state === 'running';
    },
  },
  Mix_Volume__deps: ['$SDL', '$pageSound'],
  Mix_Volume: function(channel, volume) {
    var before = SDL.channels[channel === -1 ? 0 : channel];
    var previous = before ? Math.round(before.volume * 128) : 0;
    if (pageSound.muted && pageSound.gameVolume >= 0) previous = pageSound.gameVolume;
    if (volume < 0) return previous;
    if (channel === -1) {
      var changed = pageSound.gameVolume >= 0 && volume !== pageSound.gameVolume;
      pageSound.gameVolume = Math.min(Math.max(volume, 0), 128);
      pageSound.apply();
      if (changed && Module['onVolume']) Module['onVolume'](pageSound.gameVolume);
    } else {
      SDL.setGetVolume(SDL.channels[channel], pageSound.muted ? 0 : volume);
    }
    return previous;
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
  SDL_Flip__deps: ['$pageTurn', '$pageButtons'],
  SDL_Flip: function(surface) {
    pageButtons.endFrame();
    return Asyncify.handleSleep(function(wakeUp) {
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
