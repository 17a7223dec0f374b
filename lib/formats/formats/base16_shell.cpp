// base16-shell's scripts, and the iTerm2-Color-Schemes collection's
// "generic" ones made after them: helper functions that print OSC
// sequences (through tmux and screen where the script runs in them),
// then `put_template N "rr/gg/bb"` for the colours,
// `put_template_var 10 $color_foreground` and 11 for the foreground and
// background (12, 17 and 19 for the cursor and the selection), and for
// iTerm2 `put_template_custom Pg "rrggbb"` to Pm (foreground,
// background, bold, selection, selected text, cursor, cursor text).
// What those lines hold is read, their colours given directly or
// through a variable the script sets; the script's other lines are left
// alone. We write the same script.
#include "color_text.h"
#include "format.h"
#include "iterm_codes.h"
#include "text_lines.h"
#include "xterm_dynamic.h"

#include <map>

static std::string ColorName(int c) {
  return "put_template " + std::to_string(c);
}

// The words of a line, as the shell splits them: quotes taken off, a
// "#" after a blank the start of a comment.
static std::vector<std::string> Words(const Line &l) {
  std::vector<std::string> words;
  const std::string &s = l.text;
  for (size_t at = 0; at < s.size();) {
    if (s[at] == ' ' || s[at] == '\t') {
      at++;
      continue;
    }
    if (s[at] == '#')
      break;
    std::string word;
    while (at < s.size() && s[at] != ' ' && s[at] != '\t') {
      if (s[at] == '"' || s[at] == '\'') {
        size_t end = s.find(s[at], at + 1);
        if (end == std::string::npos)
          throw BadValue("a quote without its end", l.number);
        word += s.substr(at + 1, end - at - 1);
        at = end + 1;
      } else {
        word += s[at++];
      }
    }
    words.push_back(word);
  }
  return words;
}

static bool IsVariable(const std::string &s) {
  if (s.empty() || isdigit((unsigned char)s[0]))
    return false;
  for (char c : s)
    if (!isalnum((unsigned char)c) && c != '_')
      return false;
  return true;
}

// "rr/gg/bb", given or through $variable.
static Color SlashColor(std::string value,
                        const std::map<std::string, std::string> &variables,
                        int line) {
  if (!value.empty() && value[0] == '$') {
    std::string name = value.substr(1);
    if (name.size() > 2 && name[0] == '{' && name.back() == '}')
      name = name.substr(1, name.size() - 2);
    auto v = variables.find(name);
    if (v == variables.end())
      throw BadValue("a colour from " + Quoted(value) +
                         ", which the script does not set",
                     line);
    value = v->second;
  }
  if (value.size() != 8 || value[2] != '/' || value[5] != '/')
    throw BadValue(Quoted(value) + " is no colour (write \"rr/gg/bb\")", line);
  return ReadColor("rgb:" + value, X11Rgb, line);
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  Palette p;
  std::map<std::string, std::string> variables;
  bool any = false;
  for (const Line &l : SplitLines(text)) {
    std::string s = Trim(l.text);
    // The collection's scripts name the scheme on their second line;
    // base16-shell's own say "# NAME scheme by AUTHOR" further down.
    if (StartsWith(s, "# ") && l.number == 2 &&
        !StartsWith(s, "# base16-shell"))
      p.name = Trim(s.substr(2));
    size_t by = s.find(" scheme by ");
    if (StartsWith(s, "# ") && p.name.empty() && by != std::string::npos)
      p.name = Trim(s.substr(2, by - 2));
    size_t eq = s.find('=');
    if (eq != std::string::npos && IsVariable(s.substr(0, eq))) {
      std::vector<std::string> value = Words({l.number, s.substr(eq + 1)});
      if (value.size() == 1)
        variables[s.substr(0, eq)] = value[0];
      continue;
    }
    if (!StartsWith(s, "put_template"))
      continue;
    std::vector<std::string> w = Words(l);
    if (w.size() < 3 || (w[0] != "put_template" && w[0] != "put_template_var" &&
                         w[0] != "put_template_custom"))
      continue;
    if (w[0] == "put_template") {
      if (w[1].empty() || w[1].size() > 3 ||
          w[1].find_first_not_of("0123456789") != std::string::npos)
        throw BadValue(Quoted(w[1]) + " is no colour number", l.number);
      int n = std::stoi(w[1]);
      Color c = SlashColor(w[2], variables, l.number);
      if (n < PaletteColors)
        p.ansi[n] = c, set[n] = any = true;
    } else if (w[0] == "put_template_var") {
      // put_template_var's numbers are xterm's OSC for each named colour.
      for (const DynamicColor &d : XtermDynamicColors)
        if (w[1] == std::to_string(d.osc))
          p.Give(d.color, SlashColor(w[2], variables, l.number));
    } else if (w[1].size() == 2 && w[1][0] == 'P' &&
               w[1][1] >= FirstItermCode &&
               w[1][1] < FirstItermCode + ItermCodeCount) {
      // put_template_custom's are iTerm2's codes, Pg to Pm.
      p.Give(ItermCodes[w[1][1] - FirstItermCode],
             ReadColor(w[2], BareHex, l.number));
    }
  }
  if (!any)
    throw BadInput("no put_template lines, as base16-shell's scripts have");
  return p;
}

