// The list of runners, the scenario run held to the host build, and the
// golden-file helpers.
#include "runner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "glyph_match.h"
#include "machine_compare.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

static int RunOnHost(Machine &pc) {
  int code = RunProgram(pc);
  if (code == RunFault)
    ADD_FAILURE() << "the program: " << pc.fault;
  return code;
}

std::vector<Runner> AllRunners() {
  std::vector<Runner> runners = {{"Host", RunOnHost, false}};
  AddEmulatorRunner(runners);
  return runners;
}

// A copy of the directory beside it, for the host build's run.
static std::string CopyOfDirectory(const std::string &dir) {
  char name[] = "/tmp/klvt-twin-XXXXXX";
  if (!mkdtemp(name))
    return dir;
  std::filesystem::copy(dir, name, std::filesystem::copy_options::recursive);
  return name;
}

int RunScenario(const Runner &runner, Machine &pc) {
  if (!runner.heldToHost)
    return runner.run(pc);
  Machine twin = pc;
  twin.onDacWrite = nullptr;
  twin.beforeDacRead = nullptr;
  twin.onKeyboardPoll = nullptr;
  twin.onWait = nullptr;
  twin.onFontChange = nullptr;
  twin.onDosCall = nullptr;
  twin.directory = CopyOfDirectory(pc.directory);
  int code = runner.run(pc);
  int twinCode = RunProgram(twin);
  EXPECT_EQ(code, twinCode)
      << "the exit code of " << runner.name << " against the host build's";
  for (const std::string &d : MachineDifferences(twin, pc, runner.name))
    ADD_FAILURE() << "after " << runner.name << ", the machine differs from "
                  << "the host build's: " << d;
  for (const std::string &d :
       FilesDifferences(twin.directory, pc.directory, runner.name))
    ADD_FAILURE() << d;
  std::filesystem::remove_all(twin.directory);
  return code;
}

// The golden file's text, or `actual` written in its place.
static std::string Golden(const std::string &name, const std::string &actual) {
  std::string path = std::string(KLVT_SOURCE_DIR) + "/tests/golden/" + name;
  const char *update = getenv("KLVT_UPDATE_GOLDEN");
  if (update && *update == '1') {
    std::ofstream(path) << actual;
    return actual;
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Golden screens are read against the layout by column, so every line
// keeps one character a cell: the colours go on lines of their own.
std::string ScreenShapes(Machine &pc, int first, int last) {
  uint32_t characters[256];
  MatchFont(pc.font, characters);
  uint32_t shown[ScreenRows][ScreenColumns];
  JoinLines(pc, characters, shown);
  const char digits[] = "0123456789ABCDEF";
  std::string tens = "   |", units = "   |";
  for (int col = 1; col <= 80; col++) {
    tens += col % 10 ? ' ' : digits[col / 10];
    units += digits[col % 10];
  }
  std::string out = tens + "|\n" + units + "|\n";
  for (int row = first; row <= last; row++) {
    std::string shapes, fore = " fg|", back = " bg|";
    for (int col = 0; col < 80; col++) {
      AppendUtf8(shapes, shown[row - 1][col]);
      uint8_t attribute = pc.CellAttribute(col, row - 1);
      fore += digits[attribute & 15];
      back += digits[attribute >> 4];
    }
    char number[8];
    snprintf(number, sizeof number, "%02d |", row);
    out += number + shapes + "|\n" + fore + "|\n" + back + "|\n";
  }
  return out;
}

static std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

::testing::AssertionResult MatchesGolden(const std::string &name,
                                         const std::string &actual) {
  std::string expected = Golden(name, actual);
  if (expected == actual)
    return ::testing::AssertionSuccess();
  std::vector<std::string> want = Lines(expected), got = Lines(actual);
  auto result = ::testing::AssertionFailure();
  result << "the screen differs from tests/golden/" << name
         << " (golden line, then the program's):";
  // The ruler of units over each pair, so the column can be read off, and
  // for a colour line the characters of its row.
  std::string ruler = want.size() > 1 ? want[1] : "", row;
  for (size_t i = 0; i < want.size() || i < got.size(); i++) {
    std::string a = i < want.size() ? want[i] : "(none)";
    std::string b = i < got.size() ? got[i] : "(none)";
    bool colours = a.rfind(" fg|", 0) == 0 || a.rfind(" bg|", 0) == 0;
    if (!colours)
      row = a;
    if (a != b)
      result << "\n"
             << ruler << (colours ? "\n" + row : "") << "\n"
             << a << "\n"
             << b;
  }
  return result;
}
