// What Base16 and Base24 schemes share: YAML in the flat form ("scheme",
// the bases as "rrggbb") or the newer one ("name", the bases under
// "palette", often "#rrggbb"), a table of the base each terminal colour
// shows, and the named colours the Base16 styling guide gives a base:
// base00 the background, base05 the foreground and the cursor, base02 the
// selection's background.
#pragma once
#include "color_text.h"
#include "format.h"
#include "yaml_file.h"

#include <cstdio>

// "base0A", "base17": two hex digits, upper case as the schemes write
// them (lower case is read too).
inline std::string BaseName(int base, bool upper = true) {
  char name[8];
  snprintf(name, sizeof name, upper ? "base%02X" : "base%02x", base);
  return name;
}

// One base, spelt in upper or lower case; false where the scheme has none.
inline bool ReadBase(const YAML::Node &colors, int base, Color *out) {
  for (bool upper : {true, false}) {
    bool found;
    int line;
    std::string value = ScalarOf(colors, BaseName(base, upper), &found, &line);
    if (!found)
      continue;
    *out = ReadColor(value, HashHex | BareHex, line);
    return true;
  }
  return false;
}

inline Palette ReadScheme(const std::string &text, const int baseOf[],
                          bool set[PaletteColors]) {
  const YAML::Node root = LoadYaml(text);
  const YAML::Node palette = ChildOf(root, "palette");
  const YAML::Node colors = palette.IsDefined() ? palette : root;
  Palette p;
  bool found;
  p.name = ScalarOf(root, "scheme", &found);
  if (!found)
    p.name = ScalarOf(root, "name", &found);
  for (int c = 0; c < PaletteColors; c++)
    set[c] = ReadBase(colors, baseOf[c], &p.ansi[c]);
  static const struct {
    NamedColor color;
    int base;
  } named[] = {{BackgroundColor, 0x0},
               {ForegroundColor, 0x5},
               {CursorColor, 0x5},
               {SelectionBackgroundColor, 0x2}};
  for (const auto &n : named) {
    Color c;
    if (ReadBase(colors, n.base, &c))
      p.Give(n.color, c);
  }
  return p;
}
