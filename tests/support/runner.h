// Ways of running the whole program on the modelled PC. Each scenario test
// runs once per runner: on the program built for the host, and (where it
// has been built) on KLVT.COM inside an x86 emulator answered by the same
// modelled PC. Both must give the same screen, DAC, files and exit code.
#pragma once
#include "services.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

struct Runner {
  const char *name;
  // Runs the program on pc, whose command tail, script, directory and
  // memory the caller has prepared; returns the exit code, 124 for a stop.
  int (*run)(Machine &pc);
  // Whether every scenario run is also made by the host build on a copy of
  // the machine (and of its directory), and any difference between the two
  // machines afterwards fails the test.
  bool heldToHost;
};

std::vector<Runner> AllRunners();
inline void PrintTo(const Runner &r, std::ostream *os) {
  *os << r.name;
}
// Adds the emulator runner where KLVT.COM has been built.
void AddEmulatorRunner(std::vector<Runner> &runners);
// The paragraphs KLVT.COM keeps of its block: every scenario's machine
// holds the program at that size, so both builds meet the same memory.
uint16_t KlvtComParagraphs();

// Runs one scenario run with the runner: on pc, and where the runner is
// held to the host, also on a copy run by the host build, failing the test
// on every difference between the two machines, their files and exit codes.
int RunScenario(const Runner &runner, Machine &pc);

// The scenario's own machine, prepared as klvt-run would prepare it.
struct Run {
  Machine pc;
  int code = -1;
};

// Rows first to last (1-based) of the screen as the terminal home shows
// them, for a golden file: each cell as the character the terminal draws
// for the glyph now in the character generator, with its foreground and
// background colour digits under it, below a ruler of column numbers.
std::string ScreenShapes(Machine &pc, int first = 1, int last = 25);
// Whether a dump matches its golden file under tests/golden; on a
// difference the message shows the lines that differ as they read, not as
// escaped bytes. With KLVT_UPDATE_GOLDEN=1 in the environment the file is
// written from `actual` instead.
::testing::AssertionResult MatchesGolden(const std::string &name,
                                         const std::string &actual);
