// Konsole's scheme sections and "Color=r,g,b" entries, as Konsole's own
// schemes (/usr/share/konsole/Breeze.colorscheme) spell them.
#include "konsole_colors.h"

#include <gtest/gtest.h>

TEST(KonsoleColors, SectionsOfTheSixteen) {
  static const struct {
    int ansi;
    const char *section;
  } Sections[] = {{0, "Color0"},        {1, "Color1"},
                  {7, "Color7"},        {8, "Color0Intense"},
                  {9, "Color1Intense"}, {15, "Color7Intense"}};
  for (const auto &s : Sections) {
    // Colours 0 to 7 are "Color" and the number; 8 to 15 take off 8 and add "Intense", so 9 is
    // "Color1Intense".
    EXPECT_EQ(KonsoleSectionOf(s.ansi), s.section);
    EXPECT_EQ(KonsoleAnsiOfSection(s.section), s.ansi);
  }
  // Names must match exactly, capitals included, and the digit ends at 7; anything else gives -1.
  for (const char *other : {"Color8", "Foreground", "Color1Faint", "color1"})
    EXPECT_EQ(KonsoleAnsiOfSection(other), -1) << other;
  EXPECT_EQ(KonsoleEntry("Background", 35, 38, 39),
            "[Background]\nColor=35,38,39\n\n");
}

TEST(KonsoleColors, LevelsAreThreeDecimalsOfEightBits) {
  // Blanks and tabs around a number are accepted, but signs, hexadecimal, empty places and any
  // count but three are refused. 256 is the first level too large for eight bits.
  static const struct {
    const char *value;
    bool read;
    uint8_t rgb[3];
  } Values[] = {{"35,38,39", true, {35, 38, 39}},
                {" 0 , 255,\t7 ", true, {0, 255, 7}},
                {"35,38", false, {}},
                {"35,38,256", false, {}},
                {"35,38,39,1", false, {}},
                {"-1,0,0", false, {}},
                {"+5,0,0", false, {}},
                {"1,,2", false, {}},
                {"0x10,0,0", false, {}},
                {"", false, {}}};
  for (const auto &v : Values) {
    uint8_t rgb[3] = {};
    EXPECT_EQ(ReadKonsoleLevels(v.value, rgb), v.read) << v.value;
    // Levels are compared only where the value was accepted; what a refused one leaves in rgb is
    // not tested.
    for (int k = 0; v.read && k < 3; k++)
      EXPECT_EQ(rgb[k], v.rgb[k]) << v.value;
  }
}
