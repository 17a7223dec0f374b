// Hexadecimal digits as colour texts write them: in OSC replies
// ("rgb:ffff/0000/0000") and in theme files ("#ff0000").
#pragma once
#include <string>

// The value of up to 8 hex digits in either case (0 for none); -1 when
// one is no hex digit, or there are more.
long HexValue(const std::string &digits);
