// What the formats share about colours.
#include "palette.h"

#include <algorithm>
#include <vector>

// Keeps the colour names that messages and files use, refuses a set of colours with gaps, and
// makes palette names fit to stand in a line-based file.
const char *const AnsiNames[8] = {"black", "red",     "green", "yellow",
                                  "blue",  "magenta", "cyan",  "white"};

// Indexed by NamedColor, so the order must follow that enum.
const char *const NamedColorNames[NamedColors] = {
    "background",           "foreground",           "cursor", "cursor text",
    "selection background", "selection foreground", "bold"};

void RequireAll(const bool set[PaletteColors],
                const std::function<std::string(int ansi)> &nameOf) {
  std::string missing;
  int count = 0;
  std::vector<std::string> named;
  for (int c = 0; c < PaletteColors; c++) {
    std::string name = nameOf(c);
    // Where nameOf gives two numbers the same name, it is listed and counted once, which also
    // keeps the singular wording right.
    if (set[c] || std::find(named.begin(), named.end(), name) != named.end())
      continue;
    named.push_back(name);
    missing += (count++ ? ", " : "") + name;
  }
  if (count)
    throw BadInput(std::string(count == 1 ? "a colour is" : "colours are") +
                   " missing: " + missing);
}

std::string OneLine(const std::string &name) {
  std::string out = name;
  // The cast matters: where char is signed, bytes from 80h up are negative and would be blanked,
  // spoiling UTF-8 names.
  for (char &c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      c = ' ';
  return out;
}

std::string NameComment(const Palette &p) {
  return p.name.empty() ? "" : "# " + OneLine(p.name) + "\n";
}
