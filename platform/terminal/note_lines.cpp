// Breaking a note into lines of an 80-column terminal.
#include "note_lines.h"

#include <vector>

static const char Prefix[] = "klvt: ";
enum : size_t { Indent = sizeof Prefix - 1 };

// A word longer than a line is left whole: cut, a name or a path in it
// would read as another.
std::string NoteLines(const std::string &text) {
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos)
      end = text.size();
    if (end > at)
      words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::string out = Prefix;
  size_t width = Indent;
  for (const std::string &word : words) {
    if (width > Indent && width + 1 + word.size() > NoteColumns) {
      out += "\n" + std::string(Indent, ' ');
      width = Indent;
    } else if (width > Indent) {
      out += ' ';
      width++;
    }
    out += word;
    width += word.size();
  }
  return out + "\n";
}
