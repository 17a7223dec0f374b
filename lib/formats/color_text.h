// Colour values as the formats spell them: "#rrggbb", "rrggbb",
// "0xrrggbb", and the forms X11's XParseColor takes for a colour of its
// own ("#rgb" to "#rrrrggggbbbb", "rgb:r/g/b" of 1 to 4 hex digits a
// component, the names of the system's rgb.txt), some of them read the
// way kitty reads them. The device-independent forms (rgbi:, CIEXYZ: and
// the like) depend on the screen's colour profile, and are not read.
#pragma once
#include "format.h"

#include <string>

enum ColorSpelling {
  HashHex = 1,   // #rrggbb
  BareHex = 2,   // rrggbb
  ZeroXHex = 4,  // 0xrrggbb
  X11Rgb = 8,    // rgb:r/g/b scaled, as XParseColor reads it
  X11Sharp = 16, // #rgb ... #rrrrggggbbbb, the digits the high bits
  X11Name = 32,  // a name from rgb.txt, in any case
  KittyHex = 64, // #rgb ... and rgb:r/g/b as kitty reads them
};
enum {
  X11Forms = X11Sharp | X11Rgb | X11Name,
  KittyForms = KittyHex | X11Name,
};

// The colour a value spells in one of the spellings allowed; throws
// BadInput on the line given otherwise.
Color ReadColor(const std::string &value, int spellings, int line);

// The colour rgb.txt gives a name, without regard to case. False when
// the name is not there, or the file is not: *why then says which.
bool X11ColorNamed(const std::string &name, Color *out, std::string *why);
// Where the names are read from: /usr/share/X11/rgb.txt, which Debian's
// x11-common installs.
extern std::string RgbTxtPath;

std::string HashColor(const Color &c); // "#rrggbb"
std::string BareColor(const Color &c); // "rrggbb"
