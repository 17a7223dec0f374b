// What klvt-convert writes for people: the contrast table with its WCAG 2
// figures worked by hand, names as characters in code page 437, and the
// block and the scheme it keeps in a terminal's configuration file, with
// the named colours at the places each terminal documents.
#include "config_block.h"
#include "contrast.h"
#include "convert_test_files.h"
#include "format.h"
#include "palette_name.h"
#include "settings_scheme.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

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
  std::vector<std::string> notes;
  std::string once = WithScheme(settings, p, &notes);
  p.ansi[1] = {1, 2, 3};
  std::string twice = WithScheme(once, p, &notes);
  EXPECT_EQ(CountOf(twice, "\"name\": \"abc\""), "1");
  EXPECT_EQ(CountOf(twice, "\"red\": \"#010203\""), "1");
  EXPECT_EQ(twice.substr(0, 75), settings.substr(0, 75));
  EXPECT_EQ(twice.substr(twice.size() - 32),
            settings.substr(settings.size() - 32));
  EXPECT_NE(twice.find("\"name\": \"Other\" // theirs\n        },\n        {\n"
                       "            \"name\": \"abc\""),
            std::string::npos)
      << twice;
  EXPECT_NE(WithScheme("", p, &notes).find("\"schemes\""), std::string::npos);
  EXPECT_THROW(WithScheme("{ \"schemes\": 3 }", p, &notes), BadInput);
  EXPECT_THROW(WithScheme("{ /* open", p, &notes), BadInput);
  // Nesting deep enough to take the stack is refused, not followed.
  EXPECT_THROW(
      WithScheme("{ \"a\": " + std::string(100000, '[') + "}", p, &notes),
      BadInput);
}

// The settings of a configuration file as the test reads them, by path
// ("colors.primary.background"), each value lower case without quotes,
// "#" or "0x": "key value" lines (kitty), "[section]" and "key = value"
// (TOML, foot's INI), YAML by its indent, X resources "*name: value".
static std::string Cut(const std::string &s) {
  size_t from = s.find_first_not_of(" \t"), to = s.find_last_not_of(" \t");
  return from == std::string::npos ? "" : s.substr(from, to - from + 1);
}

static std::string Plain(std::string value) {
  std::string out;
  for (size_t i = 0; i < value.size(); i++) {
    if (value.compare(i, 2, "0x") == 0)
      i++;
    else if (value[i] != '"' && value[i] != '\'' && value[i] != '#')
      out += char(tolower(static_cast<unsigned char>(value[i])));
  }
  return out;
}

static std::map<std::string, std::string> Settings(const std::string &style,
                                                   const std::string &text) {
  std::map<std::string, std::string> out;
  std::string at;
  std::vector<std::pair<size_t, std::string>> path; // YAML: indent, key
  for (const std::string &line : LinesOf(text)) {
    std::string s = Cut(line);
    if (s.empty() || s[0] == '#' || s[0] == '!')
      continue;
    std::string key, value;
    size_t eq = s.find('='), colon = s.find(':'), blank = s.find(' ');
    if (style == "kitty" && blank != std::string::npos) {
      key = s.substr(0, blank), value = s.substr(blank);
    } else if (style == "ini" && s[0] == '[') {
      at = s.substr(1, s.find(']') - 1) + ".";
      continue;
    } else if (style == "ini" && eq != std::string::npos) {
      key = at + Cut(s.substr(0, eq)), value = s.substr(eq + 1);
    } else if (style == "yaml" && colon != std::string::npos) {
      size_t indent = line.find_first_not_of(' ');
      while (!path.empty() && path.back().first >= indent)
        path.pop_back();
      for (const auto &p : path)
        key += p.second + ".";
      key += s.substr(0, colon), value = s.substr(colon + 1);
      path.push_back({indent, s.substr(0, colon)});
    } else if (style == "xresources" && s[0] == '*' &&
               colon != std::string::npos) {
      key = Cut(s.substr(s[1] == '.' ? 2 : 1, colon - (s[1] == '.' ? 2 : 1)));
      value = s.substr(colon + 1);
    } else {
      continue;
    }
    out[key] = Plain(Cut(value));
  }
  return out;
}

