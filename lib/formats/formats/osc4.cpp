// A shell script that sets the colours with OSC 4, one printf line a
// colour: printf '\033]4;N;rgb:rr/gg/bb\033\\', and the named colours with
// xterm's dynamic colours: OSC 10 the foreground, 11 the background, 12
// the cursor, 17 and 19 the selection's background and text, each number
// followed by several colours setting the next numbers too ("10;fg;bg;
// cursor"), and OSC 5;0 xterm's bold colour (colorBD). These are the
// iTerm2-Color-Schemes collection's dynamic-colors scripts. Reading takes
// every such set in the script (ESC written as \033, \e, \x1b or the byte
// itself, several colours in one sequence, colours as rgb:... or
// #rrggbb); the other lines, and the other OSCs, are left alone.
#include "color_number.h"
#include "color_text.h"
#include "format.h"
#include "shell_escapes.h"
#include "text_lines.h"
#include "xterm_dynamic.h"

#include <algorithm>
#include <cstdio>

static const char *const Ends[] = {"\\033", "\\e",   "\\x1b", "\\x1B", "\x1b",
                                   "\\a",   "\\007", "\a",    "'",     "\""};

static std::vector<std::string> Items(const std::string &body) {
  std::vector<std::string> items;
  for (size_t at = 0;;) {
    size_t semi = body.find(';', at);
    items.push_back(body.substr(at, semi - at));
    if (semi == std::string::npos)
      break;
    at = semi + 1;
  }
  return items;
}

static void RefuseArguments(const std::string &value, int line) {
  if (value.find_first_of("$%") != std::string::npos)
    throw BadValue("a colour from a shell variable or a printf argument "
                   "cannot be read: " +
                       Quoted(value),
                   line);
}

// The "N;colour;N;colour..." of one OSC 4 sequence.
static void ReadSets(const std::string &body, int line, Palette *p,
                     bool set[PaletteColors]) {
  std::vector<std::string> items = Items(body);
  if (items.size() % 2)
    throw BadValue("an OSC 4 sequence needs a colour after each number", line);
  for (size_t k = 0; k < items.size(); k += 2) {
    const std::string &n = items[k], &value = items[k + 1];
    int index = ColorNumber(n);
    if (index < 0)
      throw BadValue(Quoted(n) + " is no colour number", line);
    RefuseArguments(value, line);
    Color c = ReadColor(value, HashHex | X11Rgb, line);
    if (index < PaletteColors)
      p->ansi[index] = c, set[index] = true;
  }
}

// The dynamic colour an OSC number from 10 sets; -1 for none a theme gives.
static int NamedOfDynamic(int number) {
  for (const DynamicColor &d : XtermDynamicColors)
    if (d.osc == number)
      return d.color;
  return -1;
}

// "colour;colour..." after OSC number (10 to 19): each sets the next
// number; "?" asks for one rather than setting it.
static void ReadDynamic(int number, const std::string &body, int line,
                        Palette *p) {
  for (const std::string &value : Items(body)) {
    int n = NamedOfDynamic(number++);
    if (value == "?" || n < 0)
      continue;
    RefuseArguments(value, line);
    p->Give(NamedColor(n), ReadColor(value, HashHex | X11Rgb, line));
  }
}

// "N;colour..." after OSC 5: xterm's special colours, of which 0 is bold.
static void ReadSpecial(const std::string &body, int line, Palette *p) {
  std::vector<std::string> items = Items(body);
  if (items.size() % 2)
    throw BadValue("an OSC 5 sequence needs a colour after each number", line);
  for (size_t k = 0; k < items.size(); k += 2) {
    if (items[k] != "0" || items[k + 1] == "?")
      continue;
    RefuseArguments(items[k + 1], line);
    p->Give(BoldColor, ReadColor(items[k + 1], HashHex | X11Rgb, line));
  }
}

// One OSC sequence whose number starts at "from": its body read where it
// sets colours.
static void ReadSequence(const std::string &s, size_t from, int line,
                         Palette *p, bool set[PaletteColors]) {
  size_t semi = s.find_first_not_of("0123456789", from);
  if (semi == from || semi - from > 3 || semi == std::string::npos ||
      s[semi] != ';')
    return;
  int number = std::stoi(s.substr(from, semi - from));
  if (number != 4 && number != 5 && (number < 10 || number > 19))
    return;
  size_t end = std::string::npos;
  for (const char *e : Ends)
    end = std::min(end, s.find(e, semi + 1));
  if (end == std::string::npos)
    throw BadValue("an OSC " + std::to_string(number) +
                       " sequence has no end on its line",
                   line);
  std::string body = s.substr(semi + 1, end - semi - 1);
  if (number == 4)
    ReadSets(body, line, p, set);
  else if (number == 5)
    ReadSpecial(body, line, p);
  else
    ReadDynamic(number, body, line, p);
}

static std::string ColorName(int c) {
  return "OSC 4 colour " + std::to_string(c);
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  Palette p;
  ForEachEscaped(text, "]", [&](const std::string &s, size_t at, int line) {
    ReadSequence(s, at, line, &p, set);
  });
  return p;
}

// One printf line: OSC osc (with its first items) setting the colour.
static std::string SetLine(const std::string &osc, const Color &c) {
  char line[64];
  snprintf(line, sizeof line, "printf '\\033]%s;rgb:%02x/%02x/%02x\\033\\\\'\n",
           osc.c_str(), c.red, c.green, c.blue);
  return line;
}

static std::string Write(const Palette &p) {
  std::string out = "#!/bin/sh\n";
  out += "# " + (p.name.empty() ? "" : OneLine(p.name) + ": ") +
         "sets the terminal's colours with OSC 4 and its dynamic colours\n";
  for (int c = 0; c < PaletteColors; c++)
    out += SetLine("4;" + std::to_string(c), p.ansi[c]);
  for (const DynamicColor &d : XtermDynamicColors)
    if (p.has[d.color])
      out += SetLine(std::to_string(d.osc), p.named[d.color]);
  if (p.has[BoldColor])
    out += SetLine("5;0", p.named[BoldColor]);
  return out;
}

extern const Format Osc4Format = {
    "osc4",
    "a shell script of printf lines that set the colours with OSC 4",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".sh",
    BackgroundAndForeground | Named(CursorColor) | SelectionColors |
        Named(BoldColor),
    NoNamedColors,
    0};
