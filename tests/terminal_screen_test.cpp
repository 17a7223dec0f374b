// The terminal's picture of the modelled screen: which character stands
// for a glyph, and the bytes that bring the terminal up to date.
#include "glyph_match.h"
#include "palette_codes.h"
#include "pc_colors.h"
#include "scenario.h"
#include "screen_update.h"
#include "services.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
      {234, 0x25C4,
       "the marker of Copy To and of an open menu: the pointer, not the "
       "triangle U+25C0, an emoji, which fonts without it leave to one that "
       "draws it two cells wide"},
      {227, 0x25AC, "the chooser arrow's short thick shaft"},
      {197, 0x2588, "a swatch"},
      {229, 0x2592, "a shade"},
  };
  for (const auto &k : cases)
    EXPECT_EQ(characters[k.code], k.character) << int(k.code) << ": " << k.why;
}

namespace {
// The arms of the light box-drawing characters, by their Unicode names
// (BOX DRAWINGS LIGHT DOWN AND RIGHT is ┌, LIGHT VERTICAL AND RIGHT ├):
// what a terminal draws from the cell's middle to its edges. Anything else
// has none.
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
  case 0x251C:
    return Up | Down | Right;
  case 0x2524:
    return Up | Down | Left;
  case 0x252C:
    return Down | Left | Right;
  case 0x2534:
    return Up | Left | Right;
  case 0x253C:
    return Up | Down | Left | Right;
  default:
    return 0;
  }
}

struct Join {
  int column, row, arms; // arms the cell takes from its neighbours
};
} // namespace

// A frame of the VGA is one closed line, and lines that touch it on the VGA
// meet it. In the terminal each cell of the frame's outline reaches its two
// neighbours on the outline, and the cells where another line meets it
// reach that line too, with lines the terminal draws itself.
class TerminalFrames : public Scenario {
protected:
  uint32_t shown[ScreenRows][ScreenColumns];
  void Join() {
    uint32_t characters[256];
    MatchFont(pc.font, characters);
    JoinLines(pc, characters, shown);
  }
  int ArmsAt(int column, int row) { return Arms(shown[row - 1][column - 1]); }
  // The outline of columns left..right, rows top..bottom.
  void ExpectClosed(int left, int top, int right, int bottom,
                    std::initializer_list<::Join> joins, const char *what) {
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
        for (const ::Join &j : joins)
          if (j.column == column && j.row == row)
            want |= j.arms;
        EXPECT_EQ(ArmsAt(column, row), want)
            << what << " at column " << column << ", row " << row;
      }
  }
};
SCENARIOS(TerminalFrames);

// On the VGA the rails under the menu bar and over the title row run from
// side to side, the separators in those rows from edge to rail, and the
// open menu hangs from the rail (docs/desktop-menu.png).
TEST_P(TerminalFrames, TheDesktopAndAPullDownAreClosedLines) {
  Run("", "Alt"); // the Palette menu open over the desktop
  Join();
  ExpectClosed(1, 1, 80, 25,
               {{1, 3, Right},
                {80, 3, Left},
                {1, 23, Right},
                {80, 23, Left},
                {63, 1, Down},
                {63, 25, Up}},
               "the desktop frame");
  ExpectClosed(3, 3, 17, 10, {{3, 3, Left}, {17, 3, Right}},
               "the Palette menu's box");
  for (int row : {2, 24})
    EXPECT_EQ(ArmsAt(63, row), Up | Down) << "a separator, row " << row;
  for (int column : {2, 18, 62, 64, 79})
    EXPECT_EQ(ArmsAt(column, 3), Left | Right) << "the rail at " << column;
}

