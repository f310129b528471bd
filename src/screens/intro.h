#pragma once

// The opening credit, shown until a face button is pressed.
void runIntro();
