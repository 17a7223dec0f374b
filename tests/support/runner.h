// Ways of running the whole program on the modelled PC. Each scenario test
// runs once per runner: on the program built for the host, and (where it
// has been built) on KLVT.COM inside an x86 emulator answered by the same
// modelled PC. Both must give the same screen, DAC, files and exit code.
#pragma once
#include "services.h"

#include <ostream>
#include <string>
#include <vector>

struct Runner {
  const char *name;
  // Runs the program on pc, whose command tail, script, directory and
  // memory the caller has prepared; returns the exit code, 124 for a stop.
  int (*run)(Machine &pc);
};

std::vector<Runner> AllRunners();
inline void PrintTo(const Runner &r, std::ostream *os) {
  *os << r.name;
}
// Adds the emulator runner where KLVT.COM has been built.
void AddEmulatorRunner(std::vector<Runner> &runners);

// The scenario's own machine, prepared as klvt-run would prepare it.
struct Run {
  Machine pc;
  int code = -1;
};

// Text of a golden file under tests/golden; with KLVT_UPDATE_GOLDEN=1 in
// the environment the file is written from `actual` instead.
std::string Golden(const std::string &name, const std::string &actual);