// Each named colour's place in the files of the formats --into writes, as
// each terminal's own documentation names it (nullptr: the terminal has
// none): kitty.conf's options; alacritty's colors.primary, .cursor and
// .selection (bright_foreground for bold text); foot.ini's [colors] and,
// in foot 1.13, [cursor] color=TEXT CURSOR; xterm's and rxvt-unicode's
// resources
// (cursorColor2 the cursor's text, highlightColor the selection, colorBD
// bold text).
struct NamedPlaces {
  const char *format, *file, *style;
  const char *at[NamedColors];
};
static const NamedPlaces Places[] = {
    {"kitty",
     "kitty.conf",
     "kitty",
     {"background", "foreground", "cursor", "cursor_text_color",
      "selection_background", "selection_foreground", nullptr}},
    {"alacritty",
     "alacritty.toml",
     "ini",
     {"colors.primary.background", "colors.primary.foreground",
      "colors.cursor.cursor", "colors.cursor.text",
      "colors.selection.background", "colors.selection.text",
      "colors.primary.bright_foreground"}},
    {"alacritty-yaml",
     "alacritty.yml",
     "yaml",
     {"colors.primary.background", "colors.primary.foreground",
      "colors.cursor.cursor", "colors.cursor.text",
      "colors.selection.background", "colors.selection.text",
      "colors.primary.bright_foreground"}},
    {"foot",
     "foot.ini",
     "ini",
     {"colors.background", "colors.foreground", "cursor.color", "cursor.color",
      "colors.selection-background", "colors.selection-foreground", nullptr}},
    {"xresources",
     "theme.Xresources",
     "xresources",
     {"background", "foreground", "cursorColor", "cursorColor2",
      "highlightColor", "highlightTextColor", "colorBD"}},
};

// The value at a named colour's place: foot's cursor colour holds the
// text's colour, then the cursor's.
static std::string ValueAt(const std::map<std::string, std::string> &settings,
                           const NamedPlaces &places, NamedColor n) {
  auto found = settings.find(places.at[n]);
  if (found == settings.end())
    return "";
  std::string v = found->second;
  size_t blank = v.find(' ');
  if (std::string(places.format) == "foot" && n == CursorColor)
    return blank == std::string::npos ? v : v.substr(blank + 1);
  if (std::string(places.format) == "foot" && n == CursorTextColor)
    return blank == std::string::npos ? "" : v.substr(0, blank);
  return v;
}

static std::string Bare(const Color &c) {
  char s[8];
  snprintf(s, sizeof s, "%02x%02x%02x", c.red, c.green, c.blue);
  return s;
}

// A theme with all seven named colours, each its own: the block holds
// those the format keeps, at their places, and the note names the others;
// a .pl's palette, with none, gets colours 0 and 7 where the format must
// have a background and a foreground, and nothing else.
TEST(ConvertInto, TheNamedColoursTheFormatKeepsAtTheirPlaces) {
  const Color theirs[NamedColors] = {{0x10, 0x20, 0x30}, {0xe1, 0xd2, 0xc3},
                                     {0x41, 0xc3, 0x30}, {0x01, 0x02, 0x03},
                                     {0x41, 0x51, 0xa2}, {0xf3, 0xf2, 0xf1},
                                     {0xfe, 0xdc, 0xba}};
  Palette themed = Read("kitty", Greys()), plain = themed;
  for (int n = 0; n < NamedColors; n++)
    themed.Give(NamedColor(n), theirs[n]);
  for (const NamedPlaces &places : Places) {
    const Format &format = *FormatNamed(places.format);
    TempFolder folder("klvt-into");
    std::string error, note, plainNote;
    ASSERT_TRUE(
        KeepInConfig(themed, folder.Path(places.file), "", &error, &note))
        << places.format << ": " << error;
    auto settings = Settings(places.style, folder.Get(places.file));
    for (int n = 0; n < NamedColors; n++) {
      bool kept = format.named & Named(NamedColor(n));
      ASSERT_TRUE(!kept || places.at[n])
          << places.format << " keeps a " << NamedColorNames[n]
          << " colour that the terminal has no place for";
      if (!places.at[n])
        continue;
      EXPECT_EQ(ValueAt(settings, places, NamedColor(n)),
                kept ? Bare(theirs[n]) : "")
          << places.format << " " << NamedColorNames[n] << "\n"
          << folder.Get(places.file);
    }
    EXPECT_EQ(note.find("keep no") != std::string::npos,
              format.named != (1u << NamedColors) - 1)
        << places.format << ": " << note;

    ASSERT_TRUE(KeepInConfig(plain,
                             folder.Path(std::string("plain-") + places.file),
                             "", &error, &plainNote))
        << error;
    settings =
        Settings(places.style, folder.Get(std::string("plain-") + places.file));
    const Color dos[NamedColors] = {plain.ansi[0], plain.ansi[7]};
    for (int n = 0; n < NamedColors; n++) {
      bool needed = format.needs & Named(NamedColor(n));
      if (places.at[n]) {
        EXPECT_EQ(ValueAt(settings, places, NamedColor(n)),
                  needed ? Bare(dos[n]) : "")
            << places.format << " " << NamedColorNames[n];
      }
    }
    EXPECT_EQ(plainNote.find("must have") != std::string::npos,
              format.needs != 0)
        << places.format << ": " << plainNote;
  }
}

