// The menu bar run whole from key scripts on each runner: the four
// pull-downs cell by cell, walking them, what the next opening remembers,
// the mode a closed menu goes back to, and every item's command.
#include "scenario.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "emulator.h"

namespace {
// The menus as they stand on the screen: title at column x of row 2, a
// blank either side of its text, the frame from column x, row 3, w wide
// and h high. Their texts are in the golden screens.
struct MenuShape {
  // The right side of the frame is at column x + w and the bottom at row h + 2, which leaves h - 2
  // items, item i on row i + 3. Palette therefore spans columns 3 to 17 and rows 3 to 10, with six
  // items on rows 4 to 9. titleCells includes the two blanks.
  int x, w, h, titleCells;
};
const MenuShape Shapes[4] = {
    {3, 14, 8, 9},  // " Palette "
    {17, 15, 8, 7}, // " Color "
    {29, 20, 6, 9}, // " Options "
    {43, 19, 3, 6}, // " Help "
};

// Puts a blank before every key, so the result can follow another key directly, and n = 0 gives
// nothing at all: Repeat("Down", 2) is " Down Down".
std::string Repeat(const std::string &key, int n) {
  std::string s;
  for (int i = 0; i < n; i++)
    s += " " + key;
  return s;
}

// Opens the menu bar and walks to menu m, item i (both from 1).
std::string Walk(int menu, int item) {
  // Walk(3, 2) is "Alt Right Right Down". The count holds only if the menu opens on its first
  // item, which is not so after it was closed with Alt: see TheNextOpeningRemembers.
  return "Alt" + Repeat("Right", menu - 1) + Repeat("Down", item - 1);
}

// Opens the menu bar and runs menu m, item i.
std::string Item(int menu, int item) {
  // The blank at the end lets callers append further keys or another Item directly.
  return Walk(menu, item) + " Enter ";
}

// The low four bits are the text colour and the high four the background, so the highlight is the
// plain attribute with both exchanged. These values hold while the text colour is the initial 7.
const uint8_t Plain = 0x07, Highlighted = 0x70;
} // namespace

// Runs key scripts on the machine pc and looks at what they leave there. Screen positions count
// from 1. Char, Attr and Text take the column first, Text then a length; Codes takes the row
// first, then the first and last column. A script that stops halfway is how a test sees a state in
// the middle of a command.
class Menus : public Scenario {
protected:
  // Returns the exit code: 0 when the program ended itself, 124 when the script ran out with the
  // program still running.
  int Keys(const std::string &keys) { return Run("", keys); }
  // The item of the open menu m that is highlighted, 0 for none.
  int HighlightedItem(int m) {
    const MenuShape &s = Shapes[m - 1];
    // A second highlighted row turns this into -1, where it stays, so two highlights never pass
    // for a valid item.
    int found = 0;
    for (int i = 1; i <= s.h - 2; i++)
      if (Attr(s.x + 1, i + 3) == Highlighted)
        found = found ? -1 : i;
    return found;
  }
  bool MenuOpen(int m) {
    const MenuShape &s = Shapes[m - 1];
    // Both the highlighted title and the frame's top left corner are needed: a title alone could
    // be lit without its pull-down.
    return Attr(s.x, 2) == Highlighted && Char(s.x, 3) == 199;
  }
  // The screen with no menu open matches the plain desktop's cells in the
  // rows a pull-down covers.
  void ExpectMenuAreaRestored(const std::string &why) {
    // 193 is the piece of a top edge, which the desktop's own frame has along this whole row; a
    // corner left behind by a pull-down would break the line.
    for (int c = 2; c <= 79; c++)
      EXPECT_EQ(Char(c, 3), 193) << why << " column " << c;
    for (int r = 2; r <= 11; r++)
      for (int c = 2; c <= 79; c++)
        EXPECT_NE(Attr(c, r), Highlighted) << why << " " << c << "," << r;
    // Colour c of the palette list is on row c + 5, its swatch in columns 8 to 13, which the
    // Palette pull-down covers.
    for (int r = 5; r <= 11; r++)
      EXPECT_EQ(Codes(r, 8, 13), std::vector<int>(6, 197)) << why << r;
  }
};
SCENARIOS(Menus);

