// The runner "Com": KLVT.COM, as the build made it, inside the x86
// emulator, answered by the scenario's own machine.
#include <gtest/gtest.h>

#include "emulator.h"
#include "runner.h"

static int RunOnCom(Machine &pc) {
  ComRun run = RunCom(pc, KLVT_COM_PATH);
  if (!run.failure.empty())
    ADD_FAILURE() << "KLVT.COM: " << run.failure;
  return run.code;
}

void AddEmulatorRunner(std::vector<Runner> &runners) {
  runners.push_back({"Com", RunOnCom});
}
