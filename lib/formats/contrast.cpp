// The contrast table. Ratios under 4.5:1 fail WCAG 2's level AA for
// normal text, under 3:1 even for large text; the table marks both.
#include "contrast.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "color_text.h"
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

// The cell of fg on bg, drawn in those colours for the preview.
static std::string Drawn(const Color &fg, const Color &bg, bool preview) {
  std::string cell = Cell(ContrastRatio(fg, bg));
  return preview ? Sgr(fg, bg) + cell + "\033[m" : cell;
}

// Each colour's name and VGA number and, where the theme has a background
// of its own (bg), the colour's ratio on it: 64 columns then.
static std::string Legend(const Color shown[PaletteColors], const Color *bg,
                          bool preview) {
  std::string out, gap = bg ? "    " : "     ";
  if (bg)
    out += std::string(25, ' ') + "on bg" + std::string(29, ' ') + "on bg\n";
  for (int c = 0; c < 8; c++) {
    std::string line;
    for (int ansi : {c, c + 8}) {
      char name[32];
      snprintf(name, sizeof name, "%3d %-14s VGA %2d", ansi,
               ColorName(ansi).c_str(), AnsiColorOf(uint8_t(ansi)));
      line += (ansi > c ? gap : "") + name;
      if (bg)
        line += " " + Drawn(shown[ansi], *bg, preview);
    }
    out += line + "\n";
  }
  return out;
}

// What the theme's own background and foreground are, where it has them.
static std::string ThemeLines(const Palette &p, const Color &bg,
                              const Color &fg, bool preview) {
  if (!p.has[BackgroundColor])
    return "";
  std::string out = "and of each on the theme's background " +
                    HashColor(p.named[BackgroundColor]) + " (on bg)\n";
  if (p.has[ForegroundColor]) {
    std::string cell = Drawn(fg, bg, preview);
    if (!preview && cell[0] == ' ')
      cell.erase(0, 1);
    out += "the theme's foreground " + HashColor(p.named[ForegroundColor]) +
           " on its background: " + cell + "\n";
  }
  return out;
}

std::string ContrastTable(const Palette &p, bool preview) {
  Color shown[PaletteColors];
  for (int c = 0; c < PaletteColors; c++)
    shown[c] = Shown(p.ansi[c]);
  Color themeBg = Shown(p.named[BackgroundColor]),
        themeFg = Shown(p.named[ForegroundColor]);
  std::string out =
      "WCAG 2 contrast of each pair of colours, as "
      "klvt-convert --apply shows them\n" +
      ThemeLines(p, themeBg, themeFg, preview) +
      Legend(shown, p.has[BackgroundColor] ? &themeBg : nullptr, preview) +
      "\n   ";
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
    for (int bg = 0; bg < fg; bg++)
      out += " " + Drawn(shown[fg], shown[bg], preview);
    out += "\n";
  }
  out += "! under 3:1, * under 4.5:1 (WCAG 2 asks 4.5:1 of text, 3:1 of "
         "large text)\n";
  return out;
}
