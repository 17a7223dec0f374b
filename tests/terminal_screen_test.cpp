// The terminal's picture of the modelled screen: which character stands
// for a glyph, and the bytes that bring the terminal up to date.
#include "glyph_match.h"
#include "scenario.h"
#include "screen_update.h"
#include "services.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
std::string Utf8(uint32_t cp) {
  std::string s;
  AppendUtf8(s, cp);
  return s;
}

size_t Count(const std::string &s, const std::string &part) {
  size_t n = 0;
  for (size_t at = s.find(part); at != std::string::npos;
       at = s.find(part, at + 1))
    n++;
  return n;
}
} // namespace

TEST(GlyphMatch, TheRomFontIsCodePage437) {
  uint32_t characters[256];
  MatchFont(RomFont8x16, characters);
  for (int code = 0; code < 256; code++)
    EXPECT_EQ(characters[code], Cp437ToUnicode(uint8_t(code))) << code;
}

TEST(GlyphMatch, DrawingPiecesAndOwnLetters) {
  const struct {
    uint8_t code;
    uint8_t rows[16];
    uint32_t character;
  } cases[] = {
      {192, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 0x2502},
      {193, {0xFF, 0xFF}, 0x2500},
      {194, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, 0x2500},
      {197,
       {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0},
       0x2588},
      {225, // a shape of no piece: the nearest block
       {0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0,
        0xE0, 0xE0, 0xE0, 0xC0},
       0x258D},
      {229, // a dither, in either phase, is a shade
       {0, 0, 0, 0x54, 0xAA, 0x54, 0xAA, 0x54, 0xAA, 0x54, 0xAA, 0x54, 0xAA,
        0x54},
       0x2592},
      {216,
       {0, 0, 0x04, 0x0C, 0x1C, 0x3F, 0x7F, 0xFF, 0xFF, 0x7F, 0x3F, 0x1C, 0x0C,
        0x04},
       0x25C4},
      {'A', {0, 0, 0, 124, 198, 198, 198, 254, 198, 198, 198, 198, 198}, 'A'},
      {'!', {0, 0, 0, 0xFF, 0xFF}, '!'},
  };
  for (const auto &k : cases)
    EXPECT_EQ(NearestCharacter(k.code, k.rows), k.character) << int(k.code);
}

// The characters the desktop's pieces show as, held against the shapes
// of the program's own font (chosen by eye, the terminals beside the VGA:
// docs/terminal-glyphs.png). A glyph drawn anew fails here until its
// character is chosen anew.
TEST(GlyphMatch, TheDesktopPiecesReadAsOnTheVga) {
  Machine pc;
  RunProgram(pc); // the desktop, with the own font loaded, waits for a key
  uint32_t characters[256];
  MatchFont(pc.font, characters);
  const struct {
    uint8_t code;
    uint32_t character;
    const char *why;
  } cases[] = {
      {192, 0x2502, "a side on the cell's right edge: a line terminals draw"},
      {224, 0x2502, "a side on the cell's left edge"},
      {193, 0x2500, "a top edge: not the upper eighth, which fonts lack"},
      {194, 0x2500, "a bottom edge"},
      {195, 0x250C, "the desktop's corner dot between its left side and top"},
      {225, 0x2510, "the corner dot between top and right side"},
      {196, 0x2514, "the corner dot between left side and bottom"},
      {226, 0x2518, "the corner dot between bottom and right side"},
      {199, 0x250C, "a box's top-left corner; the bar's even end"},
      {200, 0x2510, "a box's and a track's top-right corner"},
      {201, 0x2514, "a box's bottom-left corner"},
      {202, 0x2518, "a box's and a track's bottom-right corner"},
      {219, 0x258C, "the bar's end at 62, filled up to the track's wall"},
      {214, 0x2581, "the bar marker's shaft, thinner than its head"},
      {215, 0x2594, "the shaft's lower half"},
      {230, 0x2599, "the bar marker's head, in quadrants"},
      {231, 0x259B, "the head's lower half"},
      {216, 0x25C4, "the chooser arrow's head: the wide pointer"},
      {227, 0x25AC, "the chooser arrow's short thick shaft"},
      {197, 0x2588, "a swatch"},
      {229, 0x2592, "a shade"},
  };
  for (const auto &k : cases)
    EXPECT_EQ(characters[k.code], k.character) << int(k.code) << ": " << k.why;
}

