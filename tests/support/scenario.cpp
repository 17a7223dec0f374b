#include "scenario.h"

#include <cstdlib>
#include <filesystem>

Scenario::~Scenario() {
  if (!ownDirectory.empty())
    std::filesystem::remove_all(ownDirectory);
}

int Scenario::Run(const std::string &tail, const std::string &keys) {
  pc.commandTail = tail;
  std::string error;
  pc.script.clear();
  EXPECT_TRUE(ParseKeyScript(keys, &pc.script, &error)) << error;
  if (pc.programParagraphs != KlvtComParagraphs())
    pc.SetProgramParagraphs(KlvtComParagraphs());
  // A scenario's files stay among its own: the program's current
  // directory is an empty one of the test's, unless the test names one.
  if (pc.directory == ".") {
    if (ownDirectory.empty()) {
      char name[] = "/tmp/klvt-scenario-XXXXXX";
      if (mkdtemp(name))
        ownDirectory = name;
    }
    pc.directory = ownDirectory;
  }
  return RunScenario(GetParam(), pc);
}

std::string Scenario::Row(int r) {
  std::string line;
  for (int c = 0; c < 80; c++)
    AppendUtf8(line, Cp437ToUnicode(pc.Cell(c, r - 1, 0)));
  while (!line.empty() && line.back() == ' ')
    line.pop_back();
  return line;
}

std::vector<int> Scenario::Dac(int c) {
  const uint8_t *v = pc.dac[pc.paletteRegister[c]];
  return {v[0], v[1], v[2]};
}
