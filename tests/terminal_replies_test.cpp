// Reading the terminal's colour replies: the forms terminals really send,
// replies split across reads, and input that is no reply at all.
#include "color_replies.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {
const std::string DA1 = "\033[?1;2c";
const std::string ST = "\033\\";

std::string Repeat(const std::string &s, int n) {
  std::string out;
  for (int i = 0; i < n; i++)
    out += s;
  return out;
}

using Levels = std::map<int, std::vector<int>>; // ANSI colour -> 6-bit r g b

struct Case {
  const char *name;
  std::string input;
  // Expected once 16 DA1 replies have come, whether or not a colour was answered among them.
  bool done;
  Levels levels;
};

// The levels here have 6 bits, 0 to 63: the 8-bit value without its two lowest bits, so CD (205)
// becomes 51 and 51 (81) becomes 20.
Levels Answered(const ColorReplies &r) {
  Levels out;
  for (int c = 0; c < 16; c++)
    if (r.answered[c])
      out[c] = {r.level[c][0], r.level[c][1], r.level[c][2]};
  return out;
}
} // namespace

TEST(ColorReplies, Table) {
  // In the garbage case the replies with five digits, with letters that are not hexadecimal, with
  // two components or with index 99 must leave no entry. The unterminated reply for colour 9 must
  // not swallow the good one for colour 10 after it. In the case of three digits, 800 scales to
  // 127.5 and has to round up to 128 to give 32; cut off to 127 it would give 31.
  const Case cases[] = {
      {"xterm BEL",
       "\033]4;0;rgb:0000/0000/0000\a" + DA1 + "\033]4;1;rgb:cdcd/0000/0000\a" +
           DA1 + Repeat(DA1, 14),
       true,
       {{0, {0, 0, 0}}, {1, {51, 0, 0}}}},
      {"xterm ST",
       "\033]4;1;rgb:ffff/5151/0000" + ST + Repeat(DA1, 16),
       true,
       {{1, {63, 20, 0}}}},
      {"kitty ST, every colour",
       [] {
         std::string s;
         // Multiplying by 17 repeats a hexadecimal digit, so colour 5 is sent as 55 and colour 15
         // as ff, and each colour has a red of its own that shows up a mixed-up index.
         for (int c = 0; c < 16; c++) {
           char reply[40];
           snprintf(reply, sizeof reply, "\033]4;%d;rgb:%02x/00/ff\033\\", c,
                    c * 17);
           s += reply + std::string("\033[?62;c");
         }
         return s;
       }(),
       true,
       [] {
         Levels l;
         // The product is taken before the shift: for colour 3 it is 51 >> 2 = 12.
         for (int c = 0; c < 16; c++)
           l[c] = {c * 17 >> 2, 0, 63};
         return l;
       }()},
      {"tmux without index, placed by the DA1 before it",
       Repeat(DA1, 4) + "\033]4;rgb:ffff/5151/0000" + ST + DA1 +
           Repeat(DA1, 11),
       true,
       {{4, {63, 20, 0}}}},
      {"iTerm2 two digits",
       "\033]4;3;rgb:aa/55/04" + ST + Repeat(DA1, 16),
       true,
       {{3, {42, 21, 1}}}},
      {"one and three digits",
       "\033]4;2;rgb:f/8/0\a\033]4;5;rgb:fff/800/001\a" + Repeat(DA1, 16),
       true,
       {{2, {63, 34, 0}}, {5, {63, 32, 0}}}},
      {"garbage around and inside",
       "xyz\033[12;5R\033]11;rgb:1111/2222/3333\a\033]4;6;rgb:12345/0/0\a"
       "\033]4;7;rgb:gg/00/00\a\033]4;8;rgb:00/00\a\033]4;99;rgb:0/0/0\a"
       "\033]4;9;rgb:ff/ff/ff" + // never terminated
           std::string(200, 'q') +
           "\033]4;10;rgb:00/ff/00\a" + Repeat(DA1, 16),
       true,
       {{10, {0, 63, 0}}}},
      {"DA1 only", Repeat(DA1, 16), true, {}},
      {"too few DA1 replies",
       "\033]4;0;rgb:ff/ff/ff\a" + Repeat(DA1, 15),
       false,
       {{0, {63, 63, 63}}}},
      {"nothing", "", false, {}},
  };
  for (const Case &k : cases) {
    // The argument is the number of DA1 replies to wait for, one for each colour; no keyboard
    // query is counted here. That is why four replies before the tmux answer place it at colour 4.
    ColorReplies whole(16);
    whole.Feed(k.input.data(), k.input.size());
    EXPECT_EQ(whole.Done(), k.done) << k.name;
    EXPECT_EQ(Answered(whole), k.levels) << k.name;

    // The same bytes a few at a time, as reads may split them anywhere.
    for (size_t step : {1, 2, 3, 7}) {
      ColorReplies split(16);
      // The last piece may be shorter than the step, hence the min. With a step of 1 even the two
      // bytes of ST arrive in separate calls, so the parser has to keep its place between them.
      for (size_t at = 0; at < k.input.size(); at += step)
        split.Feed(k.input.data() + at, std::min(step, k.input.size() - at));
      EXPECT_EQ(split.Done(), k.done) << k.name << " by " << step;
      EXPECT_EQ(Answered(split), k.levels) << k.name << " by " << step;
    }
  }
}

TEST(ColorReplies, ComponentScalesEveryWidthToEightBits) {
  EXPECT_EQ(ComponentLevel("f"), 255);
  EXPECT_EQ(ComponentLevel("8"), 136);
  EXPECT_EQ(ComponentLevel("ab"), 0xAB);
  EXPECT_EQ(ComponentLevel("fff"), 255);
  EXPECT_EQ(ComponentLevel("ffff"), 255);
  EXPECT_EQ(ComponentLevel("5151"), 0x51);
  // All 256 levels have to survive both widths unchanged, since any loss here would carry over
  // into the 6-bit levels.
  for (int v = 0; v < 256; v++) {
    char two[3], four[5];
    snprintf(two, sizeof two, "%02x", v);
    snprintf(four, sizeof four, "%02x%02x", v, v);
    EXPECT_EQ(ComponentLevel(two), v);
    EXPECT_EQ(ComponentLevel(four), v);
  }
  // A component that cannot be read has to differ from level 0, which is a valid answer.
  EXPECT_EQ(ComponentLevel(""), -1);
  EXPECT_EQ(ComponentLevel("12345"), -1);
  EXPECT_EQ(ComponentLevel("1x"), -1);
}
