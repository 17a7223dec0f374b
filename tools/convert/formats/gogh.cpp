// Gogh's theme files: YAML with color_01 to color_16 (ANSI 0 to 15) as
// '#rrggbb', and the theme's name. Gogh also wants background,
// foreground and cursor: we write colours 0, 7 and 7, the colours of a
// VGA text screen as it starts.
#include "color_text.h"
#include "format.h"
#include "yaml_file.h"

#include <cstdio>

static std::string KeyOf(int c) {
  char key[24];
  snprintf(key, sizeof key, "color_%02d", c + 1);
  return key;
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  YAML::Node root = LoadYaml(text);
  Palette p;
  bool found;
  p.name = ScalarOf(root, "name", &found);
  for (int c = 0; c < PaletteColors; c++) {
    int line;
    std::string value = ScalarOf(root, KeyOf(c), &found, &line);
    if (!found)
      continue;
    p.ansi[c] = ReadColor(value, HashHex, line);
    set[c] = true;
  }
  return p;
}

static std::string Quote(const std::string &s) {
  std::string out = "'";
  for (char c : OneLine(s))
    out += c == '\'' ? "''" : std::string(1, c);
  return out + "'";
}

static std::string Write(const Palette &p) {
  std::string out = "---\nname: " + Quote(p.name) + "\nauthor: ''\n";
  out += "variant: 'dark'\n\n";
  for (int c = 0; c < PaletteColors; c++)
    out += KeyOf(c) + ": '" + HashColor(p.ansi[c]) + "'\n";
  out += "\nbackground: '" + HashColor(p.ansi[0]) + "'\n";
  out += "foreground: '" + HashColor(p.ansi[7]) + "'\n";
  out += "cursor: '" + HashColor(p.ansi[7]) + "'\n";
  return out;
}

extern const Format GoghFormat = {"gogh",
                                  "Gogh's YAML theme: color_01 to color_16",
                                  Read,
                                  Write,
                                  true,
                                  KeyOf,
                                  nullptr,
                                  ".yml",
                                  NoNamedColors,
                                  NoNamedColors,
                                  0};
