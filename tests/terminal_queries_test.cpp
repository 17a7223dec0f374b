// The answers to klvt's queries as terminals give them: counted off by the
// DA1 replies, whatever else arrives between them.
#include "terminal_queries.h"

#include "palette_codes.h"

#include <gtest/gtest.h>

#include <map>

namespace {
// Each query klvt sends is followed by a device attributes request, so one of these replies closes
// one query's turn. The inputs below are built by counting them.
const std::string DA1 = "\033[?1;2c";
const std::string ST = "\033\\";

std::string Repeat(const std::string &s, int n) {
  std::string out;
  for (int i = 0; i < n; i++)
    out += s;
  return out;
}

using Levels = std::map<int, std::vector<int>>; // ANSI colour -> 8-bit r g b

// With keyboard set, the keyboard query takes the first turn and 17 DA1 replies are due instead of
// 16. The levels name only the colours expected to be answered.
struct Case {
  const char *name;
  bool keyboard;
  std::string input;
  bool done, kitty;
  Levels levels;
  size_t others; // events that are no answers
};

// A colour not marked as answered stays out of the map, so comparing maps catches a missing
// answer, an extra one and one credited to the wrong colour.
Levels Answered(const QueryAnswers &a) {
  Levels out;
  for (int c = 0; c < 16; c++)
    if (a.answered[c])
      out[c] = {a.rgb[c][0], a.rgb[c][1], a.rgb[c][2]};
  return out;
}
} // namespace

TEST(QueryAnswers, Table) {
  // The DA1 replies decide done, not the colours: 1 + 1 + 14 make xterm's 16. In the tmux case the
  // first DA1 closes the keyboard query and the next four close colours 0 to 3, so the reply
  // without an index is colour 4's. Fifteen replies leave the last turn open.
  const Case cases[] = {
      {"xterm: every colour, BEL as asked",
       false,
       "\033]4;0;rgb:0000/0000/0000\a" + DA1 + "\033]4;1;rgb:cdcd/0000/0000\a" +
           DA1 + Repeat(DA1, 14),
       true,
       false,
       {{0, {0, 0, 0}}, {1, {0xCD, 0, 0}}},
       0},
      {"kitty: the keyboard flags, then colours with ST",
       true,
       "\033[?0u\033[?62;c\033]4;0;rgb:01/02/03" + ST + "\033[?62;c" +
           Repeat("\033[?62;c", 15),
       true,
       true,
       {{0, {1, 2, 3}}},
       0},
      {"tmux 3.3a: no keyboard flags, a colour without index placed by the "
       "DA1 replies before it",
       true,
       DA1 + Repeat(DA1, 4) + "\033]4;rgb:ffff/5151/0000" + ST + DA1 +
           Repeat(DA1, 11),
       true,
       false,
       {{4, {0xFF, 0x51, 0}}},
       0},
      {"rxvt-unicode: replies to ST queries ended by a lone ESC",
       false,
       "\033]4;0;rgb:0000/0000/0000\033" + DA1 +
           "\033]4;1;rgb:cdcd/0000/0000\033" + DA1 + Repeat(DA1, 14),
       true,
       false,
       {{0, {0, 0, 0}}, {1, {0xCD, 0, 0}}},
       0},
      {"keys typed among the answers are kept, in order",
       false,
       "a" + Repeat(DA1, 8) + "\033[B" + Repeat(DA1, 8) + "b",
       true,
       false,
       {},
       3},
      {"too few DA1 replies",
       false,
       "\033]4;0;rgb:ff/ff/ff\a" + Repeat(DA1, 15),
       false,
       false,
       {{0, {0xFF, 0xFF, 0xFF}}},
       0},
      {"nothing", false, "", false, false, {}, 0},
  };
  // Each input is fed whole (1000 exceeds every length here) and in pieces of 1, 3 and 7 bytes,
  // which cut escape sequences in the middle. The result must not depend on where a read ends.
  for (const Case &k : cases)
    for (size_t step : {1000u, 1u, 3u, 7u}) {
      // Parser and answers both carry state from one event to the next, so each step size starts
      // with fresh ones.
      TerminalInput input;
      QueryAnswers answers(k.keyboard, true);
      std::vector<InputEvent> events, others;
      for (size_t at = 0; at < k.input.size(); at += step)
        input.Feed(k.input.data() + at, std::min(step, k.input.size() - at),
                   &events);
      // Take returns false for an event that answers nothing, which the caller then has to handle
      // itself: here "a", the Down key and "b".
      for (const InputEvent &e : events)
        if (!answers.Take(e))
          others.push_back(e);
      EXPECT_EQ(answers.Done(), k.done) << k.name << " by " << step;
      EXPECT_EQ(answers.kitty, k.kitty) << k.name << " by " << step;
      EXPECT_EQ(Answered(answers), k.levels) << k.name << " by " << step;
      EXPECT_EQ(others.size(), k.others) << k.name << " by " << step;
    }
}

