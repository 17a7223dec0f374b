// Alacritty's colours: TOML tables [colors.normal] and [colors.bright]
// (or their inline forms, normal = { black = ... }) with black, red,
// green, yellow, blue, magenta, cyan and white as "#rrggbb" or
// "0xrrggbb". Alacritty's older YAML files (before 0.13) hold the same
// under colors: normal: and bright:; a file that is no TOML is read as
// one of those.
#include "color_text.h"
#include "format.h"
#include "text_lines.h"
#include "toml_file.h"
#include "yaml_file.h"

static std::string KeyOf(int c) {
  return std::string(c < 8 ? "normal." : "bright.") + AnsiNames[c & 7];
}

static std::string ColorName(int c) {
  return "colors." + KeyOf(c);
}

static const int Spellings = HashHex | ZeroXHex;

static Palette ReadYaml(const YAML::Node &root, bool set[PaletteColors]) {
  const YAML::Node colors = ChildOf(root, "colors");
  Palette p;
  for (int c = 0; c < PaletteColors; c++) {
    const YAML::Node group = ChildOf(colors, c < 8 ? "normal" : "bright");
    bool found;
    int line;
    std::string value = ScalarOf(group, AnsiNames[c & 7], &found, &line);
    if (found)
      p.ansi[c] = ReadColor(value, Spellings, line), set[c] = true;
  }
  return p;
}

static Palette ReadToml(const toml::table &root, bool set[PaletteColors]) {
  Palette p;
  for (int c = 0; c < PaletteColors; c++) {
    bool found;
    int line;
    std::string value = TextAt(root, ColorName(c), &found, &line);
    if (found)
      p.ansi[c] = ReadColor(value, Spellings, line), set[c] = true;
  }
  return p;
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
  std::string out;
  if (!p.name.empty())
    out += "# " + OneLine(p.name) + "\n";
  for (int c = 0; c < PaletteColors; c++) {
    if (c % 8 == 0)
      out += std::string(c ? "\n" : "") + "[colors." +
             (c < 8 ? "normal" : "bright") + "]\n";
    out +=
        std::string(AnsiNames[c & 7]) + " = \"" + HashColor(p.ansi[c]) + "\"\n";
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
    NoNamedColors,
    NoNamedColors,
    0};
