// What klvt takes of a Linux console while its desktop shows, and gives
// back on every way out: the console's font and Unicode map, and the text
// on its screen. Giving back and taking again are safe in a signal
// handler (fixed space, system calls only), so tty.cpp's ways out call
// them (TtySetGiveBack).
#pragma once
#include <cstdint>
#include <string>

// Keeps the user's font and Unicode map (once), and the screen's text
// and cursor where /dev/vcsaN can be read: false, with *why, when the
// console does not tell its font.
bool ConsoleSaveFont(std::string *why);
// Shows 256 glyphs of 8 x 16 (row 0 first, bit 7 the left dot), nine dots
// wide where the console takes it (fbcon), the ninth repeating the eighth
// for codes C0h to DFh as the VGA does; vgacon is nine dots wide by
// itself. False, with *why, when refused.
bool ConsoleLoadFont(const uint8_t *glyphs, std::string *why);
// In UTF-8 mode U+F000 + code shows font position code, whatever the
// Unicode map.
inline uint32_t ConsoleGlyph(uint8_t code) {
  return 0xF000u + code;
}
// The user's font and map back, and the screen's text after the way out
// cleared it; what cannot be given back is said on stderr.
void ConsoleGiveBack();
// Going on after a stop: the screen as the shell left it is kept for the
// next way out, and klvt's font is shown again.
void ConsoleTakeAgain();
// The user's font and screen forgotten, nothing of klvt's shown: the next
// ConsoleSaveFont keeps what the console shows then.
void ConsoleForget();
