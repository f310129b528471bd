#pragma once

// Starts SDL with what the device cannot run without; the display itself is
// opened by the caller. False when the game cannot run, with the reason
// reported.
bool startSdl();
