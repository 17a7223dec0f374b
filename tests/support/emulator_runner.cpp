// The runner "Com": KLVT.COM, as the build made it, inside the x86
// emulator, answered by the scenario's own machine, and held to the host
// build's run of the same scenario machine by machine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "emulator.h"
#include "runner.h"

static int RunOnCom(Machine &pc) {
  ComRun run = RunCom(pc, KLVT_COM_PATH);
  if (!run.failure.empty())
    ADD_FAILURE() << "KLVT.COM: " << run.failure;
  return run.code;
}

void AddEmulatorRunner(std::vector<Runner> &runners) {
  runners.push_back({"Com", RunOnCom, true});
}

// What KLVT.COM keeps of its block, from the link map: the line
// "0x00000895  __paragraphs = (__stack_top / 0x10)".
uint16_t KlvtComParagraphs() {
  static uint16_t paragraphs = [] {
    std::string map = KLVT_COM_PATH;
    map.replace(map.rfind("KLVT.COM"), 8, "KLVT.map");
    std::ifstream in(map);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string value, symbol;
      if (words >> value >> symbol && symbol == "__paragraphs")
        return uint16_t(strtoul(value.c_str(), nullptr, 16));
    }
    ADD_FAILURE() << "no __paragraphs in " << map;
    return uint16_t(ProgramParagraphs);
  }();
  return paragraphs;
}
