// The desktop editor run whole from key scripts on each runner: the start
// screen, choosing a colour, editing its bars, the exit question, the
// shut-down and the allocation failure.
#include "scenario.h"

#include <cstring>

class Desktop : public Scenario {
protected:
  // Opens the desktop (no arguments) with this key script.
  int Keys(const std::string &keys) { return Run("", keys); }
};
SCENARIOS(Desktop);

TEST_P(Desktop, StartScreen) {
  EXPECT_EQ(Keys(""), 124) << "the editor waits for keys";
  EXPECT_TRUE(MatchesGolden("start.txt", ScreenShapes(pc)));
  EXPECT_FALSE(pc.cursorEmulation);
  int first, last;
  pc.ShownCursor(&first, &last);
  EXPECT_EQ(first, 12);
  EXPECT_EQ(last, 13);
  EXPECT_EQ(pc.cursorColumn, 1) << "parked at column 2";
  EXPECT_EQ(pc.cursorRow, 1) << "parked at row 2";
  EXPECT_EQ(Char(2, 2), 219);
  EXPECT_EQ(Attr(2, 2), 0x00) << "the parked cursor's cell hides it";
}

TEST_P(Desktop, TheFrameNeverScrolls) {
  Keys("");
  EXPECT_EQ(Char(1, 1), 195);
  EXPECT_EQ(Char(80, 1), 225);
  EXPECT_EQ(Char(1, 25), 196);
  EXPECT_EQ(Char(80, 25), 226);
  EXPECT_EQ(Attr(80, 25), 0x07);
  EXPECT_EQ(Text(4, 24, 22), "KALEIDOVANTIS VGA V1.2");
  EXPECT_EQ(Char(63, 24), 192);
  EXPECT_EQ(Char(63, 2), 192);
  EXPECT_EQ(Text(4, 2, 7), "Palette");
  EXPECT_EQ(Text(18, 2, 5), "Color");
  EXPECT_EQ(Text(30, 2, 7), "Options");
  EXPECT_EQ(Text(44, 2, 4), "Help");
}

TEST_P(Desktop, StartsFromTheColoursTheDacHolds) {
  SetDac(0, 50, 10, 20);
  SetDac(6, 1, 2, 3);
  Keys("");
  EXPECT_EQ(Text(59, 6, 13), "Percent:  79%");
  EXPECT_EQ(Text(59, 7, 15), "Value: 50 / 32h");
  EXPECT_EQ(Text(59, 11, 15), "Value: 10 /  Ah");
  EXPECT_EQ(Text(59, 15, 15), "Value: 20 / 14h");
  // 50 is even: 25 full cells, the end piece in column 50.
  EXPECT_EQ(Char(49, 6), 207);
  EXPECT_EQ(Char(50, 6), 199);
  EXPECT_EQ(Char(50, 7), 201);
  pc = Machine();
  SetDac(6, 1, 2, 3);
  Keys("Down Down Down Down Down Down");
  EXPECT_EQ(Text(59, 7, 15), "Value:  1 /  1h");
}

// SelectedColor 6 with its standard values, as the panels must show it.
TEST_P(Desktop, PanelsOfColourSix) {
  for (int c = 0; c < 16; c++)
    if (c != 6)
      SetDac(c, 0, 0, 0);
  SetDac(6, 42, 21, 0);
  Keys("Down Down Down Down Down Down");
  EXPECT_EQ(Text(23, 18, 17), "Palette: <noname>");
  EXPECT_EQ(Text(23, 19, 17), "No. of colors: 16");
  EXPECT_EQ(Text(23, 20, 14), "Text Color: 7 ");
  EXPECT_EQ(Text(23, 21, 13), "Edit: Palette");
  EXPECT_EQ(Text(47, 18, 22), "Color Number:  6 /  6h");
  EXPECT_EQ(Text(47, 19, 22), "DAC-Register: 20 / 14h");
  EXPECT_EQ(Text(47, 20, 29), "Intensity   : 21 / 15h /  33%");
  EXPECT_EQ(Text(47, 21, 10), "Bars: Step");
  EXPECT_EQ(Text(59, 6, 13), "Percent:  66%");
  EXPECT_EQ(Text(59, 7, 15), "Value: 42 / 2Ah");
  EXPECT_EQ(Text(59, 10, 13), "Percent:  33%");
  EXPECT_EQ(Text(59, 11, 15), "Value: 21 / 15h");
  EXPECT_EQ(Text(59, 14, 13), "Percent:   0%");
  EXPECT_EQ(Text(59, 15, 15), "Value:  0 /  0h");
  EXPECT_EQ(Codes(11, 15, 16), (std::vector<int>{216, 227}));
}