// A bar track is closed at its right end, where the wall turns into the
// top and bottom lines; at its left its lines run into the wall, which on
// the VGA stands beside the track's corners as one thick line.
TEST_P(TerminalFrames, ABarTrackIsClosedByItsWalls) {
  Run("", "");
  Join();
  for (int row : {6, 10, 14}) {
    for (int column = 25; column <= 55; column++) {
      EXPECT_EQ(ArmsAt(column, row), Left | Right) << column << ", " << row;
      EXPECT_EQ(ArmsAt(column, row + 1), Left | Right) << column;
    }
    EXPECT_EQ(ArmsAt(56, row), Left | Down) << row;
    EXPECT_EQ(ArmsAt(56, row + 1), Left | Up) << row;
    EXPECT_EQ(ArmsAt(24, row), Up | Down | Right) << row;
    EXPECT_EQ(ArmsAt(24, row + 1), Up | Down | Right) << row;
  }
}

// The test screen's column rule is a line of the ROM font through the
// middle of its cells: on the VGA it ends a whole cell under the rail, and
// it must not reach it in the terminal either.
TEST_P(TerminalFrames, LinesApartOnTheVgaStayApart) {
  Run("", "Alt Right Right Enter"); // Show Test Screen
  Join();
  EXPECT_EQ(ArmsAt(9, 4), Up | Down);
  EXPECT_EQ(ArmsAt(9, 3), Left | Right);
  EXPECT_EQ(ArmsAt(9, 5), Up | Down | Left | Right);
}

