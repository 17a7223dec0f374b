// Golden screens of the desktop's two kinds of prompt: Save's name prompt
// in the menu-bar row with a name typed, and Enter Values' red field after
// a refused value. The cells named here are checked on their own as well,
// so a golden taken from a wrong screen cannot pass.
#include "scenario.h"

namespace {
const uint8_t Plain = 0x07;
} // namespace

class Prompts : public Scenario {
protected:
  int Keys(const std::string &keys) { return Run("", keys); }
};
SCENARIOS(Prompts);

// The prompt's 62 blanks from column 4 cover the menu bar up to column 65,
// its separator in column 63 with it; the cursor follows the typed name.
TEST_P(Prompts, SaveWithATypedName) {
  Keys("Alt Down Enter \"abc\"");
  EXPECT_TRUE(MatchesGolden("save-prompt.txt", ScreenShapes(pc)));
  EXPECT_EQ(Char(1, 2), 192);
  EXPECT_EQ(Char(2, 2), 219);
  EXPECT_EQ(Attr(2, 2), 0x00) << "the CursorPark cell";
  EXPECT_EQ(Text(3, 2, 32), " Please enter name for palette: ");
  EXPECT_EQ(Text(35, 2, 3), "abc");
  for (int c = 38; c <= 79; c++)
    EXPECT_EQ(Char(c, 2), ' ') << c;
  for (int c = 3; c <= 79; c++)
    EXPECT_EQ(Attr(c, 2), Plain) << c;
  EXPECT_EQ(Char(80, 2), 224);
  EXPECT_EQ(pc.cursorColumn + 1, 38);
  EXPECT_EQ(pc.cursorRow + 1, 2);
}

// Two glyphs 229 in 7 on 0 over the red value's digits, the rest of the
// value panel as it was, and the cursor back on the field's first cell.
TEST_P(Prompts, EnterValuesRefusal) {
  Keys("Alt Right Down Down Enter \"99\" Enter");
  EXPECT_TRUE(MatchesGolden("enter-values-refused.txt", ScreenShapes(pc)));
  EXPECT_EQ(Text(59, 7, 7), "Value: ");
  EXPECT_EQ(Codes(7, 66, 67), (std::vector<int>{229, 229}));
  EXPECT_EQ(Attr(66, 7), 0x07);
  EXPECT_EQ(Attr(67, 7), 0x07);
  EXPECT_EQ(Text(68, 7, 6), " /  0h");
  EXPECT_EQ(Text(59, 11, 15), "Value:  0 /  0h");
  EXPECT_EQ(Text(59, 15, 15), "Value:  0 /  0h");
  EXPECT_EQ(pc.cursorColumn + 1, 66);
  EXPECT_EQ(pc.cursorRow + 1, 7);
}
