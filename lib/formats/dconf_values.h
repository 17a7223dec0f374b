// The values of dconf's key files (what `dconf dump` prints and `dconf
// load` takes), in GVariant's text form: strings in single or double
// quotes with backslash escapes, lists of strings, booleans. GNOME
// Terminal's profiles and elementary's terminal settings are kept so.
#pragma once
#include <string>
#include <vector>

// Each throws BadValue on the line given when the value is not of the kind.
std::string DconfString(const std::string &value, int line);
std::vector<std::string> DconfStrings(const std::string &value, int line);
bool DconfBool(const std::string &value, int line);
// A string as dconf dump writes it: in single quotes, with ' and \ escaped.
std::string DconfQuoted(const std::string &s);