TEST_P(Menus, EveryPullDownCellByCell) {
  for (int m = 1; m <= 4; m++) {
    // A new machine for each menu, so nothing drawn or remembered in the previous run can help
    // this one pass.
    pc = Machine();
    Keys(Walk(m, 1));
    const MenuShape &s = Shapes[m - 1];
    int len = s.titleCells;
    int highlighted = 0;
    // Counts over the whole row, so a second title still highlighted elsewhere is noticed as well.
    for (int c = 1; c <= 80; c++)
      highlighted += Attr(c, 2) == Highlighted;
    EXPECT_EQ(highlighted, len) << "only the open title: " << m;
    for (int c = s.x; c < s.x + len; c++)
      EXPECT_EQ(Attr(c, 2), Highlighted) << m << " column " << c;
    EXPECT_EQ(Char(s.x, 3), 199) << m;
    EXPECT_EQ(Char(s.x + s.w, 3), 200) << m;
    EXPECT_EQ(Char(s.x, s.h + 2), 201) << m;
    EXPECT_EQ(Char(s.x + s.w, s.h + 2), 202) << m;
    for (int c = s.x + 1; c < s.x + s.w; c++) {
      EXPECT_EQ(Char(c, 3), 193) << m << " column " << c;
      EXPECT_EQ(Char(c, s.h + 2), 194) << m << " column " << c;
    }
    for (int r = 4; r <= s.h + 1; r++) {
      EXPECT_EQ(Char(s.x, r), 224) << m << " row " << r;
      EXPECT_EQ(Char(s.x + s.w, r), 192) << m << " row " << r;
    }
    // The highlight has to fill the item from frame to frame, not just the length of its text.
    for (int i = 1; i <= s.h - 2; i++) {
      for (int c = s.x + 1; c < s.x + s.w; c++)
        EXPECT_EQ(Attr(c, i + 3), i == 1 ? Highlighted : Plain)
            << m << " item " << i << " column " << c;
    }
    if (m > 1) { // the Palette pull-down covers the marker's cells
      // 216, 227 is the marker while the chooser has the keys; 234, 32 is what stands there while
      // something else has them.
      EXPECT_EQ(Codes(5, 15, 16), (std::vector<int>{234, 32}))
          << "the chooser marker gives way";
    }
    EXPECT_EQ(pc.cursorColumn, 1) << "parked";
    EXPECT_EQ(pc.cursorRow, 1) << "parked";
  }
}

TEST_P(Menus, GoldenScreens) {
  const char *names[4] = {"menu-palette.txt", "menu-color.txt",
                          "menu-options.txt", "menu-help.txt"};
  for (int m = 1; m <= 4; m++) {
    pc = Machine();
    // Menu m with m - 1 steps down, so the screens show different items highlighted. Help has a
    // single item, and its three steps down leave the highlight there.
    Keys(Walk(m, m));
    EXPECT_TRUE(MatchesGolden(names[m - 1], ScreenShapes(pc))) << m;
  }
}

// Neither direction wraps round: eight steps down in the six items of Palette end on 6, and four
// steps right end on menu 4. Changing the menu starts at item 1 again, whatever item was
// highlighted, and Home, letters and Space move nothing.
TEST_P(Menus, WalkingStopsAtTheEnds) {
  struct {
    const char *keys;
    int menu, item;
  } cases[] = {
      {"Alt Left", 1, 1},
      {"Alt Up", 1, 1},
      {"Alt Down Down Down Down Down Down Down Down", 1, 6},
      {"Alt Right Right Right Right", 4, 1},
      {"Alt Right Right Right Down Up Down", 4, 1},
      {"Alt Right Right Down Down Down Down Down", 3, 4},
      {"Alt Down Down Down Right", 2, 1},
      {"Alt Right Down Left", 1, 1},
      {"Alt Down Down Home", 1, 3},
      {"Alt Down Down \"q\" Space", 1, 3},
  };
  for (const auto &k : cases) {
    pc = Machine();
    Keys(k.keys);
    EXPECT_TRUE(MenuOpen(k.menu)) << k.keys;
    EXPECT_EQ(HighlightedItem(k.menu), k.item) << k.keys;
  }
}

TEST_P(Menus, ChangingMenusRemovesTheOldPullDown) {
  Keys("Alt Down Down Down Right");
  EXPECT_TRUE(MenuOpen(2));
  // Columns 3 to 16 of rows 4 to 10 are the palette list and the rail again.
  EXPECT_EQ(Char(3, 3), 193);
  for (int r = 5; r <= 10; r++) {
    EXPECT_EQ(Codes(r, 8, 13), std::vector<int>(6, 197)) << r;
    EXPECT_EQ(Char(3, r), ' ') << r;
  }
  // Colour 5 stands on row 10, the pull-down's bottom row, so its number is back too.
  EXPECT_EQ(Text(5, 10, 2), " 5");
  EXPECT_EQ(Text(3, 2, 9), " Palette ");
  EXPECT_EQ(Attr(4, 2), Plain);
}

