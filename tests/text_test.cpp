// Texts and the run-time's text-to-number conversion, over the cases that
// can go wrong: signs, "$", blanks, overflow at 2^31 and at 32 bits.
#include "base/text.h"

#include <gtest/gtest.h>
#include <string>

// The cast keeps the size modulo 256, so s may hold at most 255 characters; one of 256 would give
// length 0.
static Span S(const std::string &s) {
  return Span(s.data(), u8(s.size()));
}

// Decimal digits must fit a signed 31-bit magnitude, so even -2147483648 is refused, while "$"
// digits may fill all 32 bits: $FFFFFFFF reads as -1. Leading zeros don't count towards overflow.
TEST(TextToInteger, Cases) {
  struct {
    const char *text;
    bool ok;
    i32 value;
  } cases[] = {
      {"0", true, 0},
      {"63", true, 63},
      {"05", true, 5},
      {"+7", true, 7},
      {"-0", true, 0},
      {"-1", true, -1},
      {"$F", true, 15},
      {"$3f", true, 63},
      {"-$10", true, -16},
      {" 9", true, 9},
      {"   +12", true, 12},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", false, 0},
      {"99999999999999999999", false, 0},
      {"$FFFFFFFF", true, -1},
      {"$0000000000FF", true, 255},
      {"$100000000", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"+$", false, 0},
      {"x", false, 0},
      {"12a", false, 0},
      {"6 ", false, 0},
      {"1 2", false, 0},
      {"$G", false, 0},
      {"--1", false, 0},
      {"0x10", false, 0},
  };
  for (const auto &k : cases) {
    // No case expects 12345, so the value check also proves that a failed conversion stores 0
    // instead of leaving v as it was.
    i32 v = 12345;
    EXPECT_EQ(TextToInteger(S(k.text), &v), k.ok) << "'" << k.text << "'";
    EXPECT_EQ(v, k.value) << "'" << k.text << "'";
  }
}

TEST(TextToInteger, EveryByteValueAlone) {
  for (int c = 0; c < 256; c++) {
    // Built by count, the string has length 1 even for c = 0, where a C string would be empty.
    std::string s(1, char(c));
    i32 v;
    bool ok = TextToInteger(S(s), &v);
    EXPECT_EQ(ok, c >= '0' && c <= '9') << c;
    EXPECT_EQ(v, ok ? c - '0' : 0) << c;
  }
}

// Only the text's own characters count, never the bytes after its end:
// a field of blanks fails whatever the buffer holds beyond it.
TEST(TextToInteger, StopsAtTheTextsEnd) {
  struct {
    const char *buffer;
    u8 length;
    bool ok;
    i32 value;
  } cases[] = {{"  -5", 2, false, 0},
               {" +7", 1, false, 0},
               {"-1", 0, false, 0},
               {"1$F", 1, true, 1},
               {"-$1", 1, false, 0}};
  for (const auto &k : cases) {
    i32 v = 12345;
    EXPECT_EQ(TextToInteger(Span(k.buffer, k.length), &v), k.ok) << k.buffer;
    EXPECT_EQ(v, k.value) << k.buffer;
  }
}

// "<noname>" fills the 8 characters exactly, so the rest is dropped and a later Add changes
// nothing.
TEST(Text, AssignmentCutsAtTheCapacity) {
  Text<8> t;
  t.Set("<noname>-and-more");
  EXPECT_EQ(std::string(t.ch, t.len), "<noname>");
  t.Add("x");
  EXPECT_EQ(t.len, 8);
  t.Set("ab");
  t.AddRepeated(' ', 200);
  EXPECT_EQ(t.len, 8);
  LongText l;
  l.Clear();
  l.AddRepeated('-', 255);
  // One more than 255 would wrap an eight-bit length to 0; the last character staying '-' shows
  // that nothing was overwritten.
  l.AddChar('x');
  EXPECT_EQ(l.len, 255);
  EXPECT_EQ(l.ch[254], '-');
}

// One digit gets a leading blank, and three digits are kept whole, not cut to two.
TEST(Text, Dec2AndDecimal) {
  struct {
    u32 value;
    const char *dec2;
  } cases[] = {{0, " 0"},  {7, " 7"},  {9, " 9"},    {10, "10"},  {15, "15"},
               {63, "63"}, {99, "99"}, {100, "100"}, {255, "255"}};
  for (const auto &k : cases) {
    LongText out;
    out.Clear();
    AddDec2(out, u8(k.value));
    EXPECT_EQ(std::string(out.ch, out.len), k.dec2);
  }
  LongText out;
  out.Clear();
  // The largest 32-bit value would come out as -1 if it were taken as signed.
  AddDecimal(out, 4294967295u);
  EXPECT_EQ(std::string(out.ch, out.len), "4294967295");
}

TEST(Text, SameTextComparesWholeTexts) {
  EXPECT_TRUE(SameText("Palette", "Palette"));
  EXPECT_FALSE(SameText("Palette", "Palett"));
  EXPECT_FALSE(SameText("status", "Status"));
  // A default Span counts as an empty text.
  EXPECT_TRUE(SameText(Span(), ""));
}
