#pragma once

// One frame of the falling rock: moves it down and, when it lands, files it or
// bursts it at the door's height, scores, spawns the next rock and plays the
// landing sound. A frame without a landing retires one finished explosion.
void updateRocks();

// One point up for a landing while the hero is lower than the door, else one
// point down, never below 0.
void scoreLanding();
