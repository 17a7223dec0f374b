// Alacritty's YAML configuration, which alacritty 0.12 and older read
// (Debian 12 ships 0.11; TOML came with 0.13): colors: normal: and
// bright:, each colour "'#rrggbb'", quoted since "#" starts a comment,
// and primary:, cursor: and selection: for the named colours.
// Reading is alacritty's own reader, which takes both forms; contents are
// never taken for this format, as that reader takes them first.
#include "color_text.h"
#include "format.h"

extern const Format AlacrittyFormat;
extern const Defaults AlacrittyDefaults;
extern const char *const AlacrittyNamed[NamedColors][2];

// Finding a file's format never names this one: alacritty's reader, just
// before it in the table, has taken the file already.
static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  if (options.detecting)
    throw BadInput("taken only when --from names it");
  return AlacrittyFormat.read(text, options, set, notes);
}

static std::string ColorName(int ansi) {
  return AlacrittyFormat.colorName(ansi);
}

static std::string Write(const Palette &p) {
  std::string out = NameComment(p);
  out += "colors:\n";
  for (int c = 0; c < PaletteColors; c++) {
    if (c % 8 == 0)
      out += std::string("  ") + (c < 8 ? "normal" : "bright") + ":\n";
    out += std::string("    ") + AnsiNames[c & 7] + ": '" +
           HashColor(p.ansi[c]) + "'\n";
  }
  for (const char *group : {"primary", "cursor", "selection"}) {
    std::string lines;
    for (int n = 0; n < NamedColors; n++)
      if (p.has[n] && AlacrittyNamed[n][0] &&
          std::string(AlacrittyNamed[n][0]) == group)
        lines += std::string("    ") + AlacrittyNamed[n][1] + ": '" +
                 HashColor(p.named[n]) + "'\n";
    if (!lines.empty())
      out += std::string("  ") + group + ":\n" + lines;
  }
  return out;
}

extern const Format AlacrittyYamlFormat = {
    "alacritty-yaml",
    "alacritty.yml's colors: normal: and bright: (alacritty to 0.12)",
    Read,
    Write,
    true,
    ColorName,
    &AlacrittyDefaults,
    ".yml",
    BackgroundAndForeground | CursorColors | SelectionColors,
    NoNamedColors,
    0};
