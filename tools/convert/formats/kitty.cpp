// kitty.conf's colour lines: "color0 #rrggbb" to "color15", the theme's
// name in kitty's theme metadata comment "## name: ...". Every other
// line of a kitty.conf is left alone.
#include "color_text.h"
#include "format.h"
#include "text_lines.h"

// "colorN" with N a colour number, and the value after the blanks.
static bool ColorLine(const std::string &line, int *n, std::string *value) {
  std::string s = Trim(line);
  if (!StartsWith(s, "color"))
    return false;
  size_t at = 5, digits = 0;
  int number = 0;
  while (at < s.size() && s[at] >= '0' && s[at] <= '9' && digits < 4)
    number = number * 10 + (s[at++] - '0'), digits++;
  if (digits == 0 || at >= s.size() || (s[at] != ' ' && s[at] != '\t'))
    return false;
  *n = number;
  *value = Trim(s.substr(at));
  return true;
}

static bool Looks(const std::string &text) {
  int n;
  std::string value;
  for (const Line &l : SplitLines(text))
    if (ColorLine(l.text, &n, &value) && n < PaletteColors)
      return true;
  return false;
}

static Palette Read(const std::string &text, std::vector<std::string> *) {
  Palette p;
  bool set[PaletteColors] = {};
  for (const Line &l : SplitLines(text)) {
    std::string s = Trim(l.text);
    if (StartsWith(s, "## name:"))
      p.name = Trim(s.substr(8));
    int n;
    std::string value;
    if (!ColorLine(s, &n, &value) || n >= PaletteColors)
      continue;
    p.ansi[n] = ReadColor(value, HashHex | X11Rgb, l.number);
    set[n] = true;
  }
  RequireAll(set, [](int c) { return "color" + std::to_string(c); });
  return p;
}

static std::string Write(const Palette &p) {
  std::string out;
  if (!p.name.empty())
    out += "## name: " + OneLine(p.name) + "\n";
  for (int c = 0; c < PaletteColors; c++)
    out += "color" + std::to_string(c) + " " + HashColor(p.ansi[c]) + "\n";
  return out;
}

extern const Format KittyFormat = {
    "kitty", "kitty.conf lines \"color0 #rrggbb\" to \"color15\"",
    Looks,   Read,
    Write,   true};
