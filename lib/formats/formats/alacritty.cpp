// Alacritty's colours: TOML tables [colors.normal] and [colors.bright]
// (or their inline forms, normal = { black = ... }) with black, red,
// green, yellow, blue, magenta, cyan and white as "#rrggbb" or
// "0xrrggbb", and the named colours: [colors.primary] background and
// foreground, [colors.cursor] cursor and text, [colors.selection]
// background and text ("CellForeground" and "CellBackground" there are
// the cell's own colours, no colour of the theme's). Alacritty's older
// YAML files (before 0.13) hold the same under colors:; a file that is no
// TOML is read as one of those.
#include "color_text.h"
#include "format.h"
#include "text_lines.h"
#include "toml_file.h"
#include "yaml_file.h"

#include <functional>

static std::string KeyOf(int c) {
  return std::string(c < 8 ? "normal." : "bright.") + AnsiNames[c & 7];
}

static std::string ColorName(int c) {
  return "colors." + KeyOf(c);
}

static const int Spellings = HashHex | ZeroXHex;

// Where each named colour stands under colors: its table and its key.
extern const char *const AlacrittyNamed[NamedColors][2] = {
    {"primary", "background"},   {"primary", "foreground"},
    {"cursor", "cursor"},        {"cursor", "text"},
    {"selection", "background"}, {"selection", "text"},
    {nullptr, nullptr}};

static bool CellColor(const std::string &value) {
  return value == "CellForeground" || value == "CellBackground";
}

static void GiveNamed(Palette *p, int n, const std::string &value, int line) {
  if (!CellColor(value))
    p->Give(NamedColor(n), ReadColor(value, Spellings, line));
}

// The value at colors.table.key of a file in either language; found and
// the line it stands on set.
using ValueAt = std::function<std::string(const char *table, const char *key,
                                          bool *found, int *line)>;

static Palette ReadColors(const ValueAt &at, bool set[PaletteColors]) {
  Palette p;
  for (int c = 0; c < PaletteColors; c++) {
    bool found;
    int line;
    std::string value =
        at(c < 8 ? "normal" : "bright", AnsiNames[c & 7], &found, &line);
    if (found)
      p.ansi[c] = ReadColor(value, Spellings, line), set[c] = true;
  }
  for (int n = 0; n < NamedColors; n++) {
    if (!AlacrittyNamed[n][0])
      continue;
    bool found;
    int line;
    std::string value =
        at(AlacrittyNamed[n][0], AlacrittyNamed[n][1], &found, &line);
    if (found)
      GiveNamed(&p, n, value, line);
  }
  return p;
}

static Palette ReadYaml(const YAML::Node &root, bool set[PaletteColors]) {
  const YAML::Node colors = ChildOf(root, "colors");
  return ReadColors(
      [&](const char *table, const char *key, bool *found, int *line) {
        return ScalarOf(ChildOf(colors, table), key, found, line);
      },
      set);
}

static Palette ReadToml(const toml::table &root, bool set[PaletteColors]) {
  return ReadColors(
      [&](const char *table, const char *key, bool *found, int *line) {
        return TextAt(root, std::string("colors.") + table + "." + key, found,
                      line);
      },
      set);
}

// Whether the first line that holds anything is TOML's: a "[table]" or a
// "key = value" (YAML's is "key:").
static bool TomlFirst(const std::string &text) {
  for (const Line &l : SplitLines(text)) {
    std::string s = Trim(l.text);
    if (s.empty() || s[0] == '#')
      continue;
    return s[0] == '[' || s.find('=') < s.find(':');
  }
  return true;
}

// TOML first, then YAML; when the file is neither, the error told is
// that of the language its first line is in.
static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  toml::table table;
  try {
    table = LoadToml(text);
  } catch (const BadInput &notToml) {
    YAML::Node root;
    try {
      root = LoadYaml(text);
    } catch (const BadInput &notYaml) {
      if (!TomlFirst(text))
        throw BadInput("YAML: " + std::string(notYaml.what()), notYaml.line);
      throw BadInput("TOML: " + std::string(notToml.what()), notToml.line);
    }
    return ReadYaml(root, set);
  }
  return ReadToml(table, set);
}

static std::string Write(const Palette &p) {
  std::string out = NameComment(p);
  for (int c = 0; c < PaletteColors; c++) {
    if (c % 8 == 0)
      out += std::string(c ? "\n" : "") + "[colors." +
             (c < 8 ? "normal" : "bright") + "]\n";
    out +=
        std::string(AnsiNames[c & 7]) + " = \"" + HashColor(p.ansi[c]) + "\"\n";
  }
  for (const char *table : {"primary", "cursor", "selection"}) {
    std::string lines;
    for (int n = 0; n < NamedColors; n++)
      if (p.has[n] && AlacrittyNamed[n][0] &&
          std::string(AlacrittyNamed[n][0]) == table)
        lines += std::string(AlacrittyNamed[n][1]) + " = \"" +
                 HashColor(p.named[n]) + "\"\n";
    if (!lines.empty())
      out += std::string("\n[colors.") + table + "]\n" + lines;
  }
  return out;
}

// Alacritty's own colours, as the alacritty.yml that Debian's alacritty
// 0.11 ships among its examples documents them.
// The YAML writer's format reads with this file's reader, defaults too.
extern const Defaults AlacrittyDefaults = {
    "alacritty's",
    {"1d1f21", "cc6666", "b5bd68", "f0c674", "81a2be", "b294bb", "8abeb7",
     "c5c8c6", "666666", "d54e53", "b9ca4a", "e7c547", "7aa6da", "c397d8",
     "70c0b1", "eaeaea"}};

extern const Format AlacrittyFormat = {
    "alacritty",
    "alacritty.toml's [colors.normal] and [colors.bright] (and the old YAML)",
    Read,
    Write,
    true,
    ColorName,
    &AlacrittyDefaults,
    ".toml",
    BackgroundAndForeground | CursorColors | SelectionColors,
    NoNamedColors,
    0};
