// Hexadecimal digits.
#include "hex.h"

// Turns hex text into numbers a digit at a time, most significant first: "1f" gives 1, then 1 * 16
// + 15 = 31.
int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

long HexValue(const std::string &digits) {
  if (digits.size() > 8)
    return -1;
  long v = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0)
      return -1;
    v = v * 16 + d;
  }
  return v;
}
