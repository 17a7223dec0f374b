// A WezTerm colour scheme, TOML: [colors] with ansi and brights, eight
// "#rrggbb" strings each, the named colours beside them (foreground,
// background, cursor_bg, cursor_fg, selection_bg, selection_fg; we write
// cursor_border as the cursor, as the schemes do), and [metadata] name.
#include "color_text.h"
#include "format.h"
#include "toml_file.h"

// Reads and writes a palette as two TOML lists of eight colours, with the named colours and a name
// beside them. ReadEight fills half of p->ansi, from first on, and throws unless its list holds
// exactly eight strings that read as colours. Read calls it for ansi at 0 and brights at 8, then
// takes whichever named keys are there. Write builds the same two lists with Eight.
static void ReadEight(const toml::table &root, const char *key, int first,
                      Palette *p) {
  const toml::node *node = root.at_path(std::string("colors.") + key).node();
  if (!node)
    throw BadInput(std::string("colors.") + key + " is missing");
  const toml::array *list = node->as_array();
  if (!list || list->size() != 8)
    throw BadValue(std::string("colors.") + key +
                       " must be a list of 8 colours",
                   LineOf(*node));
  for (int k = 0; k < 8; k++) {
    const toml::node &item = *list->get(size_t(k));
    if (!item.is_string())
      throw BadValue(std::string("colors.") + key + " must hold strings",
                     LineOf(item));
    // With first at 8, item 2 of brights lands in ansi[10].
    p->ansi[first + k] = ReadColor(**item.as_string(), HashHex, LineOf(item));
  }
}

// Indexed by NamedColor, so the order must follow that enum; a nullptr entry is a colour without a
// key here, and Read and Write skip it.
static const char *const NamedKeys[NamedColors] = {
    "background",   "foreground",   "cursor_bg", "cursor_fg",
    "selection_bg", "selection_fg", nullptr};

static std::string ColorName(int c) {
  return std::string(c < 8 ? "ansi" : "brights") + "[" + std::to_string(c & 7) +
         "]";
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  toml::table root = LoadToml(text);
  Palette p;
  ReadEight(root, "ansi", 0, &p);
  ReadEight(root, "brights", 8, &p);
  // ReadEight has thrown if a colour was missing, so all sixteen are set by now.
  for (int c = 0; c < PaletteColors; c++)
    set[c] = true;
  bool found;
  int line;
  for (int n = 0; n < NamedColors; n++) {
    if (!NamedKeys[n])
      continue;
    std::string value =
        TextAt(root, std::string("colors.") + NamedKeys[n], &found, &line);
    if (found)
      p.Give(NamedColor(n), ReadColor(value, HashHex, line));
  }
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
  std::string out =
      "[colors]\nansi = " + Eight(p, 0) + "brights = " + Eight(p, 8);
  for (int n = 0; n < NamedColors; n++)
    if (p.has[n] && NamedKeys[n])
      out +=
          std::string(NamedKeys[n]) + " = \"" + HashColor(p.named[n]) + "\"\n";
  // Read does not look at this key, as NamedKeys lacks it; the cursor comes back from cursor_bg
  // alone.
  if (p.has[CursorColor])
    out += "cursor_border = \"" + HashColor(p.named[CursorColor]) + "\"\n";
  // [metadata] opens a new table, so it must stay last: a colour key written after it would no
  // longer belong to [colors].
  if (!p.name.empty())
    out += "\n[metadata]\nname = " + TomlString(p.name) + "\n";
  return out;
}

extern const Format WeztermFormat = {
    "wezterm",
    "a WezTerm colour scheme, TOML: [colors] ansi and brights",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".toml",
    BackgroundAndForeground | CursorColors | SelectionColors,
    NoNamedColors,
    0};
