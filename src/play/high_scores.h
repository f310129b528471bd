#pragma once

// Fills the empty table with its five defaults, best first.
void appendDefaultHighScores();

// Enters the finished game's score above every entry it equals or beats; the
// last entry drops out. newEntryRank tells where it went, -1 for nowhere.
void insertHighScore();
