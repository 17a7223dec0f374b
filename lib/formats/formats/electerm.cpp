// electerm's theme text, as its theme editor exports and imports it:
// "key=value" lines, "themeName" the name, the terminal's colours as
// "terminal:black" to "terminal:brightWhite", "terminal:background",
// "terminal:foreground", "terminal:cursor", "terminal:cursorAccent" (the
// text under the cursor) and "terminal:selection", as "#rrggbb"; the keys
// of electerm's own window ("main", "text", "primary", ...) are passed
// over on reading and left to electerm's defaults on writing.
#include "ansi_keys.h"
#include "color_text.h"
#include "format.h"
#include "text_lines.h"

static const char Prefix[] = "terminal:";

static std::string KeyOf(int c) {
  return Prefix + CamelAnsiKey(c);
}

static std::string ColorName(int c) {
  return KeyOf(c);
}

static const struct {
  NamedColor color;
  const char *key;
} NamedKeys[] = {{BackgroundColor, "terminal:background"},
                 {ForegroundColor, "terminal:foreground"},
                 {CursorColor, "terminal:cursor"},
                 {CursorTextColor, "terminal:cursorAccent"},
                 {SelectionBackgroundColor, "terminal:selection"}};

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  Palette p;
  for (const Line &l : SplitLines(text)) {
    std::string s = Trim(l.text);
    if (s.empty())
      continue;
    size_t eq = s.find('=');
    if (eq == std::string::npos || eq == 0)
      throw BadInput("expected 'key=value'", l.number);
    std::string key = Trim(s.substr(0, eq)), value = Trim(s.substr(eq + 1));
    if (key == "themeName")
      p.name = value;
    if (!StartsWith(key, Prefix))
      continue;
    for (int c = 0; c < PaletteColors; c++)
      if (key == KeyOf(c)) {
        p.ansi[c] = ReadColor(value, HashHex, l.number);
        set[c] = true;
      }
    for (const auto &named : NamedKeys)
      if (key == named.key)
        p.Give(named.color, ReadColor(value, HashHex, l.number));
  }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out = "themeName=" + OneLine(p.name) + "\n";
  for (const auto &named : NamedKeys)
    if (p.has[named.color])
      out +=
          std::string(named.key) + "=" + HashColor(p.named[named.color]) + "\n";
  for (int c = 0; c < PaletteColors; c++)
    out += KeyOf(c) + "=" + HashColor(p.ansi[c]) + "\n";
  return out;
}

extern const Format ElectermFormat = {
    "electerm",
    "electerm's theme text (terminal:black=#...)",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".txt",
    BackgroundAndForeground | CursorColors | Named(SelectionBackgroundColor),
    NoNamedColors,
    0};
