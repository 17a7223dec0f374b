// The page's palette out and in through klvt-convert's formats: the
// sixteen text colours as the DAC holds them, as a .pl file would keep
// them, with the colours of the theme they came from that the DAC has no
// room for, written in any format; and a theme file of any format read by
// the same readers into the .pl file the page keeps in its folder, for
// the editor's Load, and those colours, which the page keeps beside it.
#include "color_text.h"
#include "contrast.h"
#include "format.h"
#include "pc_colors.h"
#include "services.h"

#include <nlohmann/json.hpp>

#include <emscripten.h>

#include <cstdio>
#include <string>

extern const Format PlFormat;
extern Machine *WebPc;

namespace {
std::string Result;

// The bytes the editor's Save writes: the name, "@", then red, green and
// blue of colours 0 to 15 as their DAC registers hold them.
std::string PlOfDac(const std::string &name) {
  std::string bytes = name + "@";
  for (int c = 0; c < 16; c++)
    for (int k = 0; k < 3; k++)
      bytes += char(WebPc->dac[WebPc->paletteRegister[c]][k] & 63);
  return bytes;
}

// A DOS name for a dropped theme: its stem, up to 8 letters, digits, "_"
// or "-", as the editor's prompt takes it. The file's name is UTF-8: a
// character of several bytes becomes one "_".
std::string DosStem(const std::string &file) {
  std::string stem;
  for (char c : file.substr(0, file.find('.'))) {
    if (stem.size() == 8)
      break;
    if ((uint8_t(c) & 0xC0) == 0x80)
      continue;
    bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                (c >= '0' && c <= '9') || c == '_' || c == '-';
    stem += fits ? c : '_';
  }
  if (stem.empty())
    return "theme";
  // A device's name (con, nul) names no file DOS opens.
  return DosTakesName(stem + ".pl") ? stem : "_" + stem.substr(0, 7);
}
// A theme's colours that the DAC has no room for, as the page keeps them
// beside the palette's .pl (JSON): "ansi", its sixteen as "rrggbb" in ANSI
// order, each standing for the DAC's colour while that is the colour's
// top six bits; "named", {"background": "rrggbb", ...} by NamedColorNames;
// "title", the theme's own name. Any of them may be left out.
void Give(const std::string &extras, Palette *p) {
  if (extras.empty())
    return;
  nlohmann::json theme = nlohmann::json::parse(extras);
  auto color = [](const nlohmann::json &hex) {
    return ReadColor(hex.get<std::string>(), BareHex, 0);
  };
  if (theme.contains("ansi"))
    for (int c = 0; c < PaletteColors; c++) {
      Color own = color(theme["ansi"].at(size_t(c))), &dac = p->ansi[c];
      if (DacLevelOf(own.red) == DacLevelOf(dac.red) &&
          DacLevelOf(own.green) == DacLevelOf(dac.green) &&
          DacLevelOf(own.blue) == DacLevelOf(dac.blue))
        dac = own;
    }
  if (theme.contains("named"))
    for (auto &[key, hex] : theme["named"].items()) {
      int n = 0;
      while (n < NamedColors && key != NamedColorNames[n])
        n++;
      if (n == NamedColors)
        throw BadInput("no named colour " + key);
      p->Give(NamedColor(n), color(hex));
    }
  if (theme.contains("title"))
    p->name = theme["title"].get<std::string>();
}

// The palette the editor holds, as Save would write it now under the
// name given, with the theme's colours beside it.
Palette Held(const std::string &name, const std::string &extras) {
  std::vector<std::string> notes;
  Palette p = ReadPalette(PlFormat, PlOfDac(name), {}, &notes);
  Give(extras, &p);
  return p;
}

std::string Hex(const Color &c) {
  return HashColor(c).substr(1);
}
} // namespace

