#pragma once

// Hands the machine back to whatever started the game. On the console the
// launcher replaces the process and this returns only when it cannot be run
// (status 1); on the desktop there is nothing to hand over to (status 0).
int handOverToLauncher();
