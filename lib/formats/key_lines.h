// "key = value" lines and "#" comments, as the configs of Ghostty, wayst,
// Tilda and FreeBSD's loader are written, and the double quotes a value
// may stand in.
#pragma once
#include "text_lines.h"

#include <string>
#include <vector>

// One line as an entry (no section); false for a blank line or a comment.
// A line of any other shape, or a key with a character keyChar refuses,
// is a BadInput naming the line and what the format's lines are
// ("'key = value', as Ghostty's lines are").
bool ReadKeyLine(const Line &l, bool (*keyChar)(char),
                 const std::string &expected, IniEntry *entry);
// Every line so read.
std::vector<IniEntry> ReadKeyLines(const std::string &text,
                                   bool (*keyChar)(char),
                                   const std::string &expected);
// The value without the double quotes around it, where it has them.
std::string Unquoted(const std::string &value);
