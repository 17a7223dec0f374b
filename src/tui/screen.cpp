// The eight screen operations the desktop draws with. Frames are drawn
// from pieces whose lines lie on the cell edges, so that separate cells
// join into one continuous line.
#include "tui/tui.h"
#include "vga/pc.h"

UiColorPair UiColors;

void ParkCursor() {
  ConsoleGoTo(CursorParkColumn, CursorParkRow);
}

void WriteAt(u8 column, u8 row, u8 background, u8 foreground, Span text) {
  ConsoleBackground(background);
  ConsoleTextColor(foreground);
  ConsoleGoTo(column, row);
  ConsoleWrite(text);
}

void WriteAttributed(u8 column, u8 row, u8 background, u8 foreground,
                     Span text) {
  BiosWriteString(u8(foreground + 16 * background), u8(row - 1), u8(column - 1),
                  text.ch, text.len);
}

void WriteRepeated(u8 column, u8 row, u8 count, u8 background, u8 foreground,
                   Span text) {
  ConsoleBackground(background);
  ConsoleTextColor(foreground);
  ConsoleGoTo(column, row);
  for (u8 i = 0; i < count; i++)
    WriteAt(u8(column + i), row, UiColors.background, UiColors.foreground,
            text);
}

void ClearArea(u8 column, u8 row, u8 width, u8 height, u8 background) {
  ConsoleWindow(column, row, u8(column + width - 1), u8(row + height - 1));
  ConsoleBackground(background);
  ConsoleClear();
  ConsoleWindow(1, 1, ScreenColumns, ScreenRows);
}

static void WriteUi(u8 column, u8 row, u8 glyph) {
  WriteAt(column, row, UiColors.background, UiColors.foreground, Glyph(glyph));
}

void DrawBox(u8 column, u8 row, u8 width, u8 height, u8 background,
             u8 foreground) {
  u8 right = u8(column + width), bottom = u8(row + height - 1);
  WriteAt(column, row, background, foreground, Glyph(GlyphTopLeft));
  WriteRepeated(u8(column + 1), row, u8(width - 1), background, foreground,
                Glyph(GlyphTopEdge));
  WriteUi(right, row, GlyphTopRight);
  for (u8 k = 1; k + 1 < height; k++) {
    WriteAt(column, u8(row + k), background, foreground, Glyph(GlyphLeftSide));
    WriteAt(right, u8(row + k), background, foreground, Glyph(GlyphRightSide));
  }
  WriteAt(column, bottom, background, foreground, Glyph(GlyphBottomLeft));
  WriteRepeated(u8(column + 1), bottom, u8(width - 1), background, foreground,
                Glyph(GlyphBottomEdge));
  WriteUi(right, bottom, GlyphBottomRight);
}

void DrawRails(u8 column, u8 row, u8 width, u8 height, u8 background,
               u8 foreground) {
  u8 right = u8(column + width), bottom = u8(row + height - 1);
  WriteAt(column, row, background, foreground, Glyph(GlyphRightSide));
  WriteRepeated(u8(column + 1), row, u8(width - 1), background, foreground,
                Glyph(GlyphTopEdge));
  WriteUi(right, row, GlyphTopRight);
  WriteAt(column, bottom, background, foreground, Glyph(GlyphRightSide));
  WriteRepeated(u8(column + 1), bottom, u8(width - 1), background, foreground,
                Glyph(GlyphBottomEdge));
  WriteUi(right, bottom, GlyphBottomRight);
}

void PutCharAttr(u8 character, u8 page, u8 attribute) {
  BiosWriteCharAttr(character, page, attribute, 1);
}
