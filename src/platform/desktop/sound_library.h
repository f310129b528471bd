#pragma once
// What the desktop's sound library says by itself.

// Before the sound is opened: ALSA's library, where it is installed, reports
// nothing on standard error. Without a sound device it would print a line for
// each step of its failed search for one, before the game's own "no sound".
void quietSoundLibrary();
