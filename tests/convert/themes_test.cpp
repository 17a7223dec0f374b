// Published theme files, as their collections ship them: every file read
// right, the sixteen and the named colours, and every scheme written in
// every format that writes and read back whole.
//
// The reference for a scheme is the collection's own xrdb file of it
// (#define lines of "#rrggbb"), read here by a parser of the test's own:
// the collection made every other format from the same colours, already
// converted to sRGB.
#include "format.h"

#include <cmath>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

static const std::string Themes = KLVT_THEMES;
static const std::string Collection = Themes + "/iterm2-color-schemes";

static std::string FileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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

static std::string Hex(const Color &c) {
  char s[8];
  snprintf(s, sizeof s, "%02x%02x%02x", c.red, c.green, c.blue);
  return s;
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

static const ThemeFolder Folders[] = {
    {"kitty", ".conf", "kitty", 0, 0, nullptr},
    {"alacritty", ".toml", "alacritty", 0, 0, nullptr},
    {"foot", ".ini", "foot", 0, 0, nullptr},
    {"konsole", ".colorscheme", "konsole", 0, 0, nullptr},
    {"wezterm", ".toml", "wezterm", 0, 0, nullptr},
    {"windowsterminal", ".json", "windows-terminal", 0, 0, nullptr},
    {"yaml", ".yml", "gogh", 0, 0, nullptr},
    {"Xresources", "", "xresources", 0, 0, nullptr},
    {"dynamic-colors", ".sh", "osc4", 0, 0, nullptr},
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

static void ExpectColor(const Color &got, const Color &want, int tolerance,
                        const std::string &what) {
  for (int k = 0; k < 3; k++) {
    int g = k == 0 ? got.red : k == 1 ? got.green : got.blue;
    int w = k == 0 ? want.red : k == 1 ? want.green : want.blue;
    EXPECT_LE(abs(g - w), tolerance)
        << what << ": " << Hex(got) << ", the collection's " << Hex(want);
  }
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
      for (int c = 0; c < PaletteColors; c++)
        ExpectColor(got.ansi[c], want.ansi[c], folder.tolerance,
                    "colour " + std::to_string(c));
      for (int n = 0; n < NamedColors; n++) {
        bool needed = folder.named & Named(NamedColor(n));
        if (needed) {
          EXPECT_TRUE(got.has[n]) << NamedColorNames[n] << " not read";
        }
        if (got.has[n] && want.has[n])
          ExpectColor(got.named[n], want.named[n], folder.tolerance,
                      NamedColorNames[n]);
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
