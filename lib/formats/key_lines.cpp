// Reading "key = value" lines.
#include "key_lines.h"

#include "palette.h"

// Turns a config's text into key and value entries, one line at a time. ReadKeyLines keeps what
// ReadKeyLine accepts, so the first misshapen line ends the whole read with a BadInput. Values
// keep their quotes until passed to Unquoted.
bool ReadKeyLine(const Line &l, bool (*keyChar)(char),
                 const std::string &expected, IniEntry *entry) {
  std::string s = Trim(l.text);
  if (s.empty() || s[0] == '#')
    return false;
  // The first "=" splits: "a = b=c" gives the value "b=c". Without one the whole line becomes the
  // key, and shaped is false.
  size_t eq = s.find('=');
  std::string key = Trim(s.substr(0, eq));
  bool shaped = eq != std::string::npos && !key.empty();
  for (char c : key)
    shaped = shaped && keyChar(c);
  if (!shaped)
    throw BadInput("expected " + expected, l.number);
  *entry = {"", key, Trim(s.substr(eq + 1)), l.number};
  return true;
}

std::vector<IniEntry> ReadKeyLines(const std::string &text,
                                   bool (*keyChar)(char),
                                   const std::string &expected) {
  std::vector<IniEntry> entries;
  IniEntry e;
  for (const Line &l : SplitLines(text))
    if (ReadKeyLine(l, keyChar, expected, &e))
      entries.push_back(e);
  return entries;
}

std::string Unquoted(const std::string &value) {
  // A lone quote is both front and back; the size test leaves it as it is.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}
