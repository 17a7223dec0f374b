// PuTTY's sessions as a Windows registry export (.reg): sections
// [HKEY_CURRENT_USER\Software\SimonTatham\PuTTY\Sessions\NAME], NAME
// escaped as PuTTY escapes it (%20 for a blank), and "Colour0" to
// "Colour21" each "r,g,b" in decimal, in PuTTY's order: default
// foreground, default bold foreground, default background, default bold
// background, cursor text, cursor colour, then black, bold black, red,
// bold red, ... white, bold white. A session holds every other setting
// too, left alone, and a file may hold several sessions: --scheme names
// one, else "Default Settings" is read, the one new sessions start from.
// regedit writes UTF-16, which is read as well.
#include "format.h"
#include "hex.h"
#include "text_lines.h"

#include <cstdio>

static const char SessionsKey[] =
    "HKEY_CURRENT_USER\\Software\\SimonTatham\\PuTTY\\Sessions\\";
static const char DefaultSession[] = "Default Settings";

// The Colour number of an ANSI colour: 6 and 7 black and bold black, ...
static int RegistryColour(int c) {
  return 6 + 2 * (c & 7) + (c >> 3);
}

static const struct {
  int colour;
  NamedColor named;
} NamedColours[] = {
    {0, ForegroundColor}, {1, BoldColor},   {2, BackgroundColor},
    {4, CursorTextColor}, {5, CursorColor},
};

static std::string ColorName(int c) {
  return "Colour" + std::to_string(RegistryColour(c));
}

struct Session {
  std::string name;
  std::vector<std::pair<std::string, Line>> values; // name, its line
};

static std::string Unescaped(const std::string &name) {
  std::string out;
  for (size_t i = 0; i < name.size(); i++) {
    if (name[i] == '%' && i + 2 < name.size() && HexDigit(name[i + 1]) >= 0 &&
        HexDigit(name[i + 2]) >= 0) {
      out += char(HexDigit(name[i + 1]) * 16 + HexDigit(name[i + 2]));
      i += 2;
    } else {
      out += name[i];
    }
  }
  return out;
}

// PuTTY's own escaping of a session's name in the registry.
static std::string Escaped(const std::string &name) {
  std::string out;
  for (size_t i = 0; i < name.size(); i++) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c <= ' ' || c > '~' || c == '\\' || c == '*' || c == '?' || c == '%' ||
        (c == '.' && i == 0)) {
      char hex[4];
      snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out;
}

// The sessions of the file; other keys of the registry are no PuTTY
// session and refused, PuTTY's other keys (host keys, ...) passed over.
static std::vector<Session> Sessions(const std::string &text) {
  std::vector<Line> lines = SplitLines(text);
  size_t first = 0;
  while (first < lines.size() && Trim(lines[first].text).empty())
    first++;
  if (first == lines.size() ||
      (Trim(lines[first].text) != "Windows Registry Editor Version 5.00" &&
       Trim(lines[first].text) != "REGEDIT4"))
    throw BadInput("expected 'Windows Registry Editor Version 5.00' first, "
                   "as a .reg file has",
                   first < lines.size() ? lines[first].number : 0);
  std::vector<Session> sessions;
  bool inSession = false;
  for (size_t i = first + 1; i < lines.size(); i++) {
    const Line &l = lines[i];
    std::string s = Trim(l.text);
    if (s.empty() || s[0] == ';')
      continue;
    if (s[0] == '[') {
      if (s.back() != ']')
        throw BadInput("a registry key must end with ']'", l.number);
      std::string key = s.substr(1, s.size() - 2);
      if (!StartsWith(key, "HKEY_CURRENT_USER\\Software\\SimonTatham\\PuTTY"))
        throw BadInput("[" + key + "] is no key of PuTTY's", l.number);
      inSession = StartsWith(key, SessionsKey) &&
                  key.find('\\', sizeof SessionsKey - 1) == std::string::npos;
      if (inSession)
        sessions.push_back({Unescaped(key.substr(sizeof SessionsKey - 1)), {}});
      continue;
    }
    // A long value (hex: lists) goes on over lines that end with "\".
    while (s.back() == '\\' && i + 1 < lines.size())
      s = s.substr(0, s.size() - 1) + Trim(lines[++i].text);
    if (StartsWith(s, "@="))
      continue; // the key's unnamed value
    size_t close = s[0] == '"' ? s.find('"', 1) : std::string::npos;
    if (close == std::string::npos || s.compare(close + 1, 1, "=") != 0)
      throw BadInput("expected '\"name\"=value', as a .reg file's lines are",
                     l.number);
    if (inSession)
      sessions.back().values.push_back(
          {s.substr(1, close - 1), {l.number, s.substr(close + 2)}});
  }
  if (sessions.empty())
    throw BadInput(
        "no PuTTY session ([HKEY_CURRENT_USER\\...\\Sessions\\...])");
  return sessions;
}