TEST_P(Desktop, ColourChosenScreen) {
  Keys("Down Down Down Down Down Down");
  EXPECT_TRUE(MatchesGolden("colour-6.txt", ScreenShapes(pc)));
}

TEST_P(Desktop, DacRegisterReadoutOfEveryColour) {
  const char *expected[16] = {" 0 /  0h", " 1 /  1h", " 2 /  2h", " 3 /  3h",
                              " 4 /  4h", " 5 /  5h", "20 / 14h", " 7 /  7h",
                              "56 / 38h", "57 / 39h", "58 / 3Ah", "59 / 3Bh",
                              "60 / 3Ch", "61 / 3Dh", "62 / 3Eh", "63 / 3Fh"};
  std::string keys;
  for (int c = 0; c < 16; c++) {
    Keys(keys.empty() ? "" : keys);
    EXPECT_EQ(Text(61, 19, 8), expected[c]) << c;
    EXPECT_EQ(Codes(c + 5, 15, 16), (std::vector<int>{216, 227})) << c;
    keys += "Down ";
    pc = Machine();
  }
}

TEST_P(Desktop, ChooserStopsAtBothEnds) {
  Keys("Up");
  EXPECT_EQ(Text(61, 18, 2), " 0");
  EXPECT_EQ(Codes(5, 15, 16), (std::vector<int>{216, 227}));
  pc = Machine();
  std::string keys;
  for (int i = 0; i < 20; i++)
    keys += "Down ";
  Keys(keys);
  EXPECT_EQ(Text(61, 18, 2), "15");
  EXPECT_EQ(Codes(20, 15, 16), (std::vector<int>{216, 227}));
  EXPECT_EQ(Codes(19, 15, 16), (std::vector<int>{32, 32}));
}

// The bar of value v: full cells 25 .. 24 + v div 2, the end piece after.
TEST_P(Desktop, BarEnds) {
  struct {
    int value, fullTo, endColumn, upper, lower;
  } cases[] = {{0, 24, 25, 199, 201},  {1, 24, 25, 217, 218},
               {2, 25, 26, 199, 201},  {33, 40, 41, 217, 218},
               {61, 54, 55, 217, 218}, {62, 55, 56, 219, 220},
               {63, 55, 56, 204, 206}};
  for (const auto &k : cases) {
    pc = Machine();
    SetDac(0, k.value, 0, 0);
    Keys("");
    EXPECT_EQ(Char(24, 6), 192);
    EXPECT_EQ(Char(24, 7), 192);
    for (int c = 25; c <= k.fullTo; c++) {
      EXPECT_EQ(Char(c, 6), 207) << k.value << " column " << c;
      EXPECT_EQ(Char(c, 7), 208) << k.value << " column " << c;
    }
    EXPECT_EQ(Char(k.endColumn, 6), k.upper) << k.value;
    EXPECT_EQ(Char(k.endColumn, 7), k.lower) << k.value;
    for (int c = k.endColumn + 1; c <= 55; c++) {
      EXPECT_EQ(Char(c, 6), 193) << k.value << " column " << c;
      EXPECT_EQ(Char(c, 7), 194) << k.value << " column " << c;
    }
    if (k.endColumn < 56) {
      EXPECT_EQ(Char(56, 6), 200) << k.value;
      EXPECT_EQ(Char(56, 7), 202) << k.value;
    }
    EXPECT_EQ(Char(57, 6), ' ') << "nothing right of the track";
  }
}

