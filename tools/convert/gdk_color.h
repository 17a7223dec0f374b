// Colour values as GTK reads them (gdk_rgba_parse): "#rgb" to
// "#rrrrggggbbbb", "rgb(r,g,b)" and "rgba(r,g,b,a)" with levels 0 to 255
// or percentages, and colour names. The GTK terminals keep their colours
// so: xfce4-terminal, Terminator, LXTerminal, termite.
#pragma once
#include "palette.h"

#include <string>

// The colour; throws BadValue on the line given. An alpha is passed over:
// these terminals keep the background's opacity apart.
Color ReadGdkColor(const std::string &value, int line);
// "rgb(r,g,b)", as gdk_rgba_to_string writes an opaque colour.
std::string GdkRgb(const Color &c);
