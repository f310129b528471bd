#pragma once

// Draws the whole play screen, and moves every running explosion on by one step.
void drawPlayfield();
