// Setting keys in INI-style files, line by line.
#include "ini_keys.h"

#include "text_lines.h"

namespace {

struct RawLine {
  std::string text, eol; // the line without its end, and its end
};

struct Header {
  int depth = 0; // 1 for "[a]", 2 for "[[a]]"
  std::string name;
};

} // namespace

static std::vector<RawLine> RawLines(const std::string &text) {
  std::vector<RawLine> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    RawLine l;
    if (end == std::string::npos) {
      l.text = text.substr(at);
      at = text.size();
    } else {
      l.text = text.substr(at, end - at);
      l.eol = "\n";
      at = end + 1;
    }
    if (!l.text.empty() && l.text.back() == '\r') {
      l.text.pop_back();
      l.eol = "\r" + l.eol;
    }
    lines.push_back(l);
  }
  return lines;
}

static bool HeaderOf(const std::string &line, Header *h) {
  std::string s = Trim(line);
  if (s.empty() || s[0] != '[')
    return false;
  size_t open = s.find_first_not_of('[');
  size_t close = s.find(']', open);
  if (open == std::string::npos || close == std::string::npos)
    return false;
  h->depth = int(open);
  h->name = Trim(s.substr(open, close - open));
  return true;
}

static char SeparatorOf(const IniStyle &style) {
  std::string s = Trim(style.separator);
  return s.empty() ? '=' : s[0];
}

// The key a line sets, or "" for a comment, a blank or a header.
static std::string KeyOf(const std::string &line, char separator) {
  std::string s = Trim(line);
  if (s.empty() || s[0] == '#' || s[0] == ';' || s[0] == '!' || s[0] == '[')
    return "";
  size_t at = s.find(separator);
  return at == std::string::npos ? "" : Trim(s.substr(0, at));
}

namespace {
// Where a section's lines stand: [body, keysEnd) holds its own keys,
// [keysEnd, end) its subsections.
struct Span {
  bool found = false;
  size_t body = 0, keysEnd = 0, end = 0;
  int depth = 0;
};
} // namespace

// The span of the section at path, or of the deepest part of the path
// that is there (*have: how many of its names were found).
static Span FindSection(const std::vector<RawLine> &lines,
                        const std::vector<std::string> &path, size_t *have) {
  Span s;
  s.end = lines.size();
  auto firstHeader = [&](size_t from, int atMost, bool any) {
    for (size_t i = from; i < lines.size(); i++) {
      Header h;
      if (HeaderOf(lines[i].text, &h) && (any || h.depth <= atMost))
        return i;
    }
    return lines.size();
  };
  s.keysEnd = firstHeader(0, 0, true);
  s.found = true;
  *have = 0;
  for (size_t level = 0; level < path.size(); level++) {
    int depth = int(level) + 1;
    size_t i = level == 0 ? 0 : s.keysEnd;
    size_t found = lines.size();
    for (; i < s.end; i++) {
      Header h;
      if (HeaderOf(lines[i].text, &h) && h.depth == depth &&
          h.name == path[level]) {
        found = i;
        break;
      }
    }
    if (found == lines.size())
      return s;
    s.body = found + 1;
    s.end = firstHeader(s.body, depth, false);
    s.keysEnd = firstHeader(s.body, 0, true);
    if (s.keysEnd > s.end)
      s.keysEnd = s.end;
    s.depth = depth;
    *have = level + 1;
  }
  return s;
}

static std::string Joined(const std::vector<RawLine> &lines) {
  std::string text;
  for (const RawLine &l : lines)
    text += l.text + l.eol;
  return text;
}

static std::string Indent(const IniStyle &style, int levels) {
  std::string s;
  for (int i = 0; i < levels; i++)
    s += style.nestedIndent;
  return s;
}

std::string WithIniKeys(const std::string &text,
                        const std::vector<std::string> &path,
                        const std::vector<IniKey> &keys,
                        const IniStyle &style) {
  std::vector<RawLine> lines = RawLines(text);
  std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  if (!lines.empty() && lines.back().eol.empty())
    lines.back().eol = eol;
  size_t have;
  Span s = FindSection(lines, path, &have);
  // The missing sections, at the end of the deepest one there.
  if (have < path.size()) {
    std::vector<RawLine> added;
    for (size_t level = have; level < path.size(); level++) {
      int depth = int(level) + 1;
      std::string brackets(size_t(depth), '[');
      std::string closing(size_t(depth), ']');
      added.push_back(
          {Indent(style, depth - 1) + brackets + path[level] + closing, eol});
    }
    // A blank line before a new section of the top level, as editors do.
    size_t at = have == 0 ? lines.size() : s.end;
    if (have == 0 && !lines.empty() && !Trim(lines.back().text).empty())
      added.insert(added.begin(), RawLine{"", eol});
    lines.insert(lines.begin() + long(at), added.begin(), added.end());
    s = FindSection(lines, path, &have);
  }
  char separator = SeparatorOf(style);
  std::string keyIndent = Indent(style, s.depth > 1 ? s.depth : 0);
  for (const IniKey &k : keys) {
    bool set = false;
    for (size_t i = s.body; i < s.keysEnd; i++) {
      if (KeyOf(lines[i].text, separator) != k.key)
        continue;
      std::string own =
          lines[i].text.substr(0, lines[i].text.find_first_not_of(" \t"));
      lines[i].text = own + k.key + style.separator + k.value;
      set = true;
    }
    if (set)
      continue;
    // After the section's last line that is not blank.
    size_t at = s.keysEnd;
    while (at > s.body && Trim(lines[at - 1].text).empty())
      at--;
    lines.insert(lines.begin() + long(at),
                 RawLine{keyIndent + k.key + style.separator + k.value, eol});
    s.keysEnd++;
    s.end++;
  }
  return Joined(lines);
}

std::string IniValue(const std::string &text,
                     const std::vector<std::string> &path,
                     const std::string &key, bool *found) {
  std::vector<RawLine> lines = RawLines(text);
  size_t have;
  Span s = FindSection(lines, path, &have);
  std::string value;
  bool there = false;
  if (have == path.size())
    for (size_t i = s.body; i < s.keysEnd; i++)
      if (KeyOf(lines[i].text, '=') == key) {
        std::string line = Trim(lines[i].text);
        value = Trim(line.substr(line.find('=') + 1));
        there = true;
      }
  if (found)
    *found = there;
  return value;
}
