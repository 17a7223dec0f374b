// xfce4-terminal's colours: its colour scheme files (.theme, [Scheme],
// as the collection and xfce4-terminal's own colorschemes folder have
// them) and its terminalrc ([Configuration], with every other setting,
// which is left alone). ColorPalette holds the sixteen, ";" between;
// ColorForeground, ColorBackground, ColorCursor, ColorCursorForeground
// (cursor text), ColorSelectionBackground, ColorSelection (selected text)
// and ColorBold the named colours. xfce4-terminal shows the cursor,
// selection and bold colours only where ColorCursorUseDefault,
// ColorSelectionUseDefault and ColorBoldUseDefault are FALSE: a file that
// says TRUE keeps its terminal's own, and we write FALSE with the colours.
// Colours are GTK's: "#rrggbb", "#rrrrggggbbbb" (older versions), "rgb(...)".
#include "color_text.h"
#include "format.h"
#include "gtk_color.h"
#include "text_lines.h"

static const struct {
  const char *key;
  NamedColor named;
  const char *useDefault; // the switch that must be FALSE for it to show
} NamedKeys[] = {
    {"ColorBackground", BackgroundColor, nullptr},
    {"ColorForeground", ForegroundColor, nullptr},
    {"ColorCursor", CursorColor, "ColorCursorUseDefault"},
    {"ColorCursorForeground", CursorTextColor, "ColorCursorUseDefault"},
    {"ColorSelectionBackground", SelectionBackgroundColor,
     "ColorSelectionUseDefault"},
    {"ColorSelection", SelectionForegroundColor, "ColorSelectionUseDefault"},
    {"ColorBold", BoldColor, "ColorBoldUseDefault"},
};

static std::string ColorName(int c) {
  return "ColorPalette's colour " + std::to_string(c);
}

// The sixteen of "ColorPalette=#..;#..".
static void ReadPaletteValue(const IniEntry &e, Palette *p,
                             bool set[PaletteColors]) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    size_t end = e.value.find(';', at);
    parts.push_back(Trim(e.value.substr(at, end - at)));
    if (end == std::string::npos)
      break;
    at = end + 1;
  }
  // xfce4-terminal itself ends the list with a ";" at times.
  if (parts.size() == PaletteColors + 1 && parts.back().empty())
    parts.pop_back();
  if (parts.size() != PaletteColors)
    throw BadValue("ColorPalette must hold 16 colours separated by ';', "
                   "found " +
                       std::to_string(parts.size()),
                   e.line);
  for (int c = 0; c < PaletteColors; c++) {
    p->ansi[c] = ReadGtkColor(parts[size_t(c)], e.line);
    set[c] = true;
  }
}

// xfce4-terminal's own palette, the VGA colours, as its program holds it
// and 1.0.4 showed it for a terminalrc without ColorPalette.
static const char *const OwnPalette[PaletteColors] = {
    "000000", "aa0000", "00aa00", "aa5500", "0000aa", "aa00aa",
    "00aaaa", "aaaaaa", "555555", "ff5555", "55ff55", "ffff55",
    "5555ff", "ff55ff", "55ffff", "ffffff"};

// A file with colours of its own but no ColorPalette (as
// black-on-white.theme, which xfce4-terminal installs) shows the
// terminal's own sixteen.
static void OwnSixteen(const ReadOptions &options, Palette *p,
                       bool set[PaletteColors],
                       std::vector<std::string> *notes) {
  if (options.strict)
    throw BadInput("no ColorPalette (--strict: not filled with "
                   "xfce4-terminal's defaults)");
  for (int c = 0; c < PaletteColors; c++) {
    p->ansi[c] = ReadColor(OwnPalette[c], BareHex, 0);
    set[c] = true;
  }
  notes->push_back("no ColorPalette: the sixteen are xfce4-terminal's own, "
                   "the VGA colours");
}

static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  std::vector<IniEntry> entries = ReadIni(text);
  for (const IniEntry &e : entries)
    if (e.section != "Scheme" && e.section != "Configuration")
      throw BadInput(e.section.empty()
                         ? "expected [Scheme] or [Configuration] first"
                         : "[" + e.section +
                               "] is no section of xfce4-terminal's files",
                     e.line);
  auto value = [&entries](const std::string &key) -> const IniEntry * {
    const IniEntry *last = nullptr;
    for (const IniEntry &e : entries)
      if (e.key == key)
        last = &e;
    return last;
  };
  Palette p;
  if (const IniEntry *name = value("Name"))
    p.name = name->value;
  if (const IniEntry *palette = value("ColorPalette"))
    ReadPaletteValue(*palette, &p, set);
  for (const auto &k : NamedKeys) {
    const IniEntry *e = value(k.key);
    const IniEntry *useDefault = k.useDefault ? value(k.useDefault) : nullptr;
    if (!e || e->value.empty() ||
        (useDefault && EqualsIgnoringCase(useDefault->value, "TRUE")))
      continue;
    p.Give(k.named, ReadGtkColor(e->value, e->line));
  }
  if (!value("ColorPalette") && p.NamedSet())
    OwnSixteen(options, &p, set, notes);
  return p;
}

static std::string Write(const Palette &p) {
  std::string out = "[Scheme]\n";
  if (!p.name.empty())
    out += "Name=" + OneLine(p.name) + "\n";
  const char *useDefault = nullptr;
  for (const auto &k : NamedKeys) {
    if (!p.has[k.named])
      continue;
    out += std::string(k.key) + "=" + HashColor(p.named[k.named]) + "\n";
    if (k.useDefault && k.useDefault != useDefault)
      out += std::string(k.useDefault) + "=FALSE\n";
    useDefault = k.useDefault;
  }
  out += "ColorPalette=";
  for (int c = 0; c < PaletteColors; c++)
    out += (c ? ";" : "") + HashColor(p.ansi[c]);
  return out + "\n";
}

extern const Format Xfce4TerminalFormat = {
    "xfce4-terminal",
    "xfce4-terminal's .theme ([Scheme]) and terminalrc: ColorPalette, ...",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".theme",
    BackgroundAndForeground | CursorColors | SelectionColors | Named(BoldColor),
    NoNamedColors,
    0};
