// The contrast table. Ratios under 4.5:1 fail WCAG 2's level AA for
// normal text, under 3:1 even for large text; the table marks both.
#include "contrast.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "pc_colors.h"

static double Linear(uint8_t level) {
  double c = level / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const Color &c) {
  return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) +
         0.0722 * Linear(c.blue);
}

double ContrastRatio(const Color &a, const Color &b) {
  double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  if (la < lb)
    std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

std::string RatioText(double ratio) {
  // The small allowance keeps a ratio of exactly 21 or 4.5, which the
  // floating point may bring out a hair below, at its own value.
  long tenths = long(std::floor(ratio * 10 + 1e-9));
  char text[48];
  snprintf(text, sizeof text, "%ld.%ld", tenths / 10, tenths % 10);
  return text;
}

// The colour as the terminal shows it after --apply: klvt sets 6-bit
// levels, which the terminal widens to 8 bits.
static Color Shown(const Color &c) {
  return {TerminalLevelOf(DacLevelOf(c.red)),
          TerminalLevelOf(DacLevelOf(c.green)),
          TerminalLevelOf(DacLevelOf(c.blue))};
}

static std::string ColorName(int ansi) {
  return std::string(ansi < 8 ? "" : "bright ") + AnsiNames[ansi & 7];
}

static std::string Legend() {
  std::string out;
  for (int c = 0; c < 8; c++) {
    char line[80];
    snprintf(line, sizeof line, "%3d %-14s VGA %2d     %3d %-14s VGA %2d\n", c,
             ColorName(c).c_str(), AnsiColorOf(uint8_t(c)), c + 8,
             ColorName(c + 8).c_str(), AnsiColorOf(uint8_t(c + 8)));
    out += line;
  }
  return out;
}

static std::string Sgr(const Color &fg, const Color &bg) {
  char s[48];
  snprintf(s, sizeof s, "\033[38;2;%d;%d;%d;48;2;%d;%d;%dm", fg.red, fg.green,
           fg.blue, bg.red, bg.green, bg.blue);
  return s;
}

// Four characters: the ratio, and in the blank before a small one the
// mark of the level it misses.
static std::string Cell(double ratio) {
  std::string text = RatioText(ratio);
  char mark = ratio < 3 ? '!' : ratio < 4.5 ? '*' : ' ';
  return text.size() < 4 ? mark + text : text;
}

std::string ContrastTable(const Palette &p, bool preview) {
  Color shown[PaletteColors];
  for (int c = 0; c < PaletteColors; c++)
    shown[c] = Shown(p.ansi[c]);
  std::string out = "WCAG 2 contrast of each pair of colours, as "
                    "klvt-convert --apply shows them\n" +
                    Legend() + "\n   ";
  for (int bg = 0; bg < PaletteColors - 1; bg++) {
    char head[8];
    snprintf(head, sizeof head, "%5d", bg);
    out += head;
  }
  out += "\n";
  for (int fg = 1; fg < PaletteColors; fg++) {
    char label[8];
    snprintf(label, sizeof label, "%3d", fg);
    out += label;
    for (int bg = 0; bg < fg; bg++) {
      std::string cell = Cell(ContrastRatio(shown[fg], shown[bg]));
      out +=
          " " + (preview ? Sgr(shown[fg], shown[bg]) + cell + "\033[m" : cell);
    }
    out += "\n";
  }
  out += "! under 3:1, * under 4.5:1 (WCAG 2 asks 4.5:1 of text, 3:1 of "
         "large text)\n";
  return out;
}
