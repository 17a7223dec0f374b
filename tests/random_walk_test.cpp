// Random keys through every menu, the same walks on every runner: the
// program on the host and KLVT.COM must end alike (screen, DAC, files and
// exit code), and neither may crash, hang or trip a sanitizer on the way.
// Alt is always a short press.
#include "runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {
struct Outcome {
  int code;
  std::string screen, dac, files;
};

std::string FilesIn(const std::filesystem::path &dir) {
  std::string all;
  for (const auto &f : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    all += f.path().filename().string() + ":" + bytes.str() + "\n";
  }
  return all;
}

// Mostly the keys the menus know, some letters and digits for the prompts,
// rarely a Break.
std::string RandomWalk(std::mt19937 &random, int keys) {
  static const char *const common[] = {
      "Alt",   "Alt",   "Alt",   "Esc",   "Enter",     "Enter", "Up",
      "Down",  "Down",  "Left",  "Right", "Right",     "Tab",   "\"n\"",
      "\"a\"", "\"5\"", "\"$\"", "Space", "Backspace", "Home"};
  std::string script = "Alt";
  for (int i = 0; i < keys; i++) {
    if (random() % 200 == 0) {
      script += " Break";
      continue;
    }
    script += " ";
    script += common[random() % (sizeof common / sizeof common[0])];
    if (random() % 60 == 0)
      script += " Esc \"y\"";
  }
  return script;
}
} // namespace

TEST(RandomWalk, EveryRunnerEndsTheSameWalkAlike) {
  std::mt19937 random(1994);
  auto base = std::filesystem::temp_directory_path() /
              ("klvt-walk-" + std::to_string(getpid()));
  for (int walk = 0; walk < 12; walk++) {
    std::string script = RandomWalk(random, 90);
    std::vector<Outcome> outcomes;
    for (const Runner &runner : AllRunners()) {
      auto dir = base / runner.name;
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
      Machine pc;
      pc.directory = dir.string();
      std::string error;
      ASSERT_TRUE(ParseKeyScript(script, &pc.script, &error)) << error;
      int code = runner.run(pc);
      outcomes.push_back({code, ScreenCells(pc), DacText(pc), FilesIn(dir)});
    }
    for (size_t i = 1; i < outcomes.size(); i++) {
      EXPECT_EQ(outcomes[i].code, outcomes[0].code) << script;
      EXPECT_EQ(outcomes[i].screen, outcomes[0].screen) << script;
      EXPECT_EQ(outcomes[i].dac, outcomes[0].dac) << script;
      EXPECT_EQ(outcomes[i].files, outcomes[0].files) << script;
    }
    EXPECT_TRUE(outcomes[0].code == 0 || outcomes[0].code == 124 ||
                outcomes[0].code == 255)
        << outcomes[0].code << " " << script;
  }
  std::filesystem::remove_all(base);
}
