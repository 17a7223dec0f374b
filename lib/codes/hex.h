// Hexadecimal digits as colour texts write them: in OSC replies
// ("rgb:ffff/0000/0000"), in theme files ("#ff0000"), in the console's
// palette sequences (ESC ] P) and in PuTTY's escaped session names.
#pragma once
#include <string>

// The value of one hex digit in either case; -1 when it is none.
int HexDigit(char c);
// The value of up to 8 hex digits in either case (0 for none); -1 when
// one is no hex digit, or there are more.
long HexValue(const std::string &digits);
