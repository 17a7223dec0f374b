// The command line, run whole on each runner: which command each argument
// list picks, the conversion of the numbers, the texts on the screen, the
// DAC afterwards and the exit code.
#include "scenario.h"

#include <cstring>

// Runs command tails against the machine pc and checks the exit code and what is left on the
// screen and in the DAC. Run takes the tail and, for the desktop, a key script; Row, Char, Attr
// and Dac then read the result. Those screen helpers count from 1, while CellCharacter and the
// cursor fields count from 0, and Dac takes a colour number where pc.dac takes a register. What
// one Run leaves in pc is there for the next, so loops whose cases must not mix assign a new
// Machine first.
class CommandLine : public Scenario {};
SCENARIOS(CommandLine);

static const char *UsageRows[] = {
    "KALEIDOVANTIS VGA V1.2",
    "----------------------------------------------------------",
    "KLVT (no parameters)  : start desktop editor",
    "",
    "KLVT <n> <r> <g> <b>  : set color <n> with values",
    "                        <r>=red <g>=green <b>=blue",
    "",
    "KLVT default          : set all colors with default values",
    "",
    "KLVT status           : list all colors and values",
    "",
    "KLVT ? or KLVT /?     : show this message",
    "----------------------------------------------------------",
};

// Red, green, blue by colour number. The values are written out again rather than read from
// DefaultPalette, so a changed value there fails here. A new Machine is expected to hold them
// already, before any command sets a colour.
static const int DefaultColors[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

// A tail ends here for a wrong argument count, a word not in lower case, a colour above 15 or an
// intensity above 63. "-1 0 0 0" belongs to the range cases: the low byte of -1 is 255.
TEST_P(CommandLine, UsageTextForEverythingThatIsNoCommand) {
  const std::string tails[] = {"?",
                               "/?",
                               "Status",
                               "DEFAULT",
                               "x",
                               "help",
                               "1 2",
                               "1 2 3",
                               "1 2 3 4 5",
                               "16 0 0 0",
                               "15 64 0 0",
                               "0 0 64 0",
                               "0 0 0 64",
                               "-1 0 0 0",
                               "default status",
                               "status status",
                               "? ?",
                               std::string(1000, 'a'),
                               std::string(1000, '9'),
                               ""};
  for (const std::string &tail : tails) {
    if (tail.empty())
      continue; // no argument at all opens the desktop instead
    pc = Machine();
    // Text already on the screen must be cleared by the usage text.
    for (int c = 0; c < 80; c++)
      pc.CellCharacter(c, 14) = 'Z';
    ASSERT_EQ(Run(tail), 0) << tail;
    for (int i = 0; i < 13; i++)
      EXPECT_EQ(Row(i + 1), UsageRows[i]) << "tail '" << tail << "' row " << i;
    // The row filled with 'Z' above: row 14 counted from 0 is row 15 here, below the 13 usage
    // rows, so only a clear can empty it.
    EXPECT_EQ(Row(15), "") << tail;
    for (int c = 0; c < 16; c++)
      EXPECT_EQ(Dac(c),
                std::vector<int>(DefaultColors[c], DefaultColors[c] + 3));
  }
}

TEST_P(CommandLine, UsageColonsStandInColumn23) {
  Run("?");
  for (int row : {3, 5, 8, 10, 12})
    EXPECT_EQ(Char(23, row), ':') << row;
}

// ArgByte: the run-time's conversion, then the low eight bits.
TEST_P(CommandLine, FourNumbersSetOneColour) {
  struct {
    const char *tail;
    int color, r, g, b;
  } cases[] = {
      {"4 63 20 0", 4, 63, 20, 0},
      {"256 0 0 0", 0, 0, 0, 0},       // 256 is 0
      {"x 10 20 30", 0, 10, 20, 30},   // no number is 0
      {"12a 1 2 3", 0, 1, 2, 3},       // neither is a trailing letter
      {"$F $3F $0 $a", 15, 63, 0, 10}, // hexadecimal after "$"
      {"+3 -0 +07 $3f", 3, 0, 7, 63},
      {"4 300 0 0", 4, 44, 0, 0},  // 300 mod 256
      {"4 -200 0 0", 4, 56, 0, 0}, // -200 mod 256
      {"-252 1 1 1", 4, 1, 1, 1},
      {"2147483652 1 1 1", 0, 1, 1, 1}, // too large: a failed conversion
      {"2147483647 1 1 1", 0, 1, 1, 1}, // 2^31-1 is 0x7FFFFFFF: low byte 255
      {"$100000004 1 1 1", 0, 1, 1, 1}, // more than 32 bits
      {"$FFFFFF0C 1 2 3", 12, 1, 2, 3},
      {"- 1 2 3", 0, 1, 2, 3}, // a sign alone
      {"$ 1 2 3", 0, 1, 2, 3}, // "$" alone
      {"6 1 2 3", 6, 1, 2, 3},
      {"8 4 5 6", 8, 4, 5, 6},
      {"15 7 8 9", 15, 7, 8, 9},
  };
  for (const auto &k : cases) {
    pc = Machine();
    pc.CellCharacter(0, 0) = 'Q';
    ASSERT_EQ(Run(k.tail), 0) << k.tail;
    if (std::string(k.tail) == "2147483647 1 1 1") {
      // 255 is above 15: the usage text, nothing set.
      EXPECT_EQ(Row(1), UsageRows[0]);
      continue;
    }
    EXPECT_EQ(Dac(k.color), (std::vector<int>{k.r, k.g, k.b})) << k.tail;
    // The other fifteen colours must keep their start values, which catches a write that also
    // reaches a wrong register.
    for (int c = 0; c < 16; c++) {
      if (c != k.color) {
        EXPECT_EQ(Dac(c),
                  std::vector<int>(DefaultColors[c], DefaultColors[c] + 3))
            << k.tail << " colour " << c;
      }
    }
    EXPECT_EQ(Char(1, 1), 'Q') << "the screen must stay: " << k.tail;
  }
}

// Colours 0 to 5 and 7 use the register of their own number, 6 uses 20, and from 8 on 48 is added:
// 8 gives 56 and 15 gives 63.
TEST_P(CommandLine, ColourSixIsRegisterTwentyAndRegisterSixStays) {
  Run("6 1 2 3");
  EXPECT_EQ(pc.dac[20][0], 1);
  EXPECT_EQ(pc.dac[20][1], 2);
  EXPECT_EQ(pc.dac[20][2], 3);
  EXPECT_EQ(pc.dac[6][0], 42) << "register 6 keeps its power-on value";
  EXPECT_EQ(pc.dac[6][1], 42);
  EXPECT_EQ(pc.dac[6][2], 0);
  Run("8 4 5 6");
  EXPECT_EQ(pc.dac[56][0], 4);
  Run("15 7 8 9");
  EXPECT_EQ(pc.dac[63][2], 9);
}

TEST_P(CommandLine, DefaultPutsAllSixteenBackAndKeepsTheScreen) {
  // The value 7 occurs in no default colour, so a register that was skipped or wrongly written
  // shows up.
  for (int reg = 0; reg < 64; reg++)
    pc.dac[reg][0] = pc.dac[reg][1] = pc.dac[reg][2] = 7;
  pc.CellCharacter(5, 5) = 'K';
  EXPECT_EQ(Run("default"), 0);
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(Dac(c), std::vector<int>(DefaultColors[c], DefaultColors[c] + 3));
  EXPECT_EQ(pc.dac[6][0], 7) << "no text colour uses register 6";
  EXPECT_EQ(Char(6, 6), 'K');
}

TEST_P(CommandLine, StatusListsWhatTheDacHolds) {
  // Written straight to register 20, behind the palette tables: the list can show 10, 20, 30 for
  // colour 6 only by reading the DAC through the register map.
  pc.dac[20][0] = 10, pc.dac[20][1] = 20, pc.dac[20][2] = 30;
  EXPECT_EQ(Run("status"), 0);
  EXPECT_EQ(Row(1), "KALEIDOVANTIS VGA V1.2");
  EXPECT_EQ(Row(2), std::string(37, '-'));
  EXPECT_EQ(Row(3), "Color  0:  Red:  0 Green:  0 Blue:  0");
  EXPECT_EQ(Row(4), "Color  1:  Red:  0 Green:  0 Blue: 42");
  // Colour c stands on row c + 3, after the title and the dashes: 6 on row 9, 15 on row 18.
  EXPECT_EQ(Row(9), "Color  6:  Red: 10 Green: 20 Blue: 30");
  EXPECT_EQ(Row(18), "Color 15:  Red: 63 Green: 63 Blue: 63");
  EXPECT_EQ(Row(19), std::string(37, '-'));
  EXPECT_EQ(Row(20), "");
  EXPECT_EQ(pc.cursorRow, 19) << "the cursor ends on the row after the list";
  EXPECT_EQ(pc.cursorColumn, 0);
}

// Relies on pc being kept between the two runs, as the DAC is the only place the first run's
// colour survives.
TEST_P(CommandLine, StatusAfterASetInTheSameMachine) {
  Run("9 1 22 63");
  Run("status");
  EXPECT_EQ(Row(12), "Color  9:  Red:  1 Green: 22 Blue: 63");
}

TEST_P(CommandLine, TextIsWrittenInTheColoursFoundUnderTheCursor) {
  pc.cursorRow = 3, pc.cursorColumn = 10;
  pc.CellAttribute(10, 3) = 0x1E; // yellow on blue
  Run("?");
  EXPECT_EQ(Attr(1, 1), 0x1E);
  EXPECT_EQ(Attr(80, 25), 0x1E) << "the clear uses the same colours";
}

// The console keeps a standard text mode (0 to 3 and 7) with what its
// screen holds, and sets any other mode to 80 by 25 colour text.
TEST_P(CommandLine, TextModesAreKeptAndOthersSetToColourText) {
  const struct {
    uint8_t mode, after;
  } cases[] = {{0, 0}, {3, 3}, {7, 7}, {4, 3}, {8, 3}, {0x13, 3}};
  // Setting a mode blanks the screen, so the 'K' tells a mode left alone from one set again to the
  // same number.
  for (const auto &k : cases) {
    pc = Machine();
    pc.videoMode = k.mode;
    pc.CellCharacter(5, 5) = 'K';
    EXPECT_EQ(Run("1 2 3 4"), 0);
    EXPECT_EQ(pc.videoMode, k.after) << int(k.mode);
    EXPECT_EQ(Char(6, 6), k.mode == k.after ? 'K' : ' ') << int(k.mode);
  }
}

TEST_P(CommandLine, FontAndCursorAreNotTouched) {
  // Row 3 of character 65, at 16 bytes a glyph. The four commands share one machine, so a change
  // made by an earlier one would still be seen later.
  pc.font[65 * 16 + 3] = 0x5A;
  pc.cursorFirst = 2, pc.cursorLast = 9;
  for (const char *tail : {"status", "default", "1 2 3 4", "?"}) {
    Run(tail);
    EXPECT_EQ(pc.font[65 * 16 + 3], 0x5A) << tail;
    EXPECT_EQ(pc.cursorFirst, 2) << tail;
    EXPECT_EQ(pc.cursorLast, 9) << tail;
    EXPECT_TRUE(pc.cursorEmulation) << tail;
  }
}

TEST_P(CommandLine, ArgumentsAreSplitAtControlCharactersAndBlanks) {
  // Codes up to 32 separate arguments, and a run of them counts once, so this gives 4, 63, 20 and
  // 0 with no empty argument at either end. The blank after \x01 also ends the escape, which would
  // otherwise take in the digits 20.
  EXPECT_EQ(Run("  4\t63\x01 20    0  "), 0);
  EXPECT_EQ(Dac(4), (std::vector<int>{63, 20, 0}));
}

TEST_P(CommandLine, AnyBytesInAnArgumentGiveTheUsageText) {
  // Taken as unsigned, all five bytes are above 32, so they form one argument, which matches no
  // command word.
  std::string tail = "\xFF\x80\x7F\xC3\xA9";
  EXPECT_EQ(Run(tail), 0);
  EXPECT_EQ(Row(1), UsageRows[0]);
}

// A Ctrl-Break pressed before KLVT started (at the DOS prompt) leaves bit 7
// of 40:71h set: only a break during the run ends it.
TEST_P(CommandLine, ABreakFromBeforeTheRunIsNotThisRunsBreak) {
  pc.memory[BiosData + BreakFlagByte] |= BreakBit;
  EXPECT_EQ(Run("status"), 0);
  EXPECT_EQ(Row(1), "KALEIDOVANTIS VGA V1.2");
  // The closing dashes show that the list ran to its end and was not cut off by the old break.
  EXPECT_EQ(Row(19), "-------------------------------------");
  // The run must also clear the flag, since the BIOS only sets it.
  EXPECT_EQ(pc.memory[BiosData + BreakFlagByte] & BreakBit, 0);
  pc = Machine();
  pc.memory[BiosData + BreakFlagByte] |= BreakBit;
  // An empty tail opens the desktop; the script presses Esc and answers y. The checks after it
  // expect cursor emulation on and the ROM font back once the desktop has ended.
  EXPECT_EQ(Run("", "Esc \"y\""), 0) << "the desktop runs and ends as asked";
  EXPECT_TRUE(pc.cursorEmulation);
  EXPECT_EQ(0, memcmp(pc.font, RomFont8x16, FontBytes));
}
