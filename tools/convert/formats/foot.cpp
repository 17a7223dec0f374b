// foot.ini's colours: regular0 to regular7 and bright0 to bright7, each
// "rrggbb" without a "#". foot 1.24 and later keep a dark and a light
// theme in [colors-dark] and [colors-light] ([colors] is the dark one's
// older name, and foot 1.23's [colors2] the light one's); the dark theme
// is read unless the light one is asked for. A "#" after a blank starts a
// comment, as in foot's own foot.ini ("regular0=242424  # black").
#include "color_text.h"
#include "format.h"
#include "text_lines.h"

static int ColorOfKey(const std::string &key) {
  for (int c = 0; c < 8; c++) {
    if (key == "regular" + std::to_string(c))
      return c;
    if (key == "bright" + std::to_string(c))
      return c + 8;
  }
  return -1;
}

static bool DarkSection(const std::string &s) {
  return s == "colors" || s == "colors-dark";
}

static bool LightSection(const std::string &s) {
  return s == "colors-light" || s == "colors2";
}

static std::string WithoutComment(const std::string &value) {
  for (size_t i = 1; i < value.size(); i++)
    if (value[i] == '#' && (value[i - 1] == ' ' || value[i - 1] == '\t'))
      return Trim(value.substr(0, i));
  return value;
}

static std::string ColorName(int c) {
  return (c < 8 ? "regular" : "bright") + std::to_string(c & 7);
}

// The colours of one theme; false when the file has none of them.
static bool ReadTheme(const std::vector<IniEntry> &entries, bool light,
                      Palette *p, bool set[PaletteColors]) {
  bool any = false;
  for (const IniEntry &e : entries) {
    int c = ColorOfKey(e.key);
    if (c < 0 || !(light ? LightSection(e.section) : DarkSection(e.section)))
      continue;
    p->ansi[c] = ReadColor(WithoutComment(e.value), BareHex, e.line);
    set[c] = any = true;
  }
  return any;
}

static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  std::vector<IniEntry> entries = ReadIni(text);
  Palette p;
  if (ReadTheme(entries, options.light, &p, set))
    return p;
  // A file of one theme is read whichever it is.
  if (ReadTheme(entries, !options.light, &p, set))
    notes->push_back(options.light
                         ? "no light colours ([colors-light]): read the "
                           "dark ones"
                         : "only light colours ([colors-light]): read those");
  return p;
}

static std::string Write(const Palette &p) {
  std::string out;
  if (!p.name.empty())
    out += "# " + OneLine(p.name) + "\n";
  out += "[colors]\n";
  for (int c = 0; c < PaletteColors; c++)
    out += (c < 8 ? "regular" : "bright") + std::to_string(c & 7) + "=" +
           BareColor(p.ansi[c]) + "\n";
  return out;
}

// foot's own colours, as the foot.ini that Debian's foot 1.13 installs
// documents them.
static const Defaults FootDefaults = {"foot's",
                                      {"222222", "cc9393", "7f9f7f", "d0bf8f",
                                       "6ca0a3", "dc8cc3", "93e0e3", "dcdccc",
                                       "666666", "dca3a3", "bfebbf", "f0dfaf",
                                       "8cd0d3", "fcace3", "b3ffff", "ffffff"}};

extern const Format FootFormat = {
    "foot",        "foot.ini's [colors], [colors-dark], [colors-light]",
    Read,          Write,
    true,          ColorName,
    &FootDefaults, ".ini",
    NoNamedColors, NoNamedColors,
    HoldsVariants};
