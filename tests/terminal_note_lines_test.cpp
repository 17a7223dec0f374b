// klvt's notes on standard error fit the 80 columns of a terminal of old:
// a line of 81 wraps there in the middle of a word.
#include "note_lines.h"
#include "terminal_palette.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}
} // namespace

TEST(NoteLines, ShortNotesStayOneLine) {
  EXPECT_EQ(NoteLines("the terminal did not report colours 0-15; showing the "
                      "VGA defaults"),
            "klvt: the terminal did not report colours 0-15; showing the VGA "
            "defaults\n");
  EXPECT_EQ(NoteLines(std::string(74, 'x')),
            "klvt: " + std::string(74, 'x') + "\n");
}

// Broken at the last blank that keeps a line within 80 columns, and the
// rest indented under the text.
TEST(NoteLines, LongerNotesBreakBetweenWords) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {std::string(72, 'a') + " b", {"klvt: " + std::string(72, 'a') + " b"}},
      {std::string(72, 'a') + " bc",
       {"klvt: " + std::string(72, 'a'), "      bc"}},
      {std::string(80, 'a') + " b",
       {"klvt: " + std::string(80, 'a'), "      b"}},
      {"a  b", {"klvt: a b"}},
  };
  for (const auto &k : cases)
    EXPECT_EQ(Lines(NoteLines(k.text)), k.lines) << k.text;
}

// The note about unreported colours, for every set of them the terminal
// can leave out, fits.
TEST(NoteLines, EveryUnreportedSetFits) {
  for (unsigned set = 1; set < 1u << 16; set++) {
    bool reported[16];
    for (int c = 0; c < 16; c++)
      reported[c] = !(set & (1u << c));
    std::string text = "the terminal did not report " + ColorRanges(reported) +
                       "; showing the VGA defaults";
    for (const std::string &line : Lines(NoteLines(text)))
      ASSERT_LE(line.size(), NoteColumns) << line;
  }
}
