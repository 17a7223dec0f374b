// The desktop terminals' theme formats (Terminal.app, Tilix, COSMIC
// Terminal, Ptyxis, GNOME Terminal, mintty, Pantheon Terminal,
// base16-shell): what each writer writes, parsed by a parser of the
// test's own; named colours that are malformed refused with the line;
// the dark and light faces and the profiles a file holds; and the schemes
// Debian's Tilix installs, read.
#include "convert_test_files.h"
#include "format.h"

#include <cstring>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <plist/plist.h>
#include <sstream>

// Each component is cut to its low eight bits by the cast, so 256 would come out as 0. Parsers
// that unpack a six-digit hex number can pass v >> 16 unmasked, since 24 bits leave at most 255
// there.
static Color Rgb(unsigned r, unsigned g, unsigned b) {
  return {uint8_t(r), uint8_t(g), uint8_t(b)};
}

// Takes six hex digits without a '#': "cc0000" is 0xcc0000, whose top byte gives red 204 and the
// others 0. std::stoul throws where there is no digit to read.
static Color OfHex(const std::string &hex) {
  unsigned long v = std::stoul(hex, nullptr, 16);
  return Rgb(unsigned(v >> 16) & 255, unsigned(v >> 8) & 255,
             unsigned(v) & 255);
}

// Tango's sixteen, as its authors publish them, and a named colour of
// its own for each of the seven, all apart, so that a colour written
// under another's key shows.
static Palette Theme() {
  static const char *const tango[16] = {"2e3436", "cc0000", "4e9a06", "c4a000",
                                        "3465a4", "75507b", "06989a", "d3d7cf",
                                        "555753", "ef2929", "8ae234", "fce94f",
                                        "729fcf", "ad7fa8", "34e2e2", "eeeeec"};
  Palette p;
  // The quotes and the apostrophe make each writer quote the name for its own syntax. A bare
  // double quote in Tilix's JSON, say, would make the parse in ParseTilix throw.
  p.name = "Tango's \"own\"";
  for (int c = 0; c < PaletteColors; c++)
    p.ansi[c] = OfHex(tango[c]);
  // Only red tells the named colours apart: 0x11 for the first, 0x22 for the second, up to 0x77
  // for the seventh. Green and blue stay at 0x20 and 0x30.
  for (int n = 0; n < NamedColors; n++)
    p.Give(NamedColor(n), Rgb(unsigned(0x11 * (n + 1)), 0x20, 0x30));
  return p;
}

// What a parser of the test's own found in a file.
struct Parsed {
  Color ansi[PaletteColors];
  // Tells a colour that was found from one that was not. The written-files test checks it for each
  // index, so a key the writer left out is reported as missing and not just as a wrong colour.
  bool set[PaletteColors] = {};
  // Holds just the colours the file has. The test counts the keys, so a parser must not add an
  // entry for a colour it did not find.
  std::map<NamedColor, Color> named;
  // ASSERT_TRUE returns from the function on failure, which is why this one is void. An index such
  // as 16 is reported and nothing is written outside the arrays.
  void Ansi(int c, const Color &v) {
    ASSERT_TRUE(c >= 0 && c < PaletteColors) << c;
    ansi[c] = v;
    set[c] = true;
  }
};

// "#rrggbb" anywhere in a value.
static Color SharpIn(const std::string &s) {
  // Whatever stands before the '#' is skipped, so a whole line will do as well as a bare value:
  // "foreground='#112030'" gives 0x11, 0x20, 0x30. Reading ends after six digits, so a closing
  // quote does no harm.
  unsigned v;
  size_t at = s.find('#');
  EXPECT_NE(at, std::string::npos) << s;
  EXPECT_EQ(sscanf(s.c_str() + at, "#%6x", &v), 1) << s;
  return Rgb(v >> 16, (v >> 8) & 255, v & 255);
}

static Parsed ParseTilix(const std::string &text) {
  Parsed got;
  // Text that is no valid JSON makes parse throw, which fails the test without a check here.
  nlohmann::json j = nlohmann::json::parse(text);
  for (int c = 0; c < PaletteColors; c++)
    got.Ansi(c, SharpIn(j["palette"][size_t(c)]));
  const std::pair<const char *, NamedColor> keys[] = {
      {"background-color", BackgroundColor},
      {"foreground-color", ForegroundColor},
      {"cursor-background-color", CursorColor},
      {"cursor-foreground-color", CursorTextColor},
      {"highlight-background-color", SelectionBackgroundColor},
      {"highlight-foreground-color", SelectionForegroundColor},
      {"bold-color", BoldColor}};
  // The colours alone are not enough: these switches decide whether they are used. A file with
  // every colour right but use-theme-colors true would read back without its background.
  EXPECT_EQ(j["use-theme-colors"], false);
  EXPECT_EQ(j["use-cursor-color"], true);
  EXPECT_EQ(j["use-highlight-color"], true);
  EXPECT_EQ(j["use-bold-color"], true);
  for (const auto &k : keys)
    got.named[k.second] = SharpIn(j[k.first]);
  return got;
}

