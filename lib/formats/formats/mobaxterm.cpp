// MobaXterm's MobaXterm.ini: its [Colors] section holds the sixteen as
// Black, Red, ... White and BoldBlack to BoldWhite, and
// BackgroundColour, ForegroundColour and CursorColour, each "r,g,b" in
// decimal. The rest of the file (bookmarks, settings, and [Colors]' other
// keys) is left alone; the collection's files are [Colors] alone.
#include "format.h"
#include "text_lines.h"

#include <cstdio>

static const ColorKey NamedKeys[] = {
    {"BackgroundColour", BackgroundColor},
    {"ForegroundColour", ForegroundColor},
    {"CursorColour", CursorColor},
};

static const char *const Names[8] = {"Black", "Red",     "Green", "Yellow",
                                     "Blue",  "Magenta", "Cyan",  "White"};

static std::string ColorName(int c) {
  return std::string(c < 8 ? "" : "Bold") + Names[c & 7];
}

static Color Decimals(const IniEntry &e) {
  int r, g, b, n = 0;
  if (sscanf(e.value.c_str(), "%3d,%3d,%3d%n", &r, &g, &b, &n) != 3 ||
      size_t(n) != e.value.size() ||
      e.value.find_first_of(" +-") != std::string::npos || r > 255 || g > 255 ||
      b > 255)
    throw BadValue(Quoted(e.value) + " is no colour (write r,g,b with "
                                     "decimals 0 to 255)",
                   e.line);
  return {uint8_t(r), uint8_t(g), uint8_t(b)};
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  std::vector<IniEntry> entries = ReadIni(text);
  bool colors = false;
  for (const IniEntry &e : entries)
    colors = colors || e.section == "Colors";
  if (!colors)
    throw BadInput("no [Colors] section, as MobaXterm.ini has");
  Palette p;
  for (const IniEntry &e : entries) {
    if (e.section != "Colors")
      continue;
    for (int c = 0; c < PaletteColors; c++)
      if (e.key == ColorName(c)) {
        p.ansi[c] = Decimals(e);
        set[c] = true;
      }
    for (const auto &k : NamedKeys)
      if (e.key == k.key)
        p.Give(k.named, Decimals(e));
  }
  return p;
}

static std::string Decimals(const Color &c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," +
         std::to_string(c.blue);
}

// With CR LF line ends, as MobaXterm, a Windows program, keeps its file.
static std::string Write(const Palette &p) {
  std::string out;
  if (!p.name.empty())
    out += ";Theme: " + OneLine(p.name) + "\r\n";
  // As the collection's files have it: MobaXterm's own scheme 0, the
  // colours below rather than one of its presets.
  out += "[Colors]\r\nDefaultColorScheme=0\r\n";
  for (const auto &k : NamedKeys)
    if (p.has[k.named])
      out += std::string(k.key) + "=" + Decimals(p.named[k.named]) + "\r\n";
  for (int c = 0; c < PaletteColors; c++)
    out += ColorName(c) + "=" + Decimals(p.ansi[c]) + "\r\n";
  return out;
}

extern const Format MobaxtermFormat = {
    "mobaxterm",
    "MobaXterm.ini's [Colors]: Black=r,g,b to BoldWhite, BackgroundColour",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".ini",
    BackgroundAndForeground | Named(CursorColor),
    NoNamedColors,
    0};
