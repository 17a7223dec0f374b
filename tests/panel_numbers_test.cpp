// The panels' number formats over their whole domains.
#include "desktop/desktop.h"
#include "vga/vga.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

template <typename F> static std::string Format(F add, u8 value) {
  LongText out;
  out.Clear();
  add(out, value);
  return std::string(out.ch, out.len);
}

// Every value a panel shows in hexadecimal: the 6-bit values, and with
// them every DAC register number, eight a row.
TEST(PanelNumbers, HexOfEverySixBitValue) {
  // clang-format off
  const char *expect[64] = {
      " 0", " 1", " 2", " 3", " 4", " 5", " 6", " 7",
      " 8", " 9", " A", " B", " C", " D", " E", " F",
      "10", "11", "12", "13", "14", "15", "16", "17",
      "18", "19", "1A", "1B", "1C", "1D", "1E", "1F",
      "20", "21", "22", "23", "24", "25", "26", "27",
      "28", "29", "2A", "2B", "2C", "2D", "2E", "2F",
      "30", "31", "32", "33", "34", "35", "36", "37",
      "38", "39", "3A", "3B", "3C", "3D", "3E", "3F",
  };
  // clang-format on
  for (int v = 0; v < 64; v++)
    EXPECT_EQ(Format(AddHex2, u8(v)), expect[v]) << v;
}

// Bytes above 63 come only from a palette file, and show as they are.
TEST(PanelNumbers, HexOfEveryByte) {
  const struct {
    int value;
    const char *hex;
  } cases[] = {{64, "40"},  {100, "64"}, {127, "7F"}, {128, "80"},
               {160, "A0"}, {200, "C8"}, {254, "FE"}, {255, "FF"}};
  for (const auto &k : cases)
    EXPECT_EQ(Format(AddHex2, u8(k.value)), k.hex) << k.value;
  // The C library's "%2X" is the same rule: two upper-case digits, a blank
  // for a leading zero.
  for (int v = 0; v < 256; v++) {
    char expect[3];
    snprintf(expect, sizeof expect, "%2X", v);
    EXPECT_EQ(Format(AddHex2, u8(v)), expect) << v;
  }
}

// value x 100 / 63, rounded down, right-aligned in three cells.
TEST(PanelNumbers, PercentOfEverySixBitValue) {
  // clang-format off
  const char *expect[64] = {
      "  0", "  1", "  3", "  4", "  6", "  7", "  9", " 11",
      " 12", " 14", " 15", " 17", " 19", " 20", " 22", " 23",
      " 25", " 26", " 28", " 30", " 31", " 33", " 34", " 36",
      " 38", " 39", " 41", " 42", " 44", " 46", " 47", " 49",
      " 50", " 52", " 53", " 55", " 57", " 58", " 60", " 61",
      " 63", " 65", " 66", " 68", " 69", " 71", " 73", " 74",
      " 76", " 77", " 79", " 80", " 82", " 84", " 85", " 87",
      " 88", " 90", " 92", " 93", " 95", " 96", " 98", "100",
  };
  // clang-format on
  for (int v = 0; v < 64; v++)
    EXPECT_EQ(Format(AddPercent, u8(v)), expect[v]) << v;
}

TEST(PanelNumbers, IntensityRoundsDown) {
  CurrentPalette.red[6] = 42, CurrentPalette.green[6] = 21,
  CurrentPalette.blue[6] = 0;
  EXPECT_EQ(IntensityOf(6), 21);
  CurrentPalette.red[1] = 63, CurrentPalette.green[1] = 63,
  CurrentPalette.blue[1] = 62;
  EXPECT_EQ(IntensityOf(1), 62);
  CurrentPalette.red[2] = 255, CurrentPalette.green[2] = 255,
  CurrentPalette.blue[2] = 255;
  EXPECT_EQ(IntensityOf(2), 255) << "no overflow for bytes from a file";
}

TEST(PanelNumbers, MenuBarTextIsSeventyFourCharacters) {
  Span bar = MenuBarText;
  EXPECT_EQ(bar.len, 74);
  EXPECT_EQ(u8(bar.ch[59]), 192) << "column 63 from column 4";
}

TEST(PanelNumbers, DacRegisterOfEveryColour) {
  const int expect[16] = {0,  1,  2,  3,  4,  5,  20, 7,
                          56, 57, 58, 59, 60, 61, 62, 63};
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(DacRegisterOf(u8(c)), expect[c]) << c;
}
