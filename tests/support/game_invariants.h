#pragma once
// What must hold after every frame of any game, whatever the buttons: the
// soak, the fuzzer and the kept findings all check it.

#include <string>

// Empty when everything holds, else what broke, in a few words.
std::string gameInvariantFault();
