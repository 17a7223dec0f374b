// Colours as GTK reads them (gdk_rgba_parse), for the GNOME and
// elementary terminals' settings and Tilix's schemes: "#rgb" to
// "#rrrrggggbbbb", "rgb(r,g,b)" and "rgba(r,g,b,a)" of 0 to 255 or
// percentages, and the X11 colour names. The alpha of rgba() is the
// window's opacity, not part of the colour, and is passed over.
#pragma once
#include "palette.h"

#include <string>

// Throws BadValue on the line given when the value is none of those.
Color ReadGtkColor(const std::string &value, int line);
// "rgb(r,g,b)", as GNOME Terminal itself writes its colours.
std::string GtkRgb(const Color &c);
