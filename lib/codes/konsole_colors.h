// Konsole's colour scheme files (.colorscheme) as the terminal home and
// klvt-convert's konsole format both read and write them. A scheme is an
// INI file: [Color0] to [Color7] are ANSI 0 to 7, [Color0Intense] to
// [Color7Intense] ANSI 8 to 15, [Background] and [Foreground] the default
// colours (each with an Intense form), every one as "Color=r,g,b" in
// decimal, 8 bits a level.
#pragma once
#include <cstdint>
#include <string>

// The section of an ANSI colour, 0 to 15.
std::string KonsoleSectionOf(int ansi);
// The ANSI colour of a section; -1 for one that holds none of the sixteen.
int KonsoleAnsiOfSection(const std::string &section);
// A section with its one entry, and the blank line after it.
std::string KonsoleEntry(const std::string &section, uint8_t red, uint8_t green,
                         uint8_t blue);
// An entry's "r,g,b": three decimals of 0 to 255, blanks around each
// allowed; false for anything else.
bool ReadKonsoleLevels(const std::string &value, uint8_t rgb[3]);
