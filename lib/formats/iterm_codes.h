// iTerm2's own colour codes, the letters g to m after its escape
// sequences' "P" (ESC ] P g rrggbb): its colour map's order of the named
// colours, as the osc-p and base16-shell scripts write them.
#pragma once
#include "palette.h"

enum { FirstItermCode = 'g', ItermCodeCount = 7 };
// The named colour of the code FirstItermCode + k.
extern const NamedColor ItermCodes[ItermCodeCount];