// 'rgb(r,g,b)', as the value of a dconf key or an item of its list.
static Color RgbOf(const std::string &s) {
  // sscanf counts conversions, so 3 is reached at the third number and the text after it does not
  // matter. ParseGnomeTerminal relies on this when it passes the rest of the palette list and
  // wants only its first item.
  unsigned r, g, b;
  EXPECT_EQ(sscanf(s.c_str(), "'rgb(%u,%u,%u)'", &r, &g, &b), 3) << s;
  return Rgb(r, g, b);
}

static Parsed ParseGnomeTerminal(const std::string &text) {
  Parsed got;
  std::map<std::string, std::string> keys;
  // Headings such as [/] have no '=' and drop out. The sections are not kept apart, so a key given
  // twice keeps its last value; this suits a file with one profile. The split is at the first '=',
  // and a value may hold more of them.
  for (const std::string &line : LinesOf(text))
    if (line.find('=') != std::string::npos && line[0] != '#')
      keys[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
  // A key that is absent reads as an empty string here, and so fails the comparison just as a
  // wrong value does.
  EXPECT_EQ(keys["use-theme-colors"], "false");
  EXPECT_EQ(keys["cursor-colors-set"], "true");
  EXPECT_EQ(keys["highlight-colors-set"], "true");
  EXPECT_EQ(keys["bold-color-same-as-fg"], "false");
  std::string list = keys["palette"];
  int c = 0;
  // Each search starts one past the last hit and so lands on the next item. The count after the
  // loop catches a list that is too short; a seventeenth item is caught by Ansi's range check.
  for (size_t at = list.find("'rgb("); at != std::string::npos;
       at = list.find("'rgb(", at + 1))
    got.Ansi(c++, RgbOf(list.substr(at)));
  EXPECT_EQ(c, 16);
  const std::pair<const char *, NamedColor> named[] = {
      {"background-color", BackgroundColor},
      {"foreground-color", ForegroundColor},
      {"cursor-background-color", CursorColor},
      {"cursor-foreground-color", CursorTextColor},
      {"highlight-background-color", SelectionBackgroundColor},
      {"highlight-foreground-color", SelectionForegroundColor},
      {"bold-color", BoldColor}};
  for (const auto &k : named)
    got.named[k.second] = RgbOf(keys[k.first]);
  return got;
}

static Parsed ParsePtyxis(const std::string &text) {
  Parsed got;
  EXPECT_EQ(LinesOf(text)[0], "[Palette]");
  for (const std::string &line : LinesOf(text)) {
    int c;
    // One more than the 31 characters the scan below may store, for the closing NUL. The other
    // parsers size their key the same way.
    char key[32];
    unsigned v;
    // The numbered keys are tried first: "Color3=#c4a000" gives index 3 and c4, a0, 00. They
    // cannot match the second pattern, whose letters must run straight up to the '='. Lines like
    // the heading or the name match neither and are passed over.
    if (sscanf(line.c_str(), "Color%d=#%6x", &c, &v) == 2)
      got.Ansi(c, Rgb(v >> 16, (v >> 8) & 255, v & 255));
    else if (sscanf(line.c_str(), "%31[A-Za-z]=#%6x", key, &v) == 2) {
      std::map<std::string, NamedColor> keys = {
          {"Background", BackgroundColor},
          {"Foreground", ForegroundColor},
          {"Cursor", CursorColor},
          {"CursorForeground", CursorTextColor}};
      // A colour under a key that is not in the map is a failure, not something to skip, so the
      // writer cannot slip in a key that the test does not know.
      EXPECT_TRUE(keys.count(key)) << line;
      if (keys.count(key))
        got.named[keys[key]] = Rgb(v >> 16, (v >> 8) & 255, v & 255);
    }
  }
  return got;
}

static Parsed ParsePantheon(const std::string &text) {
  Parsed got;
  std::vector<std::string> lines = LinesOf(text);
  // The second line must open the here-document, below the script's first line, and its closing
  // word must stand alone on the last. LinesOf adds no empty line for a final newline, so back()
  // is that word.
  EXPECT_EQ(lines[1], "dconf load /org/pantheon/terminal/settings/ <<COLORS");
  EXPECT_EQ(lines.back(), "COLORS");
  for (const std::string &line : lines) {
    // rfind from position 0 can match only at the start of the line, so this and the tests below
    // ask for a prefix.
    if (line.rfind("palette='", 0) == 0) {
      for (int c = 0; c < PaletteColors; c++) {
        unsigned v;
        char after;
        // The list starts after the 9 characters of "palette='", and each entry takes 8: '#', six
        // digits and a separator. Colour 2 is thus at 9 + 16 = 25. Reading the separator too
        // proves that each colour has exactly six digits: ':' follows the first fifteen and the
        // closing quote the last.
        EXPECT_EQ(sscanf(line.c_str() + 9 + 8 * c, "#%6x%c", &v, &after), 2)
            << line;
        EXPECT_EQ(after, c < 15 ? ':' : '\'') << line;
        got.Ansi(c, Rgb(v >> 16, (v >> 8) & 255, v & 255));
      }
    }
    if (line.rfind("foreground='", 0) == 0)
      got.named[ForegroundColor] = SharpIn(line);
    if (line.rfind("background='", 0) == 0)
      got.named[BackgroundColor] = SharpIn(line);
    if (line.rfind("cursor-color='", 0) == 0)
      got.named[CursorColor] = SharpIn(line);
  }
  return got;
}

static Parsed ParseCosmicTerm(const std::string &text) {
  Parsed got;
  static const char *const names[8] = {"black", "red",     "green", "yellow",
                                       "blue",  "magenta", "cyan",  "white"};
  // The group the current line is in, such as "bright", or empty at the top level. The same colour
  // names occur in more than one group, so a line means nothing without it.
  std::string set;
  std::map<std::string, NamedColor> keys = {{"background", BackgroundColor},
                                            {"foreground", ForegroundColor},
                                            {"cursor", CursorColor},
                                            {"bright_foreground", BoldColor}};
  for (const std::string &line : LinesOf(text)) {
    char key[32];
    unsigned v;
    if (line.find("),") != std::string::npos)
      set.clear();
    // The count is 1 as soon as the key is read, whether or not a '(' follows, so the line's last
    // character has to show that a group opens. An empty line fails the scan first, and back() is
    // never called on it.
    if (sscanf(line.c_str(), " %31[a-z_]: (", key) == 1 && line.back() == '(') {
      set = key;
      continue;
    }
    if (sscanf(line.c_str(), " %31[a-z_]: \"#%6x\"", key, &v) != 2)
      continue;
    Color c = Rgb(v >> 16, (v >> 8) & 255, v & 255);
    // "red" inside bright is 1 + 8 = 9; in another group it is 1.
    for (int k = 0; k < 8; k++)
      if (key == std::string(names[k]))
        got.Ansi(k + (set == "bright" ? 8 : 0), c);
    // Named colours count only at the top level, after the "),", that closes a group has cleared
    // the set.
    if (set.empty() && keys.count(key))
      got.named[keys[key]] = c;
  }
  return got;
}

static Parsed ParseBase16Shell(const std::string &text) {
  Parsed got;
  for (const std::string &line : LinesOf(text)) {
    int c;
    unsigned r, g, b, v;
    char code;
    // Four conversions: "put_template 1 \"cc/00/00\"" gives index 1 and its three components. The
    // put_template_custom lines fail at the %d, where they have an underscore.
    if (sscanf(line.c_str(), "put_template %d \"%x/%x/%x\"", &c, &r, &g, &b) ==
        4)
      got.Ansi(c, Rgb(r, g, b));
    // The leading blank in the pattern skips any indentation, so these lines are found inside a
    // shell block as well as at the margin.
    if (sscanf(line.c_str(), " put_template_custom P%c \"%6x\"", &code, &v) ==
        2) {
      EXPECT_TRUE(code >= 'g' && code <= 'm') << line;
      // In the order of the letters g to m, as the index is the letter's distance from 'g': "Pi"
      // is entry 2, the bold colour. The order must not change.
      static const NamedColor codes[] = {
          ForegroundColor,          BackgroundColor,          BoldColor,
          SelectionBackgroundColor, SelectionForegroundColor, CursorColor,
          CursorTextColor};
      got.named[codes[code - 'g']] = Rgb(v >> 16, (v >> 8) & 255, v & 255);
    }
  }
  return got;
}

static Parsed ParseMintty(const std::string &text) {
  Parsed got;
  static const char *const names[8] = {"Black", "Red",     "Green", "Yellow",
                                       "Blue",  "Magenta", "Cyan",  "White"};
  std::map<std::string, NamedColor> keys = {
      {"BackgroundColour", BackgroundColor},
      {"ForegroundColour", ForegroundColor},
      {"CursorColour", CursorColor},
      {"BoldColour", BoldColor},
      {"HighlightBackgroundColour", SelectionBackgroundColor},
      {"HighlightForegroundColour", SelectionForegroundColor}};
  for (const std::string &line : LinesOf(text)) {
    char key[32];
    unsigned r, g, b;
    if (line[0] == '#')
      continue;
    // Strict on purpose of the format: a line that is no comment must be a key with three decimal
    // numbers, so a blank line or a stray setting fails.
    EXPECT_EQ(sscanf(line.c_str(), "%31[A-Za-z]=%u,%u,%u", key, &r, &g, &b), 4)
        << line;
    // The low three bits choose the name and 8 and above add the prefix: 9 is "BoldRed".
    // "BoldColour" equals none of the sixteen and is left to the map below.
    for (int c = 0; c < PaletteColors; c++)
      if (std::string(c < 8 ? "" : "Bold") + names[c & 7] == key)
        got.Ansi(c, Rgb(r, g, b));
    if (keys.count(key))
      got.named[keys[key]] = Rgb(r, g, b);
  }
  return got;
}

// The XML read by libplist (klvt-convert reads it with pugixml), each
// colour's archive by libplist too, its NSRGB by sscanf.
static Parsed ParseTerminalApp(const std::string &text) {
  Parsed got;
  plist_t root = nullptr;
  plist_from_xml(text.data(), uint32_t(text.size()), &root);
  // Frees the whole tree on each way out. The nodes that plist_dict_get_item returns belong to it
  // and are not freed on their own.
  std::unique_ptr<void, void (*)(plist_t)> owner(root, plist_free);
  EXPECT_NE(root, nullptr);
  // EXPECT_NE does not stop the function, so this must. The empty result then fails the caller's
  // check of each colour.
  if (!root)
    return got;
  static const char *const names[8] = {"Black", "Red",     "Green", "Yellow",
                                       "Blue",  "Magenta", "Cyan",  "White"};
  // Each colour is a plist within the plist: the <data> holds a binary archive, which is parsed in
  // its turn. Returns false and leaves out alone where the key is absent, so the caller records
  // nothing and the test sees the gap.
  auto color = [&](const std::string &key, Color *out) {
    plist_t data = plist_dict_get_item(root, key.c_str());
    if (!data)
      return false;
    char *bytes = nullptr;
    uint64_t length = 0;
    plist_get_data_val(data, &bytes, &length);
    plist_t archive = nullptr;
    plist_from_bin(bytes, uint32_t(length), &archive);
    // libplist hands out data and strings as copies that the caller must free. The archive has its
    // own tree by now and needs these bytes no longer.
    free(bytes);
    std::unique_ptr<void, void (*)(plist_t)> kept(archive, plist_free);
    char *version = nullptr;
    plist_get_string_val(plist_dict_get_item(archive, "$archiver"), &version);
    EXPECT_STREQ(version, "NSKeyedArchiver");
    free(version);
    // Entry 0 of a keyed archive's objects is the "$null" placeholder, so the colour is entry 1.
    plist_t object =
        plist_array_get_item(plist_dict_get_item(archive, "$objects"), 1);
    uint64_t space = 0;
    plist_get_uint_val(plist_dict_get_item(object, "NSColorSpace"), &space);
    EXPECT_EQ(space, 2u);
    char *rgb = nullptr;
    plist_get_data_val(plist_dict_get_item(object, "NSRGB"), &rgb, &length);
    double r, g, b;
    // The data carries a length and need not end in NUL, so a string is made of it before sscanf.
    // The components are fractions of 1: 0.8 * 255 = 204, or cc. Rounding keeps a product that
    // falls just under a whole number from losing one.
    EXPECT_EQ(
        sscanf(std::string(rgb, length).c_str(), "%lf %lf %lf", &r, &g, &b), 3);
    free(rgb);
    *out = Rgb(unsigned(lround(r * 255)), unsigned(lround(g * 255)),
               unsigned(lround(b * 255)));
    return true;
  };
  for (int c = 0; c < PaletteColors; c++) {
    Color v;
    // Builds the key from the index: 1 is "ANSIRedColor", 9 is "ANSIBrightRedColor".
    if (color(std::string("ANSI") + (c < 8 ? "" : "Bright") + names[c & 7] +
                  "Color",
              &v))
      got.Ansi(c, v);
  }
  const std::pair<const char *, NamedColor> keys[] = {
      {"BackgroundColor", BackgroundColor},
      {"TextColor", ForegroundColor},
      {"CursorColor", CursorColor},
      {"SelectionColor", SelectionBackgroundColor},
      {"TextBoldColor", BoldColor}};
  for (const auto &k : keys) {
    Color v;
    if (color(k.first, &v))
      got.named[k.second] = v;
  }
  return got;
}

// Pairs a format's name, as FormatNamed takes it, with the parser that reads back what its writer
// wrote.
struct WrittenCase {
  const char *format;
  Parsed (*parse)(const std::string &text);
};

static const WrittenCase Written[] = {
    {"tilix", ParseTilix},
    {"gnome-terminal", ParseGnomeTerminal},
    {"ptyxis", ParsePtyxis},
    {"pantheon", ParsePantheon},
    {"cosmic-term", ParseCosmicTerm},
    {"base16-shell", ParseBase16Shell},
    {"mintty", ParseMintty},
    {"terminal-app", ParseTerminalApp},
};

TEST(DesktopFormats, WrittenFilesHoldTheThemeUnderTheirOwnKeys) {
  Palette theme = Theme();
  for (const WrittenCase &w : Written) {
    SCOPED_TRACE(w.format);
    const Format &f = *FormatNamed(w.format);
    std::vector<std::string> notes;
    // The theme goes through ForFormat first, but the result is compared with the theme as it was:
    // a colour the format can hold must come through both steps unchanged.
    std::string text = f.write(ForFormat(f, theme, &notes));
    Parsed got = w.parse(text);
    for (int c = 0; c < PaletteColors; c++) {
      EXPECT_TRUE(got.set[c]) << "colour " << c << "\n" << text;
      EXPECT_EQ(Hex(got.ansi[c]), Hex(theme.ansi[c])) << "colour " << c;
    }
    for (int n = 0; n < NamedColors; n++) {
      // f.named is a mask with a bit for each named colour the format holds. It is checked both
      // ways: a colour in the mask must be in the file, and one outside it must not be.
      bool kept = f.named & Named(NamedColor(n));
      EXPECT_EQ(got.named.count(NamedColor(n)), kept ? 1u : 0u)
          << NamedColorNames[n] << "\n"
          << text;
      // The count is asked first because operator[] would add a default colour for a missing key
      // and compare that.
      if (kept && got.named.count(NamedColor(n))) {
        EXPECT_EQ(Hex(got.named[NamedColor(n)]), Hex(theme.named[n]))
            << NamedColorNames[n];
      }
    }
  }
}

// A named colour that is wrong: the format's error, on its line, and the
// file still found as the format's.

static const char PtyxisColors[] =
    "Color0=#000000\nColor1=#aa0000\nColor2=#00aa00\nColor3=#aa5500\n"
    "Color4=#0000aa\nColor5=#aa00aa\nColor6=#00aaaa\nColor7=#aaaaaa\n"
    "Color8=#555555\nColor9=#ff5555\nColor10=#55ff55\nColor11=#ffff55\n"
    "Color12=#5555ff\nColor13=#ff55ff\nColor14=#55ffff\nColor15=#ffffff\n";
static const char MinttyColors[] =
    "Black=0,0,0\nRed=170,0,0\nGreen=0,170,0\nYellow=170,85,0\n"
    "Blue=0,0,170\nMagenta=170,0,170\nCyan=0,170,170\nWhite=170,170,170\n"
    "BoldBlack=85,85,85\nBoldRed=255,85,85\nBoldGreen=85,255,85\n"
    "BoldYellow=255,255,85\nBoldBlue=85,85,255\nBoldMagenta=255,85,255\n"
    "BoldCyan=85,255,255\nBoldWhite=255,255,255\n";
// A single line of the file, though written over several here; the same goes for the Pantheon and
// Tilix lists below.
static const char GnomePalette[] =
    "palette=['#000000', '#aa0000', '#00aa00', '#aa5500', '#0000aa', "
    "'#aa00aa', '#00aaaa', '#aaaaaa', '#555555', '#ff5555', '#55ff55', "
    "'#ffff55', '#5555ff', '#ff55ff', '#55ffff', '#ffffff']\n";
static const char PantheonPalette[] =
    "palette='#000000:#aa0000:#00aa00:#aa5500:#0000aa:#aa00aa:#00aaaa:"
    "#aaaaaa:#555555:#ff5555:#55ff55:#ffff55:#5555ff:#ff55ff:#55ffff:"
    "#ffffff'\n";
// Ends without a comma, so it has to be the last member of the object it is put into.
static const char TilixPalette[] =
    "\"palette\": [\"#000000\", \"#aa0000\", \"#00aa00\", \"#aa5500\", "
    "\"#0000aa\", \"#aa00aa\", \"#00aaaa\", \"#aaaaaa\", \"#555555\", "
    "\"#ff5555\", \"#55ff55\", \"#ffff55\", \"#5555ff\", \"#ff55ff\", "
    "\"#55ffff\", \"#ffffff\"]\n";

// Joins the parts with nothing between them. Each part must bring its own newlines, or the line
// numbers the cases expect would shift.
static std::string Cat(std::initializer_list<const char *> parts) {
  std::string s;
  for (const char *p : parts)
    s += p;
  return s;
}

TEST(DesktopFormats, AMalformedNamedColourIsRefusedOnItsLine) {
  const struct {
    const char *format;
    std::string text;
    int line;
    const char *says;
  } cases[] = {
      {"tilix",
       Cat({"{\n\"name\": \"x\",\n\"use-theme-colors\": false,\n",
            "\"background-color\": \"#12345\",\n", TilixPalette, "}\n"}),
       4, "\"background-color\""},
      {"tilix",
       Cat({"{\n\"name\": \"x\",\n\"use-theme-colors\": true,\n",
            "\"use-cursor-color\": true,\n\"cursor-background-color\": 7,\n",
            TilixPalette, "}\n"}),
       5, "must be a string"},
      {"gnome-terminal",
       Cat({"[/]\n", GnomePalette,
            "use-theme-colors=false\nforeground-color='rgb(1,2)'\n"}),
       4, "rgb(1,2)"},
      {"gnome-terminal",
       Cat({"[/]\n", GnomePalette,
            "cursor-colors-set=yes\ncursor-background-color='#fff'\n"}),
       3, "true or false"},
      {"ptyxis",
       Cat({"[Palette]\nName=x\nBackground=#000000\nForeground=#gggggg\n",
            PtyxisColors}),
       4, "#gggggg"},
      {"ptyxis",
       Cat({"[Palette]\nName=x\nBackground=#000000\nForeground=#ffffff\n",
            "Cursor=rgba(1,2,3,7)\n", PtyxisColors}),
       5, "rgba(1,2,3,7)"},
      {"pantheon",
       Cat({"#!/bin/sh\ndconf load /org/pantheon/terminal/settings/ <<X\n"
            "[/]\n",
            PantheonPalette, "cursor-color='#ff'\nX\n"}),
       5, "#ff"},
      {"cosmic-term",
       "(\n    name: \"x\",\n    normal: (black: \"#000000\"),\n"
       "    cursor: \"#00ff0\",\n)\n",
       4, "#00ff0"},
      {"base16-shell",
       "put_template 0 \"00/00/00\"\nput_template_var 10 \"zz/00/00\"\n", 2,
       "zz/00/00"},
      {"base16-shell",
       "put_template 0 \"00/00/00\"\n"
       "put_template_custom Pl \"12345g\"\n",
       2, "12345g"},
      {"mintty", Cat({MinttyColors, "CursorColour=255,0\n"}), 17, "255,0"},
      {"mintty", Cat({"BoldColour=300,0,0\n", MinttyColors}), 1, "0 to 255"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.format) + ": " + c.text);
    const Format &f = *FormatNamed(c.format);
    std::vector<std::string> notes;
    // The two exceptions mean different things: BadValue, that the format was recognised and a
    // value in it is wrong; BadInput, that the text is not in the format at all. Only the first
    // will do here, with the right line and text.
    try {
      ReadPalette(f, c.text, ReadOptions(), &notes);
      ADD_FAILURE() << "read";
    } catch (const BadValue &e) {
      EXPECT_EQ(e.line, c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << e.what();
    } catch (const BadInput &e) {
      ADD_FAILURE() << "not in the format's structure: " << e.what();
    }
    // Detection must not be put off by the bad value, or the user would hear that the format is
    // unknown and not which line is wrong. The formats are compared by address, so both calls must
    // give the same object.
    Detection d = DetectFormat(c.text, ReadOptions());
    EXPECT_EQ(d.format, &f) << d.refusals;
  }
}

// A colour archive in the .terminal that is no colour: its <data>'s line.
TEST(DesktopFormats, ATerminalAppColourThatIsNoArchiveIsRefusedOnItsLine) {
  const Format &f = *FormatNamed("terminal-app");
  Palette theme = Theme();
  std::string text = f.write(theme);
  size_t key = text.find("<key>TextColor</key>");
  ASSERT_NE(key, std::string::npos);
  // Searched for from the key on, since the colours before it have <data> elements of their own.
  size_t data = text.find("<data>", key);
  size_t end = text.find("</data>", data);
  // "YnBsaXN0MDA=" is "bplist00" and nothing after it.
  text.replace(data, end - data, "<data>\n\tYnBsaXN0MDA=\n\t");
  // The replacement starts at data, so that offset and the newlines before it are as they were.
  // One more than their number is the line of the <data> tag, not that of the key above it.
  int line = 1;
  for (size_t i = 0; i < data; i++)
    line += text[i] == '\n';
  std::vector<std::string> notes;
  try {
    ReadPalette(f, text, ReadOptions(), &notes);
    ADD_FAILURE() << "read";
  } catch (const BadValue &e) {
    EXPECT_EQ(e.line, line) << e.what();
    EXPECT_NE(std::string(e.what()).find("TextColor"), std::string::npos)
        << e.what();
  }
}

// For tests that care only about the palette or the exception: the notes are dropped, and what
// ReadPalette throws goes on to the caller.
static Palette Read(const char *format, const std::string &text,
                    const ReadOptions &options = ReadOptions()) {
  std::vector<std::string> notes;
  return ReadPalette(*FormatNamed(format), text, options, &notes);
}

TEST(DesktopFormats, PtyxisFacesThroughVariant) {
  std::string faces = Cat(
      {"[Palette]\nName=Faces\n\n[Dark]\n",
       "Background=#000000\nForeground=#ffffff\n", PtyxisColors, "\n[Light]\n",
       "Background=#ffffff\nForeground=rgb(0,0,0)\n", PtyxisColors});
  // Both faces share the same sixteen colours. The last "Color0" is the light face's, and changing
  // it alone shows whether the palette follows the face as the background does. Without options
  // the dark face is read.
  faces.replace(faces.rfind("Color0=#000000"), 14, "Color0=#eeeeee");
  ReadOptions light;
  // variantAsked says that a face was asked for, light which one. Asking is what makes the file
  // with one face below an error; the same file reads without it.
  light.light = light.variantAsked = true;
  EXPECT_EQ(Hex(Read("ptyxis", faces).named[BackgroundColor]), "000000");
  EXPECT_EQ(Hex(Read("ptyxis", faces).ansi[0]), "000000");
  Palette l = Read("ptyxis", faces, light);
  EXPECT_EQ(Hex(l.named[BackgroundColor]), "ffffff");
  EXPECT_EQ(Hex(l.named[ForegroundColor]), "000000");
  EXPECT_EQ(Hex(l.ansi[0]), "eeeeee");
  // One face: --variant does not apply; a [Dark] without a [Light] is
  // refused, as Ptyxis refuses it.
  std::string one = Cat({"[Palette]\nName=One\nBackground=#000000\n",
                         "Foreground=#ffffff\n", PtyxisColors});
  EXPECT_THROW(Read("ptyxis", one, light), BadValue);
  EXPECT_NO_THROW(Read("ptyxis", one));
  std::string dark = Cat({"[Palette]\nName=D\n[Dark]\nBackground=#000000\n",
                          "Foreground=#ffffff\n", PtyxisColors});
  EXPECT_THROW(Read("ptyxis", dark, light), BadValue);
}

TEST(DesktopFormats, GnomeTerminalProfilesByDefaultAndByName) {
  // The default is the second profile, so that a reader which just takes the first is caught. The
  // names in the headings, a and b, differ from the visible ones, One and Two.
  std::string dump =
      Cat({"[/]\ndefault='b'\nlist=['a', 'b']\n\n[:a]\nvisible-name='One'\n"
           "background-color='#ffffff'\n",
           GnomePalette,
           "\n[:b]\nvisible-name='Two'\nuse-theme-colors=false\n"
           "background-color='rgb(1,2,3)'\nforeground-color='#040506'\n",
           GnomePalette});
  Palette byDefault = Read("gnome-terminal", dump);
  EXPECT_EQ(byDefault.name, "Two");
  EXPECT_EQ(Hex(byDefault.named[BackgroundColor]), "010203");
  ReadOptions one;
  // A scheme is chosen by its visible name, not by the a of its heading.
  one.scheme = "One";
  Palette named = Read("gnome-terminal", dump, one);
  EXPECT_EQ(named.name, "One");
  // use-theme-colors is true unless the profile says otherwise.
  EXPECT_FALSE(named.has[BackgroundColor]);
  ReadOptions none;
  none.scheme = "Three";
  try {
    Read("gnome-terminal", dump, none);
    ADD_FAILURE() << "read";
  } catch (const BadValue &e) {
    // The error for an unknown name must list the profiles there are.
    EXPECT_NE(std::string(e.what()).find("One, Two"), std::string::npos)
        << e.what();
  }
  std::string noDefault = dump;
  // Takes the default key away but leaves the section in place. With two profiles and nothing to
  // choose by, the reader must refuse and not pick one.
  noDefault.replace(noDefault.find("default='b'"), 11, "x=1");
  EXPECT_THROW(Read("gnome-terminal", noDefault), BadValue);
}

// Tilix's JSON is found as Tilix's, mintty's keys under MobaXterm's
// [Colors] are no mintty theme, and a shell script that does more than
// load Pantheon's settings is no Pantheon theme.
TEST(DesktopFormats, TheStructureTellsTheFormatsApart) {
  std::string tilix = Cat(
      {"{\"name\": \"t\", \"use-theme-colors\": true,\n", TilixPalette, "}\n"});
  Detection d = DetectFormat(tilix, ReadOptions());
  ASSERT_NE(d.format, nullptr) << d.refusals;
  EXPECT_STREQ(d.format->name, "tilix");
  // No other format may claim the text as well.
  EXPECT_TRUE(d.also.empty());
  std::vector<std::string> notes;
  // The heading alone makes the difference: the same sixteen lines without it are detected as
  // mintty's just below.
  EXPECT_THROW(ReadPalette(*FormatNamed("mintty"),
                           Cat({"[Colors]\n", MinttyColors}), ReadOptions(),
                           &notes),
               BadInput);
  Detection mintty = DetectFormat(MinttyColors, ReadOptions());
  ASSERT_NE(mintty.format, nullptr) << mintty.refusals;
  EXPECT_STREQ(mintty.format->name, "mintty");
  // Terminator's profiles have a palette too, not a list.
  try {
    ReadPalette(*FormatNamed("gnome-terminal"),
                "[profiles]\n[[default]]\npalette = \"#000000:#ffffff\"\n",
                ReadOptions(), &notes);
    ADD_FAILURE() << "read";
  } catch (const BadValue &e) {
    ADD_FAILURE() << "taken for a GNOME Terminal profile: " << e.what();
  } catch (const BadInput &) {}
  // Apart from the rm line this has the shape of the Pantheon script in the malformed cases, which
  // is recognised. The extra command must make it BadInput, a matter of structure and not of a
  // value.
  std::string script = Cat({"#!/bin/sh\nrm -rf ~/x\n"
                            "dconf load /org/pantheon/terminal/settings/ <<X\n"
                            "[/]\n",
                            PantheonPalette, "X\n"});
  EXPECT_THROW(
      ReadPalette(*FormatNamed("pantheon"), script, ReadOptions(), &notes),
      BadInput);
}

// Debian's tilix package installs its schemes here; each read as the
// test reads its JSON.
TEST(DesktopFormats, TilixsOwnSchemesRead) {
  const std::string folder = "/usr/share/tilix/schemes";
  std::vector<std::string> files;
  // Where the folder is missing opendir gives null, the list stays empty, and the test is skipped
  // below instead of failing on a machine without the package.
  if (DIR *dir = opendir(folder.c_str())) {
    while (dirent *e = readdir(dir))
      if (strstr(e->d_name, ".json"))
        files.push_back(e->d_name);
    closedir(dir);
  }
  if (files.empty())
    GTEST_SKIP() << "no Tilix schemes at " << folder << " (Debian's tilix)";
  for (const std::string &file : files) {
    SCOPED_TRACE(file);
    std::ifstream in(folder + "/" + file);
    std::stringstream s;
    s << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(s.str());
    Detection d = DetectFormat(s.str(), ReadOptions());
    ASSERT_NE(d.format, nullptr) << d.refusals;
    EXPECT_STREQ(d.format->name, "tilix");
    Palette p = Read("tilix", s.str());
    EXPECT_EQ(p.name, j["name"].get<std::string>());
    for (int c = 0; c < PaletteColors; c++)
      EXPECT_EQ(Hex(p.ansi[c]),
                Hex(SharpIn(j["palette"][size_t(c)].get<std::string>())))
          << c;
    // The conversion throws if the key is missing or is no boolean, so each scheme has to state
    // it.
    bool themeColors = j["use-theme-colors"];
    // A background counts only if the scheme does not use the theme's colours and has the key.
    // With use-theme-colors true it must be left out even where the file gives one.
    EXPECT_EQ(p.has[BackgroundColor],
              !themeColors && j.contains("background-color"));
    if (p.has[ForegroundColor]) {
      EXPECT_EQ(Hex(p.named[ForegroundColor]),
                Hex(SharpIn(j["foreground-color"].get<std::string>())));
    }
  }
}
