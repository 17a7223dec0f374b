// The exit question on the menu-bar row: every way out of the editor asks
// it first, and only Y or y answers yes.
#include "desktop/desktop.h"

bool ConfirmExit() {
  LongText line;
  line.Clear();
  line.AddRepeated(' ', 62);
  WriteUi(4, 2, line);
  WriteUi(3, 2, " Do you really want to exit ?  (Y/N) ");
  ParkCursor();
  // A key typed ahead is the answer: the buffer is not emptied first.
  KeyCode key;
  NextKeyCode(key);
  bool yes = SameText(key, "Yn") || SameText(key, "yn");
  line.Set(" ");
  line.Add(MenuBarText());
  WriteUi(3, 2, line);
  if (SameText(key, " ALT"))
    WaitAltRelease();
  return yes;
}
