// The message a desktop run ends with in the terminal, found on the
// modelled screen as the session finds it: marked at every keyboard and
// DOS call but the exit, and told of every cell the program writes.
#include "last_words.h"
#include "services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {
class TerminalLastWords : public ::testing::Test {
protected:
  Machine pc;
  LastWords words;
  char dir[32] = "/tmp/klvt-words-XXXXXX";

  void SetUp() override {
    ASSERT_TRUE(mkdtemp(dir));
    pc.directory = dir;
    pc.onKeyboardPoll = [this](bool) { words.Mark(); };
    pc.onDosCall = [this](uint8_t function) {
      if (function != 0x4C)
        words.Mark();
    };
    pc.onTextWrite = [this](uint16_t offset) { words.Written(offset); };
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  int Run(const std::string &keys) {
    std::string error;
    EXPECT_TRUE(ParseKeyScript(keys, &pc.script, &error)) << error;
    return RunProgram(pc);
  }
};

// Save's prompt and status texts stand in row 2 under the message; only
// what the run-time wrote is its message.
TEST_F(TerminalLastWords, AFullDiskDuringSave) {
  pc.diskFreeBytes = 10;
  EXPECT_EQ(Run("Alt Down Enter \"abc\" Enter"), 101);
  EXPECT_EQ(words.Text(pc), "Runtime error 101.");
}

TEST_F(TerminalLastWords, CtrlBreak) {
  EXPECT_EQ(Run("Break Down"), 255);
  EXPECT_EQ(words.Text(pc), "^C");
}

// A Ctrl-Break with the Color menu open is noticed as its title is
// written again: the console's ^C goes where " Color " begins, its C over
// the C that stands there. It is part of the message all the same.
TEST_F(TerminalLastWords, CtrlBreakOverTheSameLetter) {
  EXPECT_EQ(Run("Alt Right Break"), 255);
  EXPECT_EQ(words.Text(pc), "^C");
}

} // namespace
