/*
 * Prepares the fixture's machine for a run of the whole program, hands it to the runner that is
 * the test's parameter, and gives tests access to its screen text and colours. Run sets the
 * command tail, keys, block size and directory before calling RunScenario. It does not reset the
 * rest of the machine, so a later Run meets what the earlier one left.
 */
#include "scenario.h"

#include <cstdlib>
#include <filesystem>

Scenario::~Scenario() {
  // Only a directory that Run made is removed, not one the test named.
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
    AppendUtf8(line, Cp437ToUnicode(pc.CellCharacter(c, r - 1)));
  while (!line.empty() && line.back() == ' ')
    line.pop_back();
  return line;
}

std::vector<int> Scenario::Dac(int c) {
  // The palette register picks the DAC entry: if register 6 holds 20, colour 6 reads dac[20].
  const uint8_t *v = pc.dac[pc.paletteRegister[c]];
  return {v[0], v[1], v[2]};
}

std::vector<int> Scenario::Codes(int row, int from, int to) {
  std::vector<int> out;
  for (int c = from; c <= to; c++)
    out.push_back(Char(c, row));
  return out;
}

std::string Scenario::Text(int column, int row, int length) {
  std::string s;
  for (int c = column; c < column + length; c++)
    s += char(Char(c, row));
  return s;
}

std::vector<int> Scenario::DacValues() {
  std::vector<int> v;
  for (int c = 0; c < 16; c++)
    for (int x : Dac(c))
      v.push_back(x);
  return v;
}

void Scenario::SetDac(int color, int r, int g, int b) {
  uint8_t *v = pc.dac[pc.paletteRegister[color]];
  v[0] = uint8_t(r), v[1] = uint8_t(g), v[2] = uint8_t(b);
}
