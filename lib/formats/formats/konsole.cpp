// Konsole's .colorscheme: sections [Color0] to [Color7] and
// [Color0Intense] to [Color7Intense], each with "Color=r,g,b" in decimal;
// the name is [General] Description. The named colours are [Background],
// [Foreground] and [ForegroundIntense], the colour of bold text in the
// foreground colour; Konsole files must have the first two. We write
// [BackgroundIntense] as the background, as the iTerm2-Color-Schemes
// collection does, and leave out [ColorNFaint] (dim text), which Konsole
// then derives from [ColorN].
// A scheme that leaves a colour out shows, in Konsole 22.12 (seen in its
// window): for [ColorN] Konsole's built-in colour, for [ColorNIntense] the
// scheme's [ColorN].
// The sections and their "Color=r,g,b" entries are konsole_colors', which
// klvt's own schemes in Konsole are read and written by too.
#include "color_text.h"
#include "format.h"
#include "konsole_colors.h"
#include "text_lines.h"

static const char *const NamedSections[NamedColors] = {
    "Background", "Foreground",       nullptr, nullptr, nullptr,
    nullptr,      "ForegroundIntense"};

static int NamedOfSection(const std::string &section) {
  for (int n = 0; n < NamedColors; n++)
    if (NamedSections[n] && section == NamedSections[n])
      return n;
  return -1;
}

static Color Decimals(const std::string &value, int line) {
  if (!value.empty() && value[0] == '#')
    return ReadColor(value, HashHex, line);
  uint8_t rgb[3];
  if (!ReadKonsoleLevels(value, rgb))
    throw BadValue(Quoted(value) + " is no colour (write r,g,b with "
                                   "decimals 0 to 255)",
                   line);
  return {rgb[0], rgb[1], rgb[2]};
}

static std::string ColorName(int c) {
  return "[" + KonsoleSectionOf(c) + "]";
}

// An intense colour left out is its normal one, as Konsole shows it; the
// normal ones left out are the table's to fill.
static void IntenseFromNormal(Palette *p, bool set[PaletteColors],
                              std::vector<std::string> *notes) {
  std::string filled;
  for (int c = 0; c < 8; c++) {
    if (!set[c] || set[c + 8])
      continue;
    p->ansi[c + 8] = p->ansi[c];
    set[c + 8] = true;
    filled += (filled.empty() ? "" : ", ") + ColorName(c + 8) + " " +
              HashColor(p->ansi[c]);
  }
  if (!filled.empty())
    notes->push_back("intense colours are missing, shown as their normal "
                     "ones as Konsole shows them: " +
                     filled);
}

static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  Palette p;
  for (const IniEntry &e : ReadIni(text)) {
    if (e.section == "General" && e.key == "Description")
      p.name = e.value;
    int c = KonsoleAnsiOfSection(e.section), n = NamedOfSection(e.section);
    if ((c < 0 && n < 0) || e.key != "Color")
      continue;
    if (c >= 0)
      p.ansi[c] = Decimals(e.value, e.line), set[c] = true;
    else
      p.Give(NamedColor(n), Decimals(e.value, e.line));
  }
  if (!options.strict)
    IntenseFromNormal(&p, set, notes);
  return p;
}

static std::string Entry(const std::string &section, const Color &c) {
  return KonsoleEntry(section, c.red, c.green, c.blue);
}

static std::string Write(const Palette &p) {
  std::string out;
  if (p.has[BackgroundColor])
    out += Entry("Background", p.named[BackgroundColor]) +
           Entry("BackgroundIntense", p.named[BackgroundColor]);
  for (int c = 0; c < PaletteColors; c++)
    out += Entry(KonsoleSectionOf(c), p.ansi[c]);
  if (p.has[ForegroundColor])
    out += Entry("Foreground", p.named[ForegroundColor]);
  if (p.has[BoldColor])
    out += Entry("ForegroundIntense", p.named[BoldColor]);
  out += "[General]\nDescription=" + OneLine(p.name) + "\nOpacity=1\n";
  return out;
}

// Konsole's built-in colours, for a normal colour left out and (as its
// normal one) the intense one beside it.
static const Defaults KonsoleDefaults = {
    "Konsole's",
    {"000000", "b21818", "18b218", "b26818", "1818b2", "b218b2", "18b2b2",
     "b2b2b2", "000000", "b21818", "18b218", "b26818", "1818b2", "b218b2",
     "18b2b2", "b2b2b2"}};

extern const Format KonsoleFormat = {
    "konsole",
    "Konsole's .colorscheme: [Color0] to [Color7Intense]",
    Read,
    Write,
    true,
    ColorName,
    &KonsoleDefaults,
    ".colorscheme",
    BackgroundAndForeground | Named(BoldColor),
    BackgroundAndForeground,
    0};
