// Gogh's theme files: YAML with color_01 to color_16 (ANSI 0 to 15) as
// '#rrggbb', the theme's name, and the named colours: background,
// foreground and cursor, which every Gogh theme has, and cursor_text,
// selection and selection_text, which the iTerm2-Color-Schemes
// collection's Gogh files add.
#include "color_text.h"
#include "format.h"
#include "yaml_file.h"

#include <cstdio>

// Turns a Gogh theme into a Palette and back. Read looks up each key in the loaded YAML and marks
// in set which of the sixteen colours it found; Write emits the same keys, so KeyOf and NamedKeys
// serve both directions. KeyOf shifts from 0-based to 1-based with two digits: 0 gives color_01,
// 15 gives color_16.
static std::string KeyOf(int c) {
  char key[24];
  snprintf(key, sizeof key, "color_%02d", c + 1);
  return key;
}

// Indexed by NamedColor, so the order must follow that enum; a null slot is a colour the format
// has no key for, and both loops must test for it.
static const char *const NamedKeys[NamedColors] = {
    "background", "foreground",     "cursor", "cursor_text",
    "selection",  "selection_text", nullptr};

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  YAML::Node root = LoadYaml(text);
  Palette p;
  bool found;
  p.name = ScalarOf(root, "name", &found);
  for (int c = 0; c < PaletteColors; c++) {
    int line;
    std::string value = ScalarOf(root, KeyOf(c), &found, &line);
    // A missing colour is no error here: set[c] stays as the caller passed it.
    if (!found)
      continue;
    p.ansi[c] = ReadColor(value, HashHex, line);
    set[c] = true;
  }
  for (int n = 0; n < NamedColors; n++) {
    int line;
    std::string value =
        NamedKeys[n] ? ScalarOf(root, NamedKeys[n], &found, &line) : "";
    // The key is tested first because a null slot skips ScalarOf and leaves found from the
    // previous lookup.
    if (NamedKeys[n] && found)
      p.Give(NamedColor(n), ReadColor(value, HashHex, line));
  }
  return p;
}

static std::string Quote(const std::string &s) {
  std::string out = "'";
  // Inside YAML single quotes only the quote itself needs escaping, by doubling: it's becomes
  // 'it''s'.
  for (char c : OneLine(s))
    out += c == '\'' ? "''" : std::string(1, c);
  return out + "'";
}

static std::string Write(const Palette &p) {
  std::string out = "---\nname: " + Quote(p.name) + "\nauthor: ''\n";
  out += "variant: 'dark'\n\n";
  // The quotes are needed: after a blank, a bare # would start a YAML comment and leave the value
  // empty.
  for (int c = 0; c < PaletteColors; c++)
    out += KeyOf(c) + ": '" + HashColor(p.ansi[c]) + "'\n";
  out += "\n";
  for (int n = 0; n < NamedColors; n++)
    if (p.has[n] && NamedKeys[n])
      out += std::string(NamedKeys[n]) + ": '" + HashColor(p.named[n]) + "'\n";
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
                                  BackgroundAndForeground | CursorColors |
                                      SelectionColors,
                                  BackgroundAndForeground | Named(CursorColor),
                                  0};
