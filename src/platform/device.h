#pragma once
// The whole of what a device gives the game. Each device folder (desktop/,
// gp2x/, web/) implements every function below, taking what it shares with
// another from common/ (and native/, SDL's own libraries): its CMake file in
// cmake/platforms/ names the shared lists it takes, and shared.cmake says
// which functions each list gives. Above the platform the game sees a device
// only through this header, the button layer (buttons.h, button_script.h,
// button_watch.h) and the one kind of file it opens (regular_file.h).

#include <SDL.h>

#include <cstdint>

// ---- Start-up, in the order the shell calls it ----

// Before SDL_Init: the settings the device's SDL reads then, and on the
// desktop the way to an installed game's data/.
void prepareDevice();

// Starts SDL with what the device cannot run without; the display is opened
// afterwards. False when the game cannot run, with the reason reported.
bool startSdl();

// The picture the window shows as its icon, or null where there is no window.
const char* deviceIconPath();

// After SDL_Init, before the video mode: the window is sized and given the
// icon, loaded from deviceIconPath() (null when there is none). The device
// keeps its own copy of the icon.
void prepareWindow(SDL_Surface* icon);

// Once the display is open, as a window: the desktop makes it full screen on
// "-fullscreen".
void finishOpeningDisplay();

// ---- Buttons: the device's side of buttons.h ----

// Opens what the buttons come from. False when the game cannot run without it
// (the console's joystick 0).
bool openDevice();
void closeDevice();

// 1 while the device holds the console button, else 0.
int deviceButtonHeld(int button);

// The console button that an event presses, if it presses one.
bool deviceButtonPress(const SDL_Event& event, int* button);

// A press the device reports other than by an event, asked for once the event
// queue is empty and until there is none.
bool devicePolledPress(int* button);

// Whether the event asks a replay that stands in for the buttons to stop
// (beside the quit request, which ends any game).
bool deviceAsksToStop(const SDL_Event& event);

// ---- The command line, beyond the two words the shell records ----

// True when an option has done the program's whole work (printed the help,
// say) or the command line is malformed: the program then ends with
// *exitStatus before opening anything.
bool runDeviceOptions(int argc, char** argv, int* exitStatus);

// Whether the device's command line records and plays back games (--record
// FILE, --replay FILE, --fast): the desktop's does; the console records and
// plays nothing, and the page does both its own way.
bool deviceRecordsReplays();

// ---- Media: the steps loading leaves to the device ----

// The colour every picture of the game shows as transparent: magenta.
struct KeyColour {
  Uint8 red;
  Uint8 green;
  Uint8 blue;
};
constexpr KeyColour kTransparentColour = {255, 0, 255};

// Reads size bytes from offset on of the data file at path, already opened as
// file, and leaves the file at its start again. False when the file ends
// before them.
bool readFileBytes(SDL_RWops* file, const char* path, int64_t offset, Uint8* bytes, int size);

// Closes a data file that no loader took over.
void closeDataFile(SDL_RWops* file);

// Gives a sprite just cut from its picture its final form; a keyed sprite
// shows the transparent colour of its picture as transparent.
void prepareCutSprite(SDL_Surface* sprite, bool keyed);

// Makes the font file at path known under the name that TTF_OpenFont is given
// (the path itself), before it is opened.
void registerFont(const char* path);

// ---- What went wrong, and the end ----

// The one start-up failure the desktop reports: no window to play in.
constexpr const char* kCannotOpenWindow = "cannot open a window";

// How every line the game reports begins.
constexpr const char* kReportPrefix = "talusfall: ";

// One line of what went wrong: on the desktop and the page on standard error,
// as kReportPrefix, "<what>: <reason>"; the console has nowhere to show it.
void reportProblem(const char* what, const char* reason);

// The exit status of a start-up that failed: 1 where the device says why; 0
// on the console, which ends in silence.
int startUpFailureStatus();

// Hands the machine back to whatever started the game. On the console the
// launcher replaces the process and this returns only when it cannot be run
// (status 1); on the desktop there is nothing to hand over to (status 0); the
// page shows that the game has ended (status 0).
int handOverToLauncher();