// What the next opening highlights, after each way out of the menu.
TEST_P(Menus, TheNextOpeningRemembers) {
  // The opening is always at Palette, but the item number may survive: closing with Alt on item 3
  // of Options highlights item 3 of Palette next. Edit, item 2 of Color, keeps its number as well,
  // while Esc and the other commands tried here lead to item 1.
  struct {
    const char *keys;
    int item;
  } cases[] = {
      {"Alt Down Down Esc Alt", 1},
      {"Alt Down Down Alt Alt", 3},
      {"Alt Right Right Down Down Alt Alt", 3},
      {"Alt Right Down Enter Alt", 2},
      {"Alt Right Enter Alt", 1},
      {"Alt Down Down Enter Alt", 1},
      {"Alt Down Down Down Down Down Enter \"n\" Alt", 1},
      {"Alt Right Right Down Down Down Enter Alt", 1},
  };
  for (const auto &k : cases) {
    pc = Machine();
    Keys(k.keys);
    EXPECT_TRUE(MenuOpen(1)) << k.keys;
    EXPECT_EQ(HighlightedItem(1), k.item) << k.keys;
  }
}

TEST_P(Menus, ClosingGoesBackToTheModeItCameFrom) {
  for (const char *close : {"Esc", "Alt"}) {
    pc = Machine();
    // Tab gives the keys to the bar editor and Down moves to the green bar, so the menu is opened
    // from a place that differs from the start in both mode and bar.
    Keys(std::string("Tab Down Alt Right Down ") + close);
    ExpectMenuAreaRestored(close);
    EXPECT_EQ(Text(23, 21, 13), "Edit: Color  ") << close;
    EXPECT_EQ(Codes(10, 22, 23), (std::vector<int>{214, 230})) << close;
    EXPECT_EQ(Codes(11, 22, 23), (std::vector<int>{215, 231})) << close;
    EXPECT_EQ(Codes(5, 15, 16), (std::vector<int>{234, 32})) << close;
    EXPECT_EQ(Text(3, 2, 9), " Palette ") << close;
    pc = Machine();
    // The same way again, with one key more: Right raises green by a coarse step of 4, which
    // proves that both the editor and its chosen bar came back. It needs its own run, as the
    // script's end stops the previous one.
    Keys(std::string("Tab Down Alt Right Down ") + close + " Right");
    EXPECT_EQ(Dac(0), (std::vector<int>{0, 4, 0})) << close;
    pc = Machine();
    // Now from the chooser with colour 1 selected; its marker on row 6 must return, and the Down
    // in the run after this must go on to colour 2.
    Keys(std::string("Down Alt Right ") + close);
    ExpectMenuAreaRestored(close);
    EXPECT_EQ(Codes(6, 15, 16), (std::vector<int>{216, 227})) << close;
    EXPECT_EQ(Text(23, 21, 13), "Edit: Palette") << close;
    pc = Machine();
    Keys(std::string("Down Alt Right ") + close + " Down");
    EXPECT_EQ(Text(61, 18, 2), " 2") << close;
  }
}

TEST_P(Menus, ChooseAndEditSwitchTheMode) {
  // Starts in the bar editor, so that Choose has a mode to change. Had the editor kept the keys,
  // Down would have moved between bars and left colour 0 selected.
  Keys("Tab " + Item(2, 1) + "Down");
  EXPECT_EQ(Text(61, 18, 2), " 1") << "Choose: the chooser took Down";
  EXPECT_EQ(Codes(6, 22, 23), (std::vector<int>{32, 32}));
  pc = Machine();
  Keys(Item(2, 2) + "Right");
  EXPECT_EQ(Dac(0), (std::vector<int>{4, 0, 0})) << "Edit: the bar editor";
  EXPECT_EQ(Text(23, 21, 13), "Edit: Color  ");
}

TEST_P(Menus, CommandsEndInTheChooserFromEitherMode) {
  for (const char *from : {"", "Tab "}) {
    pc = Machine();
    // Item 3 of Palette is Reverse. With "Tab " the command begins in the bar editor and must
    // still end in the chooser.
    Keys(std::string(from) + Item(1, 3) + "Down");
    EXPECT_EQ(Text(61, 18, 2), " 1") << from;
    EXPECT_EQ(Codes(6, 15, 16), (std::vector<int>{216, 227})) << from;
    EXPECT_EQ(Text(23, 21, 13), "Edit: Palette") << from;
  }
}

TEST_P(Menus, ExitFromTheMenu) {
  EXPECT_EQ(Keys(Item(1, 6) + "\"y\""), 0);
  EXPECT_EQ(Row(2), "");
  // Leaving the program puts the ROM's letters back for whatever runs next.
  EXPECT_EQ(0, memcmp(pc.font, RomFont8x16, FontBytes));
  pc = Machine();
  EXPECT_EQ(Keys(Item(1, 6) + "\"n\""), 124);
  EXPECT_EQ(Text(3, 2, 9), " Palette ");
  EXPECT_EQ(Codes(5, 15, 16), (std::vector<int>{216, 227}));
  // After the "no", the screen must match the one the program starts with, so nothing of the
  // question is left.
  EXPECT_TRUE(MatchesGolden("start.txt", ScreenShapes(pc)));
}

