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

// 1 while the page's own controls (its touch buttons) hold the console button.
int pageButtonHeld(int button);

// The next console button that the page's controls pressed, oldest first;
// false when there is none.
bool pagePressedButton(int* button);

// The volume the player last set on this browser, kept by the page, or
// fallback when none is kept.
int pageKeptVolume(int fallback);

// Asked by the page after every frame: 1 while the game waits for a start
// (its intro and menu), else 0.
int pageAwaitsStart();
}
