// The terminal's view of the text colours: colour numbers, levels and the
// sequences that set and ask for a colour.
#include "palette_codes.h"
#include "terminal_palette.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(TerminalColors, AnsiOrderSwapsBlueAndRed) {
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; c++) {
    EXPECT_EQ(AnsiColorOf(uint8_t(c)), ansi[c]) << c;
    EXPECT_EQ(AnsiColorOf(AnsiColorOf(uint8_t(c))), c);
  }
}

// A 6-bit level widens to 8 bits with its two high bits repeated below
// it: four times the level, plus 1 from 16 on, 2 from 32 on and 3 from 48
// on, so that 0 stays 0, 21 gives 85, 42 gives 170 and 63 gives 255.
TEST(TerminalColors, EveryDacLevelSurvivesTheTerminal) {
  // clang-format off
  const int terminal[64] = {
        0,   4,   8,  12,  16,  20,  24,  28,
       32,  36,  40,  44,  48,  52,  56,  60,
       65,  69,  73,  77,  81,  85,  89,  93,
       97, 101, 105, 109, 113, 117, 121, 125,
      130, 134, 138, 142, 146, 150, 154, 158,
      162, 166, 170, 174, 178, 182, 186, 190,
      195, 199, 203, 207, 211, 215, 219, 223,
      227, 231, 235, 239, 243, 247, 251, 255,
  };
  // clang-format on
  for (int v = 0; v < 64; v++)
    EXPECT_EQ(DacLevelOf(uint8_t(terminal[v])), v) << v;
  // Given more than six bits, the DAC keeps the low six.
  for (int v = 0; v < 256; v++)
    EXPECT_EQ(TerminalLevelOf(uint8_t(v)), terminal[v % 64]) << v;
}

// A level the terminal reports comes back as the DAC level whose four
// 8-bit levels hold it: the two low bits are dropped, not rounded, so 3
// is DAC 0 although 4 (DAC 1) lies nearer. This inverts the widening
// above and the VGA's own view of a level as v << 2 (DOSBox draws DAC 32
// as 128). Every 8-bit level, each expected value found among the 64.
TEST(TerminalColors, EveryTerminalLevelComesBackAsTheDacLevelHoldingIt) {
  for (int t = 0; t < 256; t++) {
    int holding = -1;
    for (int v = 0; v < 64; v++)
      if (t >= 4 * v && t <= 4 * v + 3)
        holding = v;
    ASSERT_GE(holding, 0) << t;
    EXPECT_EQ(DacLevelOf(uint8_t(t)), holding) << t;
  }
}

TEST(TerminalColors, SetAndQuerySequences) {
  EXPECT_EQ(OscSetColor(1, 63, 20, 0, OscSt), "\033]4;1;rgb:ff/51/00\033\\");
  EXPECT_EQ(OscSetColor(15, 42, 21, 1, OscBel), "\033]4;15;rgb:aa/55/04\a");
  EXPECT_EQ(LinuxSetColor(12, 21, 21, 63), "\033]Pc5555ff");
  EXPECT_EQ(OscQueryColor(9, OscSt), "\033]4;9;?\033\\");
  EXPECT_EQ(OscQueryColor(0, OscBel), "\033]4;0;?\a");
  EXPECT_EQ(OscResetColor(14, OscSt), "\033]104;14\033\\");
  // Inside a wrapper the sequence ends with BEL, since an ST would end the
  // wrapper; the wrapper itself ends with ST.
  EXPECT_EQ(ThroughScreen(OscSetColor(1, 63, 20, 0, OscSt)),
            "\033P\033]4;1;rgb:ff/51/00\a\033\\");
  EXPECT_EQ(ThroughTmux(OscSetColor(1, 63, 20, 0, OscSt)),
            "\033Ptmux;\033\033]4;1;rgb:ff/51/00\a\033\\");
  EXPECT_EQ(ThroughTmux(OscSetColor(1, 63, 20, 0, OscBel)),
            "\033Ptmux;\033\033]4;1;rgb:ff/51/00\a\033\\");
}

// rxvt-unicode ends an OSC at the ESC of ST and shows the backslash.
TEST(TerminalColors, OscEndsAsTheTerminalTakesIt) {
  const struct {
    const char *term, *end;
  } cases[] = {
      {"rxvt-unicode-256color", OscBel},
      {"rxvt-unicode", OscBel},
      {"rxvt", OscBel},
      {"xterm-256color", OscSt},
      {"mlterm", OscSt},
      {"st-256color", OscSt},
      {"tmux-256color", OscSt},
      {"screen", OscSt},
      {nullptr, OscSt},
  };
  for (const auto &k : cases)
    EXPECT_STREQ(OscEndFor(k.term), k.end) << (k.term ? k.term : "unset");
}

