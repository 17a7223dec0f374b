// Lines, UTF-8 and INI files.
#include "text_lines.h"

#include "cp437.h"
#include "palette.h"

// Turns a file's bytes into UTF-8 text and that text into numbered lines and INI entries. TextOf
// comes first, since the line functions look for single-byte line ends and would misread UTF-16.
// SplitLines then numbers the lines from 1, and ReadIni builds on it and on Trim, passing the
// numbers on into its entries and errors. A line end closes a line and opens none, so "a\nb\n"
// gives two lines and an empty text none.
std::vector<Line> SplitLines(const std::string &text) {
  std::vector<Line> lines;
  size_t at = 0;
  for (int number = 1; at < text.size(); number++) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos)
      end = text.size();
    std::string s = text.substr(at, end - at);
    if (!s.empty() && s.back() == '\r')
      s.pop_back();
    lines.push_back({number, s});
    at = end + 1;
  }
  return lines;
}

int LineAt(const std::string &text, size_t byte) {
  int line = 1;
  for (size_t i = 0; i < byte && i < text.size(); i++)
    line += text[i] == '\n';
  return line;
}

// Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
void CheckUtf8(const std::string &text) {
  int line = 1;
  size_t length;
  // Utf8CharacterAt sets length, which carries the loop to the next character.
  for (size_t i = 0; i < text.size(); i += length) {
    if (text[i] == '\n')
      line++;
    if (Utf8CharacterAt(text, i, &length) < 0)
      throw BadInput("invalid UTF-8", line);
  }
}

// Expects the two-byte mark to be there already: the loop starts at offset 2, behind it.
static std::string Utf16ToUtf8(const std::string &file, bool bigEndian) {
  auto unit = [&](size_t at) {
    unsigned a = static_cast<unsigned char>(file[at]);
    unsigned b = static_cast<unsigned char>(file[at + 1]);
    return bigEndian ? a << 8 | b : b << 8 | a;
  };
  std::string text;
  int line = 1;
  for (size_t at = 2; at < file.size(); at += 2) {
    // An odd byte is left over; unit would read past the end here.
    if (at + 1 == file.size())
      throw BadInput("UTF-16 that ends in the middle of a character", line);
    unsigned cp = unit(at);
    if (cp >= 0xD800 && cp < 0xDC00 && at + 3 < file.size() &&
        unit(at + 2) >= 0xDC00 && unit(at + 2) < 0xE000) {
      // Each half carries ten bits: D83Dh and DE00h give 3Dh << 10 | 200h = F600h, and with 10000h
      // added U+1F600. The extra step of at skips the second half.
      cp = 0x10000 + ((cp - 0xD800) << 10 | (unit(at + 2) - 0xDC00));
      at += 2;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      // Reached by a second half with no first, and by a first half whose partner is missing or
      // wrong.
      throw BadInput("invalid UTF-16", line);
    }
    if (cp == '\n')
      line++;
    AppendUtf8(text, cp);
  }
  return text;
}

const char Utf8Mark[] = "\xEF\xBB\xBF";

bool IsUtf16(const std::string &file) {
  return StartsWith(file, "\xFF\xFE") || StartsWith(file, "\xFE\xFF");
}

std::string TextOf(const std::string &file) {
  // The size of the array counts its closing zero byte, hence the - 1.
  if (StartsWith(file, Utf8Mark))
    return file.substr(sizeof Utf8Mark - 1);
  // FEh first means the high byte leads in each unit.
  if (IsUtf16(file))
    return Utf16ToUtf8(file, file[0] == '\xFE');
  return file;
}

std::string Trim(const std::string &s) {
  // Blanks here are spaces and tabs; other control characters stay.
  size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos)
    return "";
  size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(const std::string &a, const std::string &b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); i++)
    if (LowerAscii(a[i]) != LowerAscii(b[i]))
      return false;
  return true;
}

bool StartsWith(const std::string &s, const std::string &prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

std::string Quoted(const std::string &s) {
  std::string out = "'";
  for (size_t i = 0; i < s.size() && i < 40; i++) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Control characters are spelled out so that they cannot break up the message: a tab becomes
    // \x09. The limit of 40 counts input bytes, not the longer spelling.
    if (c < 0x20 || c == 0x7F) {
      static const char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out + (s.size() > 40 ? "...'" : "'");
}

std::vector<IniEntry> ReadIni(const std::string &text) {
  std::vector<IniEntry> entries;
  // Entries before the first header carry an empty section.
  std::string section;
  for (const Line &l : SplitLines(text)) {
    std::string s = Trim(l.text);
    if (s.empty() || s[0] == '#' || s[0] == ';')
      continue;
    if (s[0] == '[') {
      // A lone "[" fails here too, so the substr below has both brackets to drop.
      if (s.back() != ']')
        throw BadInput("a section header must end with ']'", l.number);
      section = Trim(s.substr(1, s.size() - 2));
      continue;
    }
    // The first "=" splits, so a value may hold more of them.
    size_t eq = s.find('=');
    if (eq == std::string::npos)
      throw BadInput("expected 'key=value' or '[section]'", l.number);
    entries.push_back(
        {section, Trim(s.substr(0, eq)), Trim(s.substr(eq + 1)), l.number});
  }
  return entries;
}
