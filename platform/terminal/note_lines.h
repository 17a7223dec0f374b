// klvt's notes on standard error, in lines that an 80-column terminal
// shows whole: a longer line would wrap in the middle of a word.
#pragma once
#include <string>

enum : size_t { NoteColumns = 80 };

// "klvt: " and the text, broken at blanks into lines of at most
// NoteColumns, each line after the first indented under the text; every
// line ends with a line end.
std::string NoteLines(const std::string &text);
