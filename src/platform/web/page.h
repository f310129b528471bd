#pragma once
// What the game asks of the web page around it (page_library.js).

#include <cstdint>

extern "C" {

// Teaches the browser's SDL the key codes that Chromium gives the main-row
// '-' and '=' keys, which it does not know.
void teachMainRowKeys();

// Makes the font in bytes known to the page under the name; waits until the
// browser has read it. False when it cannot.
bool addPageFont(const char* name, const uint8_t* bytes, int32_t size);

// Shows that the game has ended and offers to start it again.
void showGameEnded();

// ---- Replays (page_replays.js) ----

// The bytes of the replay the page was given to play (by a link or a file),
// or -1 when there is none; copied whole into bytes.
int32_t pageGivenReplaySize();
void pageCopyGivenReplay(uint8_t* bytes);

// Whether the replay is to play as fast as the page can, not paced.
bool pageGivenReplayFast();

// The given replay is no replay to play: the sentence says why, and the
// page says so while an ordinary game starts.
void pageRefusesReplay(const char* sentence);

// The given replay plays, frameCount frames long.
void pageWatchesReplay(uint32_t frameCount);

// The replay ended after frames of its frameCount; sealed is 1 when the game
// reached the state the replay recorded, 0 when another, -1 when the replay
// recorded none. line is the final state, as the desktop's --fast prints it.
void pageReplayEnded(bool complete, int sealed, uint32_t frames, uint32_t frameCount,
                     const char* line);

// Whether the page asks for the replay of the game recorded so far.
bool pageWantsReplay();

// The replay of the game recorded so far, whole; final when the game has ended.
void pageTakeReplay(const uint8_t* bytes, int32_t size, bool final);

// The pause screen has come (paused) or gone.
void pageShowsPause(bool paused);

// Tells the page the console button that its control of that name holds
// ("up", "a", "start", ...), so that the page writes no button number itself.
void pageNameButton(const char* name, int button);

// 1 while the page's own controls (its touch buttons) hold the console button.
int pageButtonHeld(int button);

// The next console button that the page's controls pressed, oldest first;
// false when there is none.
bool pagePressedButton(int* button);

// Plays the volume the player last heard on this browser, kept by the page,
// while the game's own volume starts at startVolume as on every device.
void pageKeepHeardVolume(int startVolume);

// Asked by the page after every frame: 1 while the game waits for a start
// (its intro and menu), else 0.
int pageAwaitsStart();
}
