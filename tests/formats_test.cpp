// The panels' number formats over their whole domains.
#include "desktop/desktop.h"
#include "vga/vga.h"

#include <gtest/gtest.h>
#include <string>

// Runs one of the append functions on an emptied text. The string is built from the stored length,
// so it needs no terminator.
template <typename F> static std::string Format(F add, u8 value) {
  LongText out;
  out.Clear();
  add(out, value);
  return std::string(out.ch, out.len);
}

TEST(Formats, HexOfEveryByte) {
  const char *digits = "0123456789ABCDEF";
  for (int v = 0; v < 256; v++) {
    // A high digit of 0 is shown as a space, never as '0'.
    std::string expect = {v < 16 ? ' ' : digits[v >> 4], digits[v & 15]};
    EXPECT_EQ(Format(AddHex2, u8(v)), expect) << v;
  }
  EXPECT_EQ(Format(AddHex2, 10), " A");
  EXPECT_EQ(Format(AddHex2, 42), "2A");
}

TEST(Formats, PercentOfEverySixBitValue) {
  for (int v = 0; v < 64; v++) {
    std::string expect = std::to_string(v * 100 / 63);
    // Pads to three places; the largest value, 100, needs no padding.
    expect.insert(0, 3 - expect.size(), ' ');
    EXPECT_EQ(Format(AddPercent, u8(v)), expect) << v;
  }
  // The division cuts off: 200 / 63 gives 3 and 6200 / 63 gives 98, so only 63 shows 100.
  EXPECT_EQ(Format(AddPercent, 2), "  3");
  EXPECT_EQ(Format(AddPercent, 32), " 50");
  EXPECT_EQ(Format(AddPercent, 62), " 98");
  EXPECT_EQ(Format(AddPercent, 63), "100");
}

TEST(Formats, IntensityRoundsDown) {
  // The mean of the three parts: 63 / 3 is 21, and below 188 / 3 is cut to 62. Three times 255 is
  // 765, which a sum kept in one byte would lose.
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

TEST(Formats, FixedTextsAreSeventyFourCharacters) {
  EXPECT_EQ(MenuBarText().len, 74);
  EXPECT_EQ(TitleText().len, 74);
  // The cast matters where char is signed, as 192 would then compare as -64.
  EXPECT_EQ(u8(MenuBarText().ch[59]), 192) << "column 63 from column 4";
  EXPECT_EQ(u8(TitleText().ch[59]), 192);
}

TEST(Formats, DacRegisterOfEveryColour) {
  // Colours 0 to 7 use the register of their own number except 6, which uses 20; colours 8 to 15
  // use the number plus 48.
  const int expect[16] = {0,  1,  2,  3,  4,  5,  20, 7,
                          56, 57, 58, 59, 60, 61, 62, 63};
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(DacRegisterOf(u8(c)), expect[c]) << c;
}
