// The program's own font: the row texts, the FontImage built from them,
// the rules the drawing pieces and the letters keep, the loads into the
// shown font block, and the modelled ROM font.
#include "services.h"
#include "vga/pc.h"
#include "vga/vga.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// Must run inside RunProgram, as DosAllocate takes its memory from the modelled machine. The order
// matters: BuildFontImage writes to FontImageSegment, which the allocation sets, and reads the
// texts that FillGlyphTable puts in GlyphTable.
void BuildOwnFont() {
  DosAllocate(FontImageParagraphs, &FontImageSegment);
  FillGlyphTable();
  BuildFontImage();
}

// Loads all 256 glyphs, 16 bytes each, from the start of the image to code 0 onwards.
void LoadOwnFont() {
  BuildOwnFont();
  LoadUserFont(16, 0, 256, 0, FontImageSegment, 0);
}

// Each test gets a fresh Machine with the image built but not loaded into pc.font. The tests read
// the image after the program has ended, so they rely on its bytes staying in pc's memory.
class Font : public ::testing::Test {
protected:
  Machine pc;
  void SetUp() override { RunProgram(pc, BuildOwnFont); }
  // Row r of code n in the FontImage.
  uint8_t Row(int code, int row) {
    // Glyphs lie end to end, 16 bytes each: row 3 of code 65 is at 65 * 16 + 3 = 1043. The last
    // offset, 4095, fits the 16-bit cast.
    return pc.At(FontImageSegment, uint16_t(code * 16 + row));
  }
  // The result always has 16 entries, so expected values must spell out the blank rows too.
  std::vector<uint8_t> Bitmap(int code) {
    std::vector<uint8_t> rows;
    for (int r = 0; r < 16; r++)
      rows.push_back(Row(code, r));
    return rows;
  }
  bool Lit(int code, int row, int column) {
    // Column 0 is the leftmost pixel and the highest bit: 0xE0 lights columns 0 to 2, and 3 lights
    // columns 6 and 7. The column must be 0 to 7, or the shift count is out of range.
    return (Row(code, row) >> (7 - column)) & 1;
  }
};

