// The keys "black" to "white" and "brightBlack" to "brightWhite" that
// xterm.js's themes name the sixteen by, and so the formats made after
// them: VHS's themes, electerm's and Windows Terminal's schemes (which
// call magenta "purple").
#pragma once
#include <string>

// The key of colour c (0 to 15), magenta (5 and 13) spelled as given.
std::string CamelAnsiKey(int c, const std::string &magenta = "magenta");
