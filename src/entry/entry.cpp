// Where every run begins: the console starts, the standard colours are
// filled in, and the command line decides between one command and the
// desktop, which gets the menus of the commands. The DAC is never restored
// on any way out.
#include "commands/commands.h"
#include "desktop/desktop.h"
#include "entry/klvt.h"
#include "runtime/console.h"
#include "runtime/runtime.h"
#include "vga/vga.h"

void KlvtMain() {
  ConsoleStart();
  FillDefaultPalette();
  if (ArgCount() > 0) {
    RunCommandLine();
    Halt(0);
  }
  StartDesktop(EditorMenus);
}
