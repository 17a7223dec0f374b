// Palette names as characters: a name is UTF-8 everywhere but in the .pl
// file, where the editor stores one byte a character in code page 437,
// the PC's own character set.
#pragma once
#include <string>

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(const std::string &bytes);
// The first count characters of a UTF-8 text, never cutting one apart;
// bytes that are no UTF-8 count as one character each.
std::string FirstCharacters(const std::string &text, size_t count);

// The bytes a .pl file keeps for a name: each character as its code page
// 437 byte where it has one the editor's Load reads back as a name, else
// "_" (an "@" would end the name, a control byte make the file no .pl).
std::string PlNameOf(const std::string &name);
// A .pl file's name bytes as UTF-8.
std::string NameOfPl(const std::string &bytes);
// The name of the file that keeps a palette of this name, without its
// ".pl": the name with its blanks left out, as DOS takes it.
std::string PlFileStem(const std::string &name);
