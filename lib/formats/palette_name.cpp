// Names as UTF-8 characters, and code page 437 through the PC's table.
#include "palette_name.h"

#include <cstdint>

#include "cp437.h"

bool IsUtf8(const std::string &bytes) {
  size_t length;
  for (size_t at = 0; at < bytes.size(); at += length)
    if (Utf8CharacterAt(bytes, at, &length) < 0)
      return false;
  return true;
}

std::string FirstCharacters(const std::string &text, size_t count) {
  size_t at = 0, length;
  for (; at < text.size() && count > 0; at += length, count--)
    Utf8CharacterAt(text, at, &length);
  return text.substr(0, at);
}

std::string PlNameOf(const std::string &name) {
  std::string out;
  size_t length;
  for (size_t at = 0; at < name.size(); at += length) {
    long cp = Utf8CharacterAt(name, at, &length);
    uint8_t b = cp < 0 ? 0 : Cp437Of(uint32_t(cp));
    out += b == 0 || b == '@' ? '_' : char(b);
  }
  return out;
}

std::string PlFileStem(const std::string &name) {
  std::string stem;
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
