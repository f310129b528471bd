#pragma once
// Tests of the hero's 16x16 box against the door and the rocks. The rock tests
// give the 1-based position of the first matching rock in its list, 0 for none.

#include <cstdint>

int32_t heroAtExit();
int32_t heroNearExit();
int32_t heroOverlapsLandedRock();
int32_t heroOverlapsFallingRock();
int32_t heroStandsOnLandedRock();
int32_t heroStandsOnFallingRock();
