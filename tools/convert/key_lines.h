// "key = value" lines and "#" comments, as the configs of Ghostty, wayst
// and FreeBSD's loader are written.
#pragma once
#include "text_lines.h"

#include <string>
#include <vector>

// The lines as entries (no section); a line of any other shape, or a key
// with a character keyChar refuses, is a BadInput naming the line and
// what the format's lines are ("'key = value', as Ghostty's lines are").
std::vector<IniEntry> ReadKeyLines(const std::string &text,
                                   bool (*keyChar)(char),
                                   const std::string &expected);
