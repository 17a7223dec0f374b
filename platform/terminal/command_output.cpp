// The modelled screen of a command-line run as text lines.
#include "command_output.h"

// Scans the text cells twice, first for the last row holding a non-blank, then to convert each row
// up to it to UTF-8 without trailing blanks.
static bool IsBlank(uint8_t code) {
  return code == ' ' || code == 0;
}

std::string WrittenRows(Machine &pc) {
  // Stays -1 on a blank screen, so the result is empty.
  int last = -1;
  for (int row = 0; row < ScreenRows; row++)
    for (int col = 0; col < ScreenColumns; col++)
      if (!IsBlank(pc.CellCharacter(col, row)))
        last = row;
  std::string out;
  for (int row = 0; row <= last; row++) {
    int end = ScreenColumns;
    while (end > 0 && IsBlank(pc.CellCharacter(end - 1, row)))
      end--;
    for (int col = 0; col < end; col++)
      AppendUtf8(out, Cp437ToUnicode(pc.CellCharacter(col, row)));
    out += '\n';
  }
  return out;
}
