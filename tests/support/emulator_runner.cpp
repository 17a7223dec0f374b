// KLVT.COM inside an x86 emulator: not built yet, so no runner is added.
#include "runner.h"

void AddEmulatorRunner(std::vector<Runner> &) {}
