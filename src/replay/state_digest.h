#pragma once
// A fingerprint of everything the game's future depends on besides the
// buttons and rand: two runs whose digests match in every frame played alike.

#include <cstdint>

// Covers the game state but the devices, the media and the window's mode
// (full screen or not), and the title menu's backdrop.
uint64_t gameStateDigest();
