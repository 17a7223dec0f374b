// The console and the screen primitives, cell by cell: where each writes,
// in which colours, where it leaves the cursor, and the frames.
#include "program.h"
#include "scenario.h"

#include "entry/klvt.h"
#include "runtime/runtime.h"
#include "tui/tui.h"

// Each test gets a fresh modelled PC. The tests count columns and rows from 1, while the machine's
// cell accessors and cursor fields count from 0, so these helpers convert.
class Screen : public ::testing::Test {
protected:
  Machine pc;
  int Char(int column, int row) {
    return pc.CellCharacter(column - 1, row - 1);
  }
  int Attr(int column, int row) {
    return pc.CellAttribute(column - 1, row - 1);
  }
  // Cursor as (column, row), 1-based.
  std::pair<int, int> Cursor() {
    return {pc.cursorColumn + 1, pc.cursorRow + 1};
  }
};

TEST_F(Screen, WriteAtSetsColoursPlacesAndWrites) {
  // The attribute is background times 16 plus foreground, with the background cut to three bits: 9
  // & 7 = 1, and 1 * 16 + 14 = 0x1E. The fourth bit would land on the attribute's blink bit.
  RunBody(pc, [] { WriteAt(10, 5, 9, 14, "Hey"); });
  EXPECT_EQ(Char(10, 5), 'H');
  EXPECT_EQ(Char(12, 5), 'y');
  EXPECT_EQ(Attr(10, 5), 0x1E) << "background 9 counts as 1";
  EXPECT_EQ(Cursor(), std::make_pair(13, 5));
}

TEST_F(Screen, WriteAtEmptyTextOnlyMovesTheCursorAndSetsColours) {
  RunBody(pc, [] {
    WriteAt(30, 12, 4, 2, "");
    ConsoleWrite("x");
  });
  EXPECT_EQ(Char(30, 12), 'x');
  EXPECT_EQ(Attr(30, 12), 0x42);
  EXPECT_EQ(Char(29, 12), ' ');
}

TEST_F(Screen, WriteAttributedUsesTheWholeAttributeAndLeavesTheConsole) {
  RunBody(pc, [] {
    // Here the background keeps all four bits: 12 * 16 + 3 = 195.
    WriteAttributed(5, 3, 12, 3, "ab");
    ConsoleWrite("c"); // continues at the cursor in the console's colours
  });
  EXPECT_EQ(Attr(5, 3), 195);
  EXPECT_EQ(Attr(6, 3), 195);
  EXPECT_EQ(Char(7, 3), 'c');
  EXPECT_EQ(Attr(7, 3), 0x07);
}

TEST_F(Screen, WriteRepeatedWritesEveryCopyInUiColors) {
  // The colours 1 and 14 do not reach the cells: all five copies carry 0x07, the UiColors that
  // RunBody sets. The next test shows where the given colours do count, in what the console writes
  // after a count of zero.
  RunBody(pc, [] { WriteRepeated(2, 4, 5, 1, 14, Glyphs(193)); });
  for (int c = 2; c <= 6; c++) {
    EXPECT_EQ(Char(c, 4), 193);
    EXPECT_EQ(Attr(c, 4), 0x07);
  }
  EXPECT_EQ(Char(7, 4), ' ');
  EXPECT_EQ(Cursor(), std::make_pair(7, 4));
}

TEST_F(Screen, WriteRepeatedCountZeroWritesNothing) {
  RunBody(pc, [] {
    WriteRepeated(20, 8, 0, 1, 14, Glyphs(193));
    ConsoleWrite("z");
  });
  EXPECT_EQ(Char(20, 8), 'z') << "the cursor stayed at (column, row)";
  EXPECT_EQ(Attr(20, 8), 0x1E) << "in the given colours";
  EXPECT_EQ(Char(21, 8), ' ');
}

