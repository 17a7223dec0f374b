// Stand-in for the character set until the program's own font lands: the
// glyph texts are missing, the loads go to the BIOS as they will.
#include "vga/pc.h"
#include "vga/vga.h"

const char *GlyphTable[256];
u16 FontImageSegment;
Text<8> FontSet;

void FillGlyphTable() {}
void BuildFontImage() {}

void LoadUserFont(u8 bytesPerGlyph, u8 block, u16 count, u16 first, u16 segment,
                  u16 offset) {
  BiosLoadUserFont(bytesPerGlyph, block, count, first, segment, offset);
}

void LoadRomFont() {
  BiosLoadRomFont(0);
}
