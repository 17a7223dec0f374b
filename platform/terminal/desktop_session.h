// The desktop in the terminal, full-screen: the modelled screen drawn on
// the alternate screen, the terminal's input fed to the modelled keyboard,
// and the terminal given back as it was on every way out.
#pragma once
#include "machine.h"

// Runs the program (without arguments) on pc and returns its exit code,
// or 1 with a message when the terminal cannot show the desktop.
int RunDesktop(Machine &pc);
