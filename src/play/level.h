#pragma once

// Starts the next level: empties the rock and explosion lists, draws the rock
// kind and the door's column, puts the hero back and sets the first rock falling.
void startLevel();

// Sets one new rock falling from just above the screen, in a random column of
// the level's rock grid.
void spawnRock();
