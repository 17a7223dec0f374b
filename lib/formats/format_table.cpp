// The table of formats, and how a file whose format is not named is
// read: every format tries the whole file, from the most particular
// structure (a binary layout, XML, JSON, TOML and YAML keys, INI
// sections) to the least (lines of one shape), and the first that reads
// it takes it. What a comment says never counts: each reader skips its
// format's comments as the terminal does.
#include "color_text.h"
#include "format.h"
#include "text_lines.h"

extern const Format PlFormat, ItermcolorsFormat, TerminalAppFormat, TilixFormat,
    VscodeFormat, VhsFormat, WindowsTerminalFormat, CosmicTermFormat,
    ElectermFormat, WeztermFormat, AlacrittyFormat, AlacrittyYamlFormat,
    RioFormat, PtyxisFormat, GnomeTerminalFormat, KonsoleFormat, FootFormat,
    MinttyFormat, TermiteFormat, Xfce4TerminalFormat, MobaxtermFormat,
    TerminatorFormat, PuttyFormat, GoghFormat, Base24Format, Base16Format,
    PantheonFormat, Base16ShellFormat, SetvtrgbFormat, FreebsdVtFormat,
    TermuxFormat, LxterminalFormat, TildaFormat, WaystFormat, GhosttyFormat,
    XrdbFormat, XresourcesFormat, KittyFormat, Osc4Format, OscPFormat;

const Format *const Formats[] = {
    &PlFormat,
    &ItermcolorsFormat,
    &TerminalAppFormat,
    &TilixFormat,
    &VscodeFormat,
    &VhsFormat,
    &WindowsTerminalFormat,
    &CosmicTermFormat,
    &ElectermFormat,
    &WeztermFormat,
    &AlacrittyFormat,
    &AlacrittyYamlFormat,
    &RioFormat,
    &PtyxisFormat,
    &GnomeTerminalFormat,
    &KonsoleFormat,
    &FootFormat,
    &MinttyFormat,
    &TermiteFormat,
    &Xfce4TerminalFormat,
    &MobaxtermFormat,
    &TerminatorFormat,
    &PuttyFormat,
    &GoghFormat,
    &Base24Format,
    &Base16Format,
    &PantheonFormat,
    &Base16ShellFormat,
    &SetvtrgbFormat,
    &FreebsdVtFormat,
    &TermuxFormat,
    &LxterminalFormat,
    &TildaFormat,
    &WaystFormat,
    &GhosttyFormat,
    &XrdbFormat,
    &XresourcesFormat,
    &KittyFormat,
    &Osc4Format,
    &OscPFormat,
};
const int FormatCount = int(sizeof Formats / sizeof Formats[0]);

const Format *FormatNamed(const std::string &name) {
  for (const Format *f : Formats)
    if (name == f->name)
      return f;
  return nullptr;
}

const char *Directions(const Format &format) {
  if (!format.read)
    return "write only";
  return format.write ? "both ways" : "read only";
}

// A file that gives none of the colours is no theme of the format; one
// that gives some takes the rest from the terminal's own colours, as the
// terminal itself would show them.
static void Complete(const Format &format, const bool set[PaletteColors],
                     const ReadOptions &options, Palette *p,
                     std::vector<std::string> *notes) {
  int given = 0;
  for (int c = 0; c < PaletteColors; c++)
    given += set[c];
  if (given == 0)
    throw BadInput("no colours: expected " + format.colorName(0) + " to " +
                   format.colorName(PaletteColors - 1));
  if (given == PaletteColors)
    return;
  if (!format.defaults)
    RequireAll(set, format.colorName);
  if (options.strict) {
    try {
      RequireAll(set, format.colorName);
    } catch (const BadInput &e) {
      throw BadInput(std::string(e.what()) + " (--strict: not filled with " +
                     format.defaults->whose + " defaults)");
    }
  }
  std::string filled;
  for (int c = 0; c < PaletteColors; c++) {
    if (set[c])
      continue;
    p->ansi[c] = ReadColor(format.defaults->colors[c], BareHex, 0);
    filled += (filled.empty() ? "" : ", ") + format.colorName(c) + " " +
              HashColor(p->ansi[c]);
  }
  notes->push_back(
      std::string(PaletteColors - given == 1 ? "a colour is missing"
                                             : "colours are missing") +
      ", filled with " + format.defaults->whose + " defaults: " + filled);
}

