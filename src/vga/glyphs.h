// The drawn glyphs of the program's own font as row texts, constant data
// that exists once (glyphs.cpp, written by generators/glyphs). A code that is
// not listed is blank.
#pragma once
#include "vga/vga.h"

struct GlyphText {
  u8 code;
  char rows[GlyphTextLength + 1];
};

extern const char BlankGlyph[GlyphTextLength + 1];
extern const GlyphText DrawnGlyphs[];
extern const u8 DrawnGlyphCount;
