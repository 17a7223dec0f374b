// termite's config: [options], [colors] and [hints]; [colors] holds
// color0 to color255, foreground, foreground_bold, foreground_dim,
// background, cursor, cursor_foreground (the cursor's text) and
// highlight (the selection), GTK's colours. The collection's termite
// files also give colorBD (bold, which we take as foreground_bold) and
// empty colorIT and colorUL, which termite passes over. Any other key in
// [colors] is no termite's.
#include "color_number.h"
#include "color_text.h"
#include "format.h"
#include "gtk_color.h"
#include "text_lines.h"

static const ColorKey NamedKeys[] = {
    {"background", BackgroundColor},
    {"foreground", ForegroundColor},
    {"cursor", CursorColor},
    {"cursor_foreground", CursorTextColor},
    {"highlight", SelectionBackgroundColor},
    {"foreground_bold", BoldColor},
    {"colorBD", BoldColor},
};
static const char *const OtherKeys[] = {"foreground_dim", "colorIT", "colorUL"};

static std::string ColorName(int c) {
  return "color" + std::to_string(c);
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  std::vector<IniEntry> entries = ReadIni(text);
  bool colors = false;
  for (const IniEntry &e : entries) {
    if (e.section != "options" && e.section != "colors" && e.section != "hints")
      throw BadInput(e.section.empty()
                         ? "expected [colors] first"
                         : "[" + e.section + "] is no section of termite's",
                     e.line);
    if (e.section != "colors")
      continue;
    colors = true;
    bool known = NumberOfColorKey(e.key) >= 0;
    for (const auto &k : NamedKeys)
      known = known || e.key == k.key;
    for (const char *k : OtherKeys)
      known = known || e.key == k;
    if (!known)
      throw BadInput(Quoted(e.key) + " is no key of termite's [colors]",
                     e.line);
  }
  if (!colors)
    throw BadInput("no [colors]");
  Palette p;
  for (const IniEntry &e : entries) {
    // An empty value is no colour set: termite keeps its own.
    if (e.section != "colors" || e.value.empty())
      continue;
    int n = NumberOfColorKey(e.key);
    if (n >= 0) {
      Color c = ReadGtkColor(e.value, e.line);
      if (n < PaletteColors) {
        p.ansi[n] = c;
        set[n] = true;
      }
    }
    for (const auto &k : NamedKeys)
      if (e.key == k.key)
        p.Give(k.named, ReadGtkColor(e.value, e.line));
  }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out = NameComment(p);
  out += "[colors]\n";
  for (const auto &k : NamedKeys)
    if (p.has[k.named] && std::string(k.key) != "colorBD")
      out += std::string(k.key) + " = " + HashColor(p.named[k.named]) + "\n";
  for (int c = 0; c < PaletteColors; c++)
    out += ColorName(c) + " = " + HashColor(p.ansi[c]) + "\n";
  return out;
}

extern const Format TermiteFormat = {
    "termite",
    "termite's config [colors]: color0 = #rrggbb to color15, background",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    "",
    BackgroundAndForeground | CursorColors | Named(SelectionBackgroundColor) |
        Named(BoldColor),
    NoNamedColors,
    0};
