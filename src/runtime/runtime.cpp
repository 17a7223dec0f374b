// The run-time services the program leans on besides the console: the
// command line split into arguments, and the two ways the process ends.
#include "runtime/runtime.h"
#include "runtime/console.h"
#include "vga/pc.h"

enum { TailCapacity = 255 };

// Calls step with each argument, a Span of the command tail, until it
// returns false.
template <typename Step> static void ForEachArg(Step step) {
  char tail[TailCapacity];
  u8 len = CommandTail(tail, TailCapacity);
  u8 i = 0;
  while (i < len) {
    while (i < len && u8(tail[i]) <= 32)
      i++;
    if (i == len)
      return;
    u8 start = i;
    while (i < len && u8(tail[i]) > 32)
      i++;
    if (!step(Span(tail + start, u8(i - start))))
      return;
  }
}

u8 ArgCount() {
  u8 count = 0;
  ForEachArg([&](Span) {
    count++;
    return true;
  });
  return count;
}

void ArgText(u8 n, LongText &out) {
  out.Clear();
  u8 k = 0;
  ForEachArg([&](Span arg) {
    if (++k != n)
      return true;
    out.Set(arg);
    return false;
  });
}

void Halt(u8 code) {
  DosExit(code);
}

void RuntimeError(u8 code) {
  LongText line;
  line.Set("Runtime error ");
  AddDecimal(line, code);
  line.AddChar('.');
  ConsoleWriteLine(line);
  DosExit(code);
}
