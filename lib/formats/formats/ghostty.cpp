// Ghostty's configuration: "key = value" lines and "#" comments, the
// colours "palette = N=#rrggbb" and background, foreground, cursor-color,
// cursor-text, selection-background, selection-foreground and bold-color.
// The collection's ghostty themes are such files; a whole config holds
// many other keys besides, which are left alone. Ghostty takes a colour
// as hex with or without "#" or as an X11 name, and a value may be quoted.
#include "color_number.h"
#include "color_text.h"
#include "format.h"
#include "key_lines.h"
#include "text_lines.h"

static const ColorKey NamedKeys[] = {
    {"background", BackgroundColor},
    {"foreground", ForegroundColor},
    {"cursor-color", CursorColor},
    {"cursor-text", CursorTextColor},
    {"selection-background", SelectionBackgroundColor},
    {"selection-foreground", SelectionForegroundColor},
    {"bold-color", BoldColor},
};

static bool KeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

static Color ColorOf(const std::string &value, int line) {
  return ReadColor(Unquoted(value), HashHex | BareHex | X11Name, line);
}

// "N=colour" of a palette line; N may name any of the 256 colours.
static int PaletteEntry(const std::string &value, std::string *color,
                        int line) {
  std::string v = Unquoted(value);
  size_t eq = v.find('=');
  int n = ColorNumber(Trim(v.substr(0, eq)));
  if (eq == std::string::npos || n < 0)
    throw BadValue(Quoted(value) + " is no palette entry (write N=#rrggbb, "
                                   "N 0 to 255)",
                   line);
  *color = Trim(v.substr(eq + 1));
  return n;
}

static std::string ColorName(int c) {
  return "palette = " + std::to_string(c);
}

// Ghostty 1.2's values that follow the text instead of naming a colour:
// the cursor and the selection may take a cell's own colours, bold text
// the bright form of its colour.
static bool FollowsTheText(const std::string &value) {
  std::string v = Unquoted(value);
  return v == "cell-foreground" || v == "cell-background" || v == "bright";
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  std::vector<IniEntry> entries =
      ReadKeyLines(text, KeyChar, "'key = value', as Ghostty's lines are");
  Palette p;
  for (const IniEntry &e : entries) {
    // An empty value gives the key back to Ghostty's own colour.
    if (Unquoted(e.value).empty())
      continue;
    if (e.key == "palette") {
      std::string color;
      int n = PaletteEntry(e.value, &color, e.line);
      if (n < PaletteColors) {
        p.ansi[n] = ColorOf(color, e.line);
        set[n] = true;
      }
    }
    for (const auto &k : NamedKeys) {
      if (e.key != k.key)
        continue;
      if (FollowsTheText(e.value) && k.named != BackgroundColor &&
          k.named != ForegroundColor) {
        p.has[k.named] = false;
        notes->push_back(e.key + " = " + Unquoted(e.value) +
                         " names no colour: left to Ghostty");
      } else {
        p.Give(k.named, ColorOf(e.value, e.line));
      }
    }
  }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out = NameComment(p);
  for (int c = 0; c < PaletteColors; c++)
    out += "palette = " + std::to_string(c) + "=" + HashColor(p.ansi[c]) + "\n";
  for (const auto &k : NamedKeys)
    if (p.has[k.named])
      out += std::string(k.key) + " = " + HashColor(p.named[k.named]) + "\n";
  return out;
}

extern const Format GhosttyFormat = {
    "ghostty",
    "Ghostty's config lines \"palette = 0=#rrggbb\", background, ...",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    "",
    BackgroundAndForeground | CursorColors | SelectionColors | Named(BoldColor),
    NoNamedColors,
    0};
