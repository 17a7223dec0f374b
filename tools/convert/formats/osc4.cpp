// A shell script that sets the colours with OSC 4, one printf line a
// colour: printf '\033]4;N;rgb:rr/gg/bb\033\\'. Reading takes every OSC 4
// set in the script (ESC written as \033, \e, \x1b or the byte itself,
// several colours in one sequence, colours as rgb:... or #rrggbb); the
// other lines are left alone.
#include "color_text.h"
#include "format.h"
#include "text_lines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Turns OSC 4 sequences in shell text into palette colours and writes a palette back as such a
// script. Read scans each line for "]4;", keeps a match only if EscapeBefore finds a spelling of
// ESC in front, cuts the body at the nearest of Ends and hands it to ReadSets. That fills the
// palette and the caller's set flags together, so a colour the script leaves out stays unmarked.
static const char *const Escapes[] = {"\\033", "\\e", "\\x1b", "\\x1B", "\x1b"};
static const char *const Ends[] = {"\\033", "\\e",   "\\x1b", "\\x1B", "\x1b",
                                   "\\a",   "\\007", "\a",    "'",     "\""};

static bool EscapeBefore(const std::string &s, size_t at) {
  for (const char *e : Escapes) {
    size_t n = strlen(e);
    // The length test comes first: at - n is unsigned and would wrap for a match near the line's
    // start.
    if (at >= n && s.compare(at - n, n, e) == 0)
      return true;
  }
  return false;
}

// The "N;colour;N;colour..." of one sequence.
static void ReadSets(const std::string &body, int line, Palette *p,
                     bool set[PaletteColors]) {
  std::vector<std::string> items;
  for (size_t at = 0;;) {
    size_t semi = body.find(';', at);
    // For the last item semi is npos and substr takes the rest, so a trailing ";" adds an empty
    // item: "1;#ff0000;" gives three and is refused as odd.
    items.push_back(body.substr(at, semi - at));
    if (semi == std::string::npos)
      break;
    at = semi + 1;
  }
  if (items.size() % 2)
    throw BadValue("an OSC 4 sequence needs a colour after each number", line);
  for (size_t k = 0; k < items.size(); k += 2) {
    const std::string &n = items[k], &value = items[k + 1];
    // The length and digit tests run before stoi, which would throw its own exception on an empty
    // or huge number.
    if (n.empty() || n.size() > 3 ||
        n.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(n) > 255)
      throw BadValue(Quoted(n) + " is no colour number", line);
    if (value.find_first_of("$%") != std::string::npos)
      throw BadValue("a colour from a shell variable or a printf argument "
                     "cannot be read: " +
                         Quoted(value),
                     line);
    // Numbers 16 to 255 have their colour read too, then dropped; for a repeated number the last
    // colour stays.
    Color c = ReadColor(value, HashHex | X11Rgb, line);
    int index = std::stoi(n);
    if (index < PaletteColors)
      p->ansi[index] = c, set[index] = true;
  }
}

static std::string ColorName(int c) {
  return "OSC 4 colour " + std::to_string(c);
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  Palette p;
  for (const Line &l : SplitLines(text)) {
    const std::string &s = l.text;
    if (Trim(s).empty() || Trim(s)[0] == '#')
      continue;
    for (size_t at = s.find("]4;"); at != std::string::npos;
         at = s.find("]4;", at + 1)) {
      if (!EscapeBefore(s, at))
        continue;
      size_t from = at + 3, end = std::string::npos;
      // npos is the largest size_t, so min keeps the earliest end found: "1;rgb:cd/00/00\033\\" is
      // cut to "1;rgb:cd/00/00".
      for (const char *e : Ends)
        end = std::min(end, s.find(e, from));
      if (end == std::string::npos)
        throw BadValue("an OSC 4 sequence has no end on its line", l.number);
      ReadSets(s.substr(from, end - from), l.number, &p, set);
    }
  }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out = "#!/bin/sh\n";
  // A line break in the name would end the shell comment, hence OneLine. Read skips "#" lines, so
  // the name does not come back.
  out += "# " + (p.name.empty() ? "" : OneLine(p.name) + ": ") +
         "sets the terminal's sixteen colours with OSC 4\n";
  for (int c = 0; c < PaletteColors; c++) {
    char line[64];
    snprintf(line, sizeof line,
             "printf '\\033]4;%d;rgb:%02x/%02x/%02x\\033\\\\'\n", c,
             p.ansi[c].red, p.ansi[c].green, p.ansi[c].blue);
    out += line;
  }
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
    NoNamedColors,
    NoNamedColors,
    0};
