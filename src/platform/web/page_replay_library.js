// The game's side of the page's replays (see page.h), handed on to what the
// page keeps of them: Module.pageReplays, from page_replays.js. A page
// without it plays and records as ever, and offers nothing.
mergeInto(LibraryManager.library, {
  pageGivenReplaySize: function() {
    var given = (Module['pageReplays'] || {}).given;
    return given ? given.length : -1;
  },
  pageCopyGivenReplay: function(bytes) {
    HEAPU8.set(Module['pageReplays'].given, bytes);
  },
  pageGivenReplayFast: function() {
    return (Module['pageReplays'] || {}).fast ? 1 : 0;
  },
  pageRefusesReplay: function(sentence) {
    if (Module['pageReplays']) Module['pageReplays'].refused(UTF8ToString(sentence));
  },
  pageWatchesReplay: function(frameCount) {
    if (Module['pageReplays']) Module['pageReplays'].watching(frameCount >>> 0);
  },
  pageReplayEnded: function(complete, sealed, frames, frameCount, line) {
    if (Module['pageReplays']) {
      Module['pageReplays'].ended({
        complete: !!complete, sealed: sealed, frames: frames >>> 0, frameCount: frameCount >>> 0,
        line: UTF8ToString(line),
      });
    }
  },
  pageWantsReplay: function() {
    return (Module['pageReplays'] || {}).wanted ? 1 : 0;
  },
  pageTakeReplay: function(bytes, size, final) {
    if (Module['pageReplays']) Module['pageReplays'].take(HEAPU8.slice(bytes, bytes + size), !!final);
  },
  pageShowsPause: function(paused) {
    if (Module['pageReplays']) Module['pageReplays'].pauseShown(!!paused);
  },
});
