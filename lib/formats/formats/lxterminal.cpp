// LXTerminal's lxterminal.conf: [general] with palette_color_0 to
// palette_color_15, bgcolor and fgcolor, GTK's colours as LXTerminal
// writes them ("rgb(r,g,b)", "rgba(r,g,b,a)" with the opacity kept
// apart), and color_preset, the preset its preferences show ("Custom"
// for colours of one's own; the collection puts the scheme's name there).
// The rest of the file (fonts, [shortcut]) is left alone; the
// collection's files are the colour lines alone, to paste in.
#include "color_text.h"
#include "format.h"
#include "gtk_color.h"
#include "text_lines.h"

static std::string ColorName(int c) {
  return "palette_color_" + std::to_string(c);
}

static int ColorOfKey(const std::string &key) {
  for (int c = 0; c < PaletteColors; c++)
    if (key == ColorName(c))
      return c;
  return -1;
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  std::vector<IniEntry> entries = ReadIni(text);
  Palette p;
  for (const IniEntry &e : entries) {
    if (!e.section.empty() && e.section != "general" && e.section != "shortcut")
      throw BadInput("[" + e.section + "] is no section of lxterminal.conf",
                     e.line);
    if (e.section == "shortcut")
      continue;
    int c = ColorOfKey(e.key);
    if (c >= 0) {
      p.ansi[c] = ReadGtkColor(e.value, e.line);
      set[c] = true;
    } else if (e.key == "bgcolor") {
      p.Give(BackgroundColor, ReadGtkColor(e.value, e.line));
    } else if (e.key == "fgcolor") {
      p.Give(ForegroundColor, ReadGtkColor(e.value, e.line));
    } else if (e.key == "color_preset" && e.value != "Custom") {
      p.name = e.value;
    }
  }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out = "[general]\n";
  if (p.has[BackgroundColor])
    out += "bgcolor=" + GtkRgb(p.named[BackgroundColor]) + "\n";
  if (p.has[ForegroundColor])
    out += "fgcolor=" + GtkRgb(p.named[ForegroundColor]) + "\n";
  for (int c = 0; c < PaletteColors; c++)
    out += ColorName(c) + "=" + GtkRgb(p.ansi[c]) + "\n";
  // LXTerminal 0.4.0 shows the colours themselves whatever the preset
  // (seen in its window); "Custom" is what it writes for colours of one's
  // own.
  return out + "color_preset=Custom\n";
}

// LXTerminal 0.4.0's built-in colours, the VGA ones, as its program holds
// them.
static const Defaults LxterminalDefaults = {
    "LXTerminal's",
    {"000000", "aa0000", "00aa00", "aa5500", "0000aa", "aa00aa", "00aaaa",
     "aaaaaa", "555555", "ff5555", "55ff55", "ffff55", "5555ff", "ff55ff",
     "55ffff", "ffffff"}};

extern const Format LxterminalFormat = {
    "lxterminal",
    "lxterminal.conf's palette_color_0=rgb(r,g,b) to 15, bgcolor, fgcolor",
    Read,
    Write,
    true,
    ColorName,
    &LxterminalDefaults,
    ".conf",
    BackgroundAndForeground,
    NoNamedColors,
    0};
