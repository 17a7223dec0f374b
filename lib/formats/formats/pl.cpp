// KLVT's own palette file, as the editor's Save writes it: the name's
// characters, "@", then red, green and blue of PC colours 0 to 15, one
// 6-bit byte each. Nothing else: no header, no line ends.
#include "format.h"
#include "palette_name.h"
#include "pc_colors.h"

enum { NameMax = 8, ColorBytes = 48 };

// A Save never writes a control character into the name, nor more than
// 8 bytes of it, and writes exactly 48 bytes after the "@": a file found
// to be a .pl must be all of that. Named as one, more is put up with, as
// the editor's Load puts up with it.
static void CheckWhole(const std::string &bytes, size_t at) {
  if (at > NameMax)
    throw BadInput("a name of " + std::to_string(at) +
                   " bytes before the "
                   "\"@\", more than a Save writes");
  for (size_t i = 0; i < at; i++)
    if (static_cast<unsigned char>(bytes[i]) < 0x20)
      throw BadInput("a control character in the name");
  if (bytes.size() != at + 1 + ColorBytes)
    throw BadInput(std::to_string(bytes.size() - at - 1) +
                   " bytes after the \"@\", not 48");
}

static std::string ColorName(int ansi) {
  return "colour " + std::to_string(AnsiColorOf(uint8_t(ansi)));
}

static Palette Read(const std::string &bytes, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  size_t at = bytes.find('@');
  if (at == std::string::npos)
    throw BadInput("no \"@\" ends the palette's name: this is no .pl file");
  if (bytes.size() < at + 1 + ColorBytes)
    throw BadInput("the colours end after " +
                   std::to_string(bytes.size() - at - 1) + " of 48 bytes");
  if (options.detecting)
    CheckWhole(bytes, at);
  for (int c = 0; c < PaletteColors; c++)
    set[c] = true;
  Palette p;
  p.name = bytes.substr(0, at);
  if (p.name.size() > NameMax) {
    notes->push_back("the name is cut to its first 8 characters, as the "
                     "editor's Load cuts it");
    p.name.resize(NameMax);
  }
  p.name = NameOfPl(p.name);
  const char *levels = bytes.data() + at + 1;
  static const char *const component[3] = {"red", "green", "blue"};
  for (int pc = 0; pc < PaletteColors; pc++) {
    uint8_t v[3];
    for (int k = 0; k < 3; k++) {
      v[k] = uint8_t(levels[pc * 3 + k]);
      if (v[k] > 63)
        notes->push_back("colour " + std::to_string(pc) + "'s " + component[k] +
                         " is " + std::to_string(v[k]) +
                         ", above 63: the DAC keeps its low six bits, " +
                         std::to_string(v[k] & 63));
    }
    p.ansi[AnsiColorOf(uint8_t(pc))] = {
        TerminalLevelOf(v[0]), TerminalLevelOf(v[1]), TerminalLevelOf(v[2])};
  }
  size_t after = bytes.size() - at - 1 - ColorBytes;
  if (after > 0)
    notes->push_back(std::to_string(after) +
                     " bytes after the colours are not read, as the editor's "
                     "Load does not read them");
  return p;
}

// Save writes what the user typed, one byte a character in code page 437;
// a name from another format may be longer or hold characters it lacks.
static std::string Write(const Palette &p) {
  std::string out = PlNameOf(FirstCharacters(p.name, NameMax));
  out += '@';
  for (int pc = 0; pc < PaletteColors; pc++) {
    const Color &c = p.ansi[AnsiColorOf(uint8_t(pc))];
    out += char(DacLevelOf(c.red));
    out += char(DacLevelOf(c.green));
    out += char(DacLevelOf(c.blue));
  }
  return out;
}

extern const Format PlFormat = {
    "pl",
    "KLVT's palette file: name, \"@\", 48 bytes in PC colour order",
    Read,
    Write,
    false,
    ColorName,
    nullptr,
    ".pl",
    NoNamedColors,
    NoNamedColors,
    0};