static std::string Slashes(const Color &c) {
  char s[16];
  snprintf(s, sizeof s, "%02x/%02x/%02x", c.red, c.green, c.blue);
  return s;
}

// The helpers, for a plain terminal, tmux, screen and the Linux console.
static const char Helpers[] =
    "if [ -n \"$TMUX\" ]; then\n"
    "  # Tell tmux to pass the escape sequences through\n"
    "  put_template() { printf "
    "'\\033Ptmux;\\033\\033]4;%d;rgb:%s\\033\\033\\\\\\033\\\\' $@; }\n"
    "  put_template_var() { printf "
    "'\\033Ptmux;\\033\\033]%d;rgb:%s\\033\\033\\\\\\033\\\\' $@; }\n"
    "  put_template_custom() { printf "
    "'\\033Ptmux;\\033\\033]%s%s\\033\\033\\\\\\033\\\\' $@; }\n"
    "elif [ \"${TERM%%[-.]*}\" = \"screen\" ]; then\n"
    "  # GNU screen (screen, screen-256color, screen-256color-bce)\n"
    "  put_template() { printf '\\033P\\033]4;%d;rgb:%s\\007\\033\\\\' $@; }\n"
    "  put_template_var() { printf '\\033P\\033]%d;rgb:%s\\007\\033\\\\' $@; "
    "}\n"
    "  put_template_custom() { printf '\\033P\\033]%s%s\\007\\033\\\\' $@; }\n"
    "elif [ \"${TERM%%-*}\" = \"linux\" ]; then\n"
    "  put_template() { [ $1 -lt 16 ] && printf \"\\e]P%x%s\" $1 $(echo $2 | "
    "sed 's/\\///g'); }\n"
    "  put_template_var() { true; }\n"
    "  put_template_custom() { true; }\n"
    "else\n"
    "  put_template() { printf '\\033]4;%d;rgb:%s\\033\\\\' $@; }\n"
    "  put_template_var() { printf '\\033]%d;rgb:%s\\033\\\\' $@; }\n"
    "  put_template_custom() { printf '\\033]%s%s\\033\\\\' $@; }\n"
    "fi\n";

static std::string Write(const Palette &p) {
  std::string out = "#!/bin/sh\n# " + OneLine(p.name) + "\n\n" + Helpers +
                    "\n# 16 color space\n";
  for (int c = 0; c < PaletteColors; c++)
    out += "put_template " + std::to_string(c) + (c < 10 ? "  " : " ") + "\"" +
           Slashes(p.ansi[c]) + "\"\n";
  std::string iterm, others;
  for (int k = 0; k < ItermCodeCount; k++)
    if (p.has[ItermCodes[k]])
      iterm += std::string("  put_template_custom P") +
               char(FirstItermCode + k) + " \"" +
               BareColor(p.named[ItermCodes[k]]) + "\"\n";
  for (const DynamicColor &d : XtermDynamicColors)
    if (p.has[d.color])
      others += "  put_template_var " + std::to_string(d.osc) + " \"" +
                Slashes(p.named[d.color]) + "\"\n";
  if (!p.has[CursorColor])
    others += "  put_template_custom 12 \";7\" # cursor (reverse video)\n";
  out += "\nif [ -n \"$ITERM_SESSION_ID\" ]; then\n  # iTerm2 proprietary "
         "escape codes\n" +
         (iterm.empty() ? "  true\n" : iterm) + "else\n" + others + "fi\n";
  return out + "\n# clean up\nunset -f put_template\nunset -f "
               "put_template_var\nunset -f put_template_custom\n";
}

extern const Format Base16ShellFormat = {
    "base16-shell",
    "base16-shell style scripts: put_template N \"rr/gg/bb\" lines",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".sh",
    BackgroundAndForeground | CursorColors | SelectionColors | Named(BoldColor),
    NoNamedColors,
    0};
