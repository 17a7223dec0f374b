// Konsole's scheme sections and entries (see konsole_colors.h).
#include "konsole_colors.h"

// Names the section of an ANSI colour, finds the colour again by comparing with those same names,
// and writes and parses the decimal levels of an entry.
std::string KonsoleSectionOf(int ansi) {
  return "Color" + std::to_string(ansi & 7) + (ansi < 8 ? "" : "Intense");
}

int KonsoleAnsiOfSection(const std::string &section) {
  for (int c = 0; c < 16; c++)
    if (section == KonsoleSectionOf(c))
      return c;
  return -1;
}

std::string KonsoleEntry(const std::string &section, uint8_t red, uint8_t green,
                         uint8_t blue) {
  return "[" + section + "]\nColor=" + std::to_string(red) + "," +
         std::to_string(green) + "," + std::to_string(blue) + "\n\n";
}

bool ReadKonsoleLevels(const std::string &value, uint8_t rgb[3]) {
  size_t at = 0;
  for (int k = 0; k < 3; k++) {
    size_t end = k < 2 ? value.find(',', at) : value.size();
    if (end == std::string::npos)
      return false;
    size_t first = value.find_first_not_of(" \t", at);
    size_t last = value.find_last_not_of(" \t", end - 1);
    // An empty or blank part puts first at or past end, as in "1,,2", where the search stops on
    // the second comma.
    if (first >= end || last < first)
      return false;
    std::string digits = value.substr(first, last - first + 1);
    // The last part runs to the end of the text, so a fourth number leaves a comma here and fails.
    // Three digits at most keep stoi in range.
    if (digits.size() > 3 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    int level = std::stoi(digits);
    if (level > 255)
      return false;
    rgb[k] = uint8_t(level);
    at = end + 1;
  }
  return true;
}
