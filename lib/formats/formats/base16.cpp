// Base16 schemes, YAML. The sixteen terminal colours come from them as
// the Base16 shell templates map them: the bright colours 9 to 14 repeat
// 1 to 6, and base01, base02, base04, base06, base09 and base0F have no
// terminal colour. Only read: a terminal palette has no way back to the
// six missing bases.
#include "base_scheme.h"

// The base each ANSI colour shows.
static const int BaseOf[PaletteColors] = {0x0, 0x8, 0xB, 0xA, 0xD, 0xE,
                                          0xC, 0x5, 0x3, 0x8, 0xB, 0xA,
                                          0xD, 0xE, 0xC, 0x7};

static std::string ColorName(int c) {
  return BaseName(BaseOf[c]);
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  return ReadScheme(text, BaseOf, set);
}

extern const Format Base16Format = {
    "base16",
    "a Base16 scheme, YAML (read only: the bright colours repeat)",
    Read,
    nullptr,
    true,
    ColorName,
    nullptr,
    ".yaml",
    BackgroundAndForeground | Named(CursorColor) |
        Named(SelectionBackgroundColor),
    NoNamedColors,
    0};