// The drawing pieces, row 0 first.
struct Piece {
  int code;
  // Rows left out of an initializer are 0, so {0xFF, 0xFF} is two full rows with 14 blank ones
  // below.
  uint8_t rows[16];
  // False only exempts the piece from the ninth-column test; its bitmap is still compared. Code
  // 232 needs this: its 0x55 rows light column 7 although it lies above 223.
  bool used; // some screen of the desktop shows it
};
// Holds every code from 192 to 239 once, including the blank 223.
const Piece Pieces[] = {
    {192, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, true},
    {193, {0xFF, 0xFF}, true},
    {194, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, true},
    {195, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3}, true},
    {196, {3, 3}, true},
    {197,
     {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0xFF, 0xFF, 0},
     true},
    {198,
     {0, 0, 4, 0x0C, 0x1C, 0x3F, 0x7F, 0xFF, 0xFF, 0x7F, 0x3F, 0x1C, 0x0C, 4, 0,
      0},
     false},
    {199,
     {0xFF, 0xFF, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0,
      0xE0, 0xE0, 0xE0, 0xE0},
     true},
    {200, {0xFF, 0xFF, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, true},
    {201,
     {0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0,
      0xE0, 0xE0, 0xFF, 0xFF},
     true},
    {202, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0xFF, 0xFF}, true},
    {203,
     {0xFF, 0xFF, 0xF2, 0xED, 0xF2, 0xED, 0xF2, 0xED, 0xF2, 0xED, 0xF2, 0xED,
      0xF2, 0xED, 0xF2, 0xED},
     false},
    {204,
     {0xFF, 0xFF, 0x93, 0x6F, 0x93, 0x6F, 0x93, 0x6F, 0x93, 0x6F, 0x93, 0x6F,
      0x93, 0x6F, 0x93, 0x6F},
     true},
    {205,
     {0xF2, 0xED, 0xF2, 0xED, 0xF2, 0xED, 0xF2, 0xED, 0xF2, 0xED, 0xF2, 0xED,
      0xF2, 0xED, 0xFF, 0xFF},
     false},
    {206,
     {0x93, 0x6F, 0x93, 0x6F, 0x93, 0x6F, 0x93, 0x6F, 0x93, 0x6F, 0x93, 0x6F,
      0x93, 0x6F, 0xFF, 0xFF},
     true},
    {207,
     {0xFF, 0xFF, 0x92, 0x6D, 0x92, 0x6D, 0x92, 0x6D, 0x92, 0x6D, 0x92, 0x6D,
      0x92, 0x6D, 0x92, 0x6D},
     true},
    {208,
     {0x92, 0x6D, 0x92, 0x6D, 0x92, 0x6D, 0x92, 0x6D, 0x92, 0x6D, 0x92, 0x6D,
      0x92, 0x6D, 0xFF, 0xFF},
     true},
    {209, {0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, false},
    {210, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, false},
    {211, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3}, false},
    {212, {3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, false},
    {213,
     {0xC0, 0xC0, 0xC0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF},
     false},
    {214,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F},
     true},
    {215, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}, true},
    {216,
     {0, 0, 4, 0x0C, 0x1C, 0x3F, 0x7F, 0xFF, 0xFF, 0x7F, 0x3F, 0x1C, 0x0C, 4, 0,
      0},
     true},
    {217,
     {0xFF, 0xFF, 0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E,
      0x9E, 0x6E, 0x9E, 0x6E},
     true},
    {218,
     {0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E,
      0x9E, 0x6E, 0xFF, 0xFF},
     true},
    {219,
     {0xFF, 0xFF, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3,
      0xE3, 0xE3, 0xE3, 0xE3},
     true},
    {220,
     {0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3,
      0xE3, 0xE3, 0xFF, 0xFF},
     true},
    {221,
     {0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0xFF, 0xFF, 0x1C, 0x1C, 0x1C,
      0x1C, 0x1C, 0x1C, 0x1C},
     true},
    {222, {0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, true},
    {223, {}, false},
    {224,
     {0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0,
      0xE0, 0xE0, 0xE0, 0xE0},
     true},
    {225, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0xE0}, true},
    {226, {0xE0, 0xE0}, true},
    {227, {0, 0, 0, 0, 0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0}, true},
    {228, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0xE0, 0xE0}, false},
    {229,
     {0, 0, 0, 0x54, 0xAA, 0x54, 0xAA, 0x54, 0xAA, 0x54, 0xAA, 0x54, 0xAA, 0x54,
      0, 0},
     true},
    {230,
     {0, 0, 0, 0, 0x40, 0x40, 0x60, 0x60, 0x70, 0x70, 0xF8, 0xF8, 0xFC, 0xFC,
      0xFE, 0xFE},
     true},
    {231,
     {0xFE, 0xFE, 0xFC, 0xFC, 0xF8, 0xF8, 0x70, 0x70, 0x60, 0x60, 0x40, 0x40},
     true},
    {232,
     {0, 0, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA,
      0x55, 0, 0},
     false},
    {233,
     {0, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0,
      0xC0, 0x80, 0},
     true},
    {234,
     {0, 2, 6, 0x0E, 0x1E, 0x3E, 0x7E, 0xFE, 0xFE, 0x7E, 0x3E, 0x1E, 0x0E, 6, 2,
      0},
     true},
    {235,
     {0xFE, 0xFE, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E,
      0x0E, 0x0E, 0x0E, 0x0E},
     false},
    {236,
     {0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E,
      0x0E, 0x0E, 0xFE, 0xFE},
     false},
    {237,
     {0xFE, 0xFE, 0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E,
      0x9E, 0x6E, 0x9E, 0x6E},
     false},
    {238,
     {0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E, 0x9E, 0x6E,
      0x9E, 0x6E, 0xFE, 0xFE},
     false},
    {239,
     {0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C,
      0x1C, 0x1C, 0x1C, 0x1C},
     true},
};

// Formats each image byte back to text and compares it with its source field. This is stricter
// than the conversion itself: a field such as "  -2" would convert to 254 but fail here, because
// 254 prints as " 254".
TEST_F(Font, EveryTextIsSixteenRightAlignedDecimalFields) {
  for (int code = 0; code < 256; code++) {
    const char *text = GlyphTable[code];
    ASSERT_NE(text, nullptr) << code;
    // Asserted, not just expected, because the row loop below reads the text at fixed offsets and
    // would run past the end of a shorter one.
    ASSERT_EQ(strlen(text), size_t(GlyphTextLength)) << code;
    for (int row = 0; row < 16; row++) {
      std::string field(text + row * 4, 4);
      char expected[8];
      snprintf(expected, sizeof expected, "%4d", Row(code, row));
      EXPECT_EQ(field, expected) << "code " << code << " row " << row;
    }
  }
}

