// The fixture of scenario tests: a fresh modelled PC per test, run by each
// runner in turn. On the Com runner every run is held to the host build's
// run of the same machine: the whole machine must come out the same.
#pragma once
#include "runner.h"

#include <gtest/gtest.h>

class Scenario : public ::testing::TestWithParam<Runner> {
protected:
  ~Scenario() override;
  Machine pc;
  // Runs the program with this command tail and key script on pc.
  int Run(const std::string &tail, const std::string &keys = "");
  // Row r (1-based) of the screen as UTF-8 text, without trailing blanks.
  std::string Row(int r);
  uint8_t Char(int column, int row) {
    return pc.CellCharacter(column - 1, row - 1);
  }
  uint8_t Attr(int column, int row) {
    return pc.CellAttribute(column - 1, row - 1);
  }
  // Cells of one row from column `from` to `to`, as character codes.
  std::vector<int> Codes(int row, int from, int to);
  // `length` cells from (column, row) as bytes of code page 437.
  std::string Text(int column, int row, int length);
  // Red, green and blue of the DAC register that shows text colour c.
  std::vector<int> Dac(int c);
  // The sixteen colours' values in a row: red, green, blue of colour 0, ...
  std::vector<int> DacValues();
  void SetDac(int color, int r, int g, int b);

private:
  std::string ownDirectory;
};

#define SCENARIOS(suite)                                                       \
  INSTANTIATE_TEST_SUITE_P(, suite, ::testing::ValuesIn(AllRunners()),         \
                           [](const ::testing::TestParamInfo<Runner> &run) {   \
                             return std::string(run.param.name);               \
                           })
