// The palette as every format sees it: sixteen colours in the terminal's
// own (ANSI) order, 1 = red, 4 = blue, with 8-bit levels, the name the
// file gives it, and the colours a theme names besides the sixteen
// (background, cursor, ...), each there or not. Only the .pl format and
// the live terminal think in PC colour numbers and 6-bit DAC levels; they
// convert at the edge.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

enum { PaletteColors = 16 };

struct Color {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Color &o) const {
    return red == o.red && green == o.green && blue == o.blue;
  }
};

// The colours a theme may give besides the sixteen. A .pl holds none of
// them: a terminal shows its own where a theme leaves one out.
enum NamedColor {
  BackgroundColor,
  ForegroundColor,
  CursorColor,
  CursorTextColor,
  SelectionBackgroundColor,
  SelectionForegroundColor,
  BoldColor,
  NamedColors
};
// A set of named colours, one bit each.
constexpr unsigned Named(NamedColor n) {
  return 1u << n;
}
enum : unsigned {
  NoNamedColors = 0,
  BackgroundAndForeground = Named(BackgroundColor) | Named(ForegroundColor),
  CursorColors = Named(CursorColor) | Named(CursorTextColor),
  SelectionColors =
      Named(SelectionBackgroundColor) | Named(SelectionForegroundColor),
};
// "background", "cursor text", ... for messages.
extern const char *const NamedColorNames[NamedColors];

struct Palette {
  std::string name;          // empty where the file gives none
  Color ansi[PaletteColors]; // by ANSI colour number, 8-bit levels
  Color named[NamedColors];  // meant only where has says so
  bool has[NamedColors] = {};

  void Give(NamedColor n, const Color &c) {
    named[n] = c;
    has[n] = true;
  }
  // The named colours there, as a set.
  unsigned NamedSet() const {
    unsigned set = 0;
    for (int n = 0; n < NamedColors; n++)
      set |= has[n] ? Named(NamedColor(n)) : 0;
    return set;
  }
};

// Input that a format cannot take: what is wrong and, where the format
// has lines, the line (1-based; 0 when there is none to name).
struct BadInput : std::runtime_error {
  BadInput(const std::string &what, int lineNumber = 0)
      : std::runtime_error(what), line(lineNumber) {}
  int line;
};

// The ANSI names of colours 0 to 7, as most configuration files spell them.
extern const char *const AnsiNames[8];

// Throws BadInput naming every colour a file did not set (set is by ANSI
// number), each as the file would name it.
void RequireAll(const bool set[PaletteColors],
                const std::function<std::string(int ansi)> &nameOf);

// A name fit for one line of a file: control characters become blanks.
std::string OneLine(const std::string &name);
// The palette's name as a "# NAME" comment line, as the formats of "#"
// comments begin their files; nothing where it has no name.
std::string NameComment(const Palette &p);
