// The terminal's copy of the modelled 80 x 25 text screen: what it shows
// now, and the bytes that bring it up to date, sending only the cells that
// changed, and the cursor in the shape the VGA gives it. Colours are palette
// indices (SGR 30-37, 90-97 and 40-47, 100-107), so a DAC change recolours the
// screen without a redraw.
#pragma once
#include "machine.h"

#include <string>

struct ShownScreen {
  bool known = false; // false: redraw every cell
  uint32_t character[ScreenRows][ScreenColumns];
  uint8_t attribute[ScreenRows][ScreenColumns];
  int row = -1, column = -1; // the terminal's cursor; -1 when not known
  int colors = -1;           // the attribute it draws in; -1 when not known
  bool blinking = false;     // it draws with SGR 5
  int cursorShown = -1;      // 1 shown, 0 hidden, -1 not known
  int cursorStyle = -1;      // the DECSCUSR shape sent; -1 none yet
  // A terminal of fewer than 25 rows shows as many of the machine's,
  // from row top (0-based; FirstShownRow).
  int rows = ScreenRows;
  // The Linux console, which takes SGR as ColorsOf says for it.
  bool linuxConsole = false;
  int top = 0;
  // Where the terminal takes a cursor colour (OSC 12), what ends its OSC;
  // nullptr where it is not sent. The colour last sent, as 6-bit levels
  // red << 12 | green << 6 | blue; -1 none yet.
  const char *cursorTint = nullptr;
  long cursorColor = -1;
  // The terminal draws an underline cursor; where it does not (mlterm 3.9
  // draws none for DECSCUSR 3 to 6), the cursor shows as a block.
  bool underlines = true;
};

// The terminal's cursor shape (DECSCUSR) nearest to the VGA's: the CRT
// controller's cursor lines of the 16-line cell, blinking as the VGA's
// cursor always does. A cursor of half the cell or more is a block, a
// thinner one an underline.
enum : int { BlinkingBlock = 1, BlinkingUnderline = 3 };
int CursorStyleOf(const Machine &pc);

// The SGR sequence that draws in a PC text attribute: foreground bits 0-3,
// background bits 4-6, and bit 7 as the VGA shows it: blinking (SGR 5)
// over the dark background while blink is on, else a bright background.
// The Linux console keeps the bold of SGR 90-97 through SGR 30-37, so a
// dark foreground turns it off first (SGR 22); and it takes SGR 100-107
// as the dark backgrounds, so there bit 7 is always SGR 5, which is the
// console's own attribute bit 7: blinking on vgacon, as the VGA has it,
// and the bright background on fbcon, which does not blink.
std::string ColorsOf(uint8_t attribute, bool blinkEnabled,
                     bool linuxConsole = false);

// The first of the machine's rows that a terminal of rows rows shows:
// the first, unless row 22 (the help screen's last line) holds text below
// them; then as many rows further down as that takes. Rows 23 to 25 hold
// only the frame and the title line.
int FirstShownRow(Machine &pc, const uint32_t characters[256], int rows);

// Appends to out what brings the terminal from shown to the machine's
// screen and cursor; characters[code] is the character shown for a code,
// joined to its neighbours' lines as JoinLines has them.
void UpdateScreen(Machine &pc, const uint32_t characters[256],
                  ShownScreen &shown, std::string *out);
