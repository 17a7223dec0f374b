// The pieces that the line-based formats share: lines with their numbers,
// UTF-8 checked, blanks trimmed, and the sections and keys of INI files.
#pragma once
#include <string>
#include <vector>

struct Line {
  int number; // 1-based
  std::string text;
};

// The lines of a text, without their line ends (LF or CR LF).
std::vector<Line> SplitLines(const std::string &text);
// The number of the line the byte at offset byte stands on, for parsers
// that tell where a fault is as an offset.
int LineAt(const std::string &text, size_t byte);
// Throws BadInput naming the line of the first byte that is no UTF-8.
void CheckUtf8(const std::string &text);
// The byte order mark of UTF-8, which some editors put first.
extern const char Utf8Mark[];
// The UTF-8 text of a text file: without the byte order mark an editor may
// put first, and UTF-16 with its mark (as Windows PowerShell writes) turned
// into UTF-8. Throws BadInput where UTF-16 breaks off or pairs no halves.
std::string TextOf(const std::string &file);
// The file begins with a UTF-16 byte order mark.
bool IsUtf16(const std::string &file);
std::string Trim(const std::string &s);
char LowerAscii(char c);
// Equal but for the case of ASCII letters.
bool EqualsIgnoringCase(const std::string &a, const std::string &b);
bool StartsWith(const std::string &s, const std::string &prefix);
// A piece of input quoted for a message: cut to 40 characters, control
// characters as \xHH.
std::string Quoted(const std::string &s);

// One "key=value" of an INI file, with the section it stands in.
struct IniEntry {
  std::string section, key, value;
  int line;
};
// Sections "[name]", "key=value" lines, comments after "#" or ";" at the
// start of a line; anything else is a BadInput naming its line.
std::vector<IniEntry> ReadIni(const std::string &text);
