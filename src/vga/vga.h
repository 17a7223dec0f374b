// The VGA as the program sees it: the sixteen-colour palette model and the
// DAC registers behind it.
#pragma once
#include "base/text.h"

enum { ColorCountMax = 16, DacMax = 63 };

// Three planes of sixteen 6-bit intensities: all reds, all greens, all
// blues. A colour's three values share one index.
struct PaletteTable {
  u8 red[ColorCountMax];
  u8 green[ColorCountMax];
  u8 blue[ColorCountMax];
};

extern PaletteTable CurrentPalette; // edited, and written to the DAC
extern PaletteTable DefaultPalette; // the standard text colours

void FillDefaultPalette();
// All three values of one colour, from one table to another (or the same).
void CopyColor(PaletteTable &to, u8 toColor, const PaletteTable &from,
               u8 fromColor);
u8 DacRegisterOf(u8 color);
void SetDacColor(u8 color);
u8 GetDacRed(u8 color);
u8 GetDacGreen(u8 color);
u8 GetDacBlue(u8 color);

// The character set: the program's own font as 256 texts of row values,
// built into the FontImage (a 4096-byte DOS block) and loaded into the
// VGA's shown font block.
enum { GlyphTextLength = 64, FontImageParagraphs = 256 };

extern const char *GlyphTable[256]; // each GlyphTextLength characters
extern u16 FontImageSegment;
// The shown font: the program's own, or the ROM's letters under the own
// pieces (the Options menu's Font Set).
enum FontSetChoice { UserFontSet, DosFontSet };
extern FontSetChoice FontSet;
constexpr Span FontSetNames[] = {"User", "DOS "}; // by FontSetChoice
Span FontSetName();

void FillGlyphTable();
void BuildFontImage();
void LoadUserFont(u8 bytesPerGlyph, u8 block, u16 count, u16 first, u16 segment,
                  u16 offset);
void LoadRomFont();
void ToggleFontSet();
