// A terminal cannot load a font, so each character code is shown with the
// Unicode character whose shape is nearest to the glyph the character
// generator holds for that code now: the code page 437 character where the
// glyph is the ROM's, a block element or the nearest ROM shape for the
// program's own drawing pieces; and where lines of neighbouring cells
// touch, the box-drawing character that joins them.
#pragma once
#include <cstdint>

#include "machine.h"

// glyph: 16 rows of 8 dots, bit 7 the left-most.
uint32_t NearestCharacter(uint8_t code, const uint8_t glyph[16]);

// The characters for all 256 codes of a font (256 glyphs of 16 rows).
void MatchFont(const uint8_t *font, uint32_t characters[256]);

// The light box-drawing characters that joined lines show, by the arms
// they draw from the cell's middle (up 1, down 2, left 4, right 8); 0 for
// none.
extern const uint32_t LineCharacters[16];

// The character each cell of the screen shows: its code's character, and
// where the cell and a neighbour both show box-drawing lines whose dots
// touch on the VGA, each with an arm reaching the other.
void JoinLines(Machine &pc, const uint32_t characters[256],
               uint32_t shown[ScreenRows][ScreenColumns]);