TEST_P(Desktop, GoldenBarScreens) {
  for (int v : {0, 1, 62, 63}) {
    pc = Machine();
    SetDac(0, v, 0, 0);
    Keys("");
    std::string name = "bar-" + std::to_string(v) + ".txt";
    // Rows 5 to 15: the labels and the three tracks.
    EXPECT_TRUE(MatchesGolden(name, ScreenShapes(pc, 5, 15)));
  }
}

TEST_P(Desktop, RightAndLeftMoveTheRedBarAndTheDac) {
  Keys("Down Down Down Down Tab Right Right");
  EXPECT_EQ(Dac(4), (std::vector<int>{50, 0, 0}));
  EXPECT_EQ(Text(59, 7, 15), "Value: 50 / 32h");
  EXPECT_EQ(Text(23, 21, 13), "Edit: Color  ");
  EXPECT_EQ(Codes(6, 22, 23), (std::vector<int>{214, 230}));
  EXPECT_EQ(Codes(7, 22, 23), (std::vector<int>{215, 231}));
  EXPECT_EQ(Codes(9, 15, 16), (std::vector<int>{234, 32}));
  pc = Machine();
  Keys("Tab Right Right Right Right Right Right Right Right Right Right Right "
       "Right Right Right Right Right Right");
  EXPECT_EQ(Dac(0), (std::vector<int>{63, 0, 0})) << "capped at 63";
  pc = Machine();
  SetDac(0, 2, 0, 0);
  Keys("Tab Left");
  EXPECT_EQ(Dac(0)[0], 0);
}

TEST_P(Desktop, StepsOfFourVisitEveryFourthValue) {
  std::string keys = "Tab";
  std::vector<int> seen;
  for (int i = 0; i < 16; i++) {
    keys += " Right";
    pc = Machine();
    SetDac(0, 0, 0, 0);
    Keys(keys);
    seen.push_back(Dac(0)[0]);
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44,
                                    48, 52, 56, 60, 63}));
}

TEST_P(Desktop, UpAndDownChooseTheBar) {
  SetDac(0, 10, 20, 30);
  Keys("Tab Down Right Down Right Right Down Left Up Up Up");
  EXPECT_EQ(Dac(0), (std::vector<int>{10, 24, 34}));
  EXPECT_EQ(Codes(6, 22, 23), (std::vector<int>{214, 230}));
  EXPECT_EQ(Codes(14, 22, 23), (std::vector<int>{32, 32}));
}

TEST_P(Desktop, SelectedBarSurvivesLeavingTheBarEditor) {
  Keys("Tab Down Tab Tab Right");
  EXPECT_EQ(Dac(0), (std::vector<int>{0, 4, 0}));
  EXPECT_EQ(Codes(10, 22, 23), (std::vector<int>{214, 230}));
}

TEST_P(Desktop, TabTabGivesTheChooserMarkerBack) {
  Keys("Tab Tab");
  EXPECT_EQ(Codes(5, 15, 16), (std::vector<int>{216, 227}));
  EXPECT_EQ(Codes(6, 22, 23), (std::vector<int>{32, 32}));
  EXPECT_EQ(Codes(7, 22, 23), (std::vector<int>{32, 32}));
  EXPECT_EQ(Text(23, 21, 13), "Edit: Palette");
}

TEST_P(Desktop, EnterRedrawsOnlyTheChooser) {
  Keys("Down");
  std::string before = ScreenCells(pc);
  pc = Machine();
  Keys("Down Enter");
  EXPECT_EQ(ScreenCells(pc), before);
}

