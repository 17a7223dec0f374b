// What the desktop session shows the user itself: the message while the
// terminal is too small; what TERM and the locale let it draw; the key it
// stops on.
#include "desktop_session.h"
#include "terminal_abilities.h"
#include "terminal_input.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(TooSmall, TheMessageFitsEveryWidth) {
  for (int columns = 20; columns < 80; columns++)
    for (int rows : {5, 24}) {
      std::vector<std::string> lines = TooSmallLines(columns, rows);
      std::string whole;
      for (const std::string &line : lines) {
        EXPECT_LE(line.size(), size_t(columns)) << columns << ": " << line;
        whole += (whole.empty() ? "" : " ") + line;
      }
      EXPECT_EQ(whole, "klvt needs a terminal of at least 80 x 24; this one "
                       "is " +
                           std::to_string(columns) + " x " +
                           std::to_string(rows))
          << columns;
    }
  EXPECT_EQ(TooSmallLines(20, 5),
            (std::vector<std::string>{"klvt needs a", "terminal of at least",
                                      "80 x 24; this one is", "20 x 5"}));
  EXPECT_EQ(TooSmallLines(79, 25).size(), 1u);
}

TEST(TooSmall, ATinyTerminalGetsWhatFits) {
  std::vector<std::string> lines = TooSmallLines(5, 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"klvt", "needs"}));
}

TEST(TerminalAbilities, TermAndLocale) {
  EXPECT_TRUE(TermIsDumb(nullptr));
  EXPECT_TRUE(TermIsDumb(""));
  EXPECT_TRUE(TermIsDumb("dumb"));
  EXPECT_FALSE(TermIsDumb("xterm-256color"));
  EXPECT_FALSE(TermIsDumb("linux"));
  const struct {
    const char *lcAll, *lcCtype, *lang;
    bool utf8;
  } cases[] = {
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "en_US.utf8", true},
      {"", "", "de_DE.UTF-8", true},
      {nullptr, "C.UTF-8", "C", true},
      {"C", nullptr, "C.UTF-8", false}, // LC_ALL wins
      {nullptr, nullptr, "de_DE.ISO-8859-1", false},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, nullptr, nullptr, false},
      {"", "", "", false},
  };
  for (const auto &k : cases)
    EXPECT_EQ(LocaleIsUtf8(k.lcAll, k.lcCtype, k.lang), k.utf8)
        << (k.lang ? k.lang : "-");
}

// The session stops on the key word the PC's BIOS gives for Ctrl-Z:
// character 1Ah with the scan code of Z, 2Ch. It comes as the byte 1Ah
// with the terminal's signals off, and as "CSI 122 ; 5 u" (z with Ctrl)
// under the kitty keyboard protocol.
TEST(Suspend, CtrlZArrivesAsThePcsKeyWord) {
  const struct {
    bool kitty;
    const char *bytes;
  } cases[] = {{false, "\x1a"}, {true, "\033[122;5u"}, {true, "\x1a"}};
  for (const auto &k : cases) {
    TerminalInput input;
    input.kitty = k.kitty;
    std::vector<InputEvent> events;
    input.Feed(k.bytes, strlen(k.bytes), &events);
    ASSERT_EQ(events.size(), 1u) << k.bytes + 1;
    EXPECT_EQ(events[0].kind, InputEvent::Key);
    EXPECT_EQ(events[0].code, 0x2C1A) << k.bytes + 1;
  }
}

// While the terminal is too small, what would act unseen is dropped: keys
// and presses of Alt. A release of Alt held before (kitty reports it, and
// window managers resize a window with Alt held) still reaches the PC, or
// Alt would stay down once the desktop shows again; so do Ctrl-Break and
// the replies to klvt's own queries, which are no keys.
TEST(TooSmall, OnlyWhatWouldActUnseenIsDropped) {
  const struct {
    InputEvent::Kind kind;
    bool taken;
  } cases[] = {
      {InputEvent::Key, false},
      {InputEvent::AltPulse, false},
      {InputEvent::AltDown, false},
      {InputEvent::AltUp, true},
      {InputEvent::Break, true},
      {InputEvent::ColorReply, true},
      {InputEvent::DeviceAttributes, true},
  };
  for (const auto &k : cases)
    EXPECT_EQ(TakenWhileTooSmall(InputEvent{k.kind}), k.taken) << k.kind;
}
