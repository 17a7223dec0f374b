// klvt: the program on a modelled PC whose text colours are this
// terminal's palette. With arguments it runs one command and prints what
// the command wrote; without, it shows the desktop full-screen.
#include "services.h"

#include <cstdio>

#include "command_output.h"
#include "terminal_palette.h"
#include "tty.h"

static int RunCommandLine(Machine &pc) {
  PaletteLink link;
  LinkPalette(pc, link);
  int code = RunProgram(pc);
  TtyRestore();
  fputs(WrittenRows(pc).c_str(), stdout);
  fflush(stdout);
  if (!link.silence.empty())
    fprintf(stderr, "klvt: %s\n", link.silence.c_str());
  return code;
}

int main(int argc, char **argv) {
  Machine pc;
  for (int k = 1; k < argc; k++) {
    if (k > 1) pc.commandTail += ' ';
    pc.commandTail += argv[k];
  }
  TtyOpen();
  return RunCommandLine(pc);
}
