// Program control: the entry procedure, the run-time's command line and
// ends of the process, and the command-line commands.
#pragma once
#include "base/text.h"

// The whole program; never returns (every path ends the process).
[[noreturn]] void KlvtMain();

// The run-time: arguments are runs of characters above code 32 in the
// command tail.
u8 ArgCount();
void ArgText(u8 n, LongText &out);
[[noreturn]] void Halt(u8 code);
[[noreturn]] void RuntimeError(u8 code);

void RunCommandLine();
u8 ArgByte(Span argument);
void ResetAllColors();
void ListColors();
void SetOneColor(u8 n, u8 r, u8 g, u8 b);
void PrintUsage();

// The desktop editor's start-up, and its one orderly end.
[[noreturn]] void StartDesktop();
[[noreturn]] void ShutDown();
