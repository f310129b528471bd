#pragma once

// The play screen's frame: pause request, rocks, strikes, volume, the hero's
// walk and jump, the door, and the drawing of the play field.
void runPlay();