// Keys that change nothing still draw again what they own: wiped while the
// key waits in the buffer, those cells come back as a run without the
// wipe leaves them. Enter enters the chooser anew, which draws the info
// panel and the marker; Up on colour 0, or any other extended key, draws
// the marker, the bars and both panels; in the bar editor Up on the red
// bar also writes the colour to the DAC again.
TEST_P(Desktop, KeysThatChangeNothingStillDrawAgain) {
  struct Area {
    int column, row, length;
  };
  using Areas = std::vector<Area>;
  auto with = [](Areas areas, const Areas &more) {
    areas.insert(areas.end(), more.begin(), more.end());
    return areas;
  };
  const Areas info = {{23, 18, 17}, {23, 19, 17}, {23, 20, 14}, {23, 21, 13},
                      {47, 18, 22}, {47, 19, 22}, {47, 20, 29}, {47, 21, 10}};
  Areas all = info;
  for (int row : {6, 10, 14}) {
    all.push_back({25, row, 31});     // the bar's upper row
    all.push_back({25, row + 1, 31}); // and its lower row
    all.push_back({59, row, 13});     // "Percent: ..."
    all.push_back({59, row + 1, 15}); // "Value: ..."
  }
  const struct {
    const char *keys;
    uint16_t key;
    Areas wiped;
    int dacWrites;
  } cases[] = {
      {"Down Enter", 0x1C0D, with(info, {{15, 6, 2}}), 0},
      {"Up", 0x4800, with(all, {{15, 5, 2}}), 0},
      {"Down Left", 0x4B00, with(all, {{15, 6, 2}}), 0},
      {"Down Down PgDn", 0x5100, with(all, {{15, 7, 2}}), 0},
      {"Tab Up", 0x4800, with(all, {{22, 6, 2}, {22, 7, 2}}), 1},
  };
  for (const auto &k : cases) {
    pc = Machine();
    Keys(k.keys);
    std::string expected = ScreenCells(pc);
    pc = Machine();
    bool done = false;
    int dacWrites = 0;
    pc.onDacWrite = [&](uint8_t) { dacWrites += done; };
    pc.onKeyboardPoll = [&](bool) {
      std::vector<uint16_t> waiting = KeyBufferWords(pc);
      if (done || waiting.empty() || waiting[0] != k.key)
        return;
      for (const Area &a : k.wiped)
        for (int c = a.column; c < a.column + a.length; c++)
          pc.CellCharacter(c - 1, a.row - 1) = '#';
      done = true;
    };
    Keys(k.keys);
    EXPECT_TRUE(done) << k.keys;
    EXPECT_EQ(ScreenCells(pc), expected) << k.keys;
    EXPECT_EQ(dacWrites, k.dacWrites) << k.keys;
  }
}

// A character key that the bar editor does not know is ignored: unlike
// every extended key, it writes nothing to the DAC.
TEST_P(Desktop, UnknownCharacterKeysWriteNoColour) {
  const struct {
    const char *keys;
    uint16_t key;
    int dacWrites;
  } cases[] = {{"Tab \"a\"", 0x0061, 0},
               {"Tab Key:2C1A", 0x2C1A, 0},
               {"Tab \" \"", 0x0020, 0},
               {"Tab Home", 0x4700, 1}};
  for (const auto &k : cases) {
    pc = Machine();
    bool typed = false;
    int dacWrites = 0;
    pc.onDacWrite = [&](uint8_t) { dacWrites += typed; };
    pc.onKeyboardPoll = [&](bool) {
      std::vector<uint16_t> waiting = KeyBufferWords(pc);
      typed = typed || (!waiting.empty() && waiting[0] == k.key);
    };
    Keys(k.keys);
    EXPECT_TRUE(typed) << k.keys;
    EXPECT_EQ(dacWrites, k.dacWrites) << k.keys;
  }
}

