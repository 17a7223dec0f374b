// The program's own font at run time: the GlyphTable of row texts, the
// FontImage built from it in its DOS block, and the loads of that image and
// of the ROM font into the VGA's shown font block.
#include "vga/glyph_codes.h"
#include "vga/glyphs.h"
#include "vga/pc.h"

const char *GlyphTable[256];
u16 FontImageSegment;
FontSetChoice FontSet;

void FillGlyphTable() {
  for (u16 code = 0; code < 256; code++)
    GlyphTable[code] = BlankGlyph;
  for (u8 i = 0; i < DrawnGlyphCount; i++)
    GlyphTable[DrawnGlyphs[i].code] = DrawnGlyphs[i].rows;
  // The grave accent is drawn as the apostrophe, and the spare arrow head
  // as the chooser's.
  GlyphTable[96] = GlyphTable[39];
  GlyphTable[GlyphSpareArrowHead] = GlyphTable[GlyphLeftArrowHead];
}

void BuildFontImage() {
  for (u16 code = 0; code < 256; code++)
    for (u8 row = 0; row < 16; row++) {
      // A field that is no number gives 0, as the conversion leaves it.
      i32 value;
      TextToInteger(Span(GlyphTable[code] + 4 * row, 4), &value);
      PokeByte(FontImageSegment, u16(code * 16 + row), u8(value));
    }
}

void LoadUserFont(u8 bytesPerGlyph, u8 block, u16 count, u16 first, u16 segment,
                  u16 offset) {
  BiosLoadUserFont(bytesPerGlyph, block, count, first, segment, offset);
}

void LoadRomFont() {
  BiosLoadRomFont(0);
}

// Between the own font and the ROM's letters: with "DOS " the ROM font is
// loaded and the own glyphs 128 to 255 are laid over its upper half, so the
// desktop keeps its frames, bars and markers either way.
void ToggleFontSet() {
  if (FontSet == UserFontSet) {
    LoadRomFont();
    LoadUserFont(16, 0, 128, 128, FontImageSegment, 2048);
    FontSet = DosFontSet;
  } else {
    LoadUserFont(16, 0, 256, 0, FontImageSegment, 0);
    FontSet = UserFontSet;
  }
}

Span FontSetName() {
  return FontSetNames[FontSet];
}
