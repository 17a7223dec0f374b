// A WezTerm colour scheme, TOML: [colors] with ansi and brights, eight
// "#rrggbb" strings each, and [metadata] name.
#include "color_text.h"
#include "format.h"
#include "toml_file.h"

// Reads and writes a scheme whose sixteen colours are split into two TOML lists of eight. Looks is
// a cheap guess by two words anywhere in the text; Read does the real checking, calling ReadEight
// once for each half, and Write mirrors it through Eight.
static bool Looks(const std::string &text) {
  return text.find("brights") != std::string::npos &&
         text.find("ansi") != std::string::npos;
}

// Fills ansi[first] to ansi[first + 7], so with first 8 the second entry of "brights" lands in
// ansi[9]. A list of any other length is refused before the palette is touched.
static void ReadEight(const toml::table &root, const char *key, int first,
                      Palette *p) {
  const toml::node *node = root.at_path(std::string("colors.") + key).node();
  if (!node)
    throw BadInput(std::string("colors.") + key + " is missing");
  const toml::array *list = node->as_array();
  if (!list || list->size() != 8)
    throw BadInput(std::string("colors.") + key +
                       " must be a list of 8 colours",
                   LineOf(*node));
  for (int k = 0; k < 8; k++) {
    const toml::node &item = *list->get(size_t(k));
    if (!item.is_string())
      throw BadInput(std::string("colors.") + key + " must hold strings",
                     LineOf(item));
    // The first star follows the node pointer, the second takes the string out of the TOML value;
    // is_string above keeps that pointer from being null.
    p->ansi[first + k] = ReadColor(**item.as_string(), HashHex, LineOf(item));
  }
}

static Palette Read(const std::string &text, std::vector<std::string> *) {
  toml::table root = LoadToml(text);
  Palette p;
  ReadEight(root, "ansi", 0, &p);
  ReadEight(root, "brights", 8, &p);
  bool found;
  int line;
  p.name = TextAt(root, "metadata.name", &found, &line);
  return p;
}

static std::string Eight(const Palette &p, int first) {
  std::string out = "[";
  for (int k = 0; k < 8; k++)
    out +=
        std::string(k ? ", " : "") + "\"" + HashColor(p.ansi[first + k]) + "\"";
  return out + "]\n";
}

static std::string Write(const Palette &p) {
  // Both lists must come before the [metadata] header, since in TOML a key belongs to the last
  // header above it.
  std::string out =
      "[colors]\nansi = " + Eight(p, 0) + "brights = " + Eight(p, 8);
  if (!p.name.empty())
    out += "\n[metadata]\nname = " + TomlString(p.name) + "\n";
  return out;
}

extern const Format WeztermFormat = {
    "wezterm", "a WezTerm colour scheme, TOML: [colors] ansi and brights",
    Looks,     Read,
    Write,     true};