TEST_P(Menus, ReverseAndRotate) {
  // The colours of a machine just switched on, as six-bit red, green and blue, in the order of the
  // sixteen colours and not of DAC registers.
  const int start[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
      {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  auto value = [&](int c) {
    return std::vector<int>{start[c][0], start[c][1], start[c][2]};
  };
  Keys(Item(1, 3));
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(Dac(c), value(15 - c)) << c;
  pc = Machine();
  // Each colour takes the value of the next, and 15 that of 0: colour 0 becomes {0, 0, 42}.
  Keys(Item(1, 4));
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(Dac(c), value((c + 1) % 16)) << c;
  pc = Machine();
  // Reversing twice must give the start again, as must the sixteen rotations below, so a colour
  // lost or doubled on the way would show.
  Keys(Item(1, 3) + Item(1, 3));
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(Dac(c), value(c)) << c;
  pc = Machine();
  std::string sixteen;
  for (int i = 0; i < 16; i++)
    sixteen += Item(1, 4);
  Keys(sixteen);
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(Dac(c), value(c)) << c;
}

TEST_P(Menus, ReverseWritesTheDacInPairsFromTheOutside) {
  std::vector<int> order;
  pc.onDacWrite = [&](uint8_t reg) { order.push_back(reg); };
  Keys(Item(1, 3));
  // The numbers are DAC registers, reached through the palette registers: colours 0 to 5 and 7 use
  // the register of their own number, 6 uses 20, and 8 to 15 use 56 to 63. The pair of colours 6
  // and 9 is therefore written as 20, 57.
  EXPECT_EQ(order, (std::vector<int>{0, 63, 1, 62, 2, 61, 3, 60, 4, 59, 5, 58,
                                     20, 57, 7, 56}));
}

TEST_P(Menus, SetDefaultOfThePaletteAndOfOneColour) {
  // Values that no default colour has, so a colour that was not reset cannot be mistaken for one
  // that was.
  for (int c = 0; c < 16; c++)
    SetDac(c, 1, 2, 3);
  Keys(Item(1, 5));
  EXPECT_EQ(Dac(6), (std::vector<int>{42, 21, 0}));
  EXPECT_EQ(Dac(9), (std::vector<int>{21, 21, 63}));
  EXPECT_EQ(Text(59, 15, 15), "Value:  0 /  0h") << "the panel follows";
  pc = Machine();
  for (int c = 0; c < 16; c++)
    SetDac(c, 1, 2, 3);
  // Selects colour 6 first; the other fifteen must keep 1, 2, 3, which separates this command from
  // the one for the whole palette.
  Keys(Repeat("Down", 6) + " " + Item(2, 6));
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(Dac(c), c == 6 ? (std::vector<int>{42, 21, 0})
                             : (std::vector<int>{1, 2, 3}))
        << c;
  EXPECT_EQ(Text(59, 7, 15), "Value: 42 / 2Ah");
}

// Colour 2 onto colour 5, and the two swapped.
TEST_P(Menus, CopyToAndSwapTo) {
  SetDac(2, 10, 20, 30);
  SetDac(5, 40, 50, 60);
  // Stops before the Enter, with the target not yet confirmed, to see the marks on the screen: 233
  // beside colour 2 on row 7 and the pick's marker at colour 5 on row 10.
  Keys("Down Down " + Item(2, 4) + "Down Down Down");
  EXPECT_EQ(Text(8, 21, 6), "[COPY]");
  EXPECT_EQ(Char(14, 7), 233) << "the source marker";
  EXPECT_EQ(Codes(10, 15, 16), (std::vector<int>{234, 32}));
  EXPECT_EQ(Codes(7, 15, 16), (std::vector<int>{32, 32}));
  pc = Machine();
  SetDac(2, 10, 20, 30);
  SetDac(5, 40, 50, 60);
  Keys("Down Down " + Item(2, 4) + "Down Down Down Enter");
  EXPECT_EQ(Dac(5), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(Dac(2), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(Text(8, 21, 6), "      ");
  EXPECT_EQ(Codes(7, 14, 16), (std::vector<int>{32, 32, 32}));
  EXPECT_EQ(Codes(10, 15, 16), (std::vector<int>{216, 227}));
  EXPECT_EQ(Text(61, 18, 2), " 5") << "the target is selected";
  EXPECT_EQ(Text(59, 7, 15), "Value: 10 /  Ah");
  pc = Machine();
  SetDac(2, 10, 20, 30);
  SetDac(5, 40, 50, 60);
  Keys("Down Down " + Item(2, 5) + "Down Down Down Enter");
  EXPECT_EQ(Dac(5), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(Dac(2), (std::vector<int>{40, 50, 60}));
  EXPECT_EQ(Text(8, 21, 6), "      ");
  EXPECT_EQ(Char(14, 7), ' ');
}

TEST_P(Menus, CopyAndSwapOntoItself) {
  for (int item : {4, 5}) {
    pc = Machine();
    SetDac(3, 10, 20, 30);
    std::vector<int> writes;
    pc.onDacWrite = [&](uint8_t reg) { writes.push_back(reg); };
    Keys("Down Down Down " + Item(2, item) + "Enter");
    EXPECT_EQ(Dac(3), (std::vector<int>{10, 20, 30})) << item;
    // Copy writes one colour and Swap two; as source and target are both colour 3, the register is
    // 3 each time.
    EXPECT_EQ(writes, std::vector<int>(item == 4 ? 1 : 2, 3))
        << "still written to the DAC";
    EXPECT_EQ(Codes(8, 14, 16), (std::vector<int>{32, 216, 227})) << item;
  }
}

TEST_P(Menus, TheColourPickIgnoresTabAndAltAndEndsOnEsc) {
  SetDac(1, 10, 20, 30);
  // From colour 1 the two Downs lead to 3. If Tab or Alt had switched anything, a Down would have
  // gone elsewhere and the copy missed colour 3.
  Keys("Down " + Item(2, 4) + "Tab Down Alt Down Enter");
  EXPECT_EQ(Dac(3), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(Text(61, 18, 2), " 3");
  pc = Machine();
  SetDac(1, 10, 20, 30);
  // Esc asks whether to exit, and "y" ends the run with colour 2 still at its default green.
  EXPECT_EQ(Keys("Down " + Item(2, 4) + "Down Esc \"y\""), 0);
  EXPECT_EQ(Dac(2), (std::vector<int>{0, 42, 0})) << "nothing copied";
  pc = Machine();
  // After the "n" the pick goes on where it was, with colour 2 as the target, so Enter swaps it
  // with colour 1 and brings the blue there.
  EXPECT_EQ(Keys("Down " + Item(2, 5) + "Down Esc \"n\" Enter"), 124);
  EXPECT_EQ(Dac(2), (std::vector<int>{0, 0, 42})) << "swapped after the no";
}

TEST_P(Menus, EnterValuesAcceptsTheseTexts) {
  // "630": the field takes two characters.
  struct {
    const char *typed;
    int value;
    const char *panel;
  } cases[] = {
      {"0", 0, "Value:  0 /  0h"},    {"63", 63, "Value: 63 / 3Fh"},
      {"05", 5, "Value:  5 /  5h"},   {"+7", 7, "Value:  7 /  7h"},
      {"-0", 0, "Value:  0 /  0h"},   {"$F", 15, "Value: 15 /  Fh"},
      {" 9", 9, "Value:  9 /  9h"},   {"$a", 10, "Value: 10 /  Ah"},
      {"630", 63, "Value: 63 / 3Fh"},
  };
  for (const auto &k : cases) {
    pc = Machine();
    // A refusal costs a wait, so a total of 0 shows that the text was taken at the first attempt.
    uint64_t waited = 0;
    pc.onWait = [&](uint32_t microseconds) { waited += microseconds; };
    // The text under test goes to red; 1 and 2 answer green and blue, as the DAC is not written
    // before all three are in.
    std::string keys =
        Item(2, 3) + "\"" + k.typed + "\" Enter \"1\" Enter " + "\"2\" Enter";
    Keys(keys);
    EXPECT_EQ(Dac(0), (std::vector<int>{k.value, 1, 2})) << k.typed;
    EXPECT_EQ(waited, 0u) << k.typed;
    EXPECT_EQ(Text(59, 7, 15), k.panel) << "the panel is redrawn: " << k.typed;
  }
}

TEST_P(Menus, EnterValuesRefusesTheseTexts) {
  // A blank is accepted in front of a number but not behind it, and a sign or "$" needs a digit
  // after it. 64 is the first value too large for a six-bit DAC.
  for (const char *typed : {"64", "-1", "99", "x", "6 ", "", " ", "$", "+"}) {
    pc = Machine();
    uint64_t waited = 0;
    pc.onWait = [&](uint32_t microseconds) { waited += microseconds; };
    // Ends right after the refused text, while the mark 229 still fills both cells of the field;
    // the run below goes on to show that red is asked again.
    Keys(Item(2, 3) + "\"" + typed + "\" Enter");
    EXPECT_EQ(Codes(7, 66, 67), (std::vector<int>{229, 229})) << typed;
    EXPECT_EQ(Attr(66, 7), 0x07) << typed;
    EXPECT_EQ(waited, 200000u) << typed;
    pc = Machine();
    Keys(Item(2, 3) + "\"" + typed + "\" Enter \"3\" Enter \"1\" Enter " +
         "\"2\" Enter");
    EXPECT_EQ(Dac(0), (std::vector<int>{3, 1, 2})) << "asked again: " << typed;
  }
}

// Each field stands over its own bar's number: red on row 7, green on
// row 11, blue on row 15, and a refusal marks that field only.
TEST_P(Menus, EachValueIsAskedOverItsOwnNumber) {
  // The keys in before answer the fields that come earlier, so the refused "x" lands in the field
  // of the given row.
  struct {
    const char *before;
    int row;
  } fields[] = {
      {"", 7}, {"\"1\" Enter ", 11}, {"\"1\" Enter \"2\" Enter ", 15}};
  for (const auto &f : fields) {
    pc = Machine();
    Keys(Item(2, 3) + f.before + "\"x\" Enter");
    // Compares for equality with row == f.row, so this checks at once that the mark is on its own
    // row and absent from the other two.
    for (int row : {7, 11, 15})
      EXPECT_EQ(Codes(row, 66, 67) == std::vector<int>({229, 229}),
                row == f.row)
          << "field of row " << f.row << ", row " << row;
    pc = Machine();
    Keys(Item(2, 3) + f.before + "\"3\"");
    EXPECT_EQ(Char(66, f.row), '3') << "typed into row " << f.row;
  }
}

TEST_P(Menus, TheRefusalMarkIsGreyOnBlackInAnyTextColour) {
  // Text colour 14, then a refused value.
  Keys(Item(3, 2) + Repeat("Down", 14) + " Enter " + Item(2, 3) +
       "\"x\" Enter");
  EXPECT_EQ(Attr(66, 7), 0x07);
  // A cell beside the field on the same row shows that the text colour really was 14 when the mark
  // was drawn in 7.
  EXPECT_EQ(Attr(70, 7), 0x0E);
}

TEST_P(Menus, EscInAValueField) {
  Keys(Item(2, 3) + "\"12\" Enter Esc \"n\" \"20\" Enter \"30\" Enter");
  EXPECT_EQ(Dac(0), (std::vector<int>{12, 20, 30}))
      << "red stayed, green asked again";
  EXPECT_EQ(Text(3, 2, 9), " Palette ");
  pc = Machine();
  // Ends at the question itself, which takes the place of the menu bar on row 2.
  Keys(Item(2, 3) + "\"12\" Enter Esc");
  EXPECT_EQ(Text(3, 2, 37), " Do you really want to exit ?  (Y/N) ");
  pc = Machine();
  EXPECT_EQ(Keys(Item(2, 3) + "\"12\" Enter Esc \"y\""), 0);
  EXPECT_EQ(Dac(0), (std::vector<int>{0, 0, 0})) << "the DAC not yet written";
}

TEST_P(Menus, TestScreen) {
  Keys(Item(3, 1));
  EXPECT_TRUE(MatchesGolden("test-screen.txt", ScreenShapes(pc)));
  EXPECT_EQ(Text(3, 2, 13), " Test-Screen ");
  // The titles of the other menus must be gone from the bar.
  for (int c = 16; c <= 62; c++)
    EXPECT_EQ(Char(c, 2), ' ') << c;
  EXPECT_EQ(Char(63, 2), 192);
  EXPECT_EQ(Char(9, 4), 239);
  EXPECT_EQ(Codes(5, 5, 10), (std::vector<int>{222, 222, 222, 222, 221, 222}));
  EXPECT_EQ(Char(74, 5), 222);
  EXPECT_EQ(Char(75, 5), ' ');
  for (int f = 0; f < 16; f++) {
    char number[3];
    snprintf(number, sizeof number, "%02d", f);
    EXPECT_EQ(Text(6, f + 6, 2), number);
    EXPECT_EQ(Char(9, f + 6), 239);
    EXPECT_EQ(Text(12 + 4 * f, 4, 2), number);
    // Row f + 6 shows text colour f, and the four cells from column 11 + 4 * b show background b.
    // Colour 14 on 1 is on row 20, columns 15 to 18, with attribute 14 + 16 = 1Eh.
    for (int b = 0; b < 16; b++) {
      EXPECT_EQ(Text(11 + 4 * b, f + 6, 4), "Text") << f << " on " << b;
      for (int c = 11 + 4 * b; c < 15 + 4 * b; c++)
        EXPECT_EQ(Attr(c, f + 6), f + 16 * b) << f << " on " << b;
    }
  }
}

// The golden screen holds the help text as the screen shows it.
TEST_P(Menus, HelpScreen) {
  Keys(Item(4, 1));
  EXPECT_TRUE(MatchesGolden("help-screen.txt", ScreenShapes(pc)));
}

TEST_P(Menus, AnyKeyGivesTheDesktopBack) {
  std::string start;
  Keys("");
  // Kept as characters and attributes from a run without keys, so the comparison covers the whole
  // screen in both.
  start = ScreenCells(pc);
  for (const char *key : {"Enter", "\"x\"", "Alt", "Up", "Esc"})
    for (int item : {0, 1}) {
      pc = Machine();
      // Esc and Alt are among the keys because they mean something on the desktop; here they may
      // do no more than close the screen, without the exit question or the menu bar.
      Keys((item ? Item(4, 1) : Item(3, 1)) + key);
      EXPECT_EQ(ScreenCells(pc), start) << key << item;
    }
}

TEST_P(Menus, ChooseTextColor) {
  Keys(Item(3, 2));
  EXPECT_EQ(Text(8, 21, 6), "[TEXT]");
  EXPECT_EQ(Codes(5, 15, 16), (std::vector<int>{234, 32}));
  pc = Machine();
  for (int bar = 1; bar <= 3; bar++) {
    pc = Machine();
    // substr(4) cuts the leading "Alt " off the walk, since the Alt is already typed here after
    // moving to the bar.
    Keys("Tab" + Repeat("Down", bar - 1) + " Alt " + Walk(3, 2).substr(4) +
         " Enter");
    for (int row = 6; row <= 15; row++)
      EXPECT_EQ(Codes(row, 22, 23), (std::vector<int>{32, 32}))
          << "the bar marker is cleared: bar " << bar << ", row " << row;
  }
  pc = Machine();
  Keys(Item(3, 2) + Repeat("Down", 14) + " Enter");
  EXPECT_EQ(Text(23, 20, 14), "Text Color: 14");
  EXPECT_EQ(Text(8, 21, 6), "      ");
  EXPECT_EQ(Attr(8, 21), 0x0E);
  // Samples from all over the screen, corners included, as the new colour has to reach every part
  // of the desktop and not just the panel that names it.
  for (auto cell : {std::pair<int, int>{1, 1},
                    {80, 25},
                    {4, 2},
                    {4, 24},
                    {30, 3},
                    {30, 23},
                    {26, 5},
                    {60, 6},
                    {23, 18}})
    EXPECT_EQ(Attr(cell.first, cell.second), 0x0E)
        << cell.first << "," << cell.second;
  EXPECT_EQ(Attr(8, 5), 0x00) << "swatches keep their own colours";
  // The swatch of colour 14 has 0Eh in any case; the marker beside it on row 19 shows that the
  // chooser stays at the colour picked.
  EXPECT_EQ(Attr(8, 19), 0x0E);
  EXPECT_EQ(Codes(19, 15, 16), (std::vector<int>{216, 227}));
  pc = Machine();
  Keys(Item(3, 2) + Repeat("Down", 3) + " Enter Alt");
  EXPECT_EQ(Attr(3, 2), 0x30) << "the highlight is the new colours exchanged";
  pc = Machine();
  // The pick begins at the selected colour, so Enter alone chooses 2.
  Keys("Down Down " + Item(3, 2) + "Enter");
  EXPECT_EQ(Text(23, 20, 14), "Text Color: 2 ") << "Enter without moving";
  pc = Machine();
  // The second pick begins at 14, and twelve steps up give 2. The shorter number must overwrite
  // both digits of the old one.
  Keys(Item(3, 2) + Repeat("Down", 14) + " Enter " + Item(3, 2) +
       Repeat("Up", 12) + " Enter");
  EXPECT_EQ(Text(23, 20, 14), "Text Color: 2 ") << "no 4 left of the 14";
  pc = Machine();
  EXPECT_EQ(Keys(Item(3, 2) + "Esc \"Y\""), 0);
  // The end clears the screen in the desktop's colours: the DOS prompt
  // comes back in the chosen one.
  pc = Machine();
  EXPECT_EQ(Keys(Item(3, 2) + Repeat("Down", 14) + " Enter Esc \"y\""), 0);
  // ASSERT rather than EXPECT: one wrong cell ends the test instead of reporting up to 2000.
  for (int r = 1; r <= 25; r++)
    for (int c = 1; c <= 80; c++)
      ASSERT_EQ(Attr(c, r), 0x0E) << c << "," << r;
  EXPECT_EQ(Row(1), "");
}

TEST_P(Menus, FontSetAndBars) {
  // Runs the item, then opens Options again, as its label tells the current set. Item 3 is on row
  // 6.
  Keys(Item(3, 3) + Walk(3, 1));
  EXPECT_EQ(Text(30, 6, 19), " Font Set: DOS     ");
  // A letter takes 16 bytes, so this is characters 0 to 127. The upper half keeps the program's
  // own pieces, which the frames and markers are drawn with.
  EXPECT_EQ(0, memcmp(pc.font, RomFont8x16, 128 * 16)) << "the ROM's letters";
  EXPECT_NE(0, memcmp(pc.font + 200 * 16, RomFont8x16 + 200 * 16, 16))
      << "the own pieces";
  std::vector<uint8_t> own(pc.font + 128 * 16, pc.font + 256 * 16);
  pc = Machine();
  Keys(Item(3, 3) + Item(3, 3) + Walk(3, 1));
  EXPECT_EQ(Text(30, 6, 19), " Font Set: User    ");
  EXPECT_NE(0, memcmp(pc.font + 'A' * 16, RomFont8x16 + 'A' * 16, 16))
      << "the own letters again";
  // Switching back and forth must leave the upper half exactly as it was under the DOS set.
  EXPECT_EQ(own, std::vector<uint8_t>(pc.font + 128 * 16, pc.font + 256 * 16));
  pc = Machine();
  Keys(Item(3, 4) + Walk(3, 1));
  EXPECT_EQ(Text(30, 7, 19), " Bars: Fine        ");
  EXPECT_EQ(Text(47, 21, 10), "Bars: Fine");
  pc = Machine();
  // Two steps give 2; the coarse step of 4 would have given 8.
  Keys(Item(3, 4) + "Tab Right Right");
  EXPECT_EQ(Dac(0)[0], 2) << "steps of one";
  pc = Machine();
  Keys(Item(3, 4) + Item(3, 4) + Walk(3, 1));
  EXPECT_EQ(Text(30, 7, 19), " Bars: Step        ");
  EXPECT_EQ(Text(47, 21, 10), "Bars: Step");
}

// How deep the stack of KLVT.COM went in the run on pc: the harness fills
// the segment with UntouchedByte, and the linker's map says where the
// stack lies.
static uint32_t ComStackUsed(const Machine &pc) {
  std::ifstream in(std::string(KLVT_BINARY_DIR) + "/KLVT.map");
  std::string line;
  uint32_t bssEnd = 0, stackTop = 0;
  // Takes the first two words of a line as a hexadecimal value and a symbol. The value is
  // converted only for the two symbols wanted, as stoul would throw on other text.
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string value, symbol;
    if (!(words >> value >> symbol))
      continue;
    if (symbol == "__bss_end")
      bssEnd = uint32_t(std::stoul(value, nullptr, 16));
    if (symbol == "__stack_top")
      stackTop = uint32_t(std::stoul(value, nullptr, 16));
  }
  const uint8_t *segment = &pc.memory[uint32_t(ProgramSegment) << 4];
  // Searches upwards from the end of the data: the first byte that differs from the filling is the
  // deepest one the stack is known to have written. With a top of 500h and that byte at 480h, the
  // result is 80h. A deeper byte that happened to be written with the filling's own value is not
  // counted.
  uint32_t at = bssEnd;
  while (at < stackTop && segment[at] == UntouchedByte)
    at++;
  // If the very first byte is already changed, the stack may have reached the data and the depth
  // means nothing. This also fails if neither symbol was found, as both are then 0.
  EXPECT_GT(at, bssEnd) << "no untouched byte left under the stack";
  return stackTop - at;
}

// Every command ends in the loop, not one call deeper: many in a row,
// through every way a command can end, leave the stack as deep as a few
// do. On the host the run is long enough that a call deeper for each
// would overflow the stack.
TEST_P(Menus, CommandsInARowDoNotGrowTheStack) {
  bool com = std::string(GetParam().name) == "Com";
  // Reverse, Edit, Choose, the Bars switch, Exit answered with no, the menu opened and closed by
  // Esc, then Tab and the text colour pick, which ends in the chooser for the next round.
  std::string round = Item(1, 3) + Item(2, 2) + Item(2, 1) + Item(3, 4) +
                      Item(1, 6) + "\"n\" Alt Esc Tab " + Item(3, 2) + "Enter ";
  std::vector<uint32_t> depths;
  // Both counts are even, so the Reverses and the Bars switches cancel out and the checks below
  // hold for either. The host gets many more rounds because its stack is not measured; there, only
  // an overflow would show the growth.
  for (int rounds : {2, com ? 30 : 3000}) {
    pc = Machine();
    std::string keys;
    for (int i = 0; i < rounds; i++)
      keys += round;
    EXPECT_EQ(Keys(keys + "Down"), 124);
    EXPECT_EQ(Dac(15), (std::vector<int>{63, 63, 63}))
        << "an even number of Reverses";
    EXPECT_EQ(Text(61, 18, 2), " 1") << "the chooser has the keys";
    EXPECT_EQ(Text(47, 21, 10), "Bars: Step");
    if (com)
      depths.push_back(ComStackUsed(pc));
  }
  if (com) {
    // Equal, not merely close: even a single return address left behind per round would make the
    // longer run deeper.
    EXPECT_EQ(depths[0], depths[1]);
  }
}