namespace {
// The arms of the light box-drawing characters, by their Unicode names
// (BOX DRAWINGS LIGHT DOWN AND RIGHT is ┌): what a terminal draws from the
// cell's middle to its edges. Anything else has none.
enum Arm { Up = 1, Down = 2, Left = 4, Right = 8 };
int Arms(uint32_t character) {
  switch (character) {
  case 0x2500:
    return Left | Right;
  case 0x2502:
    return Up | Down;
  case 0x250C:
    return Down | Right;
  case 0x2510:
    return Down | Left;
  case 0x2514:
    return Up | Right;
  case 0x2518:
    return Up | Left;
  default:
    return 0;
  }
}
} // namespace

// A frame of the VGA is one closed line. In the terminal its pieces must
// join the same way: each cell of the frame's outline reaches exactly its
// two neighbours on the outline, with lines the terminal draws itself.
class TerminalFrames : public Scenario {
protected:
  uint32_t characters[256];
  int ArmsAt(int column, int row) {
    return Arms(characters[Char(column, row)]);
  }
  // The outline of columns left..right, rows top..bottom.
  void ExpectClosed(int left, int top, int right, int bottom,
                    const char *what) {
    for (int row = top; row <= bottom; row++)
      for (int column = left; column <= right; column++) {
        bool side = column == left || column == right;
        bool edge = row == top || row == bottom;
        if (!side && !edge)
          continue;
        int want = 0;
        if (side && row > top)
          want |= Up;
        if (side && row < bottom)
          want |= Down;
        if (edge && column > left)
          want |= Left;
        if (edge && column < right)
          want |= Right;
        EXPECT_EQ(ArmsAt(column, row), want)
            << what << " at column " << column << ", row " << row;
      }
  }
};
SCENARIOS(TerminalFrames);

TEST_P(TerminalFrames, TheDesktopAndAPullDownAreClosedLines) {
  Run("", "Alt"); // the Palette menu open over the desktop
  MatchFont(pc.font, characters);
  ExpectClosed(1, 1, 80, 25, "the desktop frame");
  ExpectClosed(3, 3, 17, 10, "the Palette menu's box");
}

// A bar track is closed at its right end, where the wall turns into the
// top and bottom lines; its left wall is a side of its own, as on the VGA.
TEST_P(TerminalFrames, ABarTrackJoinsItsRightWall) {
  Run("", "");
  MatchFont(pc.font, characters);
  for (int row : {6, 10, 14}) {
    for (int column = 26; column <= 55; column++) {
      EXPECT_EQ(ArmsAt(column, row), Left | Right) << column << ", " << row;
      EXPECT_EQ(ArmsAt(column, row + 1), Left | Right) << column;
    }
    EXPECT_EQ(ArmsAt(56, row), Left | Down) << row;
    EXPECT_EQ(ArmsAt(56, row + 1), Left | Up) << row;
    EXPECT_EQ(ArmsAt(24, row), Up | Down) << row;
  }
}

TEST(ScreenUpdate, ColorsArePaletteIndices) {
  EXPECT_EQ(ColorsOf(0x07, true), "\033[37;40m");
  EXPECT_EQ(ColorsOf(0x1E, true), "\033[93;44m");
  EXPECT_EQ(ColorsOf(0x4C, true), "\033[91;41m");
  EXPECT_EQ(ColorsOf(0x63, true), "\033[36;43m");
  EXPECT_EQ(ColorsOf(0xC8, true), "\033[5;90;41m")
      << "bit 7 blinks over the dark background";
  EXPECT_EQ(ColorsOf(0xC8, false), "\033[90;101m")
      << "with blinking off, bit 7 is a bright background";
}

