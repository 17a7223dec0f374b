// The page's palette out and in through klvt-convert's formats: the
// sixteen text colours as the DAC holds them, as a .pl file would keep
// them, written in any format; and a theme file of any format read by the
// same readers into a .pl file in the page's folder, for the editor's Load.
#include "contrast.h"
#include "format.h"
#include "services.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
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
// The folder's file of that name in any capitals, as DOS finds it (ASCII
// letters alike), or the name itself when there is none.
std::string Entry(const std::string &name) {
  auto capital = [](char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  };
  std::string found = name;
  if (DIR *d = opendir(WebPc->directory.c_str())) {
    while (struct dirent *e = readdir(d)) {
      std::string there = e->d_name;
      if (there.size() == name.size() &&
          std::equal(there.begin(), there.end(), name.begin(),
                     [&](char a, char b) { return capital(a) == capital(b); }))
        found = there;
    }
    closedir(d);
  }
  return found;
}

// Whether the folder holds a file of that name, in any capitals, with
// other bytes.
bool Holds(const std::string &name, const std::string &bytes) {
  FILE *in = fopen((WebPc->directory + "/" + Entry(name)).c_str(), "rb");
  if (!in)
    return false;
  std::string there;
  char buffer[512];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, in)) > 0;)
    there.append(buffer, n);
  fclose(in);
  return there != bytes;
}
} // namespace

extern "C" {
// Whether DOS takes the name (a file's, with its extension): 1 or 0.
EMSCRIPTEN_KEEPALIVE int KlvtDosTakes(const char *name) {
  return DosTakesName(name);
}

// The formats, one a line: the name, a tab, whether it is written ("w")
// or only read ("r"), a tab, the line about it.
EMSCRIPTEN_KEEPALIVE const char *KlvtFormats() {
  Result.clear();
  for (int i = 0; i < FormatCount; i++) {
    const Format &f = *Formats[i];
    Result += std::string(f.name) + "\t" + (f.write ? "w" : "r") + "\t" +
              f.about + "\n";
  }
  return Result.c_str();
}

// The length of the last result: a .pl file holds zero bytes.
EMSCRIPTEN_KEEPALIVE int KlvtResultSize() {
  return int(Result.size());
}

// The palette in a format, as klvt-convert writes it from the .pl file
// that Save would write now under the name given: "=" and the file, or
// "!" and what is wrong.
EMSCRIPTEN_KEEPALIVE const char *KlvtExport(const char *format,
                                            const char *name) {
  Result.clear();
  const Format *f = FormatNamed(format);
  try {
    if (!f || !f->write)
      throw BadInput(std::string("no format ") + format + " to write");
    std::vector<std::string> notes;
    Palette p = ReadPalette(PlFormat, PlOfDac(name), {}, &notes);
    Result = "=" + f->write(ForFormat(*f, p, &notes));
  } catch (const std::exception &e) {
    Result = std::string("!") + e.what();
  }
  return Result.c_str();
}

// klvt-convert --contrast of the palette as the DAC holds it.
EMSCRIPTEN_KEEPALIVE const char *KlvtContrast() {
  try {
    std::vector<std::string> notes;
    Result = ContrastTable(ReadPalette(PlFormat, PlOfDac("klvt"), {}, &notes),
                           false);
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

// Reads a theme file in whatever format it is, as klvt-convert finds it,
// and writes it as NAME.pl into the page's folder. The result is "=NAME
// (read as FORMAT)" or "!what is wrong".
EMSCRIPTEN_KEEPALIVE const char *KlvtImport(const char *file,
                                            const uint8_t *bytes, int count) {
  std::string contents(reinterpret_cast<const char *>(bytes), size_t(count));
  try {
    Detection d = DetectFormat(contents, {});
    if (!d.format)
      throw BadInput("not a palette in a format klvt-convert knows (" +
                     d.refusals + ")");
    std::vector<std::string> notes;
    Palette p = ReadPalette(*d.format, contents, {}, &notes);
    // Named as klvt-convert --name names it: after the file it came in;
    // a palette of that name already in the folder is kept.
    std::string stem = DosStem(file), pl;
    for (int n = 2;; n++) {
      p.name = stem;
      pl = PlFormat.write(p);
      if (!Holds(stem + ".pl", pl))
        break;
      if (n > 9)
        throw BadInput("nine palettes of that name are in the folder "
                       "already (up to " +
                       stem + ".pl)");
      stem = stem.substr(0, 6) + "_" + char('0' + n);
    }
    // The same bytes under other capitals are that file again.
    std::string path = WebPc->directory + "/" + Entry(stem + ".pl");
    FILE *out = fopen(path.c_str(), "wb");
    bool written = out && fwrite(pl.data(), 1, pl.size(), out) == pl.size();
    if (out && fclose(out) != 0)
      written = false;
    if (!written)
      throw BadInput("cannot write " + stem + ".pl");
    Result = "=" + stem + "\t" + d.format->name;
    for (const std::string &note : notes)
      Result += "\t" + note;
  } catch (const std::exception &e) {
    Result = std::string("!") + e.what();
  }
  return Result.c_str();
}
}
