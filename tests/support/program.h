// Runs a piece of the program on the modelled PC: the console is started
// and UiColors are 7 on 0, as in the desktop, then `body` runs and the
// program ends with exit code 0 (or as the body ends it).
#pragma once
#include "services.h"

int RunBody(Machine &pc, void (*body)());
