// What the terminal can take, as far as the environment tells: TERM says
// whether it understands escape sequences at all, the locale whether it
// shows UTF-8. klvt sends neither blindly.
#pragma once
#include <string>

// TERM unset, empty or "dumb": a terminal that only prints lines.
bool TermIsDumb(const char *term);

// The locale's character set is UTF-8: the first of LC_ALL, LC_CTYPE and
// LANG that is set and not empty names it (as tmux reads them).
bool LocaleIsUtf8(const char *lcAll, const char *lcCtype, const char *lang);

// Why the desktop cannot be drawn in this environment; empty when it can.
std::string DesktopRefusal();