// Pieces of the program's own font set side by side on an empty screen,
// and what the terminal shows for them: a line whose dots touch another's
// on the VGA (the ninth dot repeats the eighth only for codes 192 to 223)
// reaches into the other's cell; lines apart on the VGA stay apart.
TEST(LineJoins, PiecesThatTouchOnTheVgaMeet) {
  Machine pc;
  RunProgram(pc);               // the own font loaded
  for (int code : {0xB3, 0xC4}) // and two lines of the ROM's
    memcpy(&pc.font[code * 16], &RomFont8x16[code * 16], 16);
  const int RightLineAbove223 = 240; // its ninth dot stays dark
  memset(&pc.font[RightLineAbove223 * 16], 0x03, 16);
  uint32_t characters[256];
  MatchFont(pc.font, characters);
  const int RightLine = 192, TopEdge = 193, BottomEdge = 194, LeftLine = 224,
            TopLeft = 199, TopRight = 200, BottomLeft = 201, RomVertical = 0xB3,
            RomHorizontal = 0xC4;
  const struct {
    const char *what;
    int codes[2][3]; // 0: an empty cell
    const char *shown[2];
  } cases[] = {
      {"a rail at the left side",
       {{RightLine, TopEdge, TopEdge}},
       {"├──", "   "}},
      {"a rail at the right side",
       {{TopEdge, TopEdge, LeftLine}},
       {"──┤", "   "}},
      {"a right line outside 192 to 223 ends a dot short",
       {{RightLineAbove223, TopEdge}},
       {"│─ ", "   "}},
      {"a separator from an edge",
       {{BottomEdge, BottomEdge, BottomEdge}, {0, RightLine}},
       {"─┬─", " │ "}},
      {"a separator onto a rail",
       {{0, RightLine}, {TopEdge, TopEdge, TopEdge}},
       {" │ ", "─┴─"}},
      {"a menu hanging from the rail",
       {{TopEdge, TopLeft, TopEdge}, {0, LeftLine}},
       {"─┬─", " │ "}},
      {"the rail right of a menu", {{TopRight, TopEdge}}, {"┬─ ", "   "}},
      {"a wall beside a track's corners",
       {{RightLine, TopLeft, TopEdge}, {RightLine, BottomLeft, BottomEdge}},
       {"├──", "├──"}},
      {"a wall under a menu's bottom edge",
       {{BottomEdge, BottomEdge}, {RightLine, BottomLeft}},
       {"┬─ ", "├─ "}},
      {"edges on each other: one thick line, neither reaches the other",
       {{BottomEdge}, {TopEdge}},
       {"─  ", "─  "}},
      {"the ROM's lines are whole already",
       {{RomHorizontal, RomVertical, RomHorizontal}, {0, RomVertical}},
       {"─│─", " │ "}},
      {"the ROM's line under a rail",
       {{TopEdge}, {RomVertical}},
       {"─  ", "│  "}},
      {"a letter is no line", {{'A', TopEdge, 'B'}}, {"A─B", "   "}},
  };
  for (const auto &k : cases) {
    for (int row = 0; row < ScreenRows; row++)
      for (int col = 0; col < ScreenColumns; col++)
        pc.CellCharacter(col, row) = ' ';
    for (int row = 0; row < 2; row++)
      for (int col = 0; col < 3; col++)
        if (k.codes[row][col])
          pc.CellCharacter(10 + col, 5 + row) = uint8_t(k.codes[row][col]);
    uint32_t shown[ScreenRows][ScreenColumns];
    JoinLines(pc, characters, shown);
    for (int row = 0; row < 2; row++) {
      std::string text;
      for (int col = 0; col < 3; col++)
        AppendUtf8(text, shown[5 + row][10 + col]);
      EXPECT_EQ(text, k.shown[row]) << k.what << ", row " << row;
    }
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

// The Linux console's SGR as seen on vgacon and fbcon: 90 to 97 turn its
// bold on with the colour, 30 to 37 leave the bold as it is, 22 turns it
// off, 100 to 107 are taken as the dark backgrounds 40 to 47, and 5 sets
// the attribute's bit 7. Its colour numbers are the ANSI ones; the cell's
// attribute byte is the PC's (bold is bit 3, blink bit 7).
struct LinuxConsoleSgr {
  int fg = 7, bg = 0;
  bool bold = false, blink = false;
  void Take(int p) {
    if (p == 0)
      *this = LinuxConsoleSgr();
    else if (p == 1)
      bold = true;
    else if (p == 22)
      bold = false;
    else if (p == 5)
      blink = true;
    else if (p == 25)
      blink = false;
    else if (p >= 30 && p <= 37)
      fg = p - 30;
    else if (p >= 40 && p <= 47)
      bg = p - 40;
    else if (p >= 90 && p <= 97)
      fg = p - 90, bold = true;
    else if (p >= 100 && p <= 107)
      bg = p - 100;
  }
  // Takes every SGR sequence in bytes; other bytes are left alone.
  void Feed(const std::string &bytes) {
    for (size_t at = bytes.find("\033["); at != std::string::npos;
         at = bytes.find("\033[", at + 1)) {
      size_t end = bytes.find_first_not_of("0123456789;", at + 2);
      if (end == std::string::npos || bytes[end] != 'm')
        continue;
      std::string params = bytes.substr(at + 2, end - at - 2);
      for (size_t from = 0; from <= params.size();) {
        size_t semi = params.find(';', from);
        if (semi == std::string::npos)
          semi = params.size();
        Take(atoi(params.substr(from, semi - from).c_str()));
        from = semi + 1;
      }
    }
  }
  uint8_t Attribute() const {
    return uint8_t(AnsiColorOf(uint8_t(fg)) | (bold ? 8 : 0) |
                   AnsiColorOf(uint8_t(bg)) << 4 | (blink ? 0x80 : 0));
  }
};

// "97" then "37" left the console's attribute 0Fh: every attribute after
// every other comes out as the PC has it, bit 7 as the console's own
// (blinking turned off as UpdateScreen turns it off, with SGR 25).
TEST(ScreenUpdate, TheLinuxConsoleEndsInThePcAttributeAfterAnyOther) {
  for (bool blinkEnabled : {true, false})
    for (int before = 0; before < 256; before++)
      for (int attribute = 0; attribute < 256; attribute++) {
        LinuxConsoleSgr console;
        console.Feed(ColorsOf(uint8_t(before), blinkEnabled, true));
        if (!(attribute & 0x80))
          console.Feed("\033[25m");
        console.Feed(ColorsOf(uint8_t(attribute), blinkEnabled, true));
        ASSERT_EQ(int(console.Attribute()), attribute)
            << "after " << before << ", blink " << blinkEnabled;
      }
  EXPECT_EQ(ColorsOf(0x07, true, true), "\033[22;37;40m");
  EXPECT_EQ(ColorsOf(0x0F, true, true), "\033[97;40m");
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

  pc.CellCharacter(10, 5) = 'A';
  pc.CellAttribute(10, 5) = 0x1E;
  pc.CellCharacter(11, 5) = 'B';
  pc.CellAttribute(11, 5) = 0x1E;
  pc.CellCharacter(79, 24) = 0xC4;
  EXPECT_EQ(Update(), "\033[6;11H\033[93;44mAB\033[25;80H\033[37;40m" +
                          Utf8(0x2500) + "\033[1;1H");
  EXPECT_EQ(Update(), "");
}

// The test screen's backgrounds 8 to 15: blinking text over the dark
// colour, and blinking turned off again for the next cell without bit 7.
TEST_F(ScreenUpdateTest, AttributeBit7BlinksUntilACellWithoutIt) {
  Update();
  pc.CellCharacter(10, 0) = 'T';
  pc.CellAttribute(10, 0) = 0x9F;
  pc.CellCharacter(11, 0) = 'x';
  pc.CellAttribute(11, 0) = 0x1F;
  EXPECT_EQ(Update(), "\033[1;11H\033[5;97;44mT\033[25m\033[97;44mx\033[1;1H");
  pc.blinkEnabled = false;
  pc.CellAttribute(10, 0) = 0x9E;
  EXPECT_EQ(Update(), "\033[1;11H\033[93;104mT\033[1;1H");
}

// On the Linux console every cell of a whole screen of attributes, all
// 256 among them, is drawn in its own, whatever the cell before it had.
TEST_F(ScreenUpdateTest, TheLinuxConsoleDrawsEveryCellInItsAttribute) {
  for (bool blinkEnabled : {true, false}) {
    pc.blinkEnabled = blinkEnabled;
    shown = ShownScreen();
    shown.linuxConsole = true;
    for (int cell = 0; cell < ScreenRows * ScreenColumns; cell++) {
      pc.CellCharacter(cell % ScreenColumns, cell / ScreenColumns) = 'x';
      pc.CellAttribute(cell % ScreenColumns, cell / ScreenColumns) =
          uint8_t(cell * 97 + cell / 256);
    }
    std::string out = Update();
    LinuxConsoleSgr console;
    int cell = 0;
    for (size_t at = 0; at < out.size(); at++) {
      if (out[at] == '\033') {
        size_t end = out.find_first_not_of("0123456789;?", at + 2);
        if (end != std::string::npos && out[end] == ' ')
          end++; // DECSCUSR's intermediate
        console.Feed(out.substr(at, end + 1 - at));
        at = end;
        continue;
      }
      ASSERT_EQ(out[at], 'x');
      ASSERT_EQ(
          int(console.Attribute()),
          int(pc.CellAttribute(cell % ScreenColumns, cell / ScreenColumns)))
          << "cell " << cell << ", blink " << blinkEnabled;
      cell++;
    }
    EXPECT_EQ(cell, ScreenRows * ScreenColumns);
  }
}

TEST_F(ScreenUpdateTest, TheCursorFollowsTheModel) {
  Update();
  pc.cursorRow = 1, pc.cursorColumn = 1;
  EXPECT_EQ(Update(), "\033[2;2H");
  pc.CellAttribute(1, 1) = 0x00; // black on black: the VGA's cursor is not seen
  EXPECT_EQ(Update(), "\033[30;40m \033[?25l");
  pc.CellAttribute(1, 1) = 0x07;
  pc.cursorFirst = 0x26; // bit 5: cursor off
  EXPECT_EQ(Update(), "\033[2;2H\033[37;40m ");
  pc.cursorFirst = 6;
  EXPECT_EQ(Update(), "\033[2;2H\033[?25h");
}

// Dark grey on background 8: while bit 7 blinks, the VGA shows that cell
// over black, where its cursor, drawn dark grey, is seen; with blinking
// off the background is dark grey too, and it is not.
TEST_F(ScreenUpdateTest, TheCursorOnABlinkingCellIsSeenOverTheDarkColour) {
  pc.cursorRow = 1, pc.cursorColumn = 1;
  pc.CellAttribute(1, 1) = 0x88;
  EXPECT_NE(Update().find("\033[?25h"), std::string::npos);
  pc.blinkEnabled = false;
  EXPECT_EQ(Update(), "\033[?25l");
}

TEST_F(ScreenUpdateTest, AFontChangeRedrawsTheCellsOfTheCode) {
  pc.CellCharacter(0, 0) = 192;
  pc.CellCharacter(5, 3) = 192;
  Update();
  uint8_t rightLine[16];
  memset(rightLine, 0x03, sizeof rightLine);
  memcpy(&pc.font[192 * 16], rightLine, 16);
  MatchFont(pc.font, characters);
  EXPECT_EQ(Update(), Utf8(0x2502) + "\033[4;6H" + Utf8(0x2502) + "\033[1;1H");
}

// A cell's character follows its neighbours: a rail put beside a side
// turns the side into a junction, taken away it turns it back.
TEST_F(ScreenUpdateTest, ACellIsSentAgainWhenANeighbourJoinsIt) {
  memset(&pc.font[192 * 16], 0x03, 16); // a side on the right edge
  memset(&pc.font[193 * 16], 0, 16);
  memset(&pc.font[193 * 16], 0xFF, 2); // a top edge
  MatchFont(pc.font, characters);
  pc.CellCharacter(0, 2) = 192;
  Update();
  pc.CellCharacter(1, 2) = 193;
  EXPECT_EQ(Update(), "\033[3;1H" + Utf8(0x251C) + Utf8(0x2500) + "\033[1;1H");
  pc.CellCharacter(1, 2) = ' ';
  EXPECT_EQ(Update(), "\033[3;1H" + Utf8(0x2502) + " \033[1;1H");
  EXPECT_EQ(Update(), "");
}

TEST_F(ScreenUpdateTest, ShortGapsAreWrittenOverNotJumped) {
  Update();
  pc.CellCharacter(10, 0) = 'a';
  pc.CellCharacter(13, 0) = 'b'; // three blanks between: cheaper than a move
  pc.CellCharacter(40, 0) = 'c'; // far away: a move
  pc.CellCharacter(42, 0) = 'd';
  pc.CellAttribute(43, 0) = 0x70;
  pc.CellCharacter(45, 0) = 'e'; // the gap holds other colours: a move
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
  pc.CellAttribute(0, 0) = 0x00; // the cursor on black on black: hidden
  pc.SetCursorShape(12, 13);
  EXPECT_EQ(Update(), "\033[30;40m \033[?25l");
  pc.CellAttribute(0, 0) = 0x07;
  EXPECT_EQ(Update(), "\033[1;1H\033[37;40m \033[1;1H\033[3 q\033[?25h");
}

// A terminal of 24 rows is sent rows 1 to 24 only (the 25th would land on
// the 24th), and a cursor on row 25 is hidden, not drawn on row 24.
TEST_F(ScreenUpdateTest, TwentyFourRowsShowTheFirstTwentyFour) {
  shown.rows = 24;
  pc.CellCharacter(5, 24) = 'x';
  pc.CellCharacter(5, 23) = 'y';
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

// The VGA draws the cursor in the foreground colour of the cell under it,
// as the DAC has that colour now: the terminal is told that colour (OSC
// 12) where it takes one, each time it changes, and only while the cursor
// shows. The VGA's text colours 7 (42, 42, 42) and 14 (63, 63, 21).
TEST_F(ScreenUpdateTest, TheCursorTakesTheColourOfItsCell) {
  shown.cursorTint = OscBel;
  std::string first = Update();
  EXPECT_EQ(Count(first, "\033]12;"), 1u);
  EXPECT_NE(first.find("\033]12;rgb:aa/aa/aa\a"), std::string::npos);
  EXPECT_EQ(Update(), "");
  pc.dac[pc.paletteRegister[7]][0] = 63;
  pc.dac[pc.paletteRegister[7]][1] = 0;
  pc.dac[pc.paletteRegister[7]][2] = 0;
  EXPECT_EQ(Update(), "\033]12;rgb:ff/00/00\a") << "the DAC changed";
  pc.CellAttribute(4, 2) = 0x1E;
  pc.cursorRow = 2, pc.cursorColumn = 4;
  EXPECT_EQ(Update(), "\033[3;5H\033[93;44m \033[3;5H\033]12;rgb:ff/ff/55\a");
  pc.CellAttribute(4, 2) = 0x11; // blue on blue: hidden, and no colour for it
  EXPECT_EQ(Update(), "\033[34;44m \033[?25l");
  pc.CellAttribute(4, 2) = 0x1E;
  EXPECT_EQ(Update(), "\033[3;5H\033[93;44m \033[3;5H\033[?25h");

  shown = ShownScreen(); // a terminal that takes no cursor colour
  EXPECT_EQ(Update().find("\033]12;"), std::string::npos);
}

// The help screen's last line stands on row 22; the start screen and the
// test screen hold nothing there. A terminal of 21 rows shows rows 1 to 21,
// and rows 2 to 22 while the help screen is up; one of 22 rows or more
// starts at row 1 always.
TEST(ShownRows, RowTwentyTwoIsShownWhereItHoldsText) {
  const struct {
    const char *keys;
    int rows, top;
  } cases[] = {
      {"", 21, 0},
      {"Alt Right Right Enter", 21, 0},       // the test screen
      {"Alt Right Right Right Enter", 21, 1}, // the help screen
      {"Alt Right Right Right Enter", 22, 0},
      {"Alt Right Right Right Enter", 24, 0},
      {"Alt Right Right Right Enter", 25, 0},
  };
  for (const auto &k : cases) {
    Machine pc;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(k.keys, &pc.script, &error)) << error;
    RunProgram(pc);
    uint32_t characters[256];
    MatchFont(pc.font, characters);
    EXPECT_EQ(FirstShownRow(pc, characters, k.rows), k.top)
        << k.keys << ", " << k.rows << " rows";
  }
}

// Moved a row down, every row is drawn anew one row higher on the
// terminal, the cursor with it.
TEST_F(ScreenUpdateTest, ABandFurtherDownIsDrawnOneRowHigher) {
  shown.rows = 21;
  pc.CellCharacter(5, 20) = 'y';
  pc.cursorRow = 20, pc.cursorColumn = 3;
  std::string out = Update();
  EXPECT_NE(out.find("\033[21;1H     y"), std::string::npos);
  EXPECT_NE(out.find("\033[21;4H"), std::string::npos);
  EXPECT_EQ(Update(), "");
  pc.CellCharacter(5, 21) = 'x'; // row 22
  out = Update();
  EXPECT_EQ(shown.top, 1);
  EXPECT_EQ(Count(out, " "), 80u * 21 - 2) << "every cell again";
  EXPECT_NE(out.find("\033[20;1H     y"), std::string::npos);
  EXPECT_NE(out.find("\033[21;1H     x"), std::string::npos);
  EXPECT_NE(out.find("\033[20;4H"), std::string::npos) << "the cursor";
  pc.cursorRow = 0; // row 1 is off the terminal now
  EXPECT_EQ(Update(), "\033[?25l");
  pc.CellCharacter(5, 21) = ' ';
  out = Update();
  EXPECT_EQ(shown.top, 0);
  EXPECT_NE(out.find("\033[21;1H     y"), std::string::npos);
}

// A terminal that draws no underline cursor (mlterm 3.9) is sent the
// block, where the VGA's cursor shows at all.
TEST_F(ScreenUpdateTest, WithoutAnUnderlineTheCursorIsABlock) {
  shown.underlines = false;
  pc.cursorEmulation = false;
  pc.SetCursorShape(12, 13); // the desktop's underline
  std::string out = Update();
  EXPECT_NE(out.find("\033[1 q"), std::string::npos);
  EXPECT_EQ(out.find("\033[3 q"), std::string::npos);
}
