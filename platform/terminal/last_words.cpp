// The program's last words, found as what it wrote after its last call.
#include "last_words.h"

#include <cstring>

void LastWords::Mark() {
  memset(written, 0, sizeof written);
}

void LastWords::Written(uint16_t offset) {
  written[offset / 2] = true;
}

std::string LastWords::Text(Machine &pc) const {
  std::string out;
  int row = pc.cursorRow - 1;
  if (row < 0)
    return out;
  int first = -1, last = -1;
  for (int col = 0; col < ScreenColumns; col++)
    if (written[row * ScreenColumns + col]) {
      if (first < 0)
        first = col;
      last = col;
    }
  for (int col = first; first >= 0 && col <= last; col++)
    AppendUtf8(out, Cp437ToUnicode(pc.CellCharacter(col, row)));
  return out;
}
