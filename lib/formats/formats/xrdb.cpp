// The colours as cpp macros for X resources, as the iTerm2-Color-Schemes
// collection publishes them in its xrdb folder: "#define Ansi_0_Color
// #rrggbb" to "Ansi_15_Color" and "Background_Color", "Foreground_Color",
// "Cursor_Color", "Cursor_Text_Color", "Selection_Color",
// "Selected_Text_Color", "Bold_Color", nothing else but comments and other
// directives. A user's .Xresources #includes the file and names the
// macros ("*background: Background_Color"); one that does so with
// resources of its own is X resources, and read as those.
#include "color_text.h"
#include "format.h"
#include "text_lines.h"
#include "x_resources.h"

static const char *const NamedMacros[NamedColors] = {
    "Background_Color",  "Foreground_Color", "Cursor_Color",
    "Cursor_Text_Color", "Selection_Color",  "Selected_Text_Color",
    "Bold_Color"};

static std::string ColorName(int c) {
  return "Ansi_" + std::to_string(c) + "_Color";
}

static int ColorOfMacro(const std::string &name) {
  for (int c = 0; c < PaletteColors; c++)
    if (name == ColorName(c))
      return c;
  return -1;
}

static int NamedOfMacro(const std::string &name) {
  for (int n = 0; n < NamedColors; n++)
    if (name == NamedMacros[n])
      return n;
  return -1;
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  Palette p;
  for (const Line &l : PreprocessedLines(text)) {
    std::string s = Trim(l.text);
    if (s.empty() || s[0] == '!')
      continue;
    if (s[0] != '#')
      throw BadInput("expected '#define Ansi_0_Color #rrggbb', as the xrdb "
                     "colour files are",
                     l.number);
    std::string rest = Trim(s.substr(1));
    if (!StartsWith(rest, "define") || rest.size() == 6 ||
        (rest[6] != ' ' && rest[6] != '\t'))
      continue; // #include, #ifdef ... as cpp has them
    rest = Trim(rest.substr(6));
    size_t blank = rest.find_first_of(" \t");
    std::string name = rest.substr(0, blank);
    int c = ColorOfMacro(name), n = NamedOfMacro(name);
    if (c < 0 && n < 0)
      continue; // the collection's Badge_Color, Link_Color and the like
    if (blank == std::string::npos)
      throw BadValue(name + " is defined as no colour", l.number);
    Color color = ReadColor(Trim(rest.substr(blank)), X11Forms, l.number);
    if (c >= 0)
      p.ansi[c] = color, set[c] = true;
    else
      p.Give(NamedColor(n), color);
  }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out;
  if (!p.name.empty())
    out += ResourceComment(p.name);
  for (int c = 0; c < PaletteColors; c++)
    out += "#define " + ColorName(c) + " " + HashColor(p.ansi[c]) + "\n";
  for (int n = 0; n < NamedColors; n++)
    if (p.has[n])
      out += std::string("#define ") + NamedMacros[n] + " " +
             HashColor(p.named[n]) + "\n";
  return out;
}

// A file of these macros is #included by resources that name the
// background and foreground: those two are always written.
extern const Format XrdbFormat = {
    "xrdb",
    "X resource macros \"#define Ansi_0_Color #rrggbb\" (the collection's "
    "xrdb files)",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".xrdb",
    BackgroundAndForeground | CursorColors | SelectionColors | Named(BoldColor),
    BackgroundAndForeground,
    0};
