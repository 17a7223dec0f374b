// What Base16 and Base24 schemes share: YAML in the flat form ("scheme",
// the bases as "rrggbb") or the newer one ("name", the bases under
// "palette", often "#rrggbb"), and a table of the base each terminal
// colour shows.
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
  for (int c = 0; c < PaletteColors; c++) {
    for (bool upper : {true, false}) {
      int line;
      std::string value =
          ScalarOf(colors, BaseName(baseOf[c], upper), &found, &line);
      if (!found)
        continue;
      p.ansi[c] = ReadColor(value, HashHex | BareHex, line);
      set[c] = true;
      break;
    }
  }
  return p;
}
