// What the two X resource formats share: the text as xrdb's C
// preprocessor hands it on, and a comment that survives it.
#pragma once
#include "text_lines.h"

#include <string>
#include <vector>

// The lines after cpp: C comments gone (line ends kept, so that lines keep
// their numbers) and lines that end in "\" joined to the next, numbered by
// their first. Throws BadInput on a comment that is not closed.
std::vector<Line> PreprocessedLines(const std::string &text);
// A name as a comment line that neither cpp nor xrdb takes for more.
std::string ResourceComment(const std::string &name);
