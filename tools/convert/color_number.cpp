// Colour numbers 0 to 255.
#include "color_number.h"

// Turns one to three decimal digits into 0 to 255, anything else into -1.
int ColorNumber(const std::string &digits) {
  if (digits.empty() || digits.size() > 3 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  int n = std::stoi(digits);
  return n > 255 ? -1 : n;
}
