#pragma once
// A fingerprint of everything the game's future depends on besides the
// buttons and rand: two runs whose digests match in every frame played alike.

#include <cstdint>

// Covers every field of the game state except the devices, the media and the
// two command-line words (a replay watched full screen is the same game), and
// also the title menu's backdrop (MenuState), which lives beside the record:
// its rocks draw on rand, so they shape every later draw.
uint64_t gameStateDigest();