TEST_F(Screen, ClearAreaBlanksItsRectangleOnly) {
  for (int r = 0; r < 25; r++)
    for (int c = 0; c < 80; c++)
      pc.CellCharacter(c, r) = '#', pc.CellAttribute(c, r) = 0x1F;
  pc.cursorRow = pc.cursorColumn = 0;
  RunBody(pc, [] {
    ConsoleTextColor(14);
    // The arguments are column, row, width and height: columns 2 to 2 + 78 - 1 = 79, rows 3 to 3 +
    // 9 - 1 = 11. The '#' cells checked below touch that area on its right, bottom and left.
    ClearArea(2, 3, 78, 9, 0);
    ConsoleWrite("q");
  });
  EXPECT_EQ(Char(2, 3), ' ');
  EXPECT_EQ(Attr(2, 3), 0x0E) << "the console's foreground stays";
  EXPECT_EQ(Char(79, 11), ' ');
  EXPECT_EQ(Char(80, 11), '#');
  EXPECT_EQ(Char(2, 12), '#');
  EXPECT_EQ(Char(1, 5), '#');
  EXPECT_EQ(Char(1, 1), 'q') << "the window is the whole screen again";
  // One cell is a window too: one column wide, one row high.
  RunBody(pc, [] { ClearArea(5, 15, 1, 1, 0); });
  EXPECT_EQ(Char(5, 15), ' ');
  EXPECT_EQ(Char(4, 15), '#');
  EXPECT_EQ(Char(6, 15), '#');
  EXPECT_EQ(Char(5, 14), '#');
  EXPECT_EQ(Char(5, 16), '#');
}

TEST_F(Screen, DrawRailsOfABar) {
  // The right end sits at column + width, 24 + 32 = 56, so the bar covers 33 cells, 31 of them
  // between the two ends.
  RunBody(pc, [] { DrawRails(24, 6, 32, 2, 0, 7); });
  EXPECT_EQ(Char(24, 6), 192);
  EXPECT_EQ(Char(24, 7), 192);
  for (int c = 25; c <= 55; c++) {
    EXPECT_EQ(Char(c, 6), 193) << c;
    EXPECT_EQ(Char(c, 7), 194) << c;
  }
  EXPECT_EQ(Char(56, 6), 200);
  EXPECT_EQ(Char(56, 7), 202);
  EXPECT_EQ(Char(57, 6), ' ');
  EXPECT_EQ(Char(23, 6), ' ');
}

TEST_F(Screen, DrawBoxCorners) {
  // Width and height count differently: the right side is at 3 + 14 = 17, but the bottom row at 3
  // + 8 - 1 = 10.
  RunBody(pc, [] { DrawBox(3, 3, 14, 8, 0, 7); });
  EXPECT_EQ(Char(3, 3), 199);
  EXPECT_EQ(Char(17, 3), 200);
  EXPECT_EQ(Char(3, 10), 201);
  EXPECT_EQ(Char(17, 10), 202);
  for (int r = 4; r <= 9; r++) {
    EXPECT_EQ(Char(3, r), 224) << r;
    EXPECT_EQ(Char(17, r), 192) << r;
    EXPECT_EQ(Char(10, r), ' ') << "the inside is not touched";
  }
  EXPECT_EQ(Char(4, 3), 193);
  EXPECT_EQ(Char(16, 10), 194);
  EXPECT_EQ(Char(3, 11), ' ');
}

TEST_F(Screen, DrawBoxNarrowAndFlat) {
  RunBody(pc, [] {
    DrawBox(10, 5, 1, 2, 0, 7);
    DrawBox(20, 5, 4, 2, 0, 7);
  });
  EXPECT_EQ(Char(10, 5), 199);
  EXPECT_EQ(Char(11, 5), 200) << "the right corner at column + 1";
  EXPECT_EQ(Char(11, 6), 202);
  EXPECT_EQ(Char(12, 5), ' ');
  EXPECT_EQ(Char(20, 6), 201) << "height 2: no sides";
  EXPECT_EQ(Char(24, 6), 202);
}