extern "C" {
// Whether DOS takes the name (a file's, with its extension): 1 or 0.
EMSCRIPTEN_KEEPALIVE int KlvtDosTakes(const char *name) {
  return DosTakesName(name);
}

// The formats, one a line: the name, a tab, whether it is written ("w")
// or only read ("r"), a tab, the ending its files usually have, a tab,
// the line about it.
EMSCRIPTEN_KEEPALIVE const char *KlvtFormats() {
  Result.clear();
  for (int i = 0; i < FormatCount; i++) {
    const Format &f = *Formats[i];
    Result += std::string(f.name) + "\t" + (f.write ? "w" : "r") + "\t" +
              f.ending + "\t" + f.about + "\n";
  }
  return Result.c_str();
}

// The length of the last result: a .pl file holds zero bytes.
EMSCRIPTEN_KEEPALIVE int KlvtResultSize() {
  return int(Result.size());
}

// The palette in a format, as klvt-convert writes it from the theme the
// editor's palette came from: the .pl file that Save would write now under
// the name given, with the theme's colours beside it (see Give). "=" and
// the file, or "!" and what is wrong.
EMSCRIPTEN_KEEPALIVE const char *
KlvtExport(const char *format, const char *name, const char *extras) {
  Result.clear();
  const Format *f = FormatNamed(format);
  try {
    if (!f || !f->write)
      throw BadInput(std::string("no format ") + format + " to write");
    std::vector<std::string> notes;
    Result = "=" + f->write(ForFormat(*f, Held(name, extras), &notes));
  } catch (const std::exception &e) {
    Result = std::string("!") + e.what();
  }
  return Result.c_str();
}

// klvt-convert --contrast of the palette as the DAC holds it, on the
// theme's background where it has one.
EMSCRIPTEN_KEEPALIVE const char *KlvtContrast(const char *extras) {
  try {
    Result = ContrastTable(Held("klvt", extras), false);
  } catch (const std::exception &e) {
    Result = e.what();
  }
  return Result.c_str();
}

// The DAC register that shows text colour c: the attribute controller's
// palette register c.
EMSCRIPTEN_KEEPALIVE int KlvtColorRegister(int c) {
  return WebPc->paletteRegister[c & 15];
}

// Reads a theme file in whatever format it is, as klvt-convert finds it:
// "=" and JSON, {"format", "stem": the name to keep it as (after the file
// it came in, as klvt-convert --name names it), "pl": the .pl file's
// bytes under that name in hex, "title": the theme's own name (the
// file's name where it gives none, as klvt-convert names it), "ansi",
// "named" (as Give takes them), "notes"}; or "!what is wrong".
EMSCRIPTEN_KEEPALIVE const char *
KlvtReadTheme(const char *file, const uint8_t *bytes, int count) {
  std::string contents(reinterpret_cast<const char *>(bytes), size_t(count));
  try {
    Detection d = DetectFormat(contents, {});
    if (!d.format)
      throw BadInput("not a palette in a format klvt-convert knows (" +
                     d.refusals + ")");
    std::vector<std::string> notes;
    Palette p = ReadPalette(*d.format, contents, {}, &notes);
    nlohmann::json theme = {{"format", d.format->name}, {"notes", notes}};
    std::string base = file;
    size_t dot = base.find('.');
    theme["title"] = !p.name.empty() ? p.name
                     : dot == 0      ? base
                                     : base.substr(0, dot);
    theme["stem"] = p.name = DosStem(file);
    std::string pl;
    for (char c : PlFormat.write(p)) {
      char two[3];
      snprintf(two, sizeof two, "%02x", uint8_t(c));
      pl += two;
    }
    theme["pl"] = pl;
    for (int c = 0; c < PaletteColors; c++)
      theme["ansi"].push_back(Hex(p.ansi[c]));
    theme["named"] = nlohmann::json::object();
    for (int n = 0; n < NamedColors; n++)
      if (p.has[n])
        theme["named"][NamedColorNames[n]] = Hex(p.named[n]);
    // A binary format's name need not be UTF-8.
    Result = "=" + theme.dump(-1, ' ', false,
                              nlohmann::json::error_handler_t::replace);
  } catch (const std::exception &e) {
    Result = std::string("!") + e.what();
  }
  return Result.c_str();
}
}
