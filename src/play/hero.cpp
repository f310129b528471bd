#include "play/hero.h"

void runPlay() {}
