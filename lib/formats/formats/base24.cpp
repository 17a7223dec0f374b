// Base24 schemes: a Base16 scheme's YAML with eight bases more, base10
// and base11 (darker backgrounds, no terminal colour) and base12 to base17,
// the bright red, yellow, green, cyan, blue and magenta of the terminal
// colours 9 to 14, where Base16 repeats 1 to 6. Only read, as Base16.
#include "base_scheme.h"

// The base each ANSI colour shows, as the Base24 styling guide maps them.
static const int BaseOf[PaletteColors] = {0x00, 0x08, 0x0B, 0x0A, 0x0D, 0x0E,
                                          0x0C, 0x05, 0x03, 0x12, 0x14, 0x13,
                                          0x16, 0x17, 0x15, 0x07};

static std::string ColorName(int c) {
  return BaseName(BaseOf[c]);
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  return ReadScheme(text, BaseOf, set);
}

extern const Format Base24Format = {
    "base24",
    "a Base24 scheme, YAML: own bright colours 9-14",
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
