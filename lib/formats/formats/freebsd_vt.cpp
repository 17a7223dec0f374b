// FreeBSD's vt(4) console colours, as loader.conf(5) tunables:
// kern.vt.color.N.rgb="#rrggbb" (or "r,g,b" in decimal) for N 0 to 15,
// "#" comments. A loader.conf holds other tunables besides, which are
// left alone. The console has no background or foreground of its own:
// text is colour 7 on colour 0 (the collection's files put the scheme's
// foreground in colour 7).
#include "color_text.h"
#include "format.h"
#include "key_lines.h"
#include "text_lines.h"

#include <cstdio>

static const char Prefix[] = "kern.vt.color.";

static std::string ColorName(int c) {
  return Prefix + std::to_string(c) + ".rgb";
}

static bool KeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

static Color ColorOf(const std::string &quoted, int line) {
  std::string v = Unquoted(quoted);
  if (!v.empty() && v[0] == '#')
    return ReadColor(v, HashHex, line);
  int r, g, b, n = 0;
  if (sscanf(v.c_str(), "%3d,%3d,%3d%n", &r, &g, &b, &n) != 3 ||
      size_t(n) != v.size() || v.find_first_of(" +-") != std::string::npos ||
      r > 255 || g > 255 || b > 255)
    throw BadValue(Quoted(quoted) + " is no colour (write \"#rrggbb\" or "
                                    "\"r,g,b\")",
                   line);
  return {uint8_t(r), uint8_t(g), uint8_t(b)};
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  std::vector<IniEntry> entries = ReadKeyLines(
      text, KeyChar, "'tunable=\"value\"', as loader.conf's lines are");
  Palette p;
  for (const IniEntry &e : entries)
    for (int c = 0; c < PaletteColors; c++)
      if (e.key == ColorName(c)) {
        p.ansi[c] = ColorOf(e.value, e.line);
        set[c] = true;
      }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out = NameComment(p);
  for (int c = 0; c < PaletteColors; c++)
    out += ColorName(c) + "=\"" + HashColor(p.ansi[c]) + "\"\n";
  return out;
}

extern const Format FreebsdVtFormat = {
    "freebsd-vt",
    "FreeBSD's vt console, loader.conf: kern.vt.color.0.rgb=\"#rrggbb\" ...",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".conf",
    NoNamedColors,
    NoNamedColors,
    0};
