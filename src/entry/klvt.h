// The program's top: the entry procedure that every home calls, and the
// command-line commands it runs instead of the desktop.
#pragma once
#include "base/text.h"

// The whole program; never returns (every path ends the process).
[[noreturn]] void KlvtMain();

void RunCommandLine();
u8 ArgByte(Span argument);
void ResetAllColors();
void ListColors();
void SetOneColor(u8 n, u8 r, u8 g, u8 b);
void PrintUsage();
