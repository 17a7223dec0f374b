// The camel-case keys of the sixteen.
#include "ansi_keys.h"

#include "palette.h"

std::string CamelAnsiKey(int c, const std::string &magenta) {
  std::string name = c % 8 == 5 ? magenta : AnsiNames[c & 7];
  if (c < 8)
    return name;
  name[0] = char(name[0] - 'a' + 'A');
  return "bright" + name;
}
