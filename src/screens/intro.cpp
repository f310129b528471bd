#include "screens/intro.h"

void runIntro() {}
