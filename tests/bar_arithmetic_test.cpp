// The bar editor's arithmetic on bytes that only a foreign palette file
// can bring (above 63, or 128 and more, which count as negative): capped,
// wrapped and cleared exactly as the editor's signed byte rules say.
#include "program.h"

#include "desktop/desktop.h"
#include "vga/vga.h"

#include <gtest/gtest.h>

static u8 StartRed, StartGreen, StartBlue, Bar, Step;

static void EditOnce() {
  CurrentPalette.red[0] = StartRed;
  CurrentPalette.green[0] = StartGreen;
  CurrentPalette.blue[0] = StartBlue;
  SelectedColor = 0;
  SelectedBar = Bar;
  BarStep = Step;
  RunBarEditor();
}

TEST(BarArithmetic, ForeignValues) {
  struct {
    const char *key;
    u8 bar, step, r, g, b;
    u8 r2, g2, b2;
  } cases[] = {
      {"Right", 1, 4, 61, 0, 0, 63, 0, 0},
      {"Right", 1, 4, 63, 0, 0, 63, 0, 0},
      {"Left", 1, 4, 2, 0, 0, 0, 0, 0},
      {"Left", 1, 1, 0, 0, 0, 0, 0, 0},
      {"Right", 2, 4, 100, 100, 0, 63, 63, 0}, // Right caps red and green
      {"Right", 3, 4, 100, 0, 0, 63, 0, 4},
      {"Up", 1, 4, 100, 100, 100, 100, 100, 63}, // any key caps blue
      {"Left", 3, 4, 0, 0, 100, 0, 0, 59},       // capped, then stepped
      {"Left", 1, 4, 100, 0, 0, 96, 0, 0},
      {"Right", 1, 4, 252, 0, 0, 0, 0, 0}, // -4 + 4
      {"Left", 1, 4, 130, 0, 0, 126, 0, 0},
      {"Left", 1, 4, 200, 0, 0, 0, 0, 0},
      {"Right", 3, 4, 0, 0, 200, 0, 0, 204}, // negative: never capped
  };
  for (const auto &k : cases) {
    Machine pc;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(k.key, &pc.script, &error));
    StartRed = k.r, StartGreen = k.g, StartBlue = k.b;
    Bar = k.bar, Step = k.step;
    EXPECT_EQ(RunBody(pc, EditOnce), 124);
    EXPECT_EQ(CurrentPalette.red[0], k.r2) << k.key << " " << int(k.r);
    EXPECT_EQ(CurrentPalette.green[0], k.g2) << k.key << " " << int(k.g);
    EXPECT_EQ(CurrentPalette.blue[0], k.b2) << k.key << " " << int(k.b);
    EXPECT_EQ(pc.dac[0][0], k.r2 & 63) << "the DAC keeps six bits";
    EXPECT_EQ(pc.CellCharacter(56, 5), 0x20) << "nothing right of the track";
  }
}
