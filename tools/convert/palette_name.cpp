// UTF-8 decoding and code page 437.
#include "palette_name.h"

#include <cstdint>

// Code page 437's characters for the bytes 128 to 255.
static const uint16_t Cp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA,
    0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6,
    0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC,
    0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC,
    0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B,
    0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,
    0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518,
    0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0};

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

static int Cp437ByteOf(long cp) {
  if (cp >= 0x20 && cp < 0x7F)
    return int(cp);
  for (int i = 0; i < 128; i++)
    if (Cp437High[i] == cp)
      return 0x80 + i;
  return -1;
}

std::string PlNameOf(const std::string &name) {
  std::string out;
  size_t length;
  for (size_t at = 0; at < name.size(); at += length) {
    int b = Cp437ByteOf(NextCharacter(name, at, &length));
    out += b < 0 || b == '@' ? '_' : char(b);
  }
  return out;
}

static void AppendUtf8(std::string *out, long cp) {
  if (cp < 0x80) {
    *out += char(cp);
  } else if (cp < 0x800) {
    *out += char(0xC0 | cp >> 6);
    *out += char(0x80 | (cp & 0x3F));
  } else {
    *out += char(0xE0 | cp >> 12);
    *out += char(0x80 | (cp >> 6 & 0x3F));
    *out += char(0x80 | (cp & 0x3F));
  }
}

std::string NameOfPl(const std::string &bytes) {
  std::string out;
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    AppendUtf8(&out, b < 0x80 ? b : Cp437High[b - 0x80]);
  }
  return out;
}
