// The eight screen operations the desktop draws with. Frames are drawn
// from pieces whose lines lie on the cell edges, so that separate cells
// join into one continuous line.
#include "tui/tui.h"
#include "vga/pc.h"

// Draws text, cleared areas and frames at 1-based positions, mostly by setting the console's
// colours and cursor and then writing. WriteUi is WriteAt with the shared UiColors, and DrawEdge
// combines them into the top and bottom of both frame kinds. The console keeps the colours last
// set, so each drawing sets its own. WriteAttributed and PutCharAttr hand their attribute to the
// BIOS instead.
UiColorPair UiColors;

void ParkCursor() {
  ConsoleGoTo(CursorParkColumn, CursorParkRow);
}

void WriteAt(u8 column, u8 row, u8 background, u8 foreground, Span text) {
  ConsoleBackground(background);
  ConsoleTextColor(foreground);
  // A position outside the console's window is ignored, and the text would then start wherever the
  // cursor stands.
  ConsoleGoTo(column, row);
  ConsoleWrite(text);
}

void WriteUi(u8 column, u8 row, Span text) {
  WriteAt(column, row, UiColors.background, UiColors.foreground, text);
}

void WriteAttributed(u8 column, u8 row, u8 background, u8 foreground,
                     Span text) {
  // The BIOS counts rows and columns from 0. Foreground 14 on background 1 gives attribute 30.
  BiosWriteString(u8(foreground + 16 * background), u8(row - 1), u8(column - 1),
                  text.ch, text.len);
}

void WriteRepeated(u8 column, u8 row, u8 count, u8 background, u8 foreground,
                   Span text) {
  ConsoleBackground(background);
  ConsoleTextColor(foreground);
  ConsoleGoTo(column, row);
  for (u8 i = 0; i < count; i++)
    WriteUi(u8(column + i), row, text);
}

void ClearArea(u8 column, u8 row, u8 width, u8 height, u8 background) {
  // ConsoleClear blanks just the current window, so the area becomes the window for a moment;
  // column 5 with width 10 covers 5 to 14. The full screen must return afterwards, as ConsoleGoTo
  // counts from the window's corner.
  ConsoleWindow(column, row, u8(column + width - 1), u8(row + height - 1));
  ConsoleBackground(background);
  ConsoleClear();
  ConsoleWindow(1, 1, ScreenColumns, ScreenRows);
}

// One edge of a frame: its left piece in the given colours, the edge
// pieces between, and its right corner in UiColors.
static void DrawEdge(u8 column, u8 row, u8 width, u8 background, u8 foreground,
                     u8 left, u8 edge, u8 right) {
  WriteAt(column, row, background, foreground, Glyphs(left));
  WriteRepeated(u8(column + 1), row, u8(width - 1), background, foreground,
                Glyphs(edge));
  // The corner stands at column + width, so a frame at column 10 with width 5 fills six cells, 10
  // to 15.
  WriteUi(u8(column + width), row, Glyphs(right));
}

void DrawBox(u8 column, u8 row, u8 width, u8 height, u8 background,
             u8 foreground) {
  DrawEdge(column, row, width, background, foreground, GlyphTopLeftCorner,
           GlyphTopEdge, GlyphTopRightCorner);
  // The edges take the first and last rows; with height 5 the sides fill the three between.
  for (u8 k = 1; k + 1 < height; k++) {
    WriteAt(column, u8(row + k), background, foreground, Glyphs(GlyphLeftLine));
    WriteAt(u8(column + width), u8(row + k), background, foreground,
            Glyphs(GlyphRightLine));
  }
  DrawEdge(column, u8(row + height - 1), width, background, foreground,
           GlyphBottomLeftCorner, GlyphBottomEdge, GlyphBottomRightCorner);
}

void DrawRails(u8 column, u8 row, u8 width, u8 height, u8 background,
               u8 foreground) {
  // Rails have no side lines, and a right-line piece takes the place of each left corner.
  DrawEdge(column, row, width, background, foreground, GlyphRightLine,
           GlyphTopEdge, GlyphTopRightCorner);
  DrawEdge(column, u8(row + height - 1), width, background, foreground,
           GlyphRightLine, GlyphBottomEdge, GlyphBottomRightCorner);
}

void PutCharAttr(u8 character, u8 page, u8 attribute) {
  BiosWriteCharAttr(character, page, attribute, 1);
}