TEST(QueryAnswers, EachQueryCarriesItsDeviceAttributesRequest) {
  EXPECT_EQ(QueryAnswers(true, false).Text(OscSt), "\033[?u\033[c");
  std::string colors = QueryAnswers(false, true).Text(OscSt);
  // Seven bytes of query, two of ST and three of the DA1 request make 12. Colours 10 to 15 need
  // one digit more, hence the two terms of the size below.
  EXPECT_EQ(colors.substr(0, 12), "\033]4;0;?\033\\\033[c");
  EXPECT_EQ(colors.size(), 10u * (9 + 3) + 6u * (10 + 3));
  EXPECT_EQ(QueryAnswers(true, true).Text(OscSt),
            "\033[?u\033[c" + QueryAnswers(false, true).Text(OscSt));
  EXPECT_EQ(QueryAnswers(false, true).Text(OscBel).substr(0, 11),
            "\033]4;0;?\a\033[c");
  // The array form asks only for the marked colours, in ascending order.
  bool some[16] = {};
  some[4] = some[12] = true;
  EXPECT_EQ(QueryAnswers(some).Text(OscBel),
            "\033]4;4;?\a\033[c\033]4;12;?\a\033[c");
}

// tmux 3.3a answers only the colours its pane has set, without the index:
// asked for colours 1, 9 and 12, it answers 1 and 12.
TEST(QueryAnswers, AnAnswerWithoutIndexBelongsToItsQueryAmongSome) {
  bool some[16] = {};
  some[1] = some[9] = some[12] = true;
  for (size_t step : {1000u, 1u}) {
    QueryAnswers answers(some);
    TerminalInput input;
    // The first reply comes before any DA1 and so is colour 1's. Two DA1 replies then close
    // colours 1 and 9, which leaves colour 9 unanswered and gives the second reply to colour 12.
    std::string bytes = "\033]4;rgb:ffff/0000/0000\033\\" + DA1 + DA1 +
                        "\033]4;rgb:0000/0000/ffff\033\\" + DA1;
    std::vector<InputEvent> events;
    for (size_t at = 0; at < bytes.size(); at += step)
      input.Feed(bytes.data() + at, std::min(step, bytes.size() - at), &events);
    for (const InputEvent &e : events)
      EXPECT_TRUE(answers.Take(e));
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(Answered(answers),
              (Levels{{1, {0xFF, 0, 0}}, {12, {0, 0, 0xFF}}}))
        << step;
  }
}

TEST(QueryAnswers, ComponentScalesEveryWidthToEightBits) {
  EXPECT_EQ(ComponentLevel("f"), 255);
  // One digit is scaled by its own maximum: 8 * 255 / 15 = 136, not 0x80.
  EXPECT_EQ(ComponentLevel("8"), 136);
  EXPECT_EQ(ComponentLevel("ab"), 0xAB);
  EXPECT_EQ(ComponentLevel("fff"), 255);
  EXPECT_EQ(ComponentLevel("ffff"), 255);
  EXPECT_EQ(ComponentLevel("5151"), 0x51);
  for (int v = 0; v < 256; v++) {
    char two[3], four[5];
    snprintf(two, sizeof two, "%02x", v);
    // The byte written twice is v * 257, and 65535 is 255 * 257, so four digits scale back to
    // exactly v.
    snprintf(four, sizeof four, "%02x%02x", v, v);
    EXPECT_EQ(ComponentLevel(two), v);
    EXPECT_EQ(ComponentLevel(four), v);
  }
  // No digits, more than four digits, or a character that is not hexadecimal give -1, which no
  // valid level can be.
  EXPECT_EQ(ComponentLevel(""), -1);
  EXPECT_EQ(ComponentLevel("12345"), -1);
  EXPECT_EQ(ComponentLevel("1x"), -1);
}

