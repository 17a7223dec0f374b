// The desktop editor's entry. The editor itself is still being built; until
// it is, starting without arguments says so and ends.
#include "control/control.h"
#include "tui/console.h"

void StartDesktop() {
  ConsoleWriteLine("KLVT: the desktop editor is not built yet; try KLVT ?");
  Halt(0);
}