TEST_F(Font, TextOfTheCapitalA) {
  // Fixes the literal text, where ReferenceLetters fixes the same glyph's bytes: 124 is 0x7C, 198
  // is 0xC6 and 254 is 0xFE.
  EXPECT_STREQ(GlyphTable[65], "   0   0   0 124 198 198 198 254 198 198 198 "
                               "198 198   0   0   0");
}

TEST_F(Font, ReferenceLetters) {
  const std::pair<int, std::vector<uint8_t>> letters[] = {
      {65,
       {0, 0, 0, 0x7C, 0xC6, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0,
        0, 0}},
      {97,
       {0, 0, 0, 0, 0, 0, 0x7E, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x7E, 0, 0, 0}},
      {103,
       {0, 0, 0, 0, 0, 0, 0x7E, 0xC6, 0xC6, 0xC6, 0xC6, 0x7E, 6, 6, 0xFC, 0}},
  };
  for (const auto &letter : letters)
    EXPECT_EQ(Bitmap(letter.first), letter.second) << letter.first;
}

// Compares all 16 rows, so a stray pixel in a row that the table leaves out also fails.
TEST_F(Font, PiecesAsTabled) {
  for (const Piece &piece : Pieces)
    EXPECT_EQ(Bitmap(piece.code),
              std::vector<uint8_t>(piece.rows, piece.rows + 16))
        << piece.code;
}

// Checks both directions: the listed codes must be empty, and every code from 33 to 127 must have
// at least one lit pixel. Codes 128 to 133 and 255 are in neither group.
TEST_F(Font, BlankCodes) {
  std::vector<int> blank;
  for (int code = 0; code <= 32; code++)
    blank.push_back(code);
  for (int code = 134; code <= 191; code++)
    blank.push_back(code);
  blank.push_back(223);
  for (int code = 240; code <= 254; code++)
    blank.push_back(code);
  for (int code : blank)
    EXPECT_EQ(Bitmap(code), std::vector<uint8_t>(16, 0)) << code;
  for (int code = 33; code <= 127; code++)
    EXPECT_NE(Bitmap(code), std::vector<uint8_t>(16, 0)) << code;
}

// The VGA repeats column 7 into the ninth dot only for 192 to 223: a piece
// that must join the cell on its right has to be there, and a piece from
// 224 on must not reach the right edge.
TEST_F(Font, PiecesKeepTheNinthColumnRule) {
  for (const Piece &piece : Pieces) {
    if (!piece.used)
      continue;
    // One lit pixel at the right edge in any row is enough to count as reaching it. Code 192, with
    // 3 in each row, does so and is allowed; code 224, with 0xE0, stays in columns 0 to 2.
    bool column7 = false;
    for (int row = 0; row < 16; row++)
      column7 = column7 || Lit(piece.code, row, 7);
    if (column7) {
      EXPECT_LE(piece.code, 223) << piece.code;
    }
    if (piece.code >= 224) {
      EXPECT_FALSE(column7) << piece.code;
    }
  }
}

TEST_F(Font, SharedBitmaps) {
  // Compares the texts, not the pointers, so two equal copies would pass as well.
  EXPECT_STREQ(GlyphTable[96], GlyphTable[39]);
  EXPECT_STREQ(GlyphTable[198], GlyphTable[216]);
  // The apostrophe is a short upright stroke on rows 2 to 5.
  for (int row = 0; row < 16; row++) {
    bool stroke = row >= 2 && row <= 5;
    EXPECT_EQ(Row(39, row), stroke ? Row(39, 2) : 0) << row;
  }
  // Without this a blank apostrophe would pass the loop above, which only compares rows 2 to 5
  // with row 2.
  EXPECT_NE(Row(39, 2), 0);
}

// Where each kind of character stands: its top and bottom lit rows, and
// whether it reaches pixel column 7.
struct Placement {
  const char *characters;
  // Both rows are inclusive and count from 0 at the top of the cell.
  int top, bottom;
  bool column7;
};
// Between them the strings list each capital, small letter and digit once, plus the underscore. A
// glyph that changes its extent has to move to a row with the matching values.
const Placement Placements[] = {
    {"ABCDEFGHIJKLNOPRSUVXZ", 3, 12, false},
    {"MTWY", 3, 12, true},
    {"Q", 3, 14, false},
    {"0123456789", 3, 12, false},
    {"aceonrsuvxz", 6, 12, false},
    {"mw", 6, 12, true},
    {"bdfhiklt", 3, 12, false},
    {"gpqy", 6, 14, false},
    {"j", 3, 14, false},
    {"_", 14, 14, true},
};

