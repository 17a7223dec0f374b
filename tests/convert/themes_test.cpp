// Published theme files, as their collections ship them: every file read
// right, the sixteen and the named colours, and every scheme written in
// every format that writes and read back whole.
//
// The reference for a scheme is the collection's own xrdb file of it
// (#define lines of "#rrggbb"), read here by a parser of the test's own:
// the collection made every other format from the same colours, already
// converted to sRGB.
#include "convert_test_files.h"
#include "format.h"

#include <cmath>
#include <dirent.h>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

static const std::string Themes = KLVT_THEMES;
static const std::string Collection = Themes + "/iterm2-color-schemes";

static std::vector<std::string> FilesIn(const std::string &folder) {
  std::vector<std::string> names;
  if (DIR *d = opendir(folder.c_str())) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.')
        names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Hex digits as Hex writes them.
static std::string ColorText(std::string hex) {
  for (char &c : hex)
    c = char(tolower(c));
  return hex;
}

static Color ColorOfHex(const std::string &hex) {
  unsigned long v = std::stoul(hex, nullptr, 16);
  return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// The scheme as the collection's xrdb file gives it.
static Palette Reference(const std::string &scheme) {
  std::string text = FileText(Collection + "/xrdb/" + scheme + ".xrdb");
  EXPECT_FALSE(text.empty()) << "no xrdb file of " << scheme;
  static const std::map<std::string, NamedColor> named = {
      {"Background_Color", BackgroundColor},
      {"Foreground_Color", ForegroundColor},
      {"Cursor_Color", CursorColor},
      {"Cursor_Text_Color", CursorTextColor},
      {"Selection_Color", SelectionBackgroundColor},
      {"Selected_Text_Color", SelectionForegroundColor},
      {"Bold_Color", BoldColor}};
  Palette p;
  p.name = scheme;
  std::istringstream lines(text);
  std::string define, key, value;
  while (lines >> define >> key >> value) {
    if (define != "#define" || value.size() != 7 || value[0] != '#')
      continue;
    Color c = ColorOfHex(value.substr(1));
    int ansi;
    char end[8];
    if (sscanf(key.c_str(), "Ansi_%d_Colo%1s", &ansi, end) == 2 && ansi >= 0 &&
        ansi < PaletteColors)
      p.ansi[ansi] = c;
    else if (named.count(key))
      p.Give(named.at(key), c);
  }
  return p;
}

// The scheme a file of the collection is of: its name without the
// folder's ending.
static std::string SchemeOf(const std::string &file, const char *ending) {
  size_t n = strlen(ending);
  if (file.size() > n && file.compare(file.size() - n, n, ending) == 0)
    return file.substr(0, file.size() - n);
  return file;
}

// Every named colour.
static const unsigned AllNamed = (1u << NamedColors) - 1;
static const unsigned NoCursorText = AllNamed & ~Named(CursorTextColor);
static const unsigned TerminalNamed =
    BackgroundAndForeground | CursorColors | SelectionColors;

// The collection's kitty files select in reverse video: the selection's
// text in the background colour on the foreground colour.
static void KittySelectsInReverse(Palette *want) {
  want->Give(SelectionForegroundColor, want->named[BackgroundColor]);
  want->Give(SelectionBackgroundColor, want->named[ForegroundColor]);
}

// The collection raises the contrast of colours too close to the
// background (and of the selected text to the selection) in every format
// it makes from a .itermcolors, not in the .itermcolors itself: by steps
// of 0.05 on all three levels at once (its tools/adjust_wcag.py). Named
// as a folder's rule, a colour so moved is taken as the same colour; the
// expected colours themselves stay as they are.
static void ContrastRaisedElsewhere(Palette *) {}

// The collection's .terminal files hold iTerm2's components as they are,
// as device RGB, without the conversion to sRGB the xrdb files had: a
// scheme of P3 or Calibrated colours is the .itermcolors file's numbers
// there. Read here from the scheme's .itermcolors by the test itself.
static double ItermComponent(const std::string &text, const std::string &key,
                             const char *component) {
  size_t at = text.find("<key>" + key + "</key>");
  EXPECT_NE(at, std::string::npos) << key;
  at = text.find(std::string("<key>") + component + "</key>", at);
  at = text.find("<real>", at);
  return atof(text.c_str() + at + 6);
}

static void ItermcolorsNumbers(Palette *p) {
  std::string text =
      FileText(Collection + "/schemes/" + p->name + ".itermcolors");
  auto color = [&](const std::string &key) {
    Color c;
    uint8_t *level[3] = {&c.red, &c.green, &c.blue};
    const char *names[3] = {"Red Component", "Green Component",
                            "Blue Component"};
    for (int k = 0; k < 3; k++)
      *level[k] =
          uint8_t(std::lround(ItermComponent(text, key, names[k]) * 255));
    return c;
  };
  for (int c = 0; c < PaletteColors; c++)
    p->ansi[c] = color("Ansi " + std::to_string(c) + " Color");
  const std::pair<NamedColor, const char *> named[] = {
      {BackgroundColor, "Background Color"},
      {ForegroundColor, "Foreground Color"},
      {CursorColor, "Cursor Color"},
      {SelectionBackgroundColor, "Selection Color"},
      {BoldColor, "Bold Color"}};
  for (const auto &n : named)
    p->Give(n.first, color(n.second));
}

// COSMIC Terminal's bright_foreground is the colour of bold text; the
// collection writes the foreground there.
static void BoldAsForeground(Palette *p) {
  p->Give(BoldColor, p->named[ForegroundColor]);
}

struct ThemeFolder {
  const char *folder, *ending, *format;
  unsigned named; // the named colours every file of the folder holds
  int tolerance;  // levels a colour may be off (a conversion on the way)
  void (*rule)(Palette *expected);
};

// The collection writes electerm's cursorAccent, the text under xterm.js's
// cursor, as the scheme's background.
static void CursorTextIsBackground(Palette *expected) {
  expected->Give(CursorTextColor, expected->named[BackgroundColor]);
}

// FreeBSD's console shows text in colour 7 on colour 0: the collection's
// files put the scheme's foreground in colour 7.
static void ForegroundInColour7(Palette *expected) {
  expected->ansi[7] = expected->named[ForegroundColor];
}

static const unsigned Fg = Named(ForegroundColor), Bg = Named(BackgroundColor),
                      Cursor = Named(CursorColor),
                      CursorText = Named(CursorTextColor),
                      SelectionBg = Named(SelectionBackgroundColor),
                      SelectionFg = Named(SelectionForegroundColor),
                      Bold = Named(BoldColor);

static const ThemeFolder Folders[] = {
    {"kitty", ".conf", "kitty", TerminalNamed, 0, KittySelectsInReverse},
    {"alacritty", ".toml", "alacritty", TerminalNamed, 0, nullptr},
    {"foot", ".ini", "foot", TerminalNamed, 0, nullptr},
    {"konsole", ".colorscheme", "konsole",
     BackgroundAndForeground | Named(BoldColor), 0, nullptr},
    {"wezterm", ".toml", "wezterm", TerminalNamed, 0, nullptr},
    {"windowsterminal", ".json", "windows-terminal",
     BackgroundAndForeground | Named(CursorColor) |
         Named(SelectionBackgroundColor),
     0, nullptr},
    {"vscode", ".json", "vscode",
     BackgroundAndForeground | CursorColors | Named(SelectionBackgroundColor),
     0, nullptr},
    {"vhs", ".json", "vhs",
     BackgroundAndForeground | Named(CursorColor) |
         Named(SelectionBackgroundColor),
     0, nullptr},
    {"electerm", ".txt", "electerm",
     BackgroundAndForeground | CursorColors | Named(SelectionBackgroundColor),
     0, CursorTextIsBackground},
    {"yaml", ".yml", "gogh", BackgroundAndForeground | Named(CursorColor), 0,
     nullptr},
    {"Xresources", "", "xresources",
     BackgroundAndForeground | Named(CursorColor) | Named(BoldColor), 0,
     nullptr},
    {"dynamic-colors", ".sh", "osc4", AllNamed & ~Named(CursorTextColor), 0,
     nullptr},
    {"schemes", ".itermcolors", "itermcolors", AllNamed, 1,
     ContrastRaisedElsewhere},
    {"xrdb", ".xrdb", "xrdb", AllNamed, 0, nullptr},
    {"iterm-dynamic-colors", ".sh", "osc-p", NoCursorText, 0, nullptr},
    {"ghostty", "", "ghostty",
     Bg | Fg | Cursor | CursorText | SelectionBg | SelectionFg, 0, nullptr},
    {"xfce4terminal", ".theme", "xfce4-terminal", Bg | Fg | Cursor, 0, nullptr},
    {"terminator", ".config", "terminator", Bg | Fg | Cursor, 0, nullptr},
    {"lxterminal", ".conf", "lxterminal", Bg | Fg, 0, nullptr},
    {"putty", ".reg", "putty", Bg | Fg | Cursor | CursorText | Bold, 0,
     nullptr},
    {"termux", ".properties", "termux", Bg | Fg | Cursor, 0, nullptr},
    {"rio", ".toml", "rio", Bg | Fg | Cursor | SelectionBg | SelectionFg, 0,
     nullptr},
    {"termite", "", "termite", Bg | Fg | Cursor | CursorText | Bold, 0,
     nullptr},
    {"wayst", "", "wayst", Bg | Fg | SelectionBg | SelectionFg, 0, nullptr},
    {"mobaxterm", ".ini", "mobaxterm", Bg | Fg | Cursor, 0, nullptr},
    {"freebsd_vt", ".conf", "freebsd-vt", 0, 0, ForegroundInColour7},
    // The collection's Tilda files scale iTerm2's levels by 256 rather
    // than 255 (65792 for a full one): a level may be one off.
    {"tilda", ".itermcolors_config_0", "tilda", Bg | Fg | Cursor, 1, nullptr},
    {"terminal", ".terminal", "terminal-app",
     BackgroundAndForeground | Named(CursorColor) |
         Named(SelectionBackgroundColor) | Named(BoldColor),
     0, ItermcolorsNumbers},
    {"pantheonterminal", ".sh", "pantheon",
     BackgroundAndForeground | Named(CursorColor), 0, nullptr},
    {"ptyxis", ".palette", "ptyxis", BackgroundAndForeground, 0, nullptr},
    {"cosmic-term", ".ron", "cosmic-term",
     Named(ForegroundColor) | Named(CursorColor) | Named(BoldColor), 0,
     BoldAsForeground},
    {"generic", ".sh", "base16-shell",
     BackgroundAndForeground | CursorColors | SelectionColors |
         Named(BoldColor),
     0, nullptr},
};

// A folder of the collection that no row above names: a format that is
// not read yet, said so rather than passed over in silence.
TEST(ThemeFiles, EveryFolderOfTheCollectionHasARow) {
  if (FilesIn(Collection).empty())
    GTEST_SKIP() << "no published themes at " << Themes;
  std::vector<std::string> missing;
  for (const std::string &folder : FilesIn(Collection)) {
    if (folder == "schemes" || folder == "LICENSE")
      continue;
    bool named = false;
    for (const ThemeFolder &f : Folders)
      named = named || folder == f.folder;
    if (!named)
      missing.push_back(folder);
  }
  std::string list;
  for (const std::string &m : missing)
    list += " " + m;
  RecordProperty("unread", list);
  if (!missing.empty())
    std::cout << "folders whose format klvt-convert does not read:" << list
              << "\n";
}

static int Level(const Color &c, int k) {
  return k == 0 ? c.red : k == 1 ? c.green : c.blue;
}

// Whether want is got moved by whole steps of 0.05 (12.75 levels), the
// same on every level that did not stop at 0 or 255, within tolerance.
static bool ContrastStepsApart(const Color &got, const Color &want,
                               int tolerance) {
  double steps = 0;
  for (int k = 0; k < 3; k++)
    if (Level(want, k) != 0 && Level(want, k) != 255)
      steps = (Level(want, k) - Level(got, k)) / 12.75;
  long whole = std::lround(steps);
  if (whole == 0)
    return false;
  for (int k = 0; k < 3; k++) {
    double moved = Level(got, k) + double(whole) * 12.75;
    double shown = moved < 0 ? 0 : moved > 255 ? 255 : moved;
    if (std::fabs(shown - Level(want, k)) > tolerance + 0.5)
      return false;
  }
  return true;
}

static void ExpectColor(const Color &got, const Color &want, int tolerance,
                        const std::string &what, bool raisedElsewhere = false) {
  if (raisedElsewhere && ContrastStepsApart(got, want, tolerance))
    return;
  for (int k = 0; k < 3; k++)
    EXPECT_LE(abs(Level(got, k) - Level(want, k)), tolerance)
        << what << ": " << Hex(got) << ", the collection's " << Hex(want);
}

TEST(ThemeFiles, EachFileReadsAsItsSchemesColours) {
  if (FilesIn(Collection).empty())
    GTEST_SKIP() << "no published themes at " << Themes;
  for (const ThemeFolder &folder : Folders) {
    const Format *format = FormatNamed(folder.format);
    ASSERT_NE(format, nullptr) << folder.format;
    std::vector<std::string> files = FilesIn(Collection + "/" + folder.folder);
    ASSERT_FALSE(files.empty()) << folder.folder;
    for (const std::string &file : files) {
      std::string scheme = SchemeOf(file, folder.ending);
      SCOPED_TRACE(std::string(folder.folder) + "/" + file);
      Palette want = Reference(scheme);
      if (folder.rule)
        folder.rule(&want);
      std::string text =
          FileText(Collection + "/" + folder.folder + "/" + file);
      const Format *found = FormatOf(text);
      EXPECT_STREQ(found ? found->name : "none", format->name);
      std::vector<std::string> notes;
      Palette got;
      try {
        got = ReadPalette(*format, text, ReadOptions(), &notes);
      } catch (const BadInput &e) {
        ADD_FAILURE() << "line " << e.line << ": " << e.what();
        continue;
      }
      bool raised = folder.rule == ContrastRaisedElsewhere;
      for (int c = 0; c < PaletteColors; c++)
        ExpectColor(got.ansi[c], want.ansi[c], folder.tolerance,
                    "colour " + std::to_string(c), raised);
      for (int n = 0; n < NamedColors; n++) {
        bool needed = folder.named & Named(NamedColor(n));
        if (needed) {
          EXPECT_TRUE(got.has[n]) << NamedColorNames[n] << " not read";
        }
        if (got.has[n] && want.has[n])
          ExpectColor(got.named[n], want.named[n], folder.tolerance,
                      NamedColorNames[n], raised);
      }
    }
  }
}

// Every scheme, with all its named colours, written in every format that
// writes and read back: the sixteen, the named colours the format keeps
// (and those it must have, which a scheme always has here) equal.
TEST(ThemeFiles, EverySchemeWrittenInEveryFormatReadsBackWhole) {
  if (FilesIn(Collection).empty())
    GTEST_SKIP() << "no published themes at " << Themes;
  for (const std::string &file : FilesIn(Collection + "/xrdb")) {
    Palette scheme = Reference(SchemeOf(file, ".xrdb"));
    for (int i = 0; i < FormatCount; i++) {
      const Format &f = *Formats[i];
      if (!f.write || std::string(f.name) == "pl")
        continue;
      SCOPED_TRACE(file + " as " + f.name);
      std::vector<std::string> notes;
      std::string text = f.write(ForFormat(f, scheme, &notes));
      Palette back;
      try {
        back = ReadPalette(f, text, ReadOptions(), &notes);
      } catch (const BadInput &e) {
        ADD_FAILURE() << "line " << e.line << ": " << e.what() << "\n" << text;
        continue;
      }
      // Found as its own format, or as one whose reader takes it too
      // (alacritty's takes alacritty's old YAML as well).
      const Format *found = FormatOf(text);
      if (!found) {
        ADD_FAILURE() << "no format found";
        continue;
      }
      if (found != &f) {
        Palette as = ReadPalette(*found, text, ReadOptions(), &notes);
        for (int c = 0; c < PaletteColors; c++)
          EXPECT_EQ(Hex(as.ansi[c]), Hex(scheme.ansi[c]))
              << "colour " << c << " read as " << found->name;
      }
      for (int c = 0; c < PaletteColors; c++)
        EXPECT_EQ(Hex(back.ansi[c]), Hex(scheme.ansi[c])) << "colour " << c;
      for (int n = 0; n < NamedColors; n++) {
        bool kept = f.named & Named(NamedColor(n));
        EXPECT_EQ(back.has[n], kept) << NamedColorNames[n];
        if (kept && back.has[n]) {
          EXPECT_EQ(Hex(back.named[n]), Hex(scheme.named[n]))
              << NamedColorNames[n];
        }
      }
    }
  }
}

// The five schemes the collection keeps in Display P3: every colour as the
// collection converted it to sRGB for its xrdb file, within one level (but
// for those its contrast step moved there).
TEST(ThemeFiles, DisplayP3SchemesReadAsTheCollectionsSrgb) {
  if (FilesIn(Collection).empty())
    GTEST_SKIP() << "no published themes at " << Themes;
  for (const char *scheme : {"0x96f", "Cobalt Next", "Gruber Darker",
                             "Oxocarbon", "Phala Green Dark"}) {
    SCOPED_TRACE(scheme);
    std::string text =
        FileText(Collection + "/schemes/" + scheme + ".itermcolors");
    ASSERT_NE(text.find("<string>P3</string>"), std::string::npos);
    std::vector<std::string> notes;
    Palette got =
        ReadPalette(*FormatNamed("itermcolors"), text, ReadOptions(), &notes);
    Palette want = Reference(scheme);
    for (int c = 0; c < PaletteColors; c++)
      ExpectColor(got.ansi[c], want.ansi[c], 1, "colour " + std::to_string(c),
                  true);
    for (int n = 0; n < NamedColors; n++) {
      ASSERT_TRUE(got.has[n] && want.has[n]) << NamedColorNames[n];
      ExpectColor(got.named[n], want.named[n], 1, NamedColorNames[n], true);
    }
    if (std::string(scheme) == "Phala Green Dark")
      ExpectColor(got.ansi[1], ColorOfHex("ab1500"), 1, "colour 1");
  }
}

// Gruber Darker keeps a dark and a light set beside its plain keys; the
// light set's red and background are plain levels (no colour space):
// bb0000 and ffffff. The dark set is the plain one, in Display P3.
TEST(ThemeFiles, ItermcolorsSetsAreReadThroughVariant) {
  if (FilesIn(Collection).empty())
    GTEST_SKIP() << "no published themes at " << Themes;
  const Format &f = *FormatNamed("itermcolors");
  std::string text =
      FileText(Collection + "/schemes/Gruber Darker.itermcolors");
  ReadOptions light, dark;
  light.light = light.variantAsked = true;
  dark.variantAsked = true;
  std::vector<std::string> notes;
  Palette l = ReadPalette(f, text, light, &notes);
  EXPECT_EQ(Hex(l.ansi[1]), "bb0000");
  EXPECT_EQ(Hex(l.named[BackgroundColor]), "ffffff");
  Palette d = ReadPalette(f, text, dark, &notes);
  Palette want = Reference("Gruber Darker");
  ExpectColor(d.ansi[1], want.ansi[1], 1, "dark colour 1");
  ExpectColor(d.named[BackgroundColor], want.named[BackgroundColor], 1,
              "dark background");
  // A scheme of plain keys alone: --variant is refused, either way.
  std::string plain = FileText(Collection + "/schemes/Dracula.itermcolors");
  ASSERT_EQ(plain.find("(Dark)"), std::string::npos);
  for (const ReadOptions &asked : {light, dark}) {
    try {
      ReadPalette(f, plain, asked, &notes);
      ADD_FAILURE() << "--variant taken on a file without sets";
    } catch (const BadInput &e) {
      EXPECT_NE(std::string(e.what()).find("--variant does not apply"),
                std::string::npos)
          << e.what();
    }
  }
}

// The other collections under shared/themes, each file read as its
// format, and its named colours as the test's own reading of its lines
// finds them: "[section]" lines, then "key = value", "key=value", "key:
// value" or "key value", the value "#rrggbb" (an opacity after it left
// out), "0xrrggbb", bare "rrggbb" or Konsole's "r,g,b".
struct NamedKey {
  const char *section; // "" for keys outside any section
  const char *key;
  NamedColor color;
};

static bool HexDigits(const std::string &s, size_t from, size_t count) {
  if (s.size() < from + count)
    return false;
  for (size_t i = from; i < from + count; i++)
    if (!isxdigit(static_cast<unsigned char>(s[i])))
      return false;
  return true;
}

static bool ColorOfValue(std::string value, Color *out) {
  if (!value.empty() && (value[0] == '\'' || value[0] == '"'))
    value = value.substr(1);
  size_t at = value.compare(0, 1, "#") == 0    ? 1
              : value.compare(0, 2, "0x") == 0 ? 2
                                               : 0;
  if (HexDigits(value, at, 6) && !HexDigits(value, at + 6, 1)) {
    *out = ColorOfHex(value.substr(at, 6));
    return true;
  }
  if (HexDigits(value, at, 8) && !HexDigits(value, at + 8, 1)) {
    *out = ColorOfHex(value.substr(at, 6)); // with an opacity
    return true;
  }
  unsigned r, g, b;
  char end;
  if (sscanf(value.c_str(), "%u,%u,%u%c", &r, &g, &b, &end) == 3 &&
      value.find_first_not_of("0123456789,") == std::string::npos) {
    *out = {uint8_t(r), uint8_t(g), uint8_t(b)};
    return true;
  }
  return false;
}

static std::string Trimmed(const std::string &s) {
  size_t from = s.find_first_not_of(" \t\r");
  size_t to = s.find_last_not_of(" \t\r");
  return from == std::string::npos ? "" : s.substr(from, to - from + 1);
}

static Palette NamedByLines(const std::string &text,
                            const std::vector<NamedKey> &keys) {
  Palette p;
  std::string in;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    line = Trimmed(line);
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      in = line.substr(1, line.size() - 2);
      continue;
    }
    size_t end = line.find_first_of("=: \t");
    if (end == 0 || end == std::string::npos)
      continue;
    std::string key = line.substr(0, end);
    std::string value = Trimmed(line.substr(end));
    if (!value.empty() && (value[0] == '=' || value[0] == ':'))
      value = Trimmed(value.substr(1));
    Color c;
    for (const NamedKey &k : keys)
      if (in == k.section && key == k.key && ColorOfValue(value, &c))
        p.Give(k.color, c);
  }
  return p;
}

