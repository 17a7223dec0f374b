// What klvt-convert writes for people: the contrast table with its WCAG 2
// figures worked by hand, names as characters in code page 437, and the
// block and the scheme it keeps in a terminal's configuration file.
#include "config_block.h"
#include "contrast.h"
#include "format.h"
#include "palette_name.h"
#include "settings_scheme.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

static std::vector<std::string> LinesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

static Palette Read(const std::string &format, const std::string &text) {
  std::vector<std::string> notes;
  return ReadPalette(*FormatNamed(format), text, ReadOptions(), &notes);
}

// The VGA defaults with white 7 a grey of #777777 and bright black 8 one
// of #595959, in kitty's lines.
static std::string Greys() {
  static const char *const levels[16] = {
      "000000", "aa0000", "00aa00", "aa5500", "0000aa", "aa00aa",
      "00aaaa", "777777", "595959", "ff5555", "55ff55", "ffff55",
      "5555ff", "ff55ff", "55ffff", "ffffff"};
  std::string text;
  for (int c = 0; c < 16; c++)
    text += "color" + std::to_string(c) + " #" + levels[c] + "\n";
  return text;
}

// The ratio shown for foreground row on background column, by ANSI number.
static std::string Shown(const std::vector<std::string> &table, int row,
                         int column) {
  // Under the legend, the head of the columns, then rows 1 to 15.
  for (size_t i = 0; i + size_t(row) < table.size(); i++)
    if (table[i].find("    0    1") == 3)
      return table[i + size_t(row)].substr(size_t(3 + 5 * column + 1), 4);
  return "?";
}

// WCAG 2: L = 0.2126 R + 0.7152 G + 0.0722 B of the linear levels, ratio
// (L1 + 0.05) / (L2 + 0.05). Worked by hand:
//   #ffffff on #000000: 1.05 / 0.05 = 21.
//   #777777 is 4.48:1 on white (WCAG's own example of a grey that fails
//   AA), but --apply sets 6-bit 29, which the terminal shows as #757575:
//   linear 0.1779, 1.05 / 0.2279 = 4.61 on white, 0.2279 / 0.05 = 4.56 on
//   black.
//   #595959 (6-bit 22, shown as #595959): linear 0.0999, 0.1499 / 0.05 =
//   2.998 on black: rounded it would read a passing 3.0.
//   #aa0000 on black: 0.2126 * 0.4020 = 0.0855, 0.1355 / 0.05 = 2.71.
TEST(ConvertContrast, RatiosAtTheAppliedLevelsRoundedDown) {
  std::vector<std::string> table =
      LinesOf(ContrastTable(Read("kitty", Greys()), false));
  EXPECT_EQ(Shown(table, 15, 0), "21.0");
  EXPECT_EQ(Shown(table, 15, 7), " 4.6");
  EXPECT_EQ(Shown(table, 7, 0), " 4.5");
  EXPECT_EQ(Shown(table, 8, 0), "!2.9");
  EXPECT_EQ(Shown(table, 1, 0), "!2.7");
  EXPECT_EQ(RatioText(4.4999), "4.4");
  EXPECT_EQ(RatioText(21.0), "21.0");
}

TEST(ConvertContrast, FitsEightyColumnsWithNamedAnsiColours) {
  std::vector<std::string> table =
      LinesOf(ContrastTable(Read("kitty", Greys()), false));
  for (const std::string &line : table)
    EXPECT_LE(line.size(), 80u) << line;
  std::string all;
  for (const std::string &line : table)
    all += line + "\n";
  // ANSI 1 is red, the PC's colour 4; ANSI 12 bright blue, the PC's 9.
  EXPECT_NE(all.find("  1 red            VGA  4"), std::string::npos) << all;
  EXPECT_NE(all.find(" 12 bright blue    VGA  9"), std::string::npos) << all;
  EXPECT_NE(all.find(" 15 bright white   VGA 15"), std::string::npos) << all;
  // One triangle: row 15 holds columns 0 to 14, row 1 column 0 alone.
  EXPECT_EQ(table.back().find("! under 3:1"), 0u);
  const std::string &last = table[table.size() - 2];
  EXPECT_EQ(last.substr(0, 3), " 15");
  EXPECT_EQ(last.size(), 3u + 15 * 5);
  EXPECT_EQ(table[table.size() - 16].size(), 3u + 5);
  // On a terminal each ratio is drawn in its two colours: bright white on
  // blue (0000aa).
  EXPECT_NE(ContrastTable(Read("kitty", Greys()), true)
                .find("\033[38;2;255;255;255;48;2;0;0;170m"),
            std::string::npos);
}

