// Reading "key = value" lines.
#include "key_lines.h"

#include "palette.h"

// Splits text into trimmed key and value entries with their line numbers, skipping blank and "#"
// lines; the first misshapen line throws.
std::vector<IniEntry> ReadKeyLines(const std::string &text,
                                   bool (*keyChar)(char),
                                   const std::string &expected) {
  std::vector<IniEntry> entries;
  for (const Line &l : SplitLines(text)) {
    std::string s = Trim(l.text);
    if (s.empty() || s[0] == '#')
      continue;
    size_t eq = s.find('=');
    // Without "=" eq is npos and the whole line becomes the key; shaped then stops it before eq +
    // 1 could wrap to 0.
    std::string key = Trim(s.substr(0, eq));
    bool shaped = eq != std::string::npos && !key.empty();
    for (char c : key)
      shaped = shaped && keyChar(c);
    if (!shaped)
      throw BadInput("expected " + expected, l.number);
    entries.push_back({"", key, Trim(s.substr(eq + 1)), l.number});
  }
  return entries;
}
