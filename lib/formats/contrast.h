// How well each colour reads on each other one: the WCAG 2 contrast ratio
// of every pair, as the terminal shows the palette after --apply.
#pragma once
#include "palette.h"

#include <string>

// WCAG 2 relative luminance of an sRGB colour, 0 to 1.
double RelativeLuminance(const Color &c);
// (lighter + 0.05) / (darker + 0.05): 1 to 21.
double ContrastRatio(const Color &a, const Color &b);
// A ratio to one decimal, rounded down, so that 4.49 never shows as a
// passing 4.5.
std::string RatioText(double ratio);

// The ratio is the same both ways, so the table is one triangle: rows and
// columns by ANSI number, named with their PC (VGA) numbers above it; 78
// columns wide. Where the theme has a background of its own, each name
// has its colour's ratio on it beside it, and a line gives the theme's
// foreground on it. With preview, each ratio is drawn in its two colours
// (24-bit SGR).
std::string ContrastTable(const Palette &p, bool preview);
