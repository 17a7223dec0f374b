// Length-prefixed texts: the program's only string type. A Text<N> holds
// at most N characters and cuts whatever is assigned to it at N, the way
// the declared capacity of a state text is meant to work. A Span is a
// read-only view that every procedure taking a text accepts.
#pragma once
#include "base/types.h"

enum { MaxText = 255 };

struct Span {
  const char *ch;
  u8 len;
  constexpr Span() : ch(""), len(0) {}
  constexpr Span(const char *c, u8 n) : ch(c), len(n) {}
  template <unsigned N>
  constexpr Span(const char (&lit)[N]) : ch(lit), len(u8(N - 1)) {
    static_assert(N - 1 <= MaxText, "a text is at most MaxText characters");
  }
};

template <unsigned Cap> struct Text {
  u8 len;
  char ch[Cap];

  operator Span() const { return Span(ch, len); }
  void Clear() { len = 0; }
  void Set(Span s) {
    len = 0;
    Add(s);
  }
  void Add(Span s) {
    for (u8 i = 0; i < s.len && len < Cap; i++)
      ch[len++] = s.ch[i];
  }
  void AddChar(char c) {
    if (len < Cap)
      ch[len++] = c;
  }
  void AddRepeated(char c, u8 count) {
    while (count-- > 0)
      AddChar(c);
  }
};

typedef Text<MaxText> LongText;

bool SameText(Span a, Span b);

// Decimal digits of value, no padding.
void AddDecimal(LongText &out, u32 value);
// The two-character decimal form: " 0".." 9", "10".."99"; three digits from
// 100 on.
void AddDec2(LongText &out, u8 value);

// The value of a hexadecimal digit in either case, -1 for any other
// character.
int HexDigitValue(char c);

// The run-time's text-to-number conversion: leading blanks, an optional
// sign, then decimal digits or "$" and hexadecimal digits, and nothing
// else. False when the text is not such a number or does not fit a signed
// 32-bit integer; *value is then 0.
bool TextToInteger(Span text, i32 *value);