class ScreenUpdateTest : public ::testing::Test {
protected:
  Machine pc;
  ShownScreen shown;
  uint32_t characters[256];
  void SetUp() override { MatchFont(pc.font, characters); }
  std::string Update() {
    std::string out;
    UpdateScreen(pc, characters, shown, &out);
    return out;
  }
};

TEST_F(ScreenUpdateTest, FirstAllThenOnlyWhatChanged) {
  std::string first = Update();
  EXPECT_EQ(Count(first, " "), 80u * 25 + 1) << "every cell, and the cursor";
  EXPECT_EQ(Count(first, "\033[37;40m"), 1u);
  EXPECT_EQ(first.substr(0, 6), "\033[1;1H");
  EXPECT_EQ(first.substr(first.size() - 11), "\033[3 q\033[?25h");
  EXPECT_EQ(Update(), "") << "nothing changed, nothing sent";

  pc.Cell(10, 5, 0) = 'A';
  pc.Cell(10, 5, 1) = 0x1E;
  pc.Cell(11, 5, 0) = 'B';
  pc.Cell(11, 5, 1) = 0x1E;
  pc.Cell(79, 24, 0) = 0xC4;
  EXPECT_EQ(Update(), "\033[6;11H\033[93;44mAB\033[25;80H\033[37;40m" +
                          Utf8(0x2500) + "\033[1;1H");
  EXPECT_EQ(Update(), "");
}

// The test screen's backgrounds 8 to 15: blinking text over the dark
// colour, and blinking turned off again for the next cell without bit 7.
TEST_F(ScreenUpdateTest, AttributeBit7BlinksUntilACellWithoutIt) {
  Update();
  pc.Cell(10, 0, 0) = 'T';
  pc.Cell(10, 0, 1) = 0x9F;
  pc.Cell(11, 0, 0) = 'x';
  pc.Cell(11, 0, 1) = 0x1F;
  EXPECT_EQ(Update(), "\033[1;11H\033[5;97;44mT\033[25m\033[97;44mx\033[1;1H");
  pc.blinkEnabled = false;
  pc.Cell(10, 0, 1) = 0x9E;
  EXPECT_EQ(Update(), "\033[1;11H\033[93;104mT\033[1;1H");
}

TEST_F(ScreenUpdateTest, TheCursorFollowsTheModel) {
  Update();
  pc.cursorRow = 1, pc.cursorColumn = 1;
  EXPECT_EQ(Update(), "\033[2;2H");
  pc.Cell(1, 1, 1) = 0x00; // black on black: the VGA's cursor is not seen
  EXPECT_EQ(Update(), "\033[30;40m \033[?25l");
  pc.Cell(1, 1, 1) = 0x07;
  pc.cursorFirst = 0x26; // bit 5: cursor off
  EXPECT_EQ(Update(), "\033[2;2H\033[37;40m ");
  pc.cursorFirst = 6;
  EXPECT_EQ(Update(), "\033[2;2H\033[?25h");
}

TEST_F(ScreenUpdateTest, AFontChangeRedrawsTheCellsOfTheCode) {
  pc.Cell(0, 0, 0) = 192;
  pc.Cell(5, 3, 0) = 192;
  Update();
  uint8_t rightLine[16];
  memset(rightLine, 0x03, sizeof rightLine);
  memcpy(&pc.font[192 * 16], rightLine, 16);
  MatchFont(pc.font, characters);
  EXPECT_EQ(Update(), Utf8(0x2502) + "\033[4;6H" + Utf8(0x2502) + "\033[1;1H");
}

