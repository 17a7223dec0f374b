// X resources for xterm, URxvt and the like: "*color0: #rrggbb" (also
// "*.color0", "XTerm*color0"), "!" comments, and the "#define NAME value"
// lines that many themes use for their colours.
#include "color_text.h"
#include "format.h"
#include "text_lines.h"

#include <map>

// A resource whose last component is colorN, after a "*" or a ".".
static bool ColorResource(const std::string &line, int *n, std::string *value) {
  size_t colon = line.find(':');
  if (colon == std::string::npos)
    return false;
  std::string name = Trim(line.substr(0, colon));
  size_t sep = name.find_last_of("*.");
  if (sep == std::string::npos || !StartsWith(name.substr(sep + 1), "color"))
    return false;
  std::string digits = name.substr(sep + 6);
  if (digits.empty() || digits.size() > 3 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *n = std::stoi(digits);
  *value = Trim(line.substr(colon + 1));
  return true;
}

static bool Looks(const std::string &text) {
  int n;
  std::string value;
  for (const Line &l : SplitLines(text))
    if (ColorResource(l.text, &n, &value) && n < PaletteColors)
      return true;
  return false;
}

static Palette Read(const std::string &text, std::vector<std::string> *) {
  Palette p;
  bool set[PaletteColors] = {};
  std::map<std::string, std::string> defines;
  for (const Line &l : SplitLines(text)) {
    std::string s = Trim(l.text);
    if (StartsWith(s, "#define")) {
      std::string rest = Trim(s.substr(7));
      size_t blank = rest.find_first_of(" \t");
      if (blank != std::string::npos)
        defines[rest.substr(0, blank)] = Trim(rest.substr(blank));
      continue;
    }
    int n;
    std::string value;
    if (s.empty() || s[0] == '!' || s[0] == '#' ||
        !ColorResource(s, &n, &value) || n >= PaletteColors)
      continue;
    auto define = defines.find(value);
    if (define != defines.end())
      value = define->second;
    p.ansi[n] = ReadColor(value, HashHex | X11Rgb, l.number);
    set[n] = true;
  }
  RequireAll(set, [](int c) { return "*color" + std::to_string(c); });
  return p;
}

// xrdb passes the file through cpp, which reads every line, "!" comments
// too: "/*" there would start a C comment that swallows the colours, a
// quote or a trailing backslash would warn or join lines. Inside a C comment of
// its own, without the pairs that open or close one, the name is safe from
// cpp, and the "!" keeps it a comment for xrdb -nocpp.
static std::string NameComment(const std::string &name) {
  std::string safe = OneLine(name);
  for (size_t at; (at = safe.find("/*")) != std::string::npos ||
                  (at = safe.find("*/")) != std::string::npos;)
    safe.insert(at + 1, " ");
  return "! /* " + safe + " */\n";
}

static std::string Write(const Palette &p) {
  std::string out;
  if (!p.name.empty())
    out += NameComment(p.name);
  for (int c = 0; c < PaletteColors; c++)
    out += "*color" + std::to_string(c) + ": " + HashColor(p.ansi[c]) + "\n";
  return out;
}

extern const Format XresourcesFormat = {
    "xresources", "X resources \"*color0: #rrggbb\" (also \"*.color0\")",
    Looks,        Read,
    Write,        true};
