// Rio's colours: TOML [colors] with black to white, light_black to
// light_white (light-black too), background, foreground, cursor,
// selection-background and selection-foreground, each "#rrggbb". A rio
// config.toml holds other tables (fonts, window, ...), and [colors] more
// keys (tabs, dim colours, ...): those are left alone. Every value in
// [colors] is a colour, which sets it apart from alacritty's tables and
// WezTerm's lists.
#include "color_text.h"
#include "format.h"
#include "toml_file.h"

static const ColorKey NamedKeys[] = {
    {"background", BackgroundColor},
    {"foreground", ForegroundColor},
    {"cursor", CursorColor},
    {"selection-background", SelectionBackgroundColor},
    {"selection-foreground", SelectionForegroundColor},
};

static std::string KeyOf(int c) {
  return std::string(c < 8 ? "" : "light_") + AnsiNames[c & 7];
}

static std::string ColorName(int c) {
  return "colors." + KeyOf(c);
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  toml::table root = LoadToml(text);
  const toml::node *node = root.get("colors");
  if (!node || !node->is_table())
    throw BadInput("no [colors] table");
  for (const auto &[name, value] : *node->as_table())
    if (!value.is_string())
      throw BadInput("colors." + std::string(name.str()) +
                         " must be a colour (a string)",
                     LineOf(value));
  Palette p;
  for (const auto &[name, value] : *node->as_table()) {
    std::string key(name.str());
    Color c = ReadColor(**value.as_string(), HashHex, LineOf(value));
    for (int k = 0; k < PaletteColors; k++) {
      std::string dashed = KeyOf(k);
      if (k >= 8)
        dashed[5] = '-';
      if (key == KeyOf(k) || key == dashed) {
        p.ansi[k] = c;
        set[k] = true;
      }
    }
    for (const auto &n : NamedKeys)
      if (key == n.key)
        p.Give(n.named, c);
  }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out = NameComment(p);
  out += "[colors]\n";
  for (const auto &n : NamedKeys)
    if (p.has[n.named])
      out += std::string(n.key) + " = '" + HashColor(p.named[n.named]) + "'\n";
  for (int c = 0; c < PaletteColors; c++)
    out += KeyOf(c) + " = '" + HashColor(p.ansi[c]) + "'\n";
  return out;
}

extern const Format RioFormat = {
    "rio",
    "Rio's TOML [colors]: black = '#rrggbb' to light_white, background",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".toml",
    BackgroundAndForeground | Named(CursorColor) | SelectionColors,
    NoNamedColors,
    0};
