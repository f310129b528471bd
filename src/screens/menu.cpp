#include "screens/menu.h"

MenuState menu;

void runMenu() {}
