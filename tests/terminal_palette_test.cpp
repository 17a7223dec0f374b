// The terminal's view of the text colours: colour numbers, levels and the
// sequences that set and ask for a colour.
#include "palette_codes.h"
#include "terminal_palette.h"

#include <gtest/gtest.h>

TEST(TerminalColors, AnsiOrderSwapsBlueAndRed) {
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; c++) {
    EXPECT_EQ(AnsiColorOf(uint8_t(c)), ansi[c]) << c;
    EXPECT_EQ(AnsiColorOf(AnsiColorOf(uint8_t(c))), c);
  }
}

TEST(TerminalColors, EveryDacLevelSurvivesTheTerminal) {
  for (int v = 0; v < 64; v++) {
    int t = TerminalLevelOf(uint8_t(v));
    EXPECT_EQ(DacLevelOf(uint8_t(t)), v) << v;
    EXPECT_EQ(t >> 2, v);
  }
  EXPECT_EQ(TerminalLevelOf(0), 0);
  EXPECT_EQ(TerminalLevelOf(42), 0xAA);
  EXPECT_EQ(TerminalLevelOf(63), 0xFF);
  EXPECT_EQ(TerminalLevelOf(64 + 21), TerminalLevelOf(21)); // DAC keeps 6 bits
}

TEST(TerminalColors, SetAndQuerySequences) {
  EXPECT_EQ(OscSetColor(1, 63, 20, 0), "\033]4;1;rgb:ff/51/00\033\\");
  EXPECT_EQ(OscSetColor(15, 42, 21, 1), "\033]4;15;rgb:aa/55/04\033\\");
  EXPECT_EQ(LinuxSetColor(12, 21, 21, 63), "\033]Pc5555ff");
  EXPECT_EQ(OscQueryColor(9), "\033]4;9;?\033\\");
  EXPECT_EQ(ThroughScreen(OscSetColor(1, 63, 20, 0)),
            "\033P\033]4;1;rgb:ff/51/00\a\033\\");
  EXPECT_EQ(ThroughTmux(OscSetColor(1, 63, 20, 0)),
            "\033Ptmux;\033\033]4;1;rgb:ff/51/00\033\033\\\033\\");
}

TEST(TerminalColors, UnreportedColorsAsRanges) {
  struct {
    std::vector<int> reported;
    const char *text;
  } cases[] = {
      {{0, 1, 2, 3, 4, 5, 6, 7}, "colours 8-15"},
      {{4}, "colours 0-3, 5-15"},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}, "colour 14"},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, ""},
      {{1, 3, 5, 7, 9, 11, 13, 14}, "colours 0, 2, 4, 6, 8, 10, 12, 15"},
  };
  for (auto &k : cases) {
    bool set[16] = {};
    for (int c : k.reported)
      set[c] = true;
    EXPECT_EQ(ColorRanges(set), k.text);
  }
}
