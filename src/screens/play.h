#pragma once

// The play screen's frame: a pause on a fresh press of Start, else the held
// buttons read and the rules of play advanced; then the play field drawn.
void runPlay();
