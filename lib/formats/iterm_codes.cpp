// iTerm2's colour codes g to m.
#include "iterm_codes.h"

const NamedColor ItermCodes[ItermCodeCount] = {
    ForegroundColor,          BackgroundColor,          BoldColor,
    SelectionBackgroundColor, SelectionForegroundColor, CursorColor,
    CursorTextColor};
