// How well each colour reads on each other one: the WCAG 2 contrast ratio
// of every foreground on every background, as a 16 by 16 table.
#pragma once
#include "palette.h"

#include <string>

// WCAG 2 relative luminance of an sRGB colour, 0 to 1.
double RelativeLuminance(const Color &c);
// (lighter + 0.05) / (darker + 0.05): 1 to 21.
double ContrastRatio(const Color &a, const Color &b);

// Rows are foregrounds, columns backgrounds, both by PC colour number as
// KLVT numbers them. With preview, each cell is drawn in its own two
// colours (24-bit SGR).
std::string ContrastTable(const Palette &p, bool preview);
