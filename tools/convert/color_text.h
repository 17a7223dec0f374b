// Colour values as the formats spell them: "#rrggbb", "rrggbb",
// "0xrrggbb", X11's "rgb:r/g/b" with 1 to 4 hex digits a component.
#pragma once
#include "palette.h"

#include <string>

enum ColorSpelling {
  HashHex = 1,  // #rrggbb
  BareHex = 2,  // rrggbb
  ZeroXHex = 4, // 0xrrggbb
  X11Rgb = 8,   // rgb:r/g/b
};

// The colour a value spells in one of the spellings allowed; throws
// BadInput on the line given otherwise.
Color ReadColor(const std::string &value, int spellings, int line);

std::string HashColor(const Color &c); // "#rrggbb"
std::string BareColor(const Color &c); // "rrggbb"
