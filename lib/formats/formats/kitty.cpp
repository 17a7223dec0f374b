// kitty.conf's colour lines: "color0 #rrggbb" to "color15", the named
// colours (background, foreground, cursor, cursor_text_color,
// selection_background, selection_foreground), the theme's name in kitty's
// theme metadata comment "## name: ...". A kitty.conf is
// lines of "option value" and "#" comments; every option but the sixteen
// colours is left alone. Values are read as kitty reads them: "#rgb" to
// "#rrrrggggbbbb", "rgb:r/g/b" and the X11 colour names.
#include "color_text.h"
#include "format.h"
#include "text_lines.h"

static bool OptionChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_';
}

// "option value": the option a word of letters, digits and "_", then
// blanks and the value (which may be empty).
static void SplitOption(const Line &l, std::string *option,
                        std::string *value) {
  std::string s = Trim(l.text);
  size_t end = 0;
  while (end < s.size() && OptionChar(s[end]))
    end++;
  if (end == 0 || (end < s.size() && s[end] != ' ' && s[end] != '\t'))
    throw BadInput("expected 'option value', as kitty.conf's lines are",
                   l.number);
  *option = s.substr(0, end);
  *value = Trim(s.substr(end));
}

// colorN with N 0 to 15 written as kitty writes it; -1 for other options.
static int ColorOfOption(const std::string &option) {
  for (int c = 0; c < PaletteColors; c++)
    if (option == "color" + std::to_string(c))
      return c;
  return -1;
}

static const char *const NamedOptions[NamedColors] = {"background",
                                                      "foreground",
                                                      "cursor",
                                                      "cursor_text_color",
                                                      "selection_background",
                                                      "selection_foreground",
                                                      nullptr};

static int NamedOfOption(const std::string &option) {
  for (int n = 0; n < NamedColors; n++)
    if (NamedOptions[n] && option == NamedOptions[n])
      return n;
  return -1;
}

// kitty's values that name no colour: "none" (the cell's own colours, or
// reverse video) and "background" (the text under the cursor in the
// cell's background).
static bool NoColor(const std::string &value) {
  return value == "none" || value == "background";
}

// "#rrggbbaa", as kitty-themes gives some selection colours: kitty 0.26
// takes no such value and keeps its own; the colour without its opacity
// is what the theme means.
static bool WithOpacity(const std::string &value) {
  return value.size() == 9 && value[0] == '#' &&
         value.find_first_not_of("0123456789abcdefABCDEF", 1) ==
             std::string::npos;
}

static std::string ColorName(int c) {
  return "color" + std::to_string(c);
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  Palette p;
  for (const Line &l : SplitLines(text)) {
    std::string s = Trim(l.text);
    if (StartsWith(s, "## name:"))
      p.name = Trim(s.substr(8));
    if (s.empty() || s[0] == '#')
      continue;
    std::string option, value;
    SplitOption(l, &option, &value);
    int n = ColorOfOption(option), named = NamedOfOption(option);
    if (n >= 0) {
      p.ansi[n] = ReadColor(value, KittyForms, l.number);
      set[n] = true;
    } else if (named >= 0 && WithOpacity(value)) {
      p.Give(NamedColor(named),
             ReadColor(value.substr(0, 7), KittyForms, l.number));
      notes->push_back(option + " " + value + ": read without its opacity");
    } else if (named >= 0 && !NoColor(value)) {
      p.Give(NamedColor(named), ReadColor(value, KittyForms, l.number));
    }
  }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out;
  if (!p.name.empty())
    out += "## name: " + OneLine(p.name) + "\n";
  for (int c = 0; c < PaletteColors; c++)
    out += "color" + std::to_string(c) + " " + HashColor(p.ansi[c]) + "\n";
  for (int n = 0; n < NamedColors; n++)
    if (p.has[n] && NamedOptions[n])
      out += std::string(NamedOptions[n]) + " " + HashColor(p.named[n]) + "\n";
  return out;
}

// kitty's own colours, as its kitty.conf documents them.
static const Defaults KittyDefaults = {
    "kitty's",
    {"000000", "cc0403", "19cb00", "cecb00", "0d73cc", "cb1ed1", "0dcdcd",
     "dddddd", "767676", "f2201f", "23fd00", "fffd00", "1a8fff", "fd28ff",
     "14ffff", "ffffff"}};

extern const Format KittyFormat = {
    "kitty",
    "kitty.conf lines \"color0 #rrggbb\" to \"color15\"",
    Read,
    Write,
    true,
    ColorName,
    &KittyDefaults,
    ".conf",
    BackgroundAndForeground | CursorColors | SelectionColors,
    NoNamedColors,
    0};