Palette ReadPalette(const Format &format, const std::string &contents,
                    const ReadOptions &options,
                    std::vector<std::string> *notes) {
  if (!format.read)
    throw BadInput(std::string(format.name) +
                   " is only written: klvt-convert reads no such files");
  if (options.variantAsked && !(format.holds & HoldsVariants))
    throw BadInput(std::string(format.name) +
                   " files keep no dark and light colours: --variant does "
                   "not apply");
  if (!options.scheme.empty() && !(format.holds & HoldsSchemes))
    throw BadInput(std::string(format.name) +
                   " files keep one scheme: --scheme does not apply");
  std::string text = format.text ? TextOf(contents) : contents;
  if (format.text)
    CheckUtf8(text);
  bool set[PaletteColors] = {};
  Palette p = format.read(text, options, set, notes);
  Complete(format, set, options, &p, notes);
  return p;
}

Detection DetectFormat(const std::string &contents, const ReadOptions &options,
                       const Format *const *formats, int count) {
  ReadOptions trying = options;
  trying.detecting = true;
  // The structure alone finds the format; a missing colour, a variant or
  // a scheme the file lacks is the found format's to report.
  trying.strict = false;
  trying.variantAsked = false;
  trying.scheme.clear();
  Detection d;
  const Format *wrongValue = nullptr;
  for (int i = 0; i < count; i++) {
    const Format *f = formats[i];
    if (!f->read)
      continue;
    std::vector<std::string> notes;
    try {
      ReadPalette(*f, contents, trying, &notes);
    } catch (const BadValue &) {
      // In this format's structure, with a colour that is wrong: the
      // format's, unless a later one reads the whole file.
      if (!wrongValue)
        wrongValue = f;
      continue;
    } catch (const std::exception &e) {
      // A library may throw more than its parse errors: all of it means
      // the file is not in this format.
      auto bad = dynamic_cast<const BadInput *>(&e);
      d.refusals +=
          std::string(d.refusals.empty() ? "" : "; ") + f->name + ": " +
          (bad && bad->line > 0 ? "line " + std::to_string(bad->line) + ": "
                                : "") +
          OneLine(e.what());
      continue;
    }
    if (d.format)
      d.also.push_back(f);
    else
      d.format = f;
  }
  if (!d.format)
    d.format = wrongValue;
  return d;
}

const Format *FormatOf(const std::string &contents) {
  return DetectFormat(contents, ReadOptions()).format;
}

// What the DOS screen shows where a theme would name a colour: text in
// colour 7 on colour 0, and so a cursor and a selection of those.
static Color DosScreenColor(const Palette &p, NamedColor n) {
  bool light = n == ForegroundColor || n == CursorColor ||
               n == SelectionBackgroundColor || n == BoldColor;
  return p.ansi[light ? 7 : 0];
}

static std::string NamesOf(unsigned set) {
  std::string names;
  for (int n = 0; n < NamedColors; n++)
    if (set & Named(NamedColor(n)))
      names += std::string(names.empty() ? "" : ", ") + NamedColorNames[n];
  return names;
}

Palette ForFormat(const Format &format, const Palette &p,
                  std::vector<std::string> *notes) {
  Palette out = p;
  unsigned missing = format.needs & ~p.NamedSet();
  for (int n = 0; n < NamedColors; n++)
    if (missing & Named(NamedColor(n)))
      out.Give(NamedColor(n), DosScreenColor(p, NamedColor(n)));
  if (missing)
    notes->push_back(std::string(format.name) + " files must have " +
                     NamesOf(missing) +
                     ": written as colours 0 and 7 show them on the DOS "
                     "screen");
  unsigned dropped = p.NamedSet() & ~format.named;
  for (int n = 0; n < NamedColors; n++)
    if (dropped & Named(NamedColor(n)))
      out.has[n] = false;
  if (dropped)
    notes->push_back(std::string(format.name) + " files keep no " +
                     NamesOf(dropped) + " colour" +
                     (dropped & (dropped - 1) ? "s" : "") + ": left out");
  return out;
}
