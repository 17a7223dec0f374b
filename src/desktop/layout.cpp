// The desktop's fixed layout and the panels that are not interactive: the
// outer frame with the menu-bar and title rows, the palette list with its
// swatches, the information panel and the value readouts, and their
// number formats. Every text of a panel has one width for every value it
// can show, so a redraw covers the previous one and nothing is cleared.
#include "desktop/desktop.h"
#include "vga/vga.h"

// The separator stands in column 63 of rows 2 and 24 when the text starts
// in column 4.
static constexpr auto MenuBar =
    Glyphs("Palette       Color       Options       Help"
           "               ",
           GlyphRightLine, "              ");
static constexpr auto Title = Glyphs("KALEIDOVANTIS VGA V1.2"
                                     "                                     ",
                                     GlyphRightLine, "              ");

Span MenuBarText() {
  return MenuBar;
}

Span TitleText() {
  return Title;
}

static void RepeatUi(u8 column, u8 row, u8 count, u8 glyph) {
  WriteRepeated(column, row, count, UiColors.background, UiColors.foreground,
                Glyphs(glyph));
}

void DrawDesktop() {
  for (u8 row = 2; row <= 24; row++) {
    WriteUi(1, row, Glyphs(GlyphRightLine));
    WriteUi(80, row, Glyphs(GlyphLeftLine));
  }
  WriteUi(1, 1, Glyphs(GlyphBottomRightDot));
  RepeatUi(2, 1, 78, GlyphBottomEdge);
  // At (80, 1): the cursor wraps, nothing scrolls.
  ConsoleWrite(Glyphs(GlyphBottomLeftDot));
  WriteUi(1, 25, Glyphs(GlyphTopRightDot));
  RepeatUi(2, 25, 78, GlyphTopEdge);
  // A console write into the last cell would scroll the whole screen.
  PutCharAttr(GlyphTopLeftDot, 0,
              u8(UiColors.foreground + 16 * UiColors.background));
  WriteUi(4, 24, TitleText());
  WriteUi(4, 2, MenuBarText());
  RepeatUi(2, 23, 78, GlyphBottomEdge);
  RepeatUi(2, 3, 78, GlyphTopEdge);
}

// Six cells of each colour beside its number, drawn in the colour itself.
static constexpr auto Swatch =
    Glyphs(GlyphSolidBlock, GlyphSolidBlock, GlyphSolidBlock, GlyphSolidBlock,
           GlyphSolidBlock, GlyphSolidBlock);

void DrawPaletteList() {
  for (u8 c = 0; c < ColorCountMax; c++) {
    WriteAt(8, u8(c + 5), UiColors.background, c, Swatch);
    LongText number;
    number.Clear();
    AddDec2(number, c);
    WriteUi(5, u8(c + 5), number);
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
  WriteUi(23, 18, line);
  WriteUi(23, 19, "No. of colors: 16");
  line.Set("Edit: ");
  line.Add(EditMode);
  WriteUi(23, 21, line);
  line.Set("Bars: ");
  line.Add(BarStepName);
  WriteUi(47, 21, line);
  line.Set("Color Number: ");
  AddDecHex(line, SelectedColor);
  WriteUi(47, 18, line);
  line.Set("DAC-Register: ");
  AddDecHex(line, DacRegisterOf(SelectedColor));
  WriteUi(47, 19, line);
  u8 intensity = IntensityOf(SelectedColor);
  line.Set("Intensity   : ");
  AddDecHex(line, intensity);
  line.Add(" / ");
  AddPercent(line, intensity);
  line.AddChar('%');
  WriteUi(47, 20, line);
  // The blank covers the second digit of an earlier two-digit colour.
  line.Set("Text Color: ");
  AddDecimal(line, UiColors.foreground);
  line.AddChar(' ');
  WriteUi(23, 20, line);
}

static void DrawValues(u8 row, u8 value) {
  LongText line;
  line.Set("Percent: ");
  AddPercent(line, value);
  line.AddChar('%');
  WriteUi(59, row, line);
  line.Set("Value: ");
  AddDecHex(line, value);
  WriteUi(59, u8(row + 1), line);
}

void DrawValuePanel() {
  DrawValues(6, CurrentPalette.red[SelectedColor]);
  DrawValues(10, CurrentPalette.green[SelectedColor]);
  DrawValues(14, CurrentPalette.blue[SelectedColor]);
}
