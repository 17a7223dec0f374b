// Tilix's colour schemes: a JSON object with "name", "comment",
// "use-theme-colors", "foreground-color", "background-color" and
// "palette", a list of the sixteen colours, and optionally the cursor,
// highlight (selection) and bold colours, each pair used only where its
// "use-cursor-color", "use-highlight-color" or "use-bold-color" is true.
// Tilix installs its own under /usr/share/tilix/schemes and takes a
// user's from ~/.config/tilix/schemes. Colours are read as GTK reads
// them; we write "#rrggbb". Tilix uses a cursor or highlight pair
// whole: where a theme gives one colour of a pair, the other is written
// as the background (or foreground) it would otherwise show.
#include "color_text.h"
#include "format.h"
#include "gtk_color.h"
#include "json_file.h"
#include "text_lines.h"
#include "vte_pairs.h"

#include <nlohmann/json.hpp>

// The line of a key's first mention; 0 where it is not to be found.
static int LineOfKey(const std::string &text, const std::string &key) {
  size_t at = text.find("\"" + key + "\"");
  return at == std::string::npos ? 0 : LineAt(text, at);
}

// The line of the n-th string of the palette's list.
static int LineOfPaletteEntry(const std::string &text, int n) {
  size_t at = text.find("\"palette\"");
  if (at == std::string::npos)
    return 0;
  at = text.find('[', at);
  for (int k = 0; at != std::string::npos && k <= n; k++) {
    at = text.find('"', at + 1);
    if (at != std::string::npos && k < n)
      at = text.find('"', at + 1);
  }
  return at == std::string::npos ? 0 : LineAt(text, at);
}

static std::string ColorName(int c) {
  return "\"palette\" colour " + std::to_string(c);
}

struct NamedKey {
  NamedColor color;
  const char *key, *use; // use: the flag that turns it on (or off)
};
static const NamedKey NamedKeys[] = {
    {BackgroundColor, "background-color", "use-theme-colors"},
    {ForegroundColor, "foreground-color", "use-theme-colors"},
    {CursorColor, "cursor-background-color", "use-cursor-color"},
    {CursorTextColor, "cursor-foreground-color", "use-cursor-color"},
    {SelectionBackgroundColor, "highlight-background-color",
     "use-highlight-color"},
    {SelectionForegroundColor, "highlight-foreground-color",
     "use-highlight-color"},
    {BoldColor, "bold-color", "use-bold-color"},
};

static bool Flag(const std::string &text, const nlohmann::json &root,
                 const char *key) {
  auto v = root.find(key);
  if (v == root.end())
    return false;
  if (!v->is_boolean())
    throw BadValue(std::string("\"") + key + "\" must be true or false",
                   LineOfKey(text, key));
  return v->get<bool>();
}

static Color ColorAt(const nlohmann::json &value, const std::string &what,
                     int line) {
  if (!value.is_string())
    throw BadValue(what + " must be a string \"#rrggbb\"", line);
  try {
    return ReadGtkColor(value.get<std::string>(), line);
  } catch (const BadInput &e) {
    throw BadValue(what + ": " + e.what(), line);
  }
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  nlohmann::json root = LoadStrictJson(text);
  auto palette = root.is_object() ? root.find("palette") : root.end();
  if (!root.is_object() || palette == root.end() || !palette->is_array() ||
      palette->size() != PaletteColors)
    throw BadInput("a Tilix scheme is an object whose \"palette\" is a list "
                   "of 16 colours");
  Palette p;
  auto name = root.find("name");
  if (name == root.end() || !name->is_string())
    throw BadValue("a Tilix scheme needs its \"name\", a string",
                   LineOfKey(text, "name"));
  p.name = name->get<std::string>();
  if (root.find("use-theme-colors") == root.end())
    throw BadValue("a Tilix scheme needs \"use-theme-colors\"");
  for (int c = 0; c < PaletteColors; c++) {
    p.ansi[c] = ColorAt((*palette)[size_t(c)], ColorName(c),
                        LineOfPaletteEntry(text, c));
    set[c] = true;
  }
  for (const NamedKey &k : NamedKeys) {
    bool themeColors = std::string(k.use) == "use-theme-colors";
    bool used = Flag(text, root, k.use) != themeColors;
    auto v = root.find(k.key);
    // Tilix passes an empty colour over.
    if (!used || v == root.end() ||
        (v->is_string() && v->get<std::string>() == ""))
      continue;
    p.Give(k.color, ColorAt(*v, std::string("\"") + k.key + "\"",
                            LineOfKey(text, k.key)));
  }
  return p;
}

static std::string Write(const Palette &p) {
  nlohmann::ordered_json root;
  root["name"] = p.name;
  root["comment"] = "";
  bool colors = p.has[BackgroundColor] || p.has[ForegroundColor];
  root["use-theme-colors"] = !colors;
  if (colors) {
    root["foreground-color"] = HashColor(
        p.has[ForegroundColor] ? p.named[ForegroundColor] : p.ansi[7]);
    root["background-color"] = HashColor(
        p.has[BackgroundColor] ? p.named[BackgroundColor] : p.ansi[0]);
  }
  if (p.has[CursorColor] || p.has[CursorTextColor]) {
    root["use-cursor-color"] = true;
    root["cursor-background-color"] =
        HashColor(PairColor(p, CursorColor, ForegroundColor, 7));
    root["cursor-foreground-color"] =
        HashColor(PairColor(p, CursorTextColor, BackgroundColor, 0));
  }
  if (p.has[SelectionBackgroundColor] || p.has[SelectionForegroundColor]) {
    root["use-highlight-color"] = true;
    root["highlight-background-color"] =
        HashColor(PairColor(p, SelectionBackgroundColor, ForegroundColor, 7));
    root["highlight-foreground-color"] =
        HashColor(PairColor(p, SelectionForegroundColor, BackgroundColor, 0));
  }
  if (p.has[BoldColor]) {
    root["use-bold-color"] = true;
    root["bold-color"] = HashColor(p.named[BoldColor]);
  }
  nlohmann::ordered_json palette = nlohmann::ordered_json::array();
  for (int c = 0; c < PaletteColors; c++)
    palette.push_back(HashColor(p.ansi[c]));
  root["palette"] = palette;
  return root.dump(4) + "\n";
}

extern const Format TilixFormat = {
    "tilix",
    "Tilix's JSON colour schemes: \"palette\" of 16 and the named colours",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".json",
    BackgroundAndForeground | CursorColors | SelectionColors | Named(BoldColor),
    NoNamedColors,
    0};
