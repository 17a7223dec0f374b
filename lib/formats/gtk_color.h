// Colours as GTK reads them (gdk_rgba_parse), for every terminal built on
// GTK that keeps its colours so: GNOME Terminal, Ptyxis, Pantheon's and
// Tilix's settings, xfce4-terminal, Terminator, LXTerminal and termite.
// "#rgb" to "#rrrrggggbbbb", "rgb(r,g,b)" and "rgba(r,g,b,a)" of 0 to 255
// or percentages, and the X11 colour names. The alpha of rgba() is the
// window's opacity, which these terminals keep apart from the colour, and
// is passed over.
#pragma once
#include "palette.h"

#include <string>

// Throws BadValue on the line given when the value is none of those.
Color ReadGtkColor(const std::string &value, int line);
// "rgb(r,g,b)", as gdk_rgba_to_string writes an opaque colour and GNOME
// Terminal its colours.
std::string GtkRgb(const Color &c);
