// --keep: a palette kept where the terminal keeps its colours for new
// windows, and --keep --undo, which puts back what the user had.
#pragma once
#include "palette.h"

#include <string>

// terminal: the name --terminal gave, or "" to find the terminal in use.
// The exit codes are klvt-convert's: 0 done, 1 not done.
int KeepPalette(const Palette &p, const std::string &terminal);
int UndoKeep(const std::string &terminal);
