// Ptyxis's palettes (~/.local/share/org.gnome.Ptyxis/palettes/*.palette):
// a key file whose [Palette] has the palette's Name and, in one face,
// Foreground, Background, Color0 to Color15 and optionally Cursor
// (CursorBackground in newer versions) and CursorForeground. A palette
// with a dark and a light face keeps them in [Dark] and [Light]
// instead, and Ptyxis then wants both; the dark face is read unless the
// light one is asked for. Colours are read as GTK reads them. Its title
// bar, bell, superuser and remote colours are no colours of a theme here
// and are passed over.
#include "color_text.h"
#include "format.h"
#include "gtk_color.h"
#include "text_lines.h"

static std::string ColorName(int c) {
  return "Color" + std::to_string(c);
}

static int ColorOfKey(const std::string &key) {
  for (int c = 0; c < PaletteColors; c++)
    if (key == ColorName(c))
      return c;
  return -1;
}

struct NamedKey {
  NamedColor color;
  const char *key;
};
// CursorBackground before Cursor, as Ptyxis looks for them.
static const NamedKey NamedKeys[] = {
    {BackgroundColor, "Background"},
    {ForegroundColor, "Foreground"},
    {CursorColor, "Cursor"},
    {CursorColor, "CursorBackground"},
    {CursorTextColor, "CursorForeground"},
};

static bool Has(const std::vector<IniEntry> &entries,
                const std::string &section) {
  for (const IniEntry &e : entries)
    if (e.section == section)
      return true;
  return false;
}

static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *) {
  std::vector<IniEntry> entries = ReadIni(text);
  Palette p;
  bool named = false;
  for (const IniEntry &e : entries)
    if (e.section == "Palette" && e.key == "Name")
      p.name = e.value, named = true;
  if (!named)
    throw BadInput("a Ptyxis palette has a [Palette] section with its Name");
  bool faces = Has(entries, "Dark") || Has(entries, "Light");
  if (options.variantAsked && !faces)
    throw BadValue("this palette has no [Dark] and [Light] faces: --variant "
                   "does not apply");
  std::string face = !faces ? "Palette" : options.light ? "Light" : "Dark";
  if (faces && !Has(entries, face))
    throw BadValue("a palette with [Dark] or [Light] needs both: no [" + face +
                   "]");
  for (const IniEntry &e : entries) {
    if (e.section != face)
      continue;
    int c = ColorOfKey(e.key);
    if (c >= 0) {
      p.ansi[c] = ReadGtkColor(e.value, e.line);
      set[c] = true;
    }
    for (const NamedKey &k : NamedKeys)
      if (e.key == k.key)
        p.Give(k.color, ReadGtkColor(e.value, e.line));
  }
  for (NamedColor n : {BackgroundColor, ForegroundColor})
    if (!p.has[n])
      throw BadValue("[" + face + "] has no " +
                     (n == BackgroundColor ? "Background" : "Foreground") +
                     ", which Ptyxis needs");
  return p;
}

// Ptyxis wants a Background and a Foreground: a palette without them is
// written with colours 0 and 7, as ForFormat gives them.
static std::string Write(const Palette &p) {
  std::string out = "[Palette]\nName=" + OneLine(p.name) + "\n";
  out +=
      "Background=" +
      HashColor(p.has[BackgroundColor] ? p.named[BackgroundColor] : p.ansi[0]) +
      "\n";
  out +=
      "Foreground=" +
      HashColor(p.has[ForegroundColor] ? p.named[ForegroundColor] : p.ansi[7]) +
      "\n";
  if (p.has[CursorColor])
    out += "Cursor=" + HashColor(p.named[CursorColor]) + "\n";
  if (p.has[CursorTextColor])
    out += "CursorForeground=" + HashColor(p.named[CursorTextColor]) + "\n";
  for (int c = 0; c < PaletteColors; c++)
    out += ColorName(c) + "=" + HashColor(p.ansi[c]) + "\n";
  return out;
}

extern const Format PtyxisFormat = {
    "ptyxis",
    "Ptyxis's .palette: [Palette] Color0 to Color15, or [Dark] and [Light]",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".palette",
    BackgroundAndForeground | CursorColors,
    BackgroundAndForeground,
    HoldsVariants};
