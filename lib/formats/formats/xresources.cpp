// X resources for xterm, URxvt and the like: "*color0: #rrggbb" (also
// "*.color0", "XTerm*color0"), the named colours as xterm and URxvt name
// them (foreground, background, cursorColor, URxvt's cursorColor2 for the
// text under the cursor, highlightColor and highlightTextColor for the
// selection, xterm's colorBD for bold), "!" comments, and what xrdb's C
// preprocessor takes: "#define NAME value" lines, which many themes use
// for their colours, other "#" directives, and C comments. A value is any
// colour XParseColor takes: "#rgb" to "#rrrrggggbbbb", "rgb:r/g/b",
// "rgbi:r/g/b" and the names of rgb.txt.
#include "color_text.h"
#include "format.h"
#include "text_lines.h"
#include "x_resources.h"

#include <algorithm>
#include <fstream>
#include <map>

static bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '*' ||
         c == '.' || c == '?';
}

static const char *const NamedResources[NamedColors] = {
    "background",     "foreground",         "cursorColor", "cursorColor2",
    "highlightColor", "highlightTextColor", "colorBD"};

// The last component of a resource, after a "*" or a "."; empty where
// there is none.
static std::string LastComponent(const std::string &name) {
  size_t sep = name.find_last_of("*.");
  return sep == std::string::npos ? "" : name.substr(sep + 1);
}

static int NamedOfResource(const std::string &name) {
  std::string last = LastComponent(name);
  for (int n = 0; n < NamedColors; n++)
    if (last == NamedResources[n])
      return n;
  return -1;
}

// The colour number of a resource whose last component is colorN; -1 for
// any other resource.
static int ColorOfResource(const std::string &name) {
  size_t sep = name.find_last_of("*.");
  if (sep == std::string::npos || !StartsWith(name.substr(sep + 1), "color"))
    return -1;
  std::string digits = name.substr(sep + 6);
  if (digits.empty() || digits.size() > 2 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  int n = std::stoi(digits);
  return n < PaletteColors ? n : -1;
}

// "/* */" and "//" to the end of the line (a value's "// ..." too) are
// C comments.
std::vector<Line> PreprocessedLines(const std::string &text) {
  std::string plain;
  int opened = 0, line = 1;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '\n')
      line++;
    if (!opened && text.compare(i, 2, "/*") == 0) {
      opened = line, i++;
      continue;
    }
    if (!opened && text.compare(i, 2, "//") == 0) {
      i = std::min(text.find('\n', i), text.size()) - 1;
      continue;
    }
    if (opened && text.compare(i, 2, "*/") == 0) {
      opened = 0, i++;
      plain += ' ';
      continue;
    }
    if (!opened || text[i] == '\n')
      plain += text[i];
  }
  if (opened)
    throw BadInput("a comment \"/*\" is not closed", opened);
  std::vector<Line> lines;
  for (const Line &l : SplitLines(plain)) {
    bool continued = !lines.empty() && !lines.back().text.empty() &&
                     lines.back().text.back() == '\\';
    if (continued) {
      lines.back().text.pop_back();
      lines.back().text += l.text;
    } else {
      lines.push_back(l);
    }
  }
  return lines;
}

static std::string ColorName(int c) {
  return "*color" + std::to_string(c);
}

// Xt's names for the colours a terminal shows by default: no colour of a
// theme's.
static bool TerminalsOwn(const std::string &value) {
  return EqualsIgnoringCase(value, "XtDefaultForeground") ||
         EqualsIgnoringCase(value, "XtDefaultBackground");
}

// A named colour spelt as a name of rgb.txt, on a system without the
// file (a browser's): the sixteen stand without it, so it is left out and
// said rather than the theme refused.
static void GiveNamed(Palette *p, NamedColor n, const std::string &value,
                      int line, std::vector<std::string> *notes) {
  try {
    p->Give(n, ReadColor(value, X11Forms, line));
  } catch (const BadInput &e) {
    if (std::ifstream(RgbTxtPath).good())
      throw;
    notes->push_back("line " + std::to_string(line) + ": " + e.what() +
                     ": the " + NamedColorNames[n] + " is left out");
  }
}