TEST_P(Desktop, TheExitQuestion) {
  Keys("Esc");
  EXPECT_TRUE(MatchesGolden("exit-question.txt", ScreenShapes(pc)));
  EXPECT_EQ(Text(3, 2, 37), " Do you really want to exit ?  (Y/N) ");
  for (int c = 40; c <= 65; c++)
    EXPECT_EQ(Char(c, 2), ' ') << c;
  EXPECT_EQ(Char(63, 24), 192);
  EXPECT_EQ(pc.cursorColumn, 1) << "the cursor waits parked at column 2";
  EXPECT_EQ(pc.cursorRow, 1) << "and row 2";
}

TEST_P(Desktop, EveryKeyButYesAnswersNo) {
  for (const char *no :
       {"\"N\"", "\"n\"", "Enter", "Space", "Up", "Esc", "Alt", "\"Z\""}) {
    pc = Machine();
    Keys(std::string("Esc ") + no);
    EXPECT_EQ(Text(3, 2, 8), " Palette") << no;
    EXPECT_EQ(Char(63, 2), 192) << no;
    EXPECT_EQ(Codes(5, 15, 16), (std::vector<int>{216, 227})) << no;
    EXPECT_TRUE(pc.script.empty());
  }
}

TEST_P(Desktop, AltAnsweringTheQuestionOpensNothing) {
  Keys("Esc Alt Down");
  EXPECT_EQ(Text(61, 18, 2), " 1") << "the chooser took Down";
  EXPECT_EQ(Codes(6, 15, 16), (std::vector<int>{216, 227}));
}

TEST_P(Desktop, EscInTheBarEditorAnsweredNoStaysThere) {
  Keys("Tab Esc \"n\" Right");
  EXPECT_EQ(Dac(0)[0], 4);
  EXPECT_EQ(Text(23, 21, 13), "Edit: Color  ");
}

// The cursor comes back as it was found: the usual underline, a block, a
// shape for the 16-line cell itself, and a cursor switched off (bit 5).
TEST_P(Desktop, YesShutsDownAndKeepsTheColours) {
  struct {
    const char *keys;
    uint8_t first, last;
  } cases[] = {{"Esc \"Y\"", 6, 7},
               {"Esc \"y\"", 0, 7},
               {"Esc \"y\"", 0x20, 0},
               {"Tab Right Esc \"y\"", 14, 15}};
  for (const auto &k : cases) {
    const char *keys = k.keys;
    pc = Machine();
    pc.SetCursorShape(k.first, k.last);
    int shownFirst, shownLast;
    pc.ShownCursor(&shownFirst, &shownLast);
    pc.font[65 * 16] = 0xAA; // not the ROM's
    EXPECT_EQ(Keys(keys), 0) << keys;
    EXPECT_EQ(0, memcmp(pc.font, RomFont8x16, FontBytes)) << keys;
    EXPECT_TRUE(pc.cursorEmulation) << keys;
    EXPECT_EQ(pc.cursorFirst, k.first) << keys;
    EXPECT_EQ(pc.cursorLast, k.last) << keys;
    int first, last;
    pc.ShownCursor(&first, &last);
    EXPECT_EQ(first, shownFirst) << "the cursor looks as it did: " << keys;
    EXPECT_EQ(last, shownLast) << keys;
    for (int r = 1; r <= 25; r++)
      EXPECT_EQ(Row(r), "") << keys << " row " << r;
    EXPECT_EQ(Attr(40, 12), 0x07) << keys;
    EXPECT_EQ(pc.allocationStrategy, 1) << "best fit stays";
  }
  EXPECT_EQ(Dac(0), (std::vector<int>{4, 0, 0})) << "the last run's colour";
}