TEST_F(Font, LettersAndDigitsKeepTheirRowsAndColumns) {
  for (const Placement &p : Placements)
    for (const char *c = p.characters; *c; c++) {
      // The cast keeps the code non-negative where char is signed. The -1 means no lit row yet, so
      // a blank glyph fails with -1 instead of passing as row 0.
      int code = (unsigned char)*c, top = -1, bottom = -1;
      bool column7 = false;
      for (int row = 0; row < 16; row++) {
        // The first lit row sets top and each later one moves bottom down. For 'A' that ends at 3
        // and 12; blank rows in between, as in 'i', do no harm.
        if (Row(code, row) != 0) {
          if (top < 0)
            top = row;
          bottom = row;
        }
        column7 = column7 || Lit(code, row, 7);
      }
      EXPECT_EQ(top, p.top) << *c;
      EXPECT_EQ(bottom, p.bottom) << *c;
      EXPECT_EQ(column7, p.column7) << *c;
    }
}

// Covers the double quote, apostrophe, caret, backquote and tilde. Ink is allowed in rows 1 to 5
// only; that they have some is left to BlankCodes.
TEST_F(Font, QuotesAndAccentsStayHigh) {
  for (int code : {34, 39, 94, 96, 126})
    for (int row = 0; row < 16; row++)
      if (row < 1 || row > 5) {
        EXPECT_EQ(Row(code, row), 0) << code << " row " << row;
      }
}

// No letter or digit has a stroke one pixel wide: every run of lit pixels
// in a row is at least two long.
TEST_F(Font, StrokesAreTwoPixelsWide) {
  std::string characters = "0123456789";
  for (char c = 'A'; c <= 'Z'; c++)
    characters += c;
  for (char c = 'a'; c <= 'z'; c++)
    characters += c;
  for (char c : characters)
    for (int row = 0; row < 16; row++) {
      int run = 0;
      // Column 8 is one past the glyph and counts as unlit, so a run that touches the right edge
      // is ended and checked too. Testing column < 8 first keeps Lit from being called with it.
      for (int column = 0; column <= 8; column++) {
        if (column < 8 && Lit(c, row, column)) {
          run++;
          continue;
        }
        // A run of 0 passes, as it only means that the column before was unlit as well. With 0xC6
        // the runs end at columns 2 and 7, each with length 2.
        EXPECT_NE(run, 1) << c << " row " << row;
        run = 0;
      }
    }
}

// Each field goes through the run-time's conversion and keeps its low eight
// bits; a field that is no number gives 0.
TEST(FontImage, FieldsAreConvertedAndCutToEightBits) {
  // Sixteen fields of four characters with no separators, so "+71000" is "  +7" and "1000". 300
  // becomes 300 - 256 = 44, 1000 becomes 232, 9999 becomes 15 and -2 becomes 254. "7   " gives 0
  // because of its trailing spaces. Static storage lets the lambda use the text without a capture
  // and keeps a pointer left in GlyphTable valid.
  static const char text[] = "   0  -2 255 256 300  -1 $3F   x"
                             " 12a      +71000  07 $ff99997   ";
  static const uint8_t rows[16] = {0, 254, 255, 0,   44, 255, 63, 0,
                                   0, 0,   7,   232, 7,  255, 15, 0};
  Machine pc;
  RunProgram(pc, [] {
    DosAllocate(FontImageParagraphs, &FontImageSegment);
    FillGlyphTable();
    // Has to come between the two calls: FillGlyphTable would overwrite the entry, and
    // BuildFontImage has to see it.
    GlyphTable[1] = text;
    BuildFontImage();
  });
  // The replaced text belongs to code 1, whose glyph starts at byte 16 of the image.
  for (int row = 0; row < 16; row++)
    EXPECT_EQ(pc.At(FontImageSegment, uint16_t(16 + row)), rows[row]) << row;
}

// Three loads in turn on one machine, each checked against the whole shown font, so that bytes
// left over from the load before are noticed.
TEST(FontLoad, WholeFontAndUpperHalfOverTheRom) {
  Machine pc;
  RunProgram(pc, LoadOwnFont);
  for (uint32_t i = 0; i < FontBytes; i++)
    ASSERT_EQ(pc.font[i], pc.At(FontImageSegment, uint16_t(i))) << i;

  // Uses the image that the first run built, through the global FontImageSegment. The ROM font
  // goes first because it covers all 256 codes and would wipe out the upper half loaded after it.
  RunProgram(pc, [] {
    LoadRomFont();
    // 128 glyphs from code 128 on, taken from image offset 128 * 16 = 2048.
    LoadUserFont(16, 0, 128, 128, FontImageSegment, 2048);
  });
  EXPECT_EQ(0, memcmp(pc.font, RomFont8x16, 2048));
  EXPECT_EQ(0, memcmp(pc.font + 2048, &pc.At(FontImageSegment, 2048), 2048));

  RunProgram(pc, LoadRomFont);
  EXPECT_EQ(0, memcmp(pc.font, RomFont8x16, FontBytes));
}

