// The desktop's fixed layout and the panels that are not interactive: the
// outer frame with the menu-bar and title rows, the palette list with its
// swatches, the information panel and the value readouts, and their
// number formats. Every text of a panel has one width for every value it
// can show, so a redraw covers the previous one and nothing is cleared.
#include "desktop/desktop.h"
#include "vga/vga.h"

// Like the menu bar, the title row has its separator in column 63.
static constexpr auto TitleText =
    Glyphs("KALEIDOVANTIS VGA V1.2"
           "                                     ",
           GlyphRightLine, "              ");
static_assert(Span(TitleText).len == Span(MenuBarText).len,
              "rows 2 and 24 end alike");

static void RepeatUi(u8 column, u8 row, u8 count, u8 glyph) {
  WriteRepeated(column, row, count, UiColors.background, UiColors.foreground,
                Glyphs(glyph));
}

void DrawMenuBar() {
  WriteUi(MenuBarColumn, MenuBarRow, MenuBarText);
}

void RestoreMenuBar() {
  LongText row;
  row.Set(" ");
  row.Add(MenuBarText);
  WriteUi(PromptColumn, MenuBarRow, row);
}

static void ClearMenuBarThrough(u8 lastColumn) {
  LongText blanks;
  blanks.Clear();
  blanks.AddRepeated(' ', u8(lastColumn - MenuBarColumn + 1));
  WriteUi(MenuBarColumn, MenuBarRow, blanks);
}

void ClearMenuTitles() {
  ClearMenuBarThrough(MenuBarSeparatorColumn - 1);
}

void ClearForPrompt() {
  ClearMenuBarThrough(PromptEndColumn);
}

void DrawDesktop() {
  for (u8 row = 2; row < ScreenRows; row++) {
    WriteUi(1, row, Glyphs(GlyphRightLine));
    WriteUi(ScreenColumns, row, Glyphs(GlyphLeftLine));
  }
  WriteUi(1, 1, Glyphs(GlyphBottomRightDot));
  RepeatUi(2, 1, ScreenColumns - 2, GlyphBottomEdge);
  // At (80, 1): the cursor wraps, nothing scrolls.
  ConsoleWrite(Glyphs(GlyphBottomLeftDot));
  WriteUi(1, ScreenRows, Glyphs(GlyphTopRightDot));
  RepeatUi(2, ScreenRows, ScreenColumns - 2, GlyphTopEdge);
  // A console write into the last cell would scroll the whole screen.
  PutCharAttr(GlyphTopLeftDot, 0,
              u8(UiColors.foreground + 16 * UiColors.background));
  WriteUi(MenuBarColumn, TitleRow, TitleText);
  DrawMenuBar();
  RepeatUi(2, TitleRow - 1, ScreenColumns - 2, GlyphBottomEdge);
  RepeatUi(2, MenuBarRow + 1, ScreenColumns - 2, GlyphTopEdge);
}

// Six cells of each colour beside its number, drawn in the colour itself.
static constexpr auto Swatch =
    Glyphs(GlyphSolidBlock, GlyphSolidBlock, GlyphSolidBlock, GlyphSolidBlock,
           GlyphSolidBlock, GlyphSolidBlock);

void DrawPaletteList() {
  for (u8 c = 0; c < ColorCountMax; c++) {
    WriteAt(SwatchColumn, ListRow(c), UiColors.background, c, Swatch);
    LongText number;
    number.Clear();
    AddDec2(number, c);
    WriteUi(ListNumberColumn, ListRow(c), number);
  }
}

void AddHex2(LongText &out, u8 value) {
  static const char digits[] = "0123456789ABCDEF";
  out.AddChar(value >> 4 ? digits[value >> 4] : ' ');
  out.AddChar(digits[value & 15]);
}

void AddPercent(LongText &out, u8 value) {
  u32 percent = u32(value) * 100 / 63;
  if (percent < 100)
    out.AddChar(' ');
  if (percent < 10)
    out.AddChar(' ');
  AddDecimal(out, percent);
}

u8 IntensityOf(u8 color) {
  return u8((u32(CurrentPalette.red[color]) + CurrentPalette.green[color] +
             CurrentPalette.blue[color]) /
            3);
}

// A number as the panels show it: "dd / hh" and the letter h.
static void AddDecHex(LongText &out, u8 value) {
  AddDec2(out, value);
  out.Add(" / ");
  AddHex2(out, value);
  out.AddChar('h');
}

void DrawInfoPanel() {
  LongText line;
  line.Set("Palette: ");
  line.Add(PaletteName);
  line.AddRepeated(' ', u8(8 - PaletteName.len));
  WriteUi(InfoPanelColumn, InfoPanelRow, line);
  WriteUi(InfoPanelColumn, InfoPanelRow + 1, "No. of colors: 16");
  line.Set("Edit: ");
  line.Add(EditModeName());
  WriteUi(InfoPanelColumn, InfoPanelRow + 3, line);
  line.Set("Bars: ");
  line.Add(BarStepName());
  WriteUi(InfoPanelRightColumn, InfoPanelRow + 3, line);
  line.Set("Color Number: ");
  AddDecHex(line, SelectedColor);
  WriteUi(InfoPanelRightColumn, InfoPanelRow, line);
  line.Set("DAC-Register: ");
  AddDecHex(line, DacRegisterOf(SelectedColor));
  WriteUi(InfoPanelRightColumn, InfoPanelRow + 1, line);
  u8 intensity = IntensityOf(SelectedColor);
  line.Set("Intensity   : ");
  AddDecHex(line, intensity);
  line.Add(" / ");
  AddPercent(line, intensity);
  line.AddChar('%');
  WriteUi(InfoPanelRightColumn, InfoPanelRow + 2, line);
  // The blank covers the second digit of an earlier two-digit colour.
  line.Set("Text Color: ");
  AddDecimal(line, UiColors.foreground);
  line.AddChar(' ');
  WriteUi(InfoPanelColumn, InfoPanelRow + 2, line);
}

// A bar's percent on its upper row, its value on the lower.
static void DrawValues(u8 bar, u8 value) {
  LongText line;
  line.Set("Percent: ");
  AddPercent(line, value);
  line.AddChar('%');
  WriteUi(ValuePanelColumn, BarRow(bar), line);
  line.Set("Value: ");
  AddDecHex(line, value);
  WriteUi(ValuePanelColumn, u8(BarRow(bar) + 1), line);
}

void DrawValuePanel() {
  DrawValues(1, CurrentPalette.red[SelectedColor]);
  DrawValues(2, CurrentPalette.green[SelectedColor]);
  DrawValues(3, CurrentPalette.blue[SelectedColor]);
}