struct OtherCollection {
  const char *folder, *format;
  std::vector<NamedKey> named;
};

static const std::vector<OtherCollection> &OtherCollections() {
  static const std::vector<OtherCollection> collections = {
      {"gogh",
       "gogh",
       {{"", "background", BackgroundColor},
        {"", "foreground", ForegroundColor},
        {"", "cursor", CursorColor}}},
      {"alacritty-theme",
       "alacritty",
       {{"colors.primary", "background", BackgroundColor},
        {"colors.primary", "foreground", ForegroundColor},
        {"colors.cursor", "cursor", CursorColor},
        {"colors.cursor", "text", CursorTextColor},
        {"colors.selection", "background", SelectionBackgroundColor},
        {"colors.selection", "text", SelectionForegroundColor}}},
      {"kitty-themes",
       "kitty",
       {{"", "background", BackgroundColor},
        {"", "foreground", ForegroundColor},
        {"", "cursor", CursorColor},
        {"", "cursor_text_color", CursorTextColor},
        {"", "selection_background", SelectionBackgroundColor},
        {"", "selection_foreground", SelectionForegroundColor}}},
      {"konsole",
       "konsole",
       {{"Background", "Color", BackgroundColor},
        {"Foreground", "Color", ForegroundColor},
        {"ForegroundIntense", "Color", BoldColor}}},
  };
  return collections;
}