// A named colour of the user's after the block would win over the
// block's: refused, as a colour of the sixteen is.
TEST(ConvertInto, ANamedColourSetAgainAfterTheBlockIsRefused) {
  if (!(FormatNamed("kitty")->named & Named(BackgroundColor)))
    GTEST_SKIP() << "klvt-convert's kitty format keeps no background yet";
  Palette p = Read("kitty", Greys());
  p.Give(BackgroundColor, {0x10, 0x20, 0x30});
  TempFolder folder("klvt-into");
  std::string error, note;
  ASSERT_TRUE(KeepInConfig(p, folder.Path("kitty.conf"), "", &error, &note));
  folder.Put("kitty.conf", folder.Get("kitty.conf") + "background #000000\n");
  EXPECT_FALSE(KeepInConfig(p, folder.Path("kitty.conf"), "", &error, &note));
  EXPECT_NE(error.find("sets colours of its own after"), std::string::npos)
      << error;
}

// What the user's own lines do against the block's background: in X
// resources a more particular one wins and is said; alacritty takes one
// primary table, so where the user has one, theirs stays and the theme's
// background is left out, and said.
TEST(ConvertInto, TheUsersOwnBackgroundAgainstTheBlocks) {
  struct {
    const char *format, *file, *theirs, *says;
    bool taken;
  } cases[] = {
      {"xresources", "theme.Xresources", "XTerm*background: black\n",
       "1: XTerm*background is more particular than the block's *background",
       true},
      {"alacritty-yaml", "alacritty.yml",
       "colors:\n  primary:\n    foreground: '#ffffff'\n",
       "alacritty.yml: the file's own colors primary stays, as alacritty "
       "takes it once: the theme's background left out",
       true},
      {"alacritty", "alacritty.toml",
       "[colors.primary]\nforeground = '#ffffff'\n",
       "alacritty.toml: the file's own colors primary stays, as alacritty "
       "takes it once: the theme's background left out",
       true},
  };
  Palette p = Read("kitty", Greys());
  p.Give(BackgroundColor, {0x10, 0x20, 0x30});
  int tried = 0;
  for (const auto &c : cases) {
    if (!(FormatNamed(c.format)->named & Named(BackgroundColor)))
      continue;
    tried++;
    TempFolder folder("klvt-into");
    folder.Put(c.file, c.theirs);
    std::string error, note;
    EXPECT_EQ(KeepInConfig(p, folder.Path(c.file), "", &error, &note), c.taken)
        << c.format << ": " << error;
    EXPECT_NE((c.taken ? note : error).find(c.says), std::string::npos)
        << c.format << ": " << note << error;
  }
  if (!tried)
    GTEST_SKIP() << "no format of these keeps a background yet";
}
