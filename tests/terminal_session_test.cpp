// What the desktop session shows the user itself: the message while the
// terminal is too small.
#include "desktop_session.h"

#include <gtest/gtest.h>

TEST(TooSmall, TheMessageFitsEveryWidth) {
  for (int columns = 20; columns < 80; columns++)
    for (int rows : {5, 24}) {
      std::vector<std::string> lines = TooSmallLines(columns, rows);
      std::string whole;
      for (const std::string &line : lines) {
        EXPECT_LE(line.size(), size_t(columns)) << columns << ": " << line;
        whole += (whole.empty() ? "" : " ") + line;
      }
      EXPECT_EQ(whole, "klvt needs a terminal of at least 80 x 25; this one "
                       "is " +
                           std::to_string(columns) + " x " +
                           std::to_string(rows))
          << columns;
    }
  EXPECT_EQ(TooSmallLines(20, 5),
            (std::vector<std::string>{"klvt needs a", "terminal of at least",
                                      "80 x 25; this one is", "20 x 5"}));
  EXPECT_EQ(TooSmallLines(79, 25).size(), 1u);
}

TEST(TooSmall, ATinyTerminalGetsWhatFits) {
  std::vector<std::string> lines = TooSmallLines(5, 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"klvt", "needs"}));
}
