// The escape sequences of a shell script's printf lines, as the osc4 and
// osc-p scripts write them: ESC as \033, \e, \x1b or the byte itself.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

// Calls read(the line, the place just after marker, the line's number)
// wherever marker follows an ESC, on every line that is neither blank nor
// a "#" comment.
void ForEachEscaped(
    const std::string &text, const std::string &marker,
    const std::function<void(const std::string &, size_t, int)> &read);
