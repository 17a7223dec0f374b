// Comparison, number formatting and number parsing for texts.
#include "base/text.h"

// Compares texts by length and then character by character, appends numbers to a text without
// clearing it, and parses a number in one pass that gives up at the first misfit.
bool SameText(Span a, Span b) {
  if (a.len != b.len)
    return false;
  for (u8 i = 0; i < a.len; i++)
    if (a.ch[i] != b.ch[i])
      return false;
  return true;
}

void AddDecimal(LongText &out, u32 value) {
  char digits[10];
  u8 n = 0;
  // Digits come out lowest first, so 407 is stored as 7, 0, 4 and copied backwards; testing last
  // gives 0 its one digit.
  do {
    digits[n++] = char('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0)
    out.AddChar(digits[--n]);
}

void AddDec2(LongText &out, u8 value) {
  if (value < 10)
    out.AddChar(' ');
  AddDecimal(out, value);
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

bool TextToInteger(Span text, i32 *value) {
  *value = 0;
  u8 i = 0;
  while (i < text.len && text.ch[i] == ' ')
    i++;
  bool negative = false;
  if (i < text.len && (text.ch[i] == '+' || text.ch[i] == '-'))
    negative = text.ch[i++] == '-';
  bool hex = i < text.len && text.ch[i] == '$';
  if (hex)
    i++;
  // Blanks alone, a bare sign or a bare "$" fail here.
  if (i == text.len)
    return false;
  // The magnitude is kept below 2^32 in an unsigned 32-bit number: every
  // step checks before it multiplies, so nothing overflows.
  u32 magnitude = 0;
  for (; i < text.len; i++) {
    int d =
        hex ? HexDigitValue(text.ch[i])
            : (text.ch[i] >= '0' && text.ch[i] <= '9' ? text.ch[i] - '0' : -1);
    if (d < 0)
      return false;
    if (hex) {
      // Eight significant digits still pass, so "$FFFFFFFF" yields -1; a ninth would lose the top
      // bits.
      if (magnitude > 0x0FFFFFFFu)
        return false;
      magnitude = magnitude * 16 + u32(d);
    } else {
      // 214748364 may take a 7 but not an 8, whatever the sign, so "-2147483648" is refused.
      if (magnitude > (0x7FFFFFFFu - u32(d)) / 10)
        return false;
      magnitude = magnitude * 10 + u32(d);
    }
  }
  u32 bits = negative ? 0u - magnitude : magnitude;
  *value = i32(bits);
  return true;
}