TEST(FontLoad, ToggleFontSetTwiceGivesTheOwnFontBack) {
  Machine pc;
  RunProgram(pc, [] {
    LoadOwnFont();
    // FontSet is a global and not part of the Machine, so the test sets the state that the toggle
    // starts from instead of relying on earlier tests.
    FontSet = UserFontSet;
    ToggleFontSet();
  });
  EXPECT_EQ(FontSet, DosFontSet);
  EXPECT_EQ(0, memcmp(pc.font, RomFont8x16, 2048)) << "the ROM's letters";
  EXPECT_EQ(0, memcmp(pc.font + 2048, &pc.At(FontImageSegment, 2048), 2048))
      << "the own pieces";
  // Starts from the DosFontSet that the first run left, and must restore all 256 glyphs, not only
  // the lower half that was replaced.
  RunProgram(pc, ToggleFontSet);
  EXPECT_EQ(FontSet, UserFontSet);
  EXPECT_EQ(0, memcmp(pc.font, &pc.At(FontImageSegment, 0), FontBytes));
}

// The modelled ROM font is the console-data font it was built from, and
// that font holds its glyphs in code page 437 order: its Unicode table
// names, for every code, the character code page 437 puts there.
TEST(RomFont, IsTheConsoleFontInCodePage437Order) {
  // gzopen reads both compressed and plain files, so either form of the font works.
  gzFile in = gzopen(KLVT_ROM_FONT, "rb");
  ASSERT_NE(in, nullptr) << KLVT_ROM_FONT;
  std::vector<uint8_t> psf(65536);
  int size = gzread(in, psf.data(), unsigned(psf.size()));
  gzclose(in);
  // Also catches a read error, for which gzread returns -1. The file must go on past its 4-byte
  // header and the glyphs, as the Unicode table follows them.
  ASSERT_GT(size, 4 + FontBytes);
  // Drops the unused end of the buffer, so that the table loop below stops at the end of the real
  // data.
  psf.resize(size_t(size));
  // The first byte of the PSF version 1 magic number. In the mode byte at offset 2, the bit of
  // value 2 says that a Unicode table is present.
  ASSERT_EQ(psf[0], 0x36);
  ASSERT_EQ(psf[2] & 2, 2) << "no Unicode table";
  // Four glyphs take the IBM VGA's shapes, as DOSBox shows them: the zero
  // with its dotted middle, for one.
  for (int code = 0; code < 256; code++) {
    bool ibm = code == 0x2D || code == 0x30 || code == 0x40 || code == 0xF4;
    bool same =
        memcmp(psf.data() + 4 + code * 16, RomFont8x16 + code * 16, 16) == 0;
    // Works both ways: the four exceptions must differ from the console font, and all other glyphs
    // must equal it.
    EXPECT_EQ(same, !ibm) << code;
  }
  // 0xDB is 11011011 in binary: the dot is the lit pair in the middle, between the two sides of
  // the zero.
  EXPECT_EQ(RomFont8x16[0x30 * 16 + 6], 0xDB);

  size_t at = 4 + FontBytes;
  for (int code = 0; code < 256; code++) {
    std::vector<uint32_t> names;
    // Each glyph has a list of 16-bit values, low byte first, ended by 0xFFFF. The bound at + 1
    // keeps the second byte of a pair inside the data if the table is cut short.
    for (; at + 1 < psf.size(); at += 2) {
      uint32_t u = uint32_t(psf[at] | psf[at + 1] << 8);
      if (u == 0xFFFF)
        break;
      names.push_back(u);
    }
    // The break skips the loop's own step, so the end mark is passed here. Otherwise the next code
    // would meet it at once and get an empty list.
    at += 2;
    // Comes only after the list of code 0 has been read, so that code 1 starts at its own list.
    if (code == 0)
      continue; // NUL has no printed form
    // A glyph may stand for several characters; one of its names has to match.
    bool found = false;
    for (uint32_t u : names)
      found = found || u == Cp437ToUnicode(uint8_t(code));
    EXPECT_TRUE(found) << "code " << code;
  }
}

} // namespace
