// The number of one of the 256 colours of xterm's palette as the formats
// write it, in decimal: after "color" (termite, Termux), in Ghostty's
// "palette = N=..." and after OSC 4.
#pragma once
#include <string>

// N of "0" to "255" (leading zeros allowed); -1 for any other text.
int ColorNumber(const std::string &digits);
// N of a key "colorN", as termite and Termux name the 256; -1 for any
// other key.
int NumberOfColorKey(const std::string &key);
