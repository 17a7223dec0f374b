// Code page 437, the PC's character set, as Unicode: what the ROM font
// draws for each code, and the UTF-8 that carries it to a terminal or a
// file name.
#pragma once
#include <cstdint>
#include <string>

// The Unicode character of code page 437 for a code; the codes below 32
// are the PC's pictures for them (1 is a face), as the screen shows them.
uint32_t Cp437ToUnicode(uint8_t code);
// The code for a typed character, 0 if code page 437 has none; the
// control characters have none, their pictures are only drawn.
uint8_t Cp437Of(uint32_t cp);
// Appends cp, a character up to U+10FFFF, as UTF-8.
void AppendUtf8(std::string &out, uint32_t cp);
// The character starting at text[at] and its length in bytes; a byte that
// starts no well-formed sequence (an overlong form, a surrogate, past
// U+10FFFF) is returned as -1, one byte long.
long Utf8CharacterAt(const std::string &text, size_t at, size_t *length);
