// The run-time the program leans on besides its console: the command line
// split into arguments, the two ways the process ends, and the files.
#pragma once
#include "base/text.h"

// Arguments are runs of characters above code 32 in the command tail.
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
