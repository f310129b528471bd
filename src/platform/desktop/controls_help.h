#pragma once
// The controls as --help lists them: each console button with the keys that
// stand in for it, made from the key table itself so the two never differ.

#include <cstdio>

void printControls(std::FILE* out);
