// The two full-screen displays over the work area, each until any key:
// the test screen, every foreground on every background, and the help
// screen.
#include "commands/commands.h"
#include "desktop/desktop.h"
#include "vga/vga.h"

// The work area as the full-screen displays take it over, in black; row
// 2 names the display.
static void ClearWorkArea() {
  ClearArea(WorkAreaColumn, WorkAreaRow, WorkAreaWidth, WorkAreaHeight, 0);
}

void TakeWorkArea(Span name) {
  ClearWorkArea();
  ClearMenuTitles();
  WriteUi(PromptColumn, MenuBarRow, name);
}

void GiveWorkAreaBack() {
  ClearWorkArea();
  DrawMenuBar();
  DrawPaletteList();
}

static void AddTwoDigits(LongText &out, u8 value) {
  out.AddChar(char('0' + value / 10));
  out.AddChar(char('0' + value % 10));
}

// Row f + 6 shows foreground f, the cell at column 11 + 4 b background b;
// an attribute of background 8 or more has bit 7 set, which the VGA shows
// as it is set to (blink, after a mode set).
void ShowTestScreen() {
  TakeWorkArea(" Test-Screen ");
  WriteUi(9, 4, Glyphs(GlyphVerticalLine));
  WriteUi(5, 5,
          Glyphs(GlyphHorizontalLine, GlyphHorizontalLine, GlyphHorizontalLine,
                 GlyphHorizontalLine, GlyphLineCross));
  WriteRepeated(10, 5, 65, UiColors.background, UiColors.foreground,
                Glyphs(GlyphHorizontalLine));
  for (u8 f = 0; f < ColorCountMax; f++) {
    LongText line;
    line.Clear();
    AddTwoDigits(line, f);
    line.AddChar(' ');
    line.AddChar(char(GlyphVerticalLine));
    WriteUi(6, u8(f + 6), line);
    for (u8 b = 0; b < ColorCountMax; b++) {
      line.Clear();
      AddTwoDigits(line, b);
      WriteUi(u8(12 + 4 * b), 4, line);
      WriteAttributed(u8(11 + 4 * b), u8(f + 6), b, f, "Text");
    }
  }
  WaitAnyKey();
  GiveWorkAreaBack();
}

// Rows 4 to 22 from column 4; the empty texts are the empty rows 14 and 19.
static const char *const HelpText[] = {
    "HOW TO SET A COLOR WITH NEW VALUES:",
    "Choose one of the colors from the palette on the left and then press the",
    "Tab key. Now select one of the three value bars and move the bar with the",
    "left/right cursor keys.",
    "Press the Tab key again to get back to the palette and to choose another",
    "color. Switching between these two modes equals the Choose/Edit-functions",
    "in the Color-menu.",
    "You can also set the color values with the EnterValue-function in the",
    "Color-menu, where you enter the red/green/blue-values at the status-line",
    "right from the color bar. Allowed values are 0 to 63.",
    "",
    "SPECIAL KEYS:",
    "Tab = switch to palette / switch to color bars",
    "Alt = activate menu / exit menu",
    "Esc = cancel action / exit program",
    "",
    "NOTICE:",
    "When you load/save a palette, just enter the name of the palette",
    "without any extension!",
};

static u8 Length(const char *text) {
  u8 n = 0;
  while (text[n])
    n++;
  return n;
}

void ShowHelpScreen() {
  TakeWorkArea(" Help-Screen ");
  for (u8 i = 0; i < sizeof HelpText / sizeof HelpText[0]; i++)
    if (HelpText[i][0])
      WriteUi(4, u8(i + 4), Span(HelpText[i], Length(HelpText[i])));
  WaitAnyKey();
  GiveWorkAreaBack();
}
