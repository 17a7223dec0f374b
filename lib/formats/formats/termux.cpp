// Termux's ~/.termux/colors.properties: "colorN=#rrggbb" (N 0 to 255),
// foreground, background and cursor, "#" and "!" comments. Termux refuses
// any other key, and so do we.
#include "color_number.h"
#include "color_text.h"
#include "format.h"
#include "text_lines.h"

// Reads and writes a palette as lines of key and value, going over the input twice. Read first
// splits the lines and checks their keys, gathering entries, and only then turns the values into
// colours, so an unknown key is reported ahead of a bad colour on an earlier line. NamedKeys
// serves both ways: it widens the keys Read accepts and gives Write its named lines.
static const ColorKey NamedKeys[] = {
    {"background", BackgroundColor},
    {"foreground", ForegroundColor},
    {"cursor", CursorColor},
};

static std::string ColorName(int c) {
  return "color" + std::to_string(c);
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  std::vector<IniEntry> entries;
  for (const Line &l : SplitLines(text)) {
    std::string s = Trim(l.text);
    if (s.empty() || s[0] == '#' || s[0] == '!')
      continue;
    // The first of either separator splits the line, so "color1: #ff0000" is read like
    // "color1=#ff0000".
    size_t sep = s.find_first_of("=:");
    if (sep == std::string::npos)
      throw BadInput("expected 'key=value', as colors.properties' lines are",
                     l.number);
    IniEntry e{"", Trim(s.substr(0, sep)), Trim(s.substr(sep + 1)), l.number};
    bool known = NumberOfColorKey(e.key) >= 0;
    for (const auto &k : NamedKeys)
      known = known || e.key == k.key;
    if (!known)
      throw BadInput(Quoted(e.key) + " is no key of colors.properties (colorN, "
                                     "foreground, background, cursor)",
                     l.number);
    entries.push_back(e);
  }
  Palette p;
  for (const IniEntry &e : entries) {
    // The value is read before the number is looked at: color200 must hold a valid colour too,
    // though its number is past the palette and the colour is then dropped.
    Color c = ReadColor(e.value, HashHex, e.line);
    int n = NumberOfColorKey(e.key);
    if (n >= 0 && n < PaletteColors) {
      p.ansi[n] = c;
      set[n] = true;
    }
    for (const auto &k : NamedKeys)
      if (e.key == k.key)
        p.Give(k.named, c);
  }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out = NameComment(p);
  for (const auto &k : NamedKeys)
    if (p.has[k.named])
      out += std::string(k.key) + "=" + HashColor(p.named[k.named]) + "\n";
  for (int c = 0; c < PaletteColors; c++)
    out += ColorName(c) + "=" + HashColor(p.ansi[c]) + "\n";
  return out;
}

extern const Format TermuxFormat = {
    "termux",
    "Termux's colors.properties: color0=#rrggbb to color15, background",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".properties",
    BackgroundAndForeground | Named(CursorColor),
    NoNamedColors,
    0};
