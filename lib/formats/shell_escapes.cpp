// Finding the escape sequences of a shell script's printf lines.
#include "shell_escapes.h"

#include "text_lines.h"

#include <cstring>

// Finds the places in a script where a marker follows an escape character. ForEachEscaped searches
// line by line, and EscapeBefore looks back from each hit for one of these spellings.
static const char *const Escapes[] = {"\\033", "\\e", "\\x1b", "\\x1B", "\x1b"};

static bool EscapeBefore(const std::string &s, size_t at) {
  for (const char *e : Escapes) {
    size_t n = strlen(e);
    // Testing at >= n first keeps at - n from wrapping below zero.
    if (at >= n && s.compare(at - n, n, e) == 0)
      return true;
  }
  return false;
}

void ForEachEscaped(
    const std::string &text, const std::string &marker,
    const std::function<void(const std::string &, size_t, int)> &read) {
  for (const Line &l : SplitLines(text)) {
    const std::string &s = l.text;
    if (Trim(s).empty() || Trim(s)[0] == '#')
      continue;
    // The search goes on past each hit, so one line may yield several calls.
    for (size_t at = s.find(marker); at != std::string::npos;
         at = s.find(marker, at + 1))
      if (EscapeBefore(s, at))
        read(s, at + marker.size(), l.number);
  }
}
