// elementary OS's Pantheon Terminal, as the iTerm2-Color-Schemes
// collection writes a theme for it: a shell script that runs `dconf load
// /org/pantheon/terminal/settings/` (or newer io.elementary.terminal's
// /io/elementary/terminal/settings/) on a here-document, a key file with
// palette='#rrggbb:...' (sixteen colours, ":" between them),
// foreground, background (its alpha the window's opacity) and
// cursor-color. Only that shape is read: a script that does more is no
// theme file. We write the same script, opaque.
#include "color_text.h"
#include "dconf_values.h"
#include "format.h"
#include "gtk_color.h"
#include "text_lines.h"

static const char *const Paths[] = {"/org/pantheon/terminal/settings/",
                                    "/io/elementary/terminal/settings/"};

static std::string ColorName(int c) {
  return "palette colour " + std::to_string(c);
}

// The word that ends the here-document a "dconf load PATH <<WORD" line
// starts; empty when the line is not one.
static std::string HereWord(const std::string &line) {
  std::string s = Trim(line);
  for (const char *path : Paths) {
    std::string start = std::string("dconf load ") + path;
    if (!StartsWith(s, start))
      continue;
    std::string rest = Trim(s.substr(start.size()));
    if (!StartsWith(rest, "<<"))
      return "";
    std::string word = Trim(rest.substr(2));
    if (word.size() > 2 && (word[0] == '\'' || word[0] == '"') &&
        word.back() == word[0])
      word = word.substr(1, word.size() - 2);
    return word.find_first_of(" \t'\"") == std::string::npos ? word : "";
  }
  return "";
}

// The here-document's lines, the script's others blanked so that the
// key file keeps the script's line numbers.
static std::string KeyFileOf(const std::string &text) {
  std::string keys, word;
  bool inside = false, done = false;
  for (const Line &l : SplitLines(text)) {
    std::string s = Trim(l.text);
    if (inside && l.text == word) {
      inside = false, done = true;
    } else if (inside) {
      keys += l.text;
    } else if (!done && !HereWord(s).empty()) {
      word = HereWord(s), inside = true;
    } else if (!s.empty() && s[0] != '#') {
      throw BadInput("a Pantheon Terminal theme is a script of one `dconf "
                     "load /org/pantheon/terminal/settings/ <<WORD`",
                     l.number);
    }
    keys += "\n";
  }
  if (!done)
    throw BadInput(word.empty() ? "no `dconf load "
                                  "/org/pantheon/terminal/settings/ <<WORD`"
                                : "the here-document has no closing " + word);
  return keys;
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  std::vector<IniEntry> entries = ReadIni(KeyFileOf(text));
  Palette p;
  for (const IniEntry &e : entries) {
    if (e.section != "/")
      continue;
    if (e.key == "name") {
      p.name = DconfString(e.value, e.line);
    } else if (e.key == "palette") {
      std::string colors = DconfString(e.value, e.line) + ":";
      int c = 0;
      for (size_t at = 0, end;
           (end = colors.find(':', at)) != std::string::npos;
           at = end + 1, c++) {
        if (c == PaletteColors)
          throw BadValue("palette holds more than 16 colours", e.line);
        p.ansi[c] = ReadGtkColor(colors.substr(at, end - at), e.line);
        set[c] = true;
      }
      if (c != PaletteColors)
        throw BadValue(
            "palette holds " + std::to_string(c) + " colours, not 16", e.line);
    } else if (e.key == "foreground" || e.key == "background" ||
               e.key == "cursor-color") {
      NamedColor n = e.key == "foreground"   ? ForegroundColor
                     : e.key == "background" ? BackgroundColor
                                             : CursorColor;
      p.Give(n, ReadGtkColor(DconfString(e.value, e.line), e.line));
    }
  }
  return p;
}

static std::string Write(const Palette &p) {
  std::string out = "#!/bin/sh\ndconf load /org/pantheon/terminal/settings/ "
                    "<<COLORS\n[/]\n";
  if (!p.name.empty())
    out += "name=" + DconfQuoted(OneLine(p.name)) + "\n";
  if (p.has[CursorColor])
    out +=
        "cursor-color=" + DconfQuoted(HashColor(p.named[CursorColor])) + "\n";
  if (p.has[ForegroundColor])
    out +=
        "foreground=" + DconfQuoted(HashColor(p.named[ForegroundColor])) + "\n";
  if (p.has[BackgroundColor])
    out +=
        "background=" + DconfQuoted(HashColor(p.named[BackgroundColor])) + "\n";
  std::string palette;
  for (int c = 0; c < PaletteColors; c++)
    palette += (c ? ":" : "") + HashColor(p.ansi[c]);
  return out + "palette=" + DconfQuoted(palette) + "\nCOLORS\n";
}

extern const Format PantheonFormat = {
    "pantheon",
    "a script that dconf-loads Pantheon Terminal's palette='#..:#..'",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".sh",
    BackgroundAndForeground | Named(CursorColor),
    NoNamedColors,
    0};