// The console starts in the colours it finds under the cursor; the desktop
// and the screen left after it are in 7 on 0 all the same.
TEST_P(Desktop, DrawnAndLeftInGreyOnBlackWhateverTheConsoleFound) {
  for (const char *keys : {"", "Esc \"y\""}) {
    pc = Machine();
    for (int c = 0; c < 80; c++)
      for (int r = 0; r < 25; r++)
        pc.CellAttribute(c, r) = 0x1E;
    Keys(keys);
    EXPECT_EQ(Attr(3, 4), 0x07) << "a blank cell: " << keys;
    EXPECT_EQ(Attr(40, 22), 0x07) << "a blank cell: " << keys;
    EXPECT_EQ(Attr(80, 25), 0x07) << keys;
  }
}

// The font image fills its 4096-byte block and not one byte more: on DOS
// the next paragraph is the memory control block of what follows.
TEST_P(Desktop, TheFontImageStaysInsideItsBlock) {
  Keys("");
  int blocks = 0;
  for (const Machine::Block &b : pc.arena)
    if (!b.free && b.segment != ProgramSegment) {
      blocks++;
      EXPECT_EQ(b.paragraphs, 256);
      // The run began with the program's 64 KB untouched, the block in it.
      uint32_t end = uint32_t(b.segment + b.paragraphs) << 4;
      ASSERT_LE(end + 16, uint32_t(ProgramSegment + 0x1000) << 4);
      for (uint32_t at = end; at < end + 16; at++)
        EXPECT_EQ(pc.memory[at], UntouchedByte) << "byte " << at - end;
    }
  EXPECT_EQ(blocks, 1);
}

TEST_P(Desktop, AllocationFailure) {
  pc.SetFreeParagraphs(255);
  pc.SetCursorShape(6, 7);
  EXPECT_EQ(Keys(""), 124) << "waits for a key";
  EXPECT_EQ(Row(1), "Error: RAM allocation failed !");
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Row(3), "Press any key to exit...");
  for (int r = 4; r <= 25; r++)
    EXPECT_EQ(Row(r), "") << r;
  pc = Machine();
  pc.SetFreeParagraphs(255);
  EXPECT_EQ(Keys("\"q\""), 0);
  EXPECT_EQ(KeyBufferWords(pc), std::vector<uint16_t>{'q'})
      << "the key stays for what runs next";
  EXPECT_EQ(Row(1), "");
  EXPECT_TRUE(pc.cursorEmulation);
  EXPECT_EQ(0, memcmp(pc.font, RomFont8x16, FontBytes));
}

TEST_P(Desktop, AltReturnsToTheModeItCameFrom) {
  Keys("Tab Alt Alt Right");
  EXPECT_EQ(Dac(0)[0], 4) << "back in the bar editor";
  pc = Machine();
  Keys("Alt Alt Down");
  EXPECT_EQ(Text(61, 18, 2), " 1") << "back in the chooser";
}

// Ctrl-Break ends the program at its next console write, without the
// shut-down: the desktop's font, cursor and screen stay as they were, and
// so do the colours.
TEST_P(Desktop, BreakLeavesTheDesktopsFontCursorAndScreen) {
  Keys("");
  std::vector<uint8_t> ownFont(pc.font, pc.font + FontBytes);
  ASSERT_NE(0, memcmp(pc.font, RomFont8x16, FontBytes));
  struct {
    const char *where, *keys;
  } cases[] = {
      {"chooser", "Down Break"},
      {"bar editor", "Tab Right Break"},
      {"open menu", "Alt Down Break"},
      {"name prompt", "Alt Enter \"ab\" Break"},
  };
  for (const auto &k : cases) {
    pc = Machine();
    pc.SetCursorShape(6, 7);
    SetDac(3, 1, 2, 3);
    EXPECT_EQ(Keys(k.keys), 255) << k.where;
    EXPECT_EQ(std::vector<uint8_t>(pc.font, pc.font + FontBytes), ownFont)
        << "the program's own font stays loaded: " << k.where;
    EXPECT_FALSE(pc.cursorEmulation) << k.where;
    int first, last;
    pc.ShownCursor(&first, &last);
    EXPECT_EQ(first, 12) << k.where;
    EXPECT_EQ(last, 13) << k.where;
    EXPECT_EQ(Text(4, 24, 22), "KALEIDOVANTIS VGA V1.2")
        << "the screen is not cleared: " << k.where;
    EXPECT_NE(ScreenText(pc).find("^C"), std::string::npos) << k.where;
    EXPECT_EQ(Dac(3), (std::vector<int>{1, 2, 3})) << k.where;
    EXPECT_EQ(pc.memory[0x471] & 0x80, 0) << "the break flag is taken";
  }
  pc = Machine();
  Keys("Tab Right Break");
  EXPECT_EQ(Dac(0), (std::vector<int>{4, 0, 0})) << "the colour set stays";
}

