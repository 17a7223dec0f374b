// A palette as a scheme in Windows Terminal's settings.json: the scheme
// of its name in the "schemes" list replaced, or added to the list, and
// every other byte of the file, its comments too, kept.
#pragma once
#include "palette.h"

#include <string>

// The settings text with the scheme put in; throws BadInput naming the
// line when the text is not settings it can find its way through.
std::string WithScheme(const std::string &settings, const Palette &p);