TEST(TerminalColors, UnreportedColorsAsRanges) {
  struct {
    std::vector<int> reported;
    const char *text;
  } cases[] = {
      {{0, 1, 2, 3, 4, 5, 6, 7}, "colours 8-15"},
      {{4}, "colours 0-3, 5-15"},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}, "colour 14"},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, ""},
      {{1, 3, 5, 7, 9, 11, 13, 14}, "colours 0, 2, 4, 6, 8, 10, 12, 15"},
  };
  for (auto &k : cases) {
    bool set[16] = {};
    for (int c : k.reported)
      set[c] = true;
    EXPECT_EQ(ColorRanges(set), k.text);
  }
}

namespace {
// A link whose terminal has told colour 1 (ANSI) as red 42 and colour 9
// as 63 21 21, and that was just sent colours with these 6-bit levels.
PaletteLink SentTo(std::vector<std::pair<int, std::vector<uint8_t>>> sent) {
  PaletteLink link;
  link.checkSets = true;
  const uint8_t told1[3] = {42, 0, 0}, told9[3] = {63, 21, 21};
  link.known[1] = link.known[9] = true;
  memcpy(link.shown[1], told1, 3);
  memcpy(link.shown[9], told9, 3);
  for (auto &s : sent) {
    link.unsent[s.first] = true;
    memcpy(link.level[s.first], s.second.data(), 3);
  }
  return link;
}

void Answer(PaletteLink &link, const std::string &bytes) {
  TerminalInput input;
  std::vector<InputEvent> events;
  input.Feed(bytes.data(), bytes.size(), &events);
  for (const InputEvent &e : events)
    EXPECT_TRUE(CheckReply(link, e));
}
} // namespace

// Konsole answers with its profile's colours and ignores sets; xterm
// answers with what it was sent; tmux 3.3a does not answer colours 8 to
// 15; GNU screen answers no colour at all.
TEST(TerminalColors, ColoursAskedBackTellWhetherTheTerminalShowsThem) {
  const std::string da1 = "\033[?1;2c";
  {
    PaletteLink link = SentTo({{1, {63, 0, 0}}});
    EXPECT_EQ(CheckQueries(link), "\033]4;1;?\033\\\033[c");
    Answer(link, "\033]4;1;rgb:aaaa/0000/0000\a" + da1);
    EXPECT_EQ(link.verdict, PaletteLink::Ignores) << "Konsole";
    EXPECT_FALSE(link.checking);
  }
  {
    PaletteLink link = SentTo({{1, {63, 0, 0}}, {4, {0, 0, 63}}});
    link.oscEnd = OscBel;
    EXPECT_EQ(CheckQueries(link), "\033]4;1;?\a\033[c\033]4;4;?\a\033[c");
    EXPECT_EQ(CheckQueries(link), "") << "one check at a time";
    Answer(link, "\033]4;1;rgb:ffff/0000/0000\a" + da1 +
                     "\033]4;4;rgb:0000/0000/ffff\033" + da1);
    EXPECT_EQ(link.verdict, PaletteLink::Shows) << "xterm, urxvt";
    link.unsent[1] = true;
    EXPECT_EQ(CheckQueries(link), "") << "a verdict is for good";
  }
  {
    // A colour sent as the terminal told it tells nothing.
    PaletteLink link = SentTo({{9, {63, 21, 21}}});
    EXPECT_EQ(CheckQueries(link), "");
  }
  {
    PaletteLink link = SentTo({{9, {0, 0, 0}}, {12, {1, 2, 3}}});
    EXPECT_NE(CheckQueries(link), "");
    Answer(link, da1 + da1);
    EXPECT_EQ(link.verdict, PaletteLink::Unknown) << "tmux 8-15, screen";
    EXPECT_FALSE(link.checkSets) << "no more asking where nobody answers";
  }
  {
    // tmux 3.3a answers without the index, in the order asked.
    PaletteLink link = SentTo({{2, {0, 63, 0}}, {9, {0, 0, 0}}});
    EXPECT_NE(CheckQueries(link), "");
    Answer(link, "\033]4;rgb:0000/ffff/0000\033\\" + da1 + da1);
    EXPECT_EQ(link.verdict, PaletteLink::Shows) << "tmux 3.3a";
  }
}