// A theme with a background and a foreground of its own: each colour's
// ratio on that background beside its name, and the foreground's on it,
// as WebAIM's contrast checker gives them for these colours (each at a
// level the 6-bit DAC keeps, so --apply shows them as they are): black on
// white 21:1, blue #0000ff on white 8.59:1 and on black 2.44:1, red
// #ff0000 3.99:1, lime #00ff00 1.37:1, #555555 7.45:1, the VGA's #0000aa
// 13.29:1, #ff5555 3.14:1, #55ff55 1.33:1. Rounded down, and marked under
// 4.5 (*) and 3 (!).
TEST(ConvertContrast, TheThemesOwnBackgroundAndForeground) {
  Palette p = Read("kitty", Greys());
  p.ansi[1] = {0xFF, 0, 0};
  p.ansi[2] = {0, 0xFF, 0};
  p.ansi[8] = {0x55, 0x55, 0x55};
  p.ansi[12] = {0, 0, 0xFF};
  p.Give(BackgroundColor, {0xFF, 0xFF, 0xFF});
  p.Give(ForegroundColor, {0, 0, 0xFF});
  std::string text = ContrastTable(p, false);
  std::vector<std::string> table = LinesOf(text);
  for (const std::string &line : table)
    EXPECT_LE(line.size(), 78u) << line;
  EXPECT_NE(text.find("the theme's foreground #0000ff on its background: "
                      "8.5\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("background #ffffff"), std::string::npos) << text;
  // The legend's "on bg" column, left and right half.
  struct {
    const char *line;
  } legend[] = {
      {"  0 black          VGA  0 21.0      8 bright black   VGA  8  7.4"},
      {"  1 red            VGA  4 *3.9      9 bright red     VGA 12 *3.1"},
      {"  2 green          VGA  2 !1.3     10 bright green   VGA 10 !1.3"},
      {"  4 blue           VGA  1 13.2     12 bright blue    VGA  9  8.5"},
  };
  for (const auto &l : legend)
    EXPECT_NE(text.find(std::string(l.line) + "\n"), std::string::npos)
        << l.line << "\n"
        << text;
  // The triangle is the one of the sixteen alone.
  EXPECT_EQ(Shown(table, 12, 0), "!2.4");
  EXPECT_EQ(Shown(table, 15, 0), "21.0");
  // Without a foreground there is no line for it; without a background
  // the table is the sixteen's alone.
  Palette noFg = p;
  noFg.has[ForegroundColor] = false;
  EXPECT_EQ(ContrastTable(noFg, false).find("foreground"), std::string::npos);
  Palette plain = p;
  plain.has[BackgroundColor] = false;
  EXPECT_EQ(ContrastTable(plain, false).find("on bg"), std::string::npos);
  EXPECT_EQ(LinesOf(ContrastTable(plain, false)).size(), 27u);
  // On a terminal the legend's ratios are drawn on the theme's background:
  // red on white.
  EXPECT_NE(ContrastTable(p, true).find("\033[38;2;255;0;0;48;2;255;255;255m"),
            std::string::npos);
}

// Code page 437: Ä is 8Eh, Ö 99h, Ü 9Ah (IBM's table).
TEST(ConvertNames, CutByCharactersStoredInCodePage437) {
  struct {
    const char *given, *cut, *stored;
  } cases[] = {
      {"abcdefg\xc3\x84", "abcdefg\xc3\x84", "abcdefg\x8e"},
      {"abcdefgh\xc3\x84", "abcdefgh", "abcdefgh"},
      {"\xc3\x84\xc3\x96\xc3\x9c", "\xc3\x84\xc3\x96\xc3\x9c", "\x8e\x99\x9a"},
      {"\xc3\x9c"
       "ber weird@name",
       "\xc3\x9c"
       "ber wei",
       "\x9a"
       "ber wei"},
      {"a@b", "a@b", "a_b"},
      // No code page 437 character: one "_" each, a 3-byte and a 4-byte one.
      {"\xe6\x97\xa5\xf0\x9f\x99\x82x", "\xe6\x97\xa5\xf0\x9f\x99\x82x", "__x"},
  };
  for (const auto &c : cases) {
    std::string cut = FirstCharacters(c.given, 8);
    EXPECT_EQ(cut, c.cut) << c.given;
    EXPECT_TRUE(IsUtf8(cut)) << c.given;
    EXPECT_EQ(PlNameOf(cut), c.stored) << c.given;
  }
  EXPECT_EQ(NameOfPl("\x8e\x99\x9a"), "\xc3\x84\xc3\x96\xc3\x9c");
  EXPECT_FALSE(IsUtf8("abcdefg\xc3"));
  EXPECT_FALSE(IsUtf8("\xc0\xaf")); // an overlong "/"
  EXPECT_FALSE(IsUtf8("\xed\xa0\x80"));
}

// A .pl written from a kitty theme's name, and read back.
TEST(ConvertNames, PlFileKeepsTheNameAsTheEditorShowsIt) {
  std::string kitty = "## name: \xc3\x9c"
                      "ber weird@name\n" +
                      Greys();
  std::string pl = FormatNamed("pl")->write(Read("kitty", kitty));
  EXPECT_EQ(pl.substr(0, 9), "\x9a"
                             "ber wei@");
  EXPECT_EQ(Read("pl", pl).name, "\xc3\x9c"
                                 "ber wei");
}

static std::string CountOf(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at++)
    n++;
  return std::to_string(n);
}

TEST(ConvertInto, BlockReplacedAndEveryOtherByteKept) {
  const Format &kitty = *FormatNamed("kitty");
  Palette vga = Read("kitty", Greys());
  std::string before = "font_size 11\n# mine\n", after = "cursor #ff0000";
  std::string once = WithBlock(before, kitty, vga) + after;
  Palette other = vga;
  other.ansi[1] = {1, 2, 3};
  std::string twice = WithBlock(once, kitty, other);
  EXPECT_EQ(twice.substr(0, before.size()), before);
  EXPECT_EQ(twice.substr(twice.size() - after.size()), after);
  EXPECT_EQ(CountOf(twice, "klvt-convert palette begin"), "1");
  EXPECT_EQ(CountOf(twice, "klvt-convert palette end"), "1");
  EXPECT_EQ(Read("kitty", twice).ansi[1], (Color{1, 2, 3}));
  // A file without a line end at its end gets one before the block.
  EXPECT_EQ(WithBlock("a", kitty, vga).substr(0, 2), "a\n");
  // Lines ending in CR LF stay so.
  std::string dos = WithBlock("a\r\n", kitty, vga);
  EXPECT_EQ(CountOf(dos, "\n"), CountOf(dos, "\r\n"));
}

TEST(ConvertInto, WrongMarksRefusedWithTheirLine) {
  const Format &kitty = *FormatNamed("kitty");
  Palette vga = Read("kitty", Greys());
  std::string block = WithBlock("", kitty, vga);
  struct {
    std::string text;
    int line;
    const char *says;
  } cases[] = {
      {block + "x\n" + block, 20, "second klvt-convert block"},
      {"x\n# klvt-convert palette begin\n", 2, "never ends"},
      {"# klvt-convert palette end\n", 1, "never began"},
  };
  for (const auto &c : cases) {
    try {
      WithBlock(c.text, kitty, vga);
      ADD_FAILURE() << c.text;
    } catch (const BadInput &e) {
      EXPECT_EQ(e.line, c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << e.what();
    }
  }
}

// Windows Terminal's settings.json keeps its comments; the scheme of the
// palette's name is replaced, not added twice.
TEST(ConvertInto, SettingsSchemeByName) {
  std::string settings = "// mine\n{\n    \"schemes\": [\n        {\n"
                         "            \"name\": \"Other\" // theirs\n"
                         "        }\n    ],\n    \"profiles\": {}\n}\n";
  Palette p = Read("kitty", Greys());
  p.name = "abc";
  std::string once = WithScheme(settings, p);
  p.ansi[1] = {1, 2, 3};
  std::string twice = WithScheme(once, p);
  EXPECT_EQ(CountOf(twice, "\"name\": \"abc\""), "1");
  EXPECT_EQ(CountOf(twice, "\"red\": \"#010203\""), "1");
  EXPECT_EQ(twice.substr(0, 75), settings.substr(0, 75));
  EXPECT_EQ(twice.substr(twice.size() - 32),
            settings.substr(settings.size() - 32));
  EXPECT_NE(twice.find("\"name\": \"Other\" // theirs\n        },\n        {\n"
                       "            \"name\": \"abc\""),
            std::string::npos)
      << twice;
  EXPECT_NE(WithScheme("", p).find("\"schemes\""), std::string::npos);
  EXPECT_THROW(WithScheme("{ \"schemes\": 3 }", p), BadInput);
  EXPECT_THROW(WithScheme("{ /* open", p), BadInput);
  // Nesting deep enough to take the stack is refused, not followed.
  EXPECT_THROW(WithScheme("{ \"a\": " + std::string(100000, '[') + "}", p),
               BadInput);
}
