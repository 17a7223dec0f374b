// The desktop in the terminal, full-screen: the modelled screen drawn on
// the alternate screen, the terminal's input fed to the modelled keyboard,
// and the terminal given back as it was on every way out.
#pragma once
#include "machine.h"

#include <string>
#include <vector>

// Runs the program (without arguments) on pc and returns its exit code,
// or 1 with a message when the terminal cannot show the desktop. A
// window too small for it is waited for to grow where someone types at
// it, until Esc or Ctrl-C gives up.
int RunDesktop(Machine &pc);

// The message shown while the terminal is smaller than the desktop, as
// lines that fit the width (and, as far as they can, the rows), and the
// hint after it from a line of its own.
std::vector<std::string> TooSmallLines(int columns, int rows,
                                       const std::string &hint);

struct InputEvent;
// Whether what the terminal sent is taken while the terminal is too small
// to show the desktop: keys and presses of Alt would act unseen, but a
// release of Alt, Ctrl-Break and the replies to klvt's queries are taken.
bool TakenWhileTooSmall(const InputEvent &e);
