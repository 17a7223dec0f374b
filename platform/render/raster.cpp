// The VGA in 80 by 25 colour text mode with 9-dot cells, as the attribute
// controller and the DAC turn a cell into dots:
//   cell at B800:(row * 80 + column) * 2: character, then attribute;
//   attribute bits 0-3 the foreground colour, bits 4-6 the background;
//   colour c shows as DAC register paletteRegister[c], whose 6-bit red,
//   green and blue become 8-bit values as (v << 2) | (v >> 4);
//   glyph row r of code n is font[n * 16 + r], bit 7 the left-most dot;
//   the ninth dot repeats the eighth for codes C0h to DFh (the line-drawing
//   range) and is background for every other code.
// Attribute bit 7 is the blink bit while the attribute controller has
// blinking on, as every mode set leaves it (the program never switches it
// to bright backgrounds): the background takes bits 4-6 only, and the
// blinking foreground is drawn in the phase asked for (the PNG: visible).
// DOSBox 0.74 shows attribute 9Fh so too: white on dark blue, the white
// blinking. With blinking off, bit 7 brightens the background.
#include "render.h"

namespace {
struct Rgb {
  uint8_t r, g, b;
};

uint8_t To8Bits(uint8_t v) {
  return uint8_t((v << 2) | (v >> 4));
}

Rgb ColorOf(const Machine &pc, int color) {
  const uint8_t *dac = pc.dac[pc.paletteRegister[color & 15]];
  return {To8Bits(dac[0]), To8Bits(dac[1]), To8Bits(dac[2])};
}

void Put(Image &image, int x, int y, Rgb c) {
  uint8_t *p = &image.rgb[size_t((y * image.width + x) * 3)];
  p[0] = c.r, p[1] = c.g, p[2] = c.b;
}

bool Blinks(const Machine &pc, uint8_t attribute) {
  return pc.blinkEnabled && (attribute & 0x80);
}

void DrawCell(Image &image, const Machine &pc, int column, int row,
              bool blinkShown) {
  uint32_t at = TextMemory + uint32_t(row * ScreenColumns + column) * 2;
  uint8_t code = pc.memory[at], attribute = pc.memory[at + 1];
  int background = attribute >> 4;
  if (pc.blinkEnabled)
    background &= 7;
  Rgb fg = ColorOf(pc, attribute & 15), bg = ColorOf(pc, background);
  if (Blinks(pc, attribute) && !blinkShown)
    fg = bg;
  bool lineDrawing = code >= 0xC0 && code <= 0xDF;
  for (int y = 0; y < CellHeight; y++) {
    uint8_t bits = pc.font[code * 16 + y];
    for (int x = 0; x < CellWidth; x++) {
      int dot = x < 8 ? x : lineDrawing ? 7 : -1;
      bool lit = dot >= 0 && ((bits >> (7 - dot)) & 1);
      Put(image, column * CellWidth + x, row * CellHeight + y, lit ? fg : bg);
    }
  }
}

// The cursor lines in the foreground colour of the cell under the cursor,
// over the glyph's eight dots; the ninth keeps what the cell shows (so DOSBox
// 0.74 draws it too, in the frames where its blinking cursor is on). The CRT
// controller shows none when bit 5 of the start line switches it off or the
// start lies below the end.
void DrawCursor(Image &image, const Machine &pc) {
  int first, last;
  pc.ShownCursor(&first, &last);
  if (first > last || last >= CellHeight)
    return;
  uint8_t attribute =
      pc.memory[TextMemory +
                uint32_t(pc.cursorRow * ScreenColumns + pc.cursorColumn) * 2 +
                1];
  Rgb fg = ColorOf(pc, attribute & 15);
  for (int y = first; y <= last; y++)
    for (int x = 0; x < 8; x++)
      Put(image, pc.cursorColumn * CellWidth + x, pc.cursorRow * CellHeight + y,
          fg);
}
} // namespace

Image RenderScreen(const Machine &pc, bool blinkShown) {
  Image image;
  image.width = ScreenWidth;
  image.height = ScreenHeight;
  image.rgb.resize(size_t(ScreenWidth) * ScreenHeight * 3);
  for (int row = 0; row < ScreenRows; row++)
    for (int column = 0; column < ScreenColumns; column++)
      DrawCell(image, pc, column, row, blinkShown);
  DrawCursor(image, pc);
  return image;
}

bool ScreenBlinks(const Machine &pc) {
  for (uint32_t at = TextMemory + 1; at < TextMemory + TextBytes; at += 2)
    if (Blinks(pc, pc.memory[at]))
      return true;
  return false;
}

Image Enlarged(const Image &image, int factor) {
  Image big;
  big.width = image.width * factor;
  big.height = image.height * factor;
  big.rgb.resize(size_t(big.width * big.height) * 3);
  for (int y = 0; y < big.height; y++)
    for (int x = 0; x < big.width; x++) {
      const uint8_t *p = image.At(x / factor, y / factor);
      Put(big, x, y, {p[0], p[1], p[2]});
    }
  return big;
}
