// Bringing the terminal's screen up to date with the modelled one.
#include "screen_update.h"

#include <cstdio>

#include "glyph_match.h"
#include "palette_codes.h"

static bool Blinks(uint8_t attribute, bool blinkEnabled, bool linuxConsole) {
  return (blinkEnabled || linuxConsole) && (attribute & 0x80);
}

std::string ColorsOf(uint8_t attribute, bool blinkEnabled, bool linuxConsole) {
  bool blink = Blinks(attribute, blinkEnabled, linuxConsole);
  int fg = AnsiColorOf(attribute & 15),
      bg = AnsiColorOf(uint8_t((attribute >> 4) & (blink ? 7 : 15)));
  char s[24];
  snprintf(s, sizeof s, "\033[%s%s%d;%dm", blink ? "5;" : "",
           linuxConsole && fg < 8 ? "22;" : "", fg < 8 ? 30 + fg : 90 + fg - 8,
           bg < 8 ? 40 + bg : 100 + bg - 8);
  return s;
}

static void MoveTo(ShownScreen &shown, int row, int column, std::string *out) {
  if (shown.row == row && shown.column == column)
    return;
  char s[16];
  snprintf(s, sizeof s, "\033[%d;%dH", row + 1, column + 1);
  *out += s;
  shown.row = row;
  shown.column = column;
}

// A short run of unchanged cells of the machine's row in the colours the
// terminal draws in now costs fewer bytes to write again than a cursor
// move over it.
static bool WriteGap(const ShownScreen &shown, int row, int column,
                     std::string *out) {
  if (shown.row != row - shown.top || shown.column < 0 ||
      shown.column >= column)
    return false;
  std::string gap;
  for (int c = shown.column; c < column; c++) {
    if (shown.attribute[row][c] != shown.colors)
      return false;
    AppendUtf8(gap, shown.character[row][c]);
  }
  char move[16];
  if (gap.size() >= size_t(snprintf(move, sizeof move, "\033[%d;%dH",
                                    row - shown.top + 1, column + 1)))
    return false;
  *out += gap;
  return true;
}

// The VGA shows no cursor when its first line is below its last, when it
// starts below the cell, or when bit 5 of the start register turns it off;
// and it draws the cursor in the cell's foreground colour, so on a cell
// whose two colours look the same it cannot be seen. A terminal draws its
// cursor in a colour of its own: there it has to be hidden. While bit 7
// blinks, the background the cell shows is that of bits 4 to 6.
static bool CursorVisible(Machine &pc) {
  int first, last;
  pc.ShownCursor(&first, &last);
  if ((pc.cursorFirst & 0x20) || first > last || first >= 16)
    return false;
  uint8_t attr = pc.CellAttribute(pc.cursorColumn, pc.cursorRow);
  uint8_t background = uint8_t((attr >> 4) & (pc.blinkEnabled ? 7 : 15));
  const uint8_t *fg = pc.dac[pc.paletteRegister[attr & 15]];
  const uint8_t *bg = pc.dac[pc.paletteRegister[background]];
  return fg[0] != bg[0] || fg[1] != bg[1] || fg[2] != bg[2];
}

// The VGA draws the cursor in the foreground colour of the cell under it;
// a terminal draws it in a colour of its own (rxvt-unicode in its default
// foreground, black on the desktop's black), unless it is told the cell's.
// The colour follows the DAC, so a cursor on a colour being edited changes
// with it.
static void TintCursor(Machine &pc, ShownScreen &shown, std::string *out) {
  if (!shown.cursorTint)
    return;
  uint8_t attr = pc.CellAttribute(pc.cursorColumn, pc.cursorRow);
  const uint8_t *fg = pc.dac[pc.paletteRegister[attr & 15]];
  long color = long(fg[0] & 63) << 12 | long(fg[1] & 63) << 6 | (fg[2] & 63);
  if (color == shown.cursorColor)
    return;
  *out +=
      OscSetCursorColor(fg[0] & 63, fg[1] & 63, fg[2] & 63, shown.cursorTint);
  shown.cursorColor = color;
}

int CursorStyleOf(const Machine &pc) {
  int first, last;
  pc.ShownCursor(&first, &last);
  if (last > 15)
    last = 15;
  return (last - first + 1) * 2 >= 16 ? BlinkingBlock : BlinkingUnderline;
}

// Rows 2 to 79 of a row: what stands between the frame's sides.
static bool HoldsText(Machine &pc, const uint32_t characters[256], int row) {
  for (int col = 1; col < ScreenColumns - 1; col++)
    if (characters[pc.CellCharacter(col, row)] != ' ')
      return true;
  return false;
}

int FirstShownRow(Machine &pc, const uint32_t characters[256], int rows) {
  enum { LastTextRow = 21 }; // row 22
  for (int row = LastTextRow; row >= rows && rows > 0; row--)
    if (HoldsText(pc, characters, row))
      return row + 1 - rows;
  return 0;
}

void UpdateScreen(Machine &pc, const uint32_t characters[256],
                  ShownScreen &shown, std::string *out) {
  // Another band of rows puts every row of the terminal in another place.
  int top = FirstShownRow(pc, characters, shown.rows);
  if (top != shown.top) {
    shown.known = false;
    shown.top = top;
  }
  // A cell's character depends on its neighbours' lines as well as on its
  // own code: the whole screen is joined first, then compared cell by cell.
  uint32_t joined[ScreenRows][ScreenColumns];
  JoinLines(pc, characters, joined);
  for (int row = top; row < top + shown.rows && row < ScreenRows; row++)
    for (int col = 0; col < ScreenColumns; col++) {
      uint32_t ch = joined[row][col];
      uint8_t attr = pc.CellAttribute(col, row);
      if (shown.known && shown.character[row][col] == ch &&
          shown.attribute[row][col] == attr)
        continue;
      if (WriteGap(shown, row, col, out))
        shown.column = col;
      MoveTo(shown, row - top, col, out);
      if (shown.colors != attr) {
        // Blinking stays on in the terminal until it is turned off.
        bool blink = Blinks(attr, pc.blinkEnabled, shown.linuxConsole);
        if (shown.blinking && !blink)
          *out += "\033[25m";
        *out += ColorsOf(attr, pc.blinkEnabled, shown.linuxConsole);
        shown.colors = attr;
        shown.blinking = blink;
      }
      AppendUtf8(*out, ch);
      shown.character[row][col] = ch;
      shown.attribute[row][col] = attr;
      // Past the last column the terminal's cursor is in no place to trust.
      shown.column = col + 1 < ScreenColumns ? col + 1 : -1;
    }
  shown.known = true;
  bool visible = CursorVisible(pc) && pc.cursorRow >= top &&
                 pc.cursorRow < top + shown.rows;
  if (visible) {
    MoveTo(shown, pc.cursorRow - top, pc.cursorColumn, out);
    int style = shown.underlines ? CursorStyleOf(pc) : BlinkingBlock;
    if (style != shown.cursorStyle) {
      *out += "\033[" + std::to_string(style) + " q";
      shown.cursorStyle = style;
    }
    TintCursor(pc, shown, out);
  }
  if (int(visible) != shown.cursorShown) {
    *out += visible ? "\033[?25h" : "\033[?25l";
    shown.cursorShown = visible;
  }
}