// The modes hand over through one loop: however many changes, the stack
// stays where it was. The emulated program has a 64 KB segment for code,
// data and stack, so a few thousand changes would overflow it if each
// change went one call deeper.
TEST_P(Desktop, ModeChangesDoNotGrowTheStack) {
  int changes = std::string(GetParam().name) == "Host" ? 100000 : 4000;
  std::string keys;
  for (int i = 0; i < changes; i++)
    keys += "Tab ";
  keys += "Right";
  EXPECT_EQ(Keys(keys), 124);
  EXPECT_EQ(Dac(0)[0], 0) << "an even number of Tabs ends in the chooser";
  EXPECT_EQ(Text(23, 21, 13), "Edit: Palette");
}

// Whatever the program waits on when the script is used up (Alt's release,
// a key it will never read, a key at the allocation failure), the run ends.
TEST_P(Desktop, EveryRunEnds) {
  std::string fifteenDowns;
  for (int i = 0; i < 15; i++)
    fifteenDowns += " Down";
  struct {
    const char *what;
    std::string keys;
    uint32_t freeParagraphs;
    int code;
  } cases[] = {
      {"Alt held for good", "AltDown Up", 0x3000, 124},
      {"fifteen keys while Alt is held", "AltDown" + fifteenDowns + " AltUp",
       0x3000, 124},
      {"a tap of Alt, then Enter, at the allocation failure", "Alt Enter", 0,
       0},
  };
  for (const auto &k : cases) {
    pc = Machine();
    pc.SetFreeParagraphs(k.freeParagraphs);
    EXPECT_EQ(Keys(k.keys), k.code) << k.what;
  }
  EXPECT_EQ(KeyBufferWords(pc), std::vector<uint16_t>{0x1C0D})
      << "Enter stays for what runs next";
}

// Alt answers the exit question, which then waits for its release: the
// keys typed meanwhile wait in the BIOS buffer for the chooser.
TEST_P(Desktop, KeysTypedWhileAltIsHeldWaitInTheBuffer) {
  std::string keys = "Esc AltDown";
  for (int i = 0; i < 16; i++)
    keys += " Down";
  Keys(keys + " AltUp");
  EXPECT_EQ(pc.lostKeys, 1) << "the sixteenth does not fit";
  EXPECT_EQ(Text(61, 18, 2), "15") << "the chooser took the fifteen after";
}

// Where the host ignores the idle call (DOSBox), the program halts the CPU
// until the next key instead: it sleeps just the same, and works the same.
TEST_P(Desktop, WithoutTheIdleCallTheProgramHaltsUntilTheNextKey) {
  pc.idleCallSupported = false;
  int keyboardCalls = 0;
  pc.onKeyboardPoll = [&](bool waiting) { keyboardCalls += !waiting; };
  EXPECT_EQ(Keys("Down Tab Right Esc \"y\""), 0);
  EXPECT_EQ(Dac(1), (std::vector<int>{4, 0, 42}));
  EXPECT_LT(keyboardCalls, 100) << "it slept from key to key, never spun";
}
