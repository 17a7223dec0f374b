// wayst's config file: "key = value" lines and "#" comments, the colours
// bg-color, fg-color, color-0 to color-15, highlight-bg-color and
// highlight-fg-color (the selection), each "#rrggbb", quoted or not. The
// rest of a config (fonts, ...) is left alone.
#include "color_text.h"
#include "format.h"
#include "key_lines.h"
#include "text_lines.h"

// Reads and writes a palette as config lines. ReadKeyLines yields the entries, Read strips the
// quotes from their values, then matches each key against the sixteen ColorName results and
// NamedKeys; a key found in neither is passed over and its value not read as a colour. Write takes
// its keys from the same two sources, so Read finds them again.
static const ColorKey NamedKeys[] = {
    {"bg-color", BackgroundColor},
    {"fg-color", ForegroundColor},
    {"highlight-bg-color", SelectionBackgroundColor},
    {"highlight-fg-color", SelectionForegroundColor},
};

static std::string ColorName(int c) {
  return "color-" + std::to_string(c);
}

static bool KeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  std::vector<IniEntry> entries =
      ReadKeyLines(text, KeyChar, "'key = value', as wayst's lines are");
  for (IniEntry &e : entries)
    e.value = Unquoted(e.value);
  Palette p;
  for (const IniEntry &e : entries) {
    // Whole names are compared, so color-16 and color-01 match nothing and are ignored. A repeated
    // key overwrites the colour read before.
    for (int c = 0; c < PaletteColors; c++)
      if (e.key == ColorName(c)) {
        p.ansi[c] = ReadColor(e.value, HashHex, e.line);
        set[c] = true;
      }
    for (const auto &k : NamedKeys)
      if (e.key == k.key)
        p.Give(k.named, ReadColor(e.value, HashHex, e.line));
  }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out = NameComment(p);
  // Named colours the palette lacks get no line, while the sixteen below are written in full.
  for (const auto &k : NamedKeys)
    if (p.has[k.named])
      out +=
          std::string(k.key) + " = \"" + HashColor(p.named[k.named]) + "\"\n";
  for (int c = 0; c < PaletteColors; c++)
    out += ColorName(c) + " = \"" + HashColor(p.ansi[c]) + "\"\n";
  return out;
}

extern const Format WaystFormat = {
    "wayst",
    "wayst's config lines color-0 = \"#rrggbb\" to color-15, bg-color, ...",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    "",
    BackgroundAndForeground | SelectionColors,
    NoNamedColors,
    0};
