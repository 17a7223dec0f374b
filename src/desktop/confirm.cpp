// The exit question on the menu-bar row: every way out of the editor asks
// it first, and only Y or y answers yes.
#include "desktop/desktop.h"

bool ConfirmExit() {
  ClearForPrompt();
  WriteUi(PromptColumn, MenuBarRow, " Do you really want to exit ?  (Y/N) ");
  ParkCursor();
  // A key typed ahead is the answer: the buffer is not emptied first.
  KeyCode key;
  NextKeyCode(key);
  bool yes = SameText(key, KeyCapitalY) || SameText(key, KeySmallY);
  RestoreMenuBar();
  if (SameText(key, KeyAlt))
    WaitAltRelease();
  return yes;
}
