// The message a desktop run ends with when it ends without ShutDown: the
// run-time's "Runtime error" line after a failed file transfer, the
// console's ^C after Ctrl-Break. The program writes it on the text screen,
// where on DOS it stays; klvt leaves the alternate screen on the way out,
// which would take the message along, so it gives it to the user again.
#pragma once
#include "machine.h"

#include <string>

struct LastWords {
  // The cells the program wrote after its last call to the keyboard or
  // to DOS: its last words. A written character may be the one that
  // stood there (the C of ^C over the C of "Color"), so the writes are
  // counted, not the changes.
  bool written[ScreenRows * ScreenColumns] = {};
  // At every keyboard call and every DOS call but the exit.
  void Mark();
  // Machine::onTextWrite.
  void Written(uint16_t offset);
  // The line the console ended last (the row above the cursor), from the
  // first to the last cell written since the mark, as UTF-8; empty when
  // nothing was.
  std::string Text(Machine &pc) const;
};