// URxvt's "[90]#000000": the opacity in per cent before the colour.
static std::string WithoutOpacity(const std::string &value) {
  size_t close = value.find(']');
  if (value.empty() || value[0] != '[' || close == std::string::npos ||
      value.find_first_not_of("0123456789", 1) != close)
    return value;
  return Trim(value.substr(close + 1));
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  Palette p;
  std::map<std::string, std::string> defines;
  for (const Line &l : PreprocessedLines(text)) {
    std::string s = Trim(l.text);
    if (s.empty() || s[0] == '!')
      continue;
    if (s[0] == '#') {
      std::string rest = Trim(s.substr(1));
      if (!StartsWith(rest, "define")) // #include, #ifdef ... as cpp has them
        continue;
      rest = Trim(rest.substr(6));
      size_t blank = rest.find_first_of(" \t");
      if (blank != std::string::npos)
        defines[rest.substr(0, blank)] = Trim(rest.substr(blank));
      continue;
    }
    size_t end = 0;
    while (end < s.size() && NameChar(s[end]))
      end++;
    size_t colon = s.find_first_not_of(" \t", end);
    if (end == 0 || colon == std::string::npos || s[colon] != ':')
      throw BadInput("expected 'resource: value', as X resources are",
                     l.number);
    int n = ColorOfResource(s.substr(0, end));
    int named = NamedOfResource(s.substr(0, end));
    if (n < 0 && named < 0)
      continue;
    std::string value = Trim(s.substr(colon + 1));
    auto define = defines.find(value);
    if (define != defines.end())
      value = define->second;
    if (n >= 0) {
      p.ansi[n] = ReadColor(value, X11Forms, l.number);
      set[n] = true;
    } else if (!TerminalsOwn(value)) {
      GiveNamed(&p, NamedColor(named), WithoutOpacity(value), l.number, notes);
    }
  }
  return p;
}

// xrdb passes the file through cpp, which reads every line, "!" comments
// too: "/*" there would start a C comment that swallows the colours, a
// quote or a trailing backslash would warn or join lines. Inside a C comment of
// its own, without the pairs that open or close one, the name is safe from
// cpp, and the "!" keeps it a comment for xrdb -nocpp.
std::string ResourceComment(const std::string &name) {
  std::string safe = OneLine(name);
  for (size_t at; (at = safe.find("/*")) != std::string::npos ||
                  (at = safe.find("*/")) != std::string::npos;)
    safe.insert(at + 1, " ");
  return "! /* " + safe + " */\n";
}

static std::string Write(const Palette &p) {
  std::string out;
  if (!p.name.empty())
    out += ResourceComment(p.name);
  for (int c = 0; c < PaletteColors; c++)
    out += "*color" + std::to_string(c) + ": " + HashColor(p.ansi[c]) + "\n";
  for (int n = 0; n < NamedColors; n++)
    if (p.has[n])
      out += std::string("*") + NamedResources[n] + ": " +
             HashColor(p.named[n]) + "\n";
  return out;
}

// xterm's own colours, as its XTerm-color resources give them (black,
// red3, green3, yellow3, blue2, magenta3, cyan3, gray90, gray50, red,
// green, yellow, rgb:5c/5c/ff, magenta, cyan, white in rgb.txt).
static const Defaults XtermDefaults = {
    "xterm's",
    {"000000", "cd0000", "00cd00", "cdcd00", "0000ee", "cd00cd", "00cdcd",
     "e5e5e5", "7f7f7f", "ff0000", "00ff00", "ffff00", "5c5cff", "ff00ff",
     "00ffff", "ffffff"}};

extern const Format XresourcesFormat = {
    "xresources",
    "X resources \"*color0: #rrggbb\" (also \"*.color0\")",
    Read,
    Write,
    true,
    ColorName,
    &XtermDefaults,
    ".Xresources",
    BackgroundAndForeground | CursorColors | SelectionColors | Named(BoldColor),
    NoNamedColors,
    0};
