// Where every run begins: the console starts, the standard colours are
// filled in, and the command line decides between one command and the
// desktop. The DAC is never restored on any way out.
#include "control/control.h"
#include "tui/console.h"
#include "vga/vga.h"

void KlvtMain() {
  ConsoleStart();
  FillDefaultPalette();
  if (ArgCount() > 0) {
    RunCommandLine();
    Halt(0);
  }
  StartDesktop();
}
