// The pairs of colours that the VTE terminals (GNOME Terminal, Tilix) set
// whole, the cursor's (its colour, the text under it) and the selection's
// (its background, its text): a theme that gives one colour of a pair has
// the other written as the colour the terminal would show in its place.
#pragma once
#include "palette.h"

// The palette's colour n; where it has none, its colour instead; where it
// has neither, ANSI colour ansi.
Color PairColor(const Palette &p, NamedColor n, NamedColor instead, int ansi);
