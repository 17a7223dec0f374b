// mintty's theme files (~/.mintty/themes/, and the colour lines of a
// .minttyrc): "Key=value" lines without sections, Black, Red, ...,
// White and BoldBlack to BoldWhite for the sixteen, ForegroundColour,
// BackgroundColour, CursorColour, BoldColour and the selection's
// HighlightBackgroundColour and HighlightForegroundColour, each "r,g,b" in
// decimal (or "#rrggbb", "rgb:rr/gg/bb", an X11 name). Its other
// settings are left alone. MobaXterm keeps the same keys, but under a
// [Colors] section: a file with sections is no mintty theme.
#include "color_text.h"
#include "format.h"
#include "text_lines.h"

#include <cstdio>

static const char *const Names[8] = {"Black", "Red",     "Green", "Yellow",
                                     "Blue",  "Magenta", "Cyan",  "White"};

static std::string ColorName(int c) {
  return std::string(c < 8 ? "" : "Bold") + Names[c & 7];
}

static const ColorKey NamedKeys[] = {
    {"ForegroundColour", ForegroundColor},
    {"BackgroundColour", BackgroundColor},
    {"CursorColour", CursorColor},
    {"BoldColour", BoldColor},
    {"HighlightBackgroundColour", SelectionBackgroundColor},
    {"HighlightForegroundColour", SelectionForegroundColor}};

static Color MinttyColor(const std::string &value, int line) {
  int r, g, b, end = 0;
  if (sscanf(value.c_str(), " %d , %d , %d %n", &r, &g, &b, &end) == 3 &&
      size_t(end) == value.size()) {
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
      throw BadValue(Quoted(value) + ": each of r,g,b is 0 to 255", line);
    return {uint8_t(r), uint8_t(g), uint8_t(b)};
  }
  if (value.find(',') != std::string::npos)
    throw BadValue(Quoted(value) + " is no colour (write r,g,b)", line);
  return ReadColor(value, HashHex | X11Rgb | X11Name, line);
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  std::vector<IniEntry> entries = ReadIni(text);
  Palette p;
  for (const IniEntry &e : entries) {
    if (!e.section.empty())
      throw BadInput("mintty's theme files have no [sections]", e.line);
    for (int c = 0; c < PaletteColors; c++)
      if (e.key == ColorName(c)) {
        p.ansi[c] = MinttyColor(e.value, e.line);
        set[c] = true;
      }
    for (const auto &k : NamedKeys)
      if (e.key == k.key)
        p.Give(k.named, MinttyColor(e.value, e.line));
  }
  return p;
}

static std::string Rgb(const Color &c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," +
         std::to_string(c.blue);
}

static std::string Write(const Palette &p) {
  std::string out = NameComment(p);
  for (const auto &k : NamedKeys)
    if (p.has[k.named])
      out += std::string(k.key) + "=" + Rgb(p.named[k.named]) + "\n";
  for (int c = 0; c < PaletteColors; c++)
    out += ColorName(c) + "=" + Rgb(p.ansi[c]) + "\n";
  return out;
}

extern const Format MinttyFormat = {
    "mintty",
    "mintty's themes: Black=r,g,b ... BoldWhite=, ForegroundColour=",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    "",
    BackgroundAndForeground | Named(CursorColor) | Named(BoldColor) |
        SelectionColors,
    NoNamedColors,
    0};
