// Colour numbers 0 to 255.
#include "color_number.h"

#include "text_lines.h"

// Reads decimal colour numbers, bare or after "color"; checking for one to three digits first
// keeps std::stoi from throwing.
int ColorNumber(const std::string &digits) {
  if (digits.empty() || digits.size() > 3 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  int n = std::stoi(digits);
  return n > 255 ? -1 : n;
}

int NumberOfColorKey(const std::string &key) {
  return StartsWith(key, "color") ? ColorNumber(key.substr(5)) : -1;
}
