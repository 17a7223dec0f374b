// The three value bars: each value 0..63 has its own picture in a track of
// 32 cells, because the bar's end piece closes it on a full or a half cell.
#include "desktop/desktop.h"
#include "vga/vga.h"

// The cell after the dither: an even value ends in a corner's side line,
// an odd one in a cap half a cell on; 62 and 63 end in the cell of the
// rails' right corner, with pieces that keep its line.
static u8 EndPiece(u8 value, bool upper) {
  if (value == 62)
    return upper ? GlyphTopSideLines : GlyphBottomSideLines;
  if (value == 63)
    return upper ? GlyphTopDitherRightLine : GlyphBottomDitherRightLine;
  if (value % 2)
    return upper ? GlyphTopDitherCap : GlyphBottomDitherCap;
  return upper ? GlyphTopLeftCorner : GlyphBottomLeftCorner;
}

static void DrawBar(u8 bar, u8 value) {
  // A value above 63 can come only from a palette file made elsewhere; it
  // shows as a full bar, so nothing is drawn outside the track.
  if (value > DacMax)
    value = DacMax;
  u8 row = BarRow(bar);
  DrawRails(BarTrackColumn, row, BarTrackCells, 2, UiColors.background,
            UiColors.foreground);
  WriteRepeated(BarTrackColumn + 1, row, u8(value / 2), UiColors.background,
                UiColors.foreground, Glyphs(GlyphTopDither));
  ConsoleWrite(Glyphs(EndPiece(value, true)));
  WriteRepeated(BarTrackColumn + 1, u8(row + 1), u8(value / 2),
                UiColors.background, UiColors.foreground,
                Glyphs(GlyphBottomDither));
  ConsoleWrite(Glyphs(EndPiece(value, false)));
}

void DrawBars() {
  WriteUi(BarLabelColumn, u8(BarRow(1) - 1), "RED:");
  WriteUi(BarLabelColumn, u8(BarRow(2) - 1), "GREEN:");
  WriteUi(BarLabelColumn, u8(BarRow(3) - 1), "BLUE:");
  DrawBar(1, CurrentPalette.red[SelectedColor]);
  DrawBar(2, CurrentPalette.green[SelectedColor]);
  DrawBar(3, CurrentPalette.blue[SelectedColor]);
}