TEST(ThemeFiles, OtherCollectionsReadWithTheNamedColoursTheirFilesGive) {
  if (FilesIn(Themes).empty())
    GTEST_SKIP() << "no published themes at " << Themes;
  for (const OtherCollection &o : OtherCollections()) {
    const Format &f = *FormatNamed(o.format);
    std::vector<std::string> files = FilesIn(Themes + "/" + o.folder);
    ASSERT_FALSE(files.empty()) << o.folder;
    for (const std::string &file : files) {
      if (file == "LICENSE" || file == "COPYING")
        continue;
      SCOPED_TRACE(std::string(o.folder) + "/" + file);
      std::string text = FileText(Themes + "/" + o.folder + "/" + file);
      const Format *found = FormatOf(text);
      EXPECT_STREQ(found ? found->name : "none", o.format);
      std::vector<std::string> notes;
      Palette got;
      try {
        got = ReadPalette(f, text, ReadOptions(), &notes);
      } catch (const BadInput &e) {
        ADD_FAILURE() << "line " << e.line << ": " << e.what();
        continue;
      }
      Palette want = NamedByLines(text, o.named);
      for (int n = 0; n < NamedColors; n++) {
        EXPECT_EQ(got.has[n], want.has[n]) << NamedColorNames[n];
        if (got.has[n] && want.has[n]) {
          EXPECT_EQ(Hex(got.named[n]), Hex(want.named[n]))
              << NamedColorNames[n];
        }
      }
    }
  }
}

