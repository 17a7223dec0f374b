// The Linux console's colours for setvtrgb(8): three lines of sixteen
// comma-separated decimals (all reds, all greens, all blues, in the
// console's ANSI order), as /sys/module/vt/parameters/default_red, _grn
// and _blu hold them. setvtrgb also takes sixteen "#rrggbb" lines; so do
// we, and we write the decimal form.
#include "color_text.h"
#include "format.h"
#include "text_lines.h"

static std::vector<Line> FilledLines(const std::string &text) {
  std::vector<Line> lines;
  for (const Line &l : SplitLines(text))
    if (!Trim(l.text).empty())
      lines.push_back({l.number, Trim(l.text)});
  return lines;
}

// Sixteen decimals 0 to 255 with commas between; false when the line is
// not of that shape at all.
static bool Decimals(const std::string &s, int out[PaletteColors]) {
  size_t at = 0;
  for (int c = 0; c < PaletteColors; c++) {
    size_t end = c < PaletteColors - 1 ? s.find(',', at) : s.size();
    if (end == std::string::npos)
      return false;
    std::string v = Trim(s.substr(at, end - at));
    if (v.empty() || v.size() > 3 ||
        v.find_first_not_of("0123456789") != std::string::npos)
      return false;
    out[c] = std::stoi(v);
    at = end + 1;
  }
  return true;
}

static std::string ColorName(int c) {
  return "colour " + std::to_string(c);
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  std::vector<Line> lines = FilledLines(text);
  Palette p;
  for (int c = 0; c < PaletteColors; c++)
    set[c] = true; // both forms give all sixteen or are refused
  if (lines.size() == 16 && lines[0].text[0] == '#') {
    for (size_t c = 0; c < PaletteColors; c++)
      p.ansi[c] = ReadColor(lines[c].text, HashHex, lines[c].number);
    return p;
  }
  if (lines.size() != 3)
    throw BadInput("expected 3 lines of 16 comma-separated decimals (red, "
                   "green, blue) or 16 lines of #rrggbb, found " +
                   std::to_string(lines.size()) + " lines");
  for (size_t k = 0; k < 3; k++) {
    int v[PaletteColors];
    if (!Decimals(lines[k].text, v))
      throw BadInput("expected 16 decimals separated by commas",
                     lines[k].number);
    for (int c = 0; c < PaletteColors; c++) {
      if (v[c] > 255)
        throw BadValue(std::to_string(v[c]) + " is above 255", lines[k].number);
      uint8_t &level = k == 0   ? p.ansi[c].red
                       : k == 1 ? p.ansi[c].green
                                : p.ansi[c].blue;
      level = uint8_t(v[c]);
    }
  }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out;
  for (int k = 0; k < 3; k++) {
    for (int c = 0; c < PaletteColors; c++) {
      const Color &v = p.ansi[c];
      out += (c ? "," : "") + std::to_string(k == 0   ? v.red
                                             : k == 1 ? v.green
                                                      : v.blue);
    }
    out += "\n";
  }
  return out;
}

extern const Format SetvtrgbFormat = {
    "setvtrgb",
    "the Linux console's setvtrgb file: 3 lines of 16 decimals",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".txt",
    NoNamedColors,
    NoNamedColors,
    0};