TEST_F(ScreenUpdateTest, ShortGapsAreWrittenOverNotJumped) {
  Update();
  pc.Cell(10, 0, 0) = 'a';
  pc.Cell(13, 0, 0) = 'b'; // three blanks between: cheaper than a move
  pc.Cell(40, 0, 0) = 'c'; // far away: a move
  pc.Cell(42, 0, 0) = 'd';
  pc.Cell(43, 0, 1) = 0x70;
  pc.Cell(45, 0, 0) = 'e'; // the gap holds other colours: a move
  EXPECT_EQ(Update(), "\033[1;11Ha  b\033[1;41Hc d\033[30;47m \033[1;46H"
                      "\033[37;40me\033[1;1H");
}

// The VGA's cursor lines of the 16-line cell, as the CRT controller has
// them (the BIOS scales an 8-line shape while emulation is on), and the
// terminal's shape for them (DECSCUSR: 1 blinking block, 3 blinking
// underline; the VGA's cursor always blinks).
TEST_F(ScreenUpdateTest, TheCursorTakesTheVgasShape) {
  const struct {
    bool emulation;
    uint8_t first, last;
    const char *shape;
  } cases[] = {
      {true, 6, 7, "\033[3 q"},    // DOS's own underline, scaled to 13-14
      {false, 12, 13, "\033[3 q"}, // the desktop's, lines 12 and 13
      {false, 15, 15, "\033[3 q"}, // one line
      {false, 0, 15, "\033[1 q"},  // the whole cell
      {true, 0, 7, "\033[1 q"},    // the whole cell, scaled
      {false, 8, 15, "\033[1 q"},  // the lower half, DOS's insert cursor
      {false, 9, 15, "\033[3 q"},  // less than half
  };
  for (const auto &k : cases) {
    shown = ShownScreen();
    pc.cursorEmulation = k.emulation;
    pc.SetCursorShape(k.first, k.last);
    std::string out = Update();
    EXPECT_NE(out.find(std::string("\033[1;1H") + k.shape + "\033[?25h"),
              std::string::npos)
        << int(k.first) << "-" << int(k.last) << ": " << out.substr(0, 40);
    EXPECT_EQ(Count(out, " q"), 1u);
  }
}

TEST_F(ScreenUpdateTest, TheShapeIsSentWhenItChangesAndTheCursorShows) {
  Update();
  pc.cursorEmulation = false;
  pc.SetCursorShape(12, 13);
  EXPECT_EQ(Update(), "") << "an underline still";
  pc.SetCursorShape(0, 15);
  EXPECT_EQ(Update(), "\033[1 q");
  pc.Cell(0, 0, 1) = 0x00; // the cursor on black on black: hidden
  pc.SetCursorShape(12, 13);
  EXPECT_EQ(Update(), "\033[30;40m \033[?25l");
  pc.Cell(0, 0, 1) = 0x07;
  EXPECT_EQ(Update(), "\033[1;1H\033[37;40m \033[1;1H\033[3 q\033[?25h");
}

// A terminal of 24 rows is sent rows 1 to 24 only (the 25th would land on
// the 24th), and a cursor on row 25 is hidden, not drawn on row 24.
TEST_F(ScreenUpdateTest, TwentyFourRowsShowTheFirstTwentyFour) {
  shown.rows = 24;
  pc.Cell(5, 24, 0) = 'x';
  pc.Cell(5, 23, 0) = 'y';
  std::string out = Update();
  EXPECT_EQ(Count(out, " "), 80u * 24 - 1 + 1);
  EXPECT_NE(out.find("y"), std::string::npos);
  EXPECT_EQ(out.find("x"), std::string::npos);
  EXPECT_EQ(out.find("\033[25;"), std::string::npos);
  pc.cursorRow = 24, pc.cursorColumn = 3;
  EXPECT_EQ(Update(), "\033[?25l");
  pc.cursorRow = 23;
  EXPECT_EQ(Update(), "\033[24;4H\033[?25h");
}