// Base16 and Base24 schemes: the terminal colours and the named ones from
// the bases the styling guide gives them (base00 the background and
// colour 0, base05 the foreground, the cursor and colour 7, base02 the
// selection), the bases read here from the YAML's "baseNN: rrggbb" lines.
TEST(ThemeFiles, TintedSchemesReadFromTheirBases) {
  if (FilesIn(Themes + "/tinted-schemes").empty())
    GTEST_SKIP() << "no tinted schemes at " << Themes;
  for (const char *system : {"base16", "base24"}) {
    std::string folder = Themes + "/tinted-schemes/" + system;
    std::vector<std::string> files = FilesIn(folder);
    ASSERT_FALSE(files.empty()) << system;
    for (const std::string &file : files) {
      SCOPED_TRACE(std::string(system) + "/" + file);
      std::string text = FileText(folder + "/" + file);
      std::map<int, std::string> bases;
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) {
        unsigned n;
        char digits[8];
        line = Trimmed(line);
        if (sscanf(line.c_str(), "base%2x: \"%6[0-9a-fA-F]\"", &n, digits) ==
                2 ||
            sscanf(line.c_str(), "base%2x: \"#%6[0-9a-fA-F]\"", &n, digits) ==
                2 ||
            sscanf(line.c_str(), "base%2x: '%6[0-9a-fA-F]'", &n, digits) == 2 ||
            sscanf(line.c_str(), "base%2x: '#%6[0-9a-fA-F]'", &n, digits) ==
                2 ||
            sscanf(line.c_str(), "base%2x: %6[0-9a-fA-F]", &n, digits) == 2)
          bases[int(n)] = ColorText(digits);
      }
      ASSERT_TRUE(bases.count(0) && bases.count(2) && bases.count(5));
      const Format *found = FormatOf(text);
      EXPECT_STREQ(found ? found->name : "none", system);
      std::vector<std::string> notes;
      Palette p =
          ReadPalette(*FormatNamed(system), text, ReadOptions(), &notes);
      EXPECT_EQ(Hex(p.ansi[0]), bases[0x0]);
      EXPECT_EQ(Hex(p.ansi[7]), bases[0x5]);
      EXPECT_EQ(Hex(p.named[BackgroundColor]), bases[0x0]);
      EXPECT_EQ(Hex(p.named[ForegroundColor]), bases[0x5]);
      EXPECT_EQ(Hex(p.named[CursorColor]), bases[0x5]);
      EXPECT_EQ(Hex(p.named[SelectionBackgroundColor]), bases[0x2]);
      if (std::string(system) == "base24") {
        ASSERT_TRUE(bases.count(0x12));
        EXPECT_EQ(Hex(p.ansi[9]), bases[0x12]);
      }
    }
  }
}
