// A shell script that sets the colours with ESC ] P: the Linux console's
// "ESC ] P n rrggbb", n a hex digit 0 to f for the sixteen, which iTerm2
// takes too and extends with g to m for its named colours (its own colour
// map's order: g foreground, h background, i bold, j selection, k
// selected text, l cursor, m cursor text). The iTerm2-Color-Schemes
// collection's iterm-dynamic-colors scripts are these, one printf line a
// colour; ESC is read as \033, \e, \x1b or the byte itself.
#include "color_text.h"
#include "format.h"
#include "hex.h"
#include "iterm_codes.h"
#include "shell_escapes.h"
#include "text_lines.h"

static std::string ColorName(int c) {
  return std::string("ESC ] P") + "0123456789abcdef"[c];
}

// The seven characters after "P": which colour, and the colour.
static void ReadSet(const std::string &s, size_t at, int line, Palette *p,
                    bool set[PaletteColors]) {
  std::string seven = s.substr(at, 7);
  if (seven.find_first_of("$%") != std::string::npos)
    throw BadValue("a colour from a shell variable or a printf argument "
                   "cannot be read: " +
                       Quoted(seven),
                   line);
  if (seven.size() < 7)
    throw BadValue("ESC ] P needs a colour letter and rrggbb: " + Quoted(seven),
                   line);
  Color c = ReadColor(seven.substr(1), BareHex, line);
  int index = HexDigit(seven[0]);
  if (index >= 0) {
    p->ansi[index] = c, set[index] = true;
    return;
  }
  int code = seven[0] - FirstItermCode;
  if (code >= 0 && code < ItermCodeCount) {
    p->Give(ItermCodes[code], c);
    return;
  }
  throw BadValue(Quoted(seven.substr(0, 1)) +
                     " is no colour of ESC ] P (0 to f, g to m)",
                 line);
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  Palette p;
  ForEachEscaped(text, "]P", [&](const std::string &s, size_t at, int line) {
    ReadSet(s, at, line, &p, set);
  });
  return p;
}

static std::string SetLine(char letter, const Color &c) {
  return std::string("printf '\\033]P") + letter + BareColor(c) +
         "\\033\\\\'\n";
}

static std::string Write(const Palette &p) {
  std::string out = "#!/bin/sh\n";
  out += "# " + (p.name.empty() ? "" : OneLine(p.name) + ": ") +
         "sets the terminal's colours with ESC ] P\n";
  for (int c = 0; c < PaletteColors; c++)
    out += SetLine("0123456789abcdef"[c], p.ansi[c]);
  for (int k = 0; k < ItermCodeCount; k++)
    if (p.has[ItermCodes[k]])
      out += SetLine(char(FirstItermCode + k), p.named[ItermCodes[k]]);
  return out;
}

extern const Format OscPFormat = {
    "osc-p",
    "a shell script of printf lines that set the colours with ESC ] P "
    "(the Linux console's, and iTerm2's)",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".sh",
    BackgroundAndForeground | CursorColors | SelectionColors | Named(BoldColor),
    NoNamedColors,
    0};