TEST_F(Screen, PutCharAttrInTheLastCellScrollsNothing) {
  // A marker in the top left corner: a scroll would carry it off row 1.
  pc.CellCharacter(0, 0) = 'T';
  RunBody(pc, [] {
    ConsoleGoTo(80, 25);
    PutCharAttr(226, 0, 0x4F);
  });
  EXPECT_EQ(Char(80, 25), 226);
  EXPECT_EQ(Attr(80, 25), 0x4F);
  EXPECT_EQ(Char(1, 1), 'T');
  EXPECT_EQ(Cursor(), std::make_pair(80, 25));
}

TEST_F(Screen, ConsoleWritingIntoTheLastCellScrolls) {
  pc.CellCharacter(0, 0) = 'T';
  pc.CellCharacter(0, 1) = 'U';
  RunBody(pc, [] {
    // Filling the last cell takes the cursor past the bottom row, so everything moves up one: 'U'
    // from row 2 to 1, 'e' from row 25 to 24.
    ConsoleGoTo(80, 25);
    ConsoleWrite("e");
  });
  EXPECT_EQ(Char(1, 1), 'U');
  EXPECT_EQ(Char(80, 24), 'e');
  EXPECT_EQ(Cursor(), std::make_pair(1, 25));
}

TEST_F(Screen, ConsoleWrapsAtColumn80AndHandlesControls) {
  RunBody(pc, [] {
    ConsoleGoTo(79, 3);
    ConsoleWrite("ab");
    // After "ab" filled columns 79 and 80, 'c' lands at (1, 4); the backspace returns to it and
    // 'd' replaces it.
    ConsoleWrite("c\bd");
    ConsoleGoTo(1, 6);
    ConsoleWrite("\bx\ry\nz\a");
  });
  EXPECT_EQ(Char(79, 3), 'a');
  EXPECT_EQ(Char(80, 3), 'b');
  EXPECT_EQ(Char(1, 4), 'd') << "backspace went back one column";
  EXPECT_EQ(Char(1, 6), 'y') << "no backspace past the left edge; CR";
  EXPECT_EQ(Char(2, 7), 'z') << "LF keeps the column";
  EXPECT_EQ(pc.bells, 1);
}

TEST_F(Screen, GoToOutsideTheWindowIsIgnored) {
  RunBody(pc, [] {
    // The window is 11 columns by 3 rows and ConsoleGoTo counts inside it: (3, 2) is screen cell
    // (12, 11), while column 12 lies outside and leaves the cursor there.
    ConsoleWindow(10, 10, 20, 12);
    ConsoleGoTo(3, 2);
    ConsoleGoTo(12, 1);
    ConsoleWrite("w");
    // The right and bottom edges come before the left and top ones, so 'v' simply follows 'w'.
    ConsoleWindow(5, 5, 1, 1);
    ConsoleWrite("v");
  });
  EXPECT_EQ(Char(12, 11), 'w');
  EXPECT_EQ(Char(13, 11), 'v') << "an invalid window is ignored";
}

TEST_F(Screen, CtrlBreakEndsAtTheNextWrite) {
  // Both at once, before the program's first look at the keyboard.
  pc.script.push_back({KeyEvent::Break, 0, 0});
  pc.script.push_back({KeyEvent::Key, 'k', 0});
  int code = RunBody(pc, [] {
    // This poll lets both scripted events arrive, yet the body goes on to ConsoleWrite, which
    // shows ^C and a new line instead of its text.
    ConsoleKeyPressed();
    ConsoleWrite("after");
  });
  EXPECT_EQ(code, 255);
  EXPECT_EQ(Char(1, 1), '^');
  EXPECT_EQ(Char(2, 1), 'C');
  EXPECT_EQ(Cursor(), std::make_pair(1, 2));
  EXPECT_TRUE(KeyBufferWords(pc).empty()) << "the keyboard buffer was emptied";
}

TEST_F(Screen, RuntimeErrorEndsWithItsCode) {
  int code = RunBody(pc, [] { RuntimeError(103); });
  EXPECT_EQ(code, 103);
  std::string row;
  // Eighteen cells hold the whole message: 14 for "Runtime error ", 3 for the number and 1 for the
  // full stop.
  for (int c = 1; c <= 18; c++)
    row += char(Char(c, 1));
  EXPECT_EQ(row, "Runtime error 103.");
}
