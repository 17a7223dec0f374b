// klvt-fontsheet: a screen that shows the program's own font, every drawing
// piece, letter, digit and sign, with a few desktop pieces put together,
// rendered as the VGA shows it (docs/font.png is its picture at twice the
// size):  klvt-fontsheet FILE.png [FACTOR]
#include "render.h"
#include "services.h"
#include "vga/glyph_codes.h"
#include "vga/pc.h"
#include "vga/vga.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static void LoadOwnFont() {
  DosAllocate(FontImageParagraphs, &FontImageSegment);
  FillGlyphTable();
  BuildFontImage();
  LoadUserFont(16, 0, 256, 0, FontImageSegment, 0);
}

static void Put(Machine &pc, int column, int row, uint8_t code,
                uint8_t attribute = 0x07) {
  pc.CellCharacter(column - 1, row - 1) = code;
  pc.CellAttribute(column - 1, row - 1) = attribute;
}

static void Write(Machine &pc, int column, int row, const char *text,
                  uint8_t attribute = 0x07) {
  for (int i = 0; text[i]; i++)
    Put(pc, column + i, row, uint8_t(text[i]), attribute);
}

static void Repeat(Machine &pc, int column, int row, int count, uint8_t code) {
  for (int i = 0; i < count; i++)
    Put(pc, column + i, row, code);
}

// Each piece twice side by side under its code, so that the joins to the
// cell on the right show.
static void DrawPieces(Machine &pc, int row) {
  for (int code = 192; code < 240; code++) {
    int k = code - 192, column = 2 + (k % 16) * 4, line = row + (k / 16) * 2;
    char label[4];
    snprintf(label, sizeof label, "%d", code);
    Write(pc, column, line, label, 0x08);
    Put(pc, column, line + 1, uint8_t(code));
    Put(pc, column + 1, line + 1, uint8_t(code));
  }
}

static void DrawCharacters(Machine &pc, int row) {
  for (int code = 32; code < 128; code++)
    Put(pc, 2 + (code - 32) % 48, row + (code - 32) / 48, uint8_t(code));
  for (int code : {128, 129, 130, 131, 132, 133, 255})
    Put(pc, 2 + 49 + (code == 255 ? 7 : code - 128), row + 1, uint8_t(code));
  static const char *const samples[] = {
      "The quick brown fox jumps over the lazy dog: 0123456789",
      "SPHINX OF BLACK QUARTZ, JUDGE MY VOW! (a+b)*[c-d]/{e} <f>=g?",
      "Palette: <noname>   Color Number:  6 /  6h   Percent:  66%",
      "DAC-Register: 20 / 14h   Intensity   : 21 / 15h /  33%   Value: 42 / "
      "2Ah",
  };
  for (int i = 0; i < 4; i++)
    Write(pc, 2, row + 3 + i, samples[i]);
}

// A box, a bar track holding the value 33, the chooser marker and the bar
// marker, and the sixteen swatches, built from the pieces as the desktop
// builds them.
static void DrawDesktopPieces(Machine &pc, int row) {
  Put(pc, 2, row, GlyphTopLeftCorner);
  Repeat(pc, 3, row, 18, GlyphTopEdge);
  Put(pc, 21, row, GlyphTopRightCorner);
  Put(pc, 2, row + 1, GlyphLeftLine);
  Write(pc, 4, row + 1, "KALEIDOVANTIS");
  Put(pc, 21, row + 1, GlyphRightLine);
  Put(pc, 2, row + 2, GlyphBottomLeftCorner);
  Repeat(pc, 3, row + 2, 18, GlyphBottomEdge);
  Put(pc, 21, row + 2, GlyphBottomRightCorner);

  Put(pc, 24, row, GlyphRightArrowShaftTop);
  Put(pc, 25, row, GlyphRightArrowHeadTop);
  Put(pc, 24, row + 1, GlyphRightArrowShaftBottom);
  Put(pc, 25, row + 1, GlyphRightArrowHeadBottom);
  Put(pc, 26, row, GlyphRightLine);
  Put(pc, 26, row + 1, GlyphRightLine);
  Repeat(pc, 27, row, 16, GlyphTopDither);
  Repeat(pc, 27, row + 1, 16, GlyphBottomDither);
  Put(pc, 43, row, GlyphTopDitherCap);
  Put(pc, 43, row + 1, GlyphBottomDitherCap);
  Repeat(pc, 44, row, 14, GlyphTopEdge);
  Repeat(pc, 44, row + 1, 14, GlyphBottomEdge);
  Put(pc, 58, row, GlyphTopRightCorner);
  Put(pc, 58, row + 1, GlyphBottomRightCorner);

  for (int c = 0; c < 16; c++)
    Put(pc, 61 + (c % 8) * 2, row + c / 8, GlyphSolidBlock, uint8_t(c));
  Put(pc, 61, row + 2, GlyphLeftArrowHead);
  Put(pc, 62, row + 2, GlyphLeftArrowShaft);
  Put(pc, 64, row + 2, GlyphLeftTriangle);
  Put(pc, 66, row + 2, GlyphRightTriangle);
  Put(pc, 68, row + 2, GlyphCheckered);
  Put(pc, 69, row + 2, GlyphCheckered);
  for (int i = 0; i < 6; i++)
    Put(pc, 71 + i, row + 2, i % 2 ? GlyphVerticalLine : GlyphLineCross);
  Repeat(pc, 71, row + 3, 6, GlyphHorizontalLine);
}

int main(int argc, char **argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: klvt-fontsheet FILE.png [FACTOR]\n");
    return 2;
  }
  int factor = argc == 3 ? atoi(argv[2]) : 1;
  if (factor < 1 || factor > 8) {
    fprintf(stderr, "klvt-fontsheet: FACTOR is 1 to 8\n");
    return 2;
  }
  Machine pc;
  RunProgram(pc, LoadOwnFont);
  pc.SetCursorShape(0x20, 0); // no cursor
  DrawPieces(pc, 2);
  DrawCharacters(pc, 10);
  DrawDesktopPieces(pc, 19);
  if (!WritePng(Enlarged(RenderScreen(pc), factor), argv[1])) {
    fprintf(stderr, "klvt-fontsheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
