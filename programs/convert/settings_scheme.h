// A palette as a scheme in Windows Terminal's settings.json: the scheme
// of its name in the "schemes" list replaced, or added to the list, and
// every other byte of the file, its comments and its line ends too, kept.
// Of a replaced scheme, only the values of the keys the palette gives
// change: its other keys stay as they were.
#pragma once
#include "palette.h"

#include <string>
#include <vector>

// The settings text with the scheme put in, in the file's line ends;
// throws BadInput naming the line when the text is not settings it can
// find its way through. Notes say which colours the scheme got from
// colours 0 and 7, and which it keeps none of.
std::string WithScheme(const std::string &settings, const Palette &p,
                       std::vector<std::string> *notes);
