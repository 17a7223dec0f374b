// What a command-line run leaves on the modelled screen, as plain text
// lines for the terminal's scrollback or a pipe.
#pragma once
#include "machine.h"

#include <string>

// Rows 1 to the last row that holds anything but blanks, each without its
// trailing blanks, code page 437 as UTF-8, one line end each.
std::string WrittenRows(Machine &pc);
