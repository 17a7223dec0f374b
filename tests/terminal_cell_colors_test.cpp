// Every attribute byte as the SGR a terminal is sent for it, with the
// VGA's blink bit on and off. The codes are ECMA-48's 30 to 37 and 40 to
// 47 and aixterm's bright 90 to 97 and 100 to 107, in ANSI's colour order
// (black, red, green, yellow, blue, magenta, cyan, white), which has the
// PC's blue and red the other way round.
#include "screen_update.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The foreground code of each PC colour 0 to 15; the background's is 10
// more.
const int Foreground[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                            90, 94, 92, 96, 91, 95, 93, 97};

std::string Sgr(bool blink, int foreground, int background) {
  return "\033[" + std::string(blink ? "5;" : "") +
         std::to_string(Foreground[foreground]) + ";" +
         std::to_string(Foreground[background] + 10) + "m";
}
} // namespace

// With blinking on (the attribute mode control's bit 3, as after a mode
// set), bit 7 blinks over the dark background of bits 4 to 6.
TEST(CellColors, WithBlinkingOnBit7BlinksOverTheDarkBackground) {
  for (int attribute = 0; attribute < 256; attribute++)
    EXPECT_EQ(ColorsOf(uint8_t(attribute), true),
              Sgr(attribute >= 0x80, attribute & 15, (attribute >> 4) & 7))
        << attribute;
}

// With blinking off, bits 4 to 7 are one of sixteen backgrounds: 8 to 15
// are the bright ones, dark grey (8) among them.
TEST(CellColors, WithBlinkingOffEverySixteenthIsABackground) {
  for (int attribute = 0; attribute < 256; attribute++)
    EXPECT_EQ(ColorsOf(uint8_t(attribute), false),
              Sgr(false, attribute & 15, attribute >> 4))
        << attribute;
  EXPECT_EQ(ColorsOf(0x80, false), "\033[30;100m");
  EXPECT_EQ(ColorsOf(0x87, false), "\033[37;100m");
}
