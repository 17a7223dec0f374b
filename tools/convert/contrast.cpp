// The contrast table. Ratios under 4.5:1 fail WCAG 2's level AA for
// normal text, under 3:1 even for large text; the table marks both.
#include "contrast.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "palette_codes.h"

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

static std::string Sgr(const Color &fg, const Color &bg) {
  char s[48];
  snprintf(s, sizeof s, "\033[38;2;%d;%d;%d;48;2;%d;%d;%dm", fg.red, fg.green,
           fg.blue, bg.red, bg.green, bg.blue);
  return s;
}

std::string ContrastTable(const Palette &p, bool preview) {
  std::string out = "Contrast of foreground (rows) on background (columns), "
                    "PC colour numbers\n";
  out += "fg\\bg";
  for (int bg = 0; bg < PaletteColors; bg++) {
    char head[8];
    snprintf(head, sizeof head, "%4d ", bg);
    out += head;
  }
  out += "\n";
  for (int fg = 0; fg < PaletteColors; fg++) {
    char label[8];
    snprintf(label, sizeof label, "%4d ", fg);
    out += label;
    const Color &f = p.ansi[AnsiColorOf(uint8_t(fg))];
    for (int bg = 0; bg < PaletteColors; bg++) {
      const Color &b = p.ansi[AnsiColorOf(uint8_t(bg))];
      double ratio = ContrastRatio(f, b);
      char cell[8];
      // Cut, not rounded, so that 4.49 does not show as a passing 4.5;
      // from 10 on, whole numbers keep a blank between the cells.
      double shown =
          ratio < 10 ? std::floor(ratio * 10) / 10 : std::floor(ratio);
      snprintf(cell, sizeof cell, ratio < 10 ? "%4.1f%c" : "%4.0f%c", shown,
               ratio < 3     ? '!'
               : ratio < 4.5 ? '-'
                             : ' ');
      out += preview ? Sgr(f, b) + cell + "\033[m" : cell;
    }
    out += "\n";
  }
  out += "! under 3:1   - under 4.5:1 (WCAG 2: 4.5:1 for text, 3:1 for large "
         "text)\n";
  return out;
}
