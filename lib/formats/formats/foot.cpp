// foot.ini's colours: regular0 to regular7 and bright0 to bright7, each
// "rrggbb" without a "#", and the named ones beside them: foreground,
// background, selection-foreground, selection-background, and cursor
// (the text's colour and the cursor's; foot 1.13 keeps them in [cursor]
// color=). foot 1.24 and later keep a dark and a light theme in
// [colors-dark] and [colors-light] ([colors] is the dark one's older
// name, and foot 1.23's [colors2] the light one's); --variant picks one,
// and without it the one foot starts with ([main] initial-color-theme) is
// read. A "#" after a blank starts a comment, as in foot's own foot.ini
// ("regular0=242424  # black").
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

// The named colours of a theme's section; the cursor's two are one key.
static const char *const NamedKeys[NamedColors] = {
    "background",           "foreground",           nullptr, nullptr,
    "selection-background", "selection-foreground", nullptr};

static int NamedOfKey(const std::string &key) {
  for (int n = 0; n < NamedColors; n++)
    if (NamedKeys[n] && key == NamedKeys[n])
      return n;
  return -1;
}

// "cursor=111111 dcdccc": the text under the cursor, then the cursor.
static void ReadCursor(const IniEntry &e, Palette *p) {
  std::string value = WithoutComment(e.value);
  size_t blank = value.find_first_of(" \t");
  if (blank == std::string::npos)
    throw BadValue(Quoted(value) + " is no cursor colour (write the text's "
                                   "rrggbb, a blank and the cursor's)",
                   e.line);
  p->Give(CursorTextColor, ReadColor(value.substr(0, blank), BareHex, e.line));
  p->Give(CursorColor, ReadColor(Trim(value.substr(blank)), BareHex, e.line));
}

// The colours of one theme; false when the file has none of them. foot
// 1.13's [cursor] color= holds the cursor's for either theme.
static bool ReadTheme(const std::vector<IniEntry> &entries, bool light,
                      Palette *p, bool set[PaletteColors]) {
  bool any = false;
  for (const IniEntry &e : entries) {
    if (e.section == "cursor" && e.key == "color")
      ReadCursor(e, p);
    if (!(light ? LightSection(e.section) : DarkSection(e.section)))
      continue;
    int c = ColorOfKey(e.key), n = NamedOfKey(e.key);
    if (c >= 0) {
      p->ansi[c] = ReadColor(WithoutComment(e.value), BareHex, e.line);
      set[c] = any = true;
    } else if (n >= 0) {
      p->Give(NamedColor(n),
              ReadColor(WithoutComment(e.value), BareHex, e.line));
      any = true;
    } else if (e.key == "cursor") {
      ReadCursor(e, p);
      any = true;
    }
  }
  return any;
}

static bool HasTheme(const std::vector<IniEntry> &entries, bool light) {
  Palette p;
  bool set[PaletteColors] = {};
  return ReadTheme(entries, light, &p, set);
}

// The theme foot starts with: [main] initial-color-theme, dark unless it
// says light (foot 1.23 numbered them 1 and 2).
static bool StartsLight(const std::vector<IniEntry> &entries) {
  bool light = false;
  for (const IniEntry &e : entries)
    if (e.section == "main" && e.key == "initial-color-theme")
      light =
          WithoutComment(e.value) == "light" || WithoutComment(e.value) == "2";
  return light;
}

static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  std::vector<IniEntry> entries = ReadIni(text);
  bool dark = HasTheme(entries, false), light = HasTheme(entries, true);
  if (options.variantAsked && dark != light)
    throw BadInput(std::string("the file keeps only ") +
                   (dark ? "dark" : "light") +
                   " colours: --variant does not apply");
  bool wanted =
      options.light || (!options.variantAsked && StartsLight(entries));
  Palette p;
  if (ReadTheme(entries, wanted, &p, set))
    return p;
  // A file of one theme is read whichever it is.
  if (ReadTheme(entries, !wanted, &p, set))
    notes->push_back(wanted
                         ? "no light colours ([colors-light]): read the "
                           "dark ones"
                         : "only light colours ([colors-light]): read those");
  return p;
}

static std::string Write(const Palette &p) {
  std::string out = NameComment(p);
  out += "[colors]\n";
  for (int c = 0; c < PaletteColors; c++)
    out += (c < 8 ? "regular" : "bright") + std::to_string(c & 7) + "=" +
           BareColor(p.ansi[c]) + "\n";
  for (int n = 0; n < NamedColors; n++)
    if (p.has[n] && NamedKeys[n])
      out += std::string(NamedKeys[n]) + "=" + BareColor(p.named[n]) + "\n";
  // foot 1.13 takes the cursor's colours only in [cursor], and both.
  if (p.has[CursorColor] || p.has[CursorTextColor]) {
    Color text = p.has[CursorTextColor]   ? p.named[CursorTextColor]
                 : p.has[BackgroundColor] ? p.named[BackgroundColor]
                                          : p.ansi[0];
    Color cursor = p.has[CursorColor]       ? p.named[CursorColor]
                   : p.has[ForegroundColor] ? p.named[ForegroundColor]
                                            : p.ansi[7];
    out +=
        "\n[cursor]\ncolor=" + BareColor(text) + " " + BareColor(cursor) + "\n";
  }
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
    "foot",
    "foot.ini's [colors], [colors-dark], [colors-light]",
    Read,
    Write,
    true,
    ColorName,
    &FootDefaults,
    ".ini",
    BackgroundAndForeground | CursorColors | SelectionColors,
    NoNamedColors,
    HoldsVariants};
