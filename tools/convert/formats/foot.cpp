// foot.ini's [colors] section: regular0 to regular7 and bright0 to
// bright7, each "rrggbb" without a "#".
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

static bool Looks(const std::string &text) {
  return text.find("[colors]") != std::string::npos &&
         text.find("regular0") != std::string::npos;
}

static Palette Read(const std::string &text, std::vector<std::string> *) {
  Palette p;
  bool set[PaletteColors] = {};
  for (const IniEntry &e : ReadIni(text)) {
    int c = ColorOfKey(e.key);
    if (e.section != "colors" || c < 0)
      continue;
    p.ansi[c] = ReadColor(e.value, BareHex, e.line);
    set[c] = true;
  }
  RequireAll(set, [](int c) {
    return (c < 8 ? "regular" : "bright") + std::to_string(c & 7);
  });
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

extern const Format FootFormat = {
    "foot", "foot.ini's [colors] regular0-7 and bright0-7 (rrggbb)",
    Looks,  Read,
    Write,  true};