static std::string NamesOf(const std::vector<Session> &sessions) {
  std::string names;
  for (const Session &s : sessions)
    names += (names.empty() ? "'" : ", '") + s.name + "'";
  return names;
}

static const Session &Chosen(const std::vector<Session> &sessions,
                             const ReadOptions &options,
                             std::vector<std::string> *notes) {
  std::string wanted = options.scheme.empty() ? DefaultSession : options.scheme;
  for (const Session &s : sessions)
    if (s.name == wanted) {
      if (sessions.size() > 1)
        notes->push_back("read the session '" + s.name + "' of " +
                         std::to_string(sessions.size()) + ": " +
                         NamesOf(sessions));
      return s;
    }
  if (!options.scheme.empty())
    throw BadValue("no session '" + options.scheme + "': the file has " +
                   NamesOf(sessions));
  if (sessions.size() > 1)
    throw BadValue(std::to_string(sessions.size()) + " sessions (" +
                   NamesOf(sessions) + ") and no '" + DefaultSession +
                   "': name one with --scheme");
  return sessions[0];
}

// "\"r,g,b\"": three decimals 0 to 255.
static Color Decimals(const Line &value) {
  const std::string &v = value.text;
  int r, g, b, n = 0;
  if (sscanf(v.c_str(), "\"%3d,%3d,%3d\"%n", &r, &g, &b, &n) != 3 ||
      size_t(n) != v.size() || v.find_first_of(" +-") != std::string::npos ||
      r > 255 || g > 255 || b > 255)
    throw BadValue(Quoted(v) + " is no colour (write \"r,g,b\" with "
                               "decimals 0 to 255)",
                   value.number);
  return {uint8_t(r), uint8_t(g), uint8_t(b)};
}

static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  std::vector<Session> sessions = Sessions(text);
  const Session &session = Chosen(sessions, options, notes);
  Palette p;
  if (session.name != DefaultSession)
    p.name = session.name;
  for (const auto &[name, value] : session.values) {
    for (int c = 0; c < PaletteColors; c++)
      if (name == ColorName(c)) {
        p.ansi[c] = Decimals(value);
        set[c] = true;
      }
    for (const auto &n : NamedColours)
      if (name == "Colour" + std::to_string(n.colour))
        p.Give(n.named, Decimals(value));
  }
  return p;
}

static std::string Decimals(const Color &c) {
  return "\"" + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
         std::to_string(c.blue) + "\"";
}

// With CR LF line ends, as regedit writes them.
static std::string Write(const Palette &p) {
  std::string out = "Windows Registry Editor Version 5.00\r\n\r\n[";
  out += SessionsKey +
         Escaped(p.name.empty() ? DefaultSession : OneLine(p.name)) + "]\r\n";
  auto value = [&out](int colour, const Color &c) {
    out += "\"Colour" + std::to_string(colour) + "\"=" + Decimals(c) + "\r\n";
  };
  for (const auto &n : NamedColours)
    if (p.has[n.named]) {
      value(n.colour, p.named[n.named]);
      // Colour3, the background of bold text where PuTTY shows bold as
      // a brighter background, is the background too, as the
      // collection's files have it.
      if (n.named == BackgroundColor)
        value(3, p.named[n.named]);
    }
  for (int c = 0; c < PaletteColors; c++)
    value(RegistryColour(c), p.ansi[c]);
  return out;
}

extern const Format PuttyFormat = {
    "putty",
    "PuTTY sessions as a .reg file: \"Colour0\"=\"r,g,b\" to \"Colour21\"",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".reg",
    BackgroundAndForeground | CursorColors | Named(BoldColor),
    NoNamedColors,
    HoldsSchemes};
