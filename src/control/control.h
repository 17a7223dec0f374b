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

// The run-time's files, one at a time. Opening and creating give the DOS
// error code (0: done); any later error ends the program with "Runtime
// error " and its number.
u16 OpenFileForReading(Span name);
u8 ReadFileByte();  // 26 at the end of the file, and again at every later read
bool ReadPastEnd(); // the last ReadFileByte found no byte left
void CloseReadFile();
// A new file that replaces the one of this name when it is closed; until
// then the old file is untouched. If the old one cannot be replaced,
// nothing of the new one stays and the close gives the error code.
u16 CreateFileReplacing(Span name);
void WriteFileBytes(Span bytes);
u16 CloseFileReplacing();

void RunCommandLine();
u8 ArgByte(Span argument);
void ResetAllColors();
void ListColors();
void SetOneColor(u8 n, u8 r, u8 g, u8 b);
void PrintUsage();

// The desktop editor's start-up, and its one orderly end.
[[noreturn]] void StartDesktop();
[[noreturn]] void ShutDown();
