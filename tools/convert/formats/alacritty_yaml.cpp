// Alacritty's YAML configuration, which alacritty 0.12 and older read
// (Debian 12 ships 0.11; TOML came with 0.13): colors: normal: and
// bright:, each colour "'#rrggbb'", quoted since "#" starts a comment.
// Reading is alacritty's own reader, which takes both forms; contents are
// never taken for this format, as that reader takes them first.
#include "color_text.h"
#include "format.h"

extern const Format AlacrittyFormat;

static bool Looks(const std::string &) {
  return false;
}

static Palette Read(const std::string &text, std::vector<std::string> *notes) {
  return AlacrittyFormat.read(text, notes);
}

static std::string Write(const Palette &p) {
  std::string out;
  if (!p.name.empty())
    out += "# " + OneLine(p.name) + "\n";
  out += "colors:\n";
  for (int c = 0; c < PaletteColors; c++) {
    if (c % 8 == 0)
      out += std::string("  ") + (c < 8 ? "normal" : "bright") + ":\n";
    out += std::string("    ") + AnsiNames[c & 7] + ": '" +
           HashColor(p.ansi[c]) + "'\n";
  }
  return out;
}

extern const Format AlacrittyYamlFormat = {
    "alacritty-yaml",
    "alacritty.yml's colors: normal: and bright: (alacritty to 0.12)",
    Looks,
    Read,
    Write,
    true};
