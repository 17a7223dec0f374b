// The three value bars: each value 0..63 has its own picture in a track of
// 32 cells, because the bar's end piece closes it on a full or a half cell.
#include "desktop/desktop.h"
#include "vga/vga.h"

enum {
  GlyphBarUpper = 207,
  GlyphBarLower = 208,
  GlyphEvenUpper = 199,
  GlyphEvenLower = 201,
  GlyphOddUpper = 217,
  GlyphOddLower = 218,
  Glyph62Upper = 219,
  Glyph62Lower = 220,
  Glyph63Upper = 204,
  Glyph63Lower = 206,
};

static u8 EndPiece(u8 value, bool upper) {
  if (value == 62)
    return upper ? Glyph62Upper : Glyph62Lower;
  if (value == 63)
    return upper ? Glyph63Upper : Glyph63Lower;
  if (value % 2)
    return upper ? GlyphOddUpper : GlyphOddLower;
  return upper ? GlyphEvenUpper : GlyphEvenLower;
}

static void DrawBar(u8 row, u8 value) {
  // A value above 63 can come only from a palette file made elsewhere; it
  // shows as a full bar, so nothing is drawn outside the track.
  if (value > DacMax)
    value = DacMax;
  DrawRails(24, row, 32, 2, UiColors.background, UiColors.foreground);
  WriteRepeated(25, row, u8(value / 2), UiColors.background,
                UiColors.foreground, Glyph(GlyphBarUpper));
  ConsoleWrite(Glyph(EndPiece(value, true)));
  WriteRepeated(25, u8(row + 1), u8(value / 2), UiColors.background,
                UiColors.foreground, Glyph(GlyphBarLower));
  ConsoleWrite(Glyph(EndPiece(value, false)));
}

void DrawBars() {
  WriteUi(26, 5, "RED:");
  WriteUi(26, 9, "GREEN:");
  WriteUi(26, 13, "BLUE:");
  DrawBar(6, CurrentPalette.red[SelectedColor]);
  DrawBar(10, CurrentPalette.green[SelectedColor]);
  DrawBar(14, CurrentPalette.blue[SelectedColor]);
}
