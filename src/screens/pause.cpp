#include "screens/pause.h"

void runPause() {}
