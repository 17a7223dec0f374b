// UTF-8 decoding, and code page 437 through the PC's table.
#include "palette_name.h"

#include <cstdint>

#include "cp437.h"

// The character starting at text[at] and its length in bytes; a byte that
// starts no well-formed sequence is returned as -1, one byte long.
static long NextCharacter(const std::string &text, size_t at, size_t *length) {
  unsigned char b = static_cast<unsigned char>(text[at]);
  *length = 1;
  if (b < 0x80)
    return b;
  size_t more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 ? 1 : 0;
  if (more == 0 || b > 0xF4 || at + more >= text.size())
    return -1;
  long cp = b & (0x3F >> more);
  for (size_t i = 1; i <= more; i++) {
    unsigned char c = static_cast<unsigned char>(text[at + i]);
    if ((c & 0xC0) != 0x80)
      return -1;
    cp = cp << 6 | (c & 0x3F);
  }
  static const long smallest[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < smallest[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
    return -1;
  *length = more + 1;
  return cp;
}

bool IsUtf8(const std::string &bytes) {
  size_t length;
  for (size_t at = 0; at < bytes.size(); at += length)
    if (NextCharacter(bytes, at, &length) < 0)
      return false;
  return true;
}

std::string FirstCharacters(const std::string &text, size_t count) {
  size_t at = 0, length;
  for (; at < text.size() && count > 0; at += length, count--)
    NextCharacter(text, at, &length);
  return text.substr(0, at);
}

size_t CharacterCount(const std::string &text) {
  size_t count = 0, length;
  for (size_t at = 0; at < text.size(); at += length, count++)
    NextCharacter(text, at, &length);
  return count;
}

std::string PlNameOf(const std::string &name) {
  std::string out;
  size_t length;
  for (size_t at = 0; at < name.size(); at += length) {
    long cp = NextCharacter(name, at, &length);
    uint8_t b = cp < 0 ? 0 : Cp437Of(uint32_t(cp));
    out += b == 0 || b == '@' ? '_' : char(b);
  }
  return out;
}

std::string PlFileStem(const std::string &name) {
  std::string stem;
  // Only spaces go: "My Theme" gives "MyTheme", and a name of spaces alone an empty stem.
  for (char c : name)
    if (c != ' ')
      stem += c;
  return stem;
}

std::string NameOfPl(const std::string &bytes) {
  std::string out;
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    // Below 80h a name byte is ASCII, not the PC's picture for it.
    AppendUtf8(out, b < 0x80 ? b : Cp437ToUnicode(b));
  }
  return out;
}