// The dynamic colours after the sixteen, each with its DA1 request, as
// xterm documents their numbers: 10 the foreground, 11 the background,
// 12 the cursor, 17 and 19 the selection's background and text.
TEST(QueryAnswers, DynamicColorsFollowTheSixteenEachInItsTurn) {
  // With none of the sixteen marked, the dynamic colours' queries stand alone in the text and
  // their turns start at the first DA1 reply.
  bool none[16] = {};
  QueryAnswers asked(none);
  asked.AskDynamicColors();
  EXPECT_EQ(asked.Text(OscSt),
            "\033]10;?\033\\\033[c\033]11;?\033\\\033[c\033]12;?\033\\\033[c"
            "\033]17;?\033\\\033[c\033]19;?\033\\\033[c");
  QueryAnswers two(none);
  two.AskDefaults();
  EXPECT_EQ(two.Text(OscBel), "\033]10;?\a\033[c\033]11;?\a\033[c");

  // xterm answers all five; alacritty 0.11 the first three; a reply that
  // comes in another's turn (a late one) counts for none.
  struct {
    const char *name;
    std::string input;
    // Only the first component, red, is listed for each turn.
    std::vector<int> answered; // by turn, -1 for none
  } cases[] = {
      {"xterm",
       "\033]10;rgb:0000/0000/0000\033\\" + DA1 +
           "\033]11;rgb:ffff/ffff/ffff\033\\" + DA1 +
           "\033]12;rgb:1010/2020/3030\033\\" + DA1 +
           "\033]17;rgb:4040/5050/6060\033\\" + DA1 +
           "\033]19;rgb:7070/8080/9090\033\\" + DA1,
       {0x00, 0xFF, 0x10, 0x40, 0x70}},
      {"alacritty",
       "\033]10;rgb:c5c5/c8c8/c6c6\033\\" + DA1 +
           "\033]11;rgb:1d1d/1f1f/2121\033\\" + DA1 +
           "\033]12;rgb:0000/0000/0000\033\\" + DA1 + DA1 + DA1,
       {0xC5, 0x1D, 0x00, -1, -1}},
      {"out of turn",
       "\033]11;rgb:ffff/ffff/ffff\033\\" + DA1 + DA1 +
           "\033]17;rgb:4040/5050/6060\033\\" + DA1 + DA1 + DA1 +
           "\033]10;rgb:0101/0101/0101\033\\",
       {-1, -1, -1, -1, -1}},
  };
  for (const auto &k : cases) {
    QueryAnswers answers(none);
    answers.AskDynamicColors();
    TerminalInput input;
    std::vector<InputEvent> events;
    input.Feed(k.input.data(), k.input.size(), &events);
    // Even a reply out of turn, or one after the last DA1, must be taken, so that it is not passed
    // on as input.
    for (const InputEvent &e : events)
      EXPECT_TRUE(answers.Take(e)) << k.name;
    // Five DA1 replies finish the round however many colours were answered, even none.
    EXPECT_TRUE(answers.Done()) << k.name;
    for (size_t turn = 0; turn < DynamicColors; turn++) {
      EXPECT_EQ(answers.answeredDynamic[turn], k.answered[turn] >= 0)
          << k.name << " " << int(DynamicColorOsc[turn]);
      if (k.answered[turn] >= 0) {
        EXPECT_EQ(answers.dynamic[turn][0], k.answered[turn]) << k.name;
      }
    }
  }
}
