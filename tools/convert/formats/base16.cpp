// Base16 schemes, YAML: the flat form ("scheme", base00 to base0F as
// "rrggbb") and the newer one ("name", the colours under "palette", often
// "#rrggbb"). The sixteen terminal colours come from them as the Base16
// shell templates map them: the bright colours 9 to 14 repeat 1 to 6, and
// base01, base02, base04, base06, base09 and base0F have no terminal
// colour. Only read: a terminal palette has no way back to the six
// missing bases.
#include "color_text.h"
#include "format.h"
#include "yaml_file.h"

// The base each ANSI colour shows.
static const int BaseOf[PaletteColors] = {0x0, 0x8, 0xB, 0xA, 0xD, 0xE,
                                          0xC, 0x5, 0x3, 0x8, 0xB, 0xA,
                                          0xD, 0xE, 0xC, 0x7};

static std::string BaseName(int base, bool upper) {
  const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  return std::string("base0") + digits[base];
}

static bool Looks(const std::string &text) {
  return text.find("base00") != std::string::npos &&
         text.find("color_01") == std::string::npos;
}

static Palette Read(const std::string &text, std::vector<std::string> *) {
  const YAML::Node root = LoadYaml(text);
  const YAML::Node palette = ChildOf(root, "palette");
  const YAML::Node colors = palette.IsDefined() ? palette : root;
  Palette p;
  bool found;
  p.name = ScalarOf(root, "scheme", &found);
  if (!found)
    p.name = ScalarOf(root, "name", &found);
  bool set[PaletteColors] = {};
  for (int c = 0; c < PaletteColors; c++) {
    for (bool upper : {true, false}) {
      std::string key = BaseName(BaseOf[c], upper);
      int line;
      std::string value = ScalarOf(colors, key, &found, &line);
      if (!found)
        continue;
      p.ansi[c] = ReadColor(value, HashHex | BareHex, line);
      set[c] = true;
      break;
    }
  }
  RequireAll(set, [](int c) { return BaseName(BaseOf[c], true); });
  return p;
}

extern const Format Base16Format = {
    "base16", "a Base16 scheme, YAML (read only: the bright colours repeat)",
    Looks,    Read,
    nullptr,  true};
