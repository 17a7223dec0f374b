// The key reader and what is built on it: the wait for Alt's release, the
// wait for any key, and the one-line input field. Alt is read as a held
// state, not as a keystroke: while it is down every read reports it.
#include "tui/tui.h"
#include "vga/pc.h"
#include "vga/pc_memory.h"

void ReadKeyCode(KeyCode &key) {
  key.Clear();
  if (BiosKeyWaiting()) {
    u16 word = BiosReadKey();
    u8 character = u8(word), scan = u8(word >> 8);
    key.AddChar(char(character != 0 ? character : scan));
    key.AddChar(character != 0 ? 'n' : 'e');
  }
  if (BiosShiftFlags() & AltDownBit)
    key.Set(KeyAlt);
}

// The loops of the editor poll without end; between two empty polls the
// host gets the time slice back, which is where an idle program sleeps.
void NextKeyCode(KeyCode &key) {
  for (ReadKeyCode(key); key.len == 0; ReadKeyCode(key))
    IdleSlice();
}

void WaitAltRelease() {
  while (BiosShiftFlags() & AltDownBit)
    IdleSlice();
}

void WaitAnyKey() {
  ParkCursor();
  KeyCode key;
  NextKeyCode(key);
}

void InputLine(u8 column, u8 row, u8 maxLength, LongText &text) {
  text.Clear();
  u8 pos = 1;
  KeyCode key;
  for (;;) {
    NextKeyCode(key);
    if (SameText(key, KeyEnter))
      return;
    if (SameText(key, KeyEsc)) {
      text.Set(InputCancelled);
      return;
    }
    if (SameText(key, KeyBackspace)) {
      if (pos > 1)
        pos--;
      text.len = u8(pos - 1);
      u8 at = u8(column + pos - 1);
      WriteUi(at, row, " ");
      WriteUi(at, row, "");
      continue;
    }
    if (pos > maxLength)
      continue;
    WriteUi(u8(column + pos - 1), row, Span(key.ch, 1));
    text.AddChar(key.ch[0]);
    pos++;
  }
}
