// The comparison that holds KLVT.COM to the host build: each part of the
// machine that a person or the next program meets, changed alone, is a
// difference, and names itself.
#include "machine_compare.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

TEST(MachineCompare, EachPieceOfTheMachineCounts) {
  // Each part is the start of the message expected for its change. Several changes sit on the last
  // element, where a comparison that stops one short would miss them: cell (79, 24) is column 80,
  // row 25, and font byte 4095 ends the 256 glyphs of 16 bytes.
  struct {
    const char *part;
    void (*change)(Machine &);
  } cases[] = {
      {"screen, column 80 row 25",
       [](Machine &m) { m.CellAttribute(79, 24) = 0x70; }},
      {"DAC", [](Machine &m) { m.dac[200][2] = 1; }},
      {"palette registers", [](Machine &m) { m.paletteRegister[6] = 6; }},
      {"font", [](Machine &m) { m.font[4095] ^= 1; }},
      {"cursor shape, first line", [](Machine &m) { m.cursorFirst = 1; }},
      {"CRTC cursor start", [](Machine &m) { m.crtcFirst = 1; }},
      {"cursor emulation", [](Machine &m) { m.cursorEmulation = false; }},
      {"cursor column", [](Machine &m) { m.cursorColumn = 5; }},
      {"bells", [](Machine &m) { m.bells = 1; }},
      {"interrupt vectors", [](Machine &m) { m.memory[0x23 * 4] = 1; }},
      {"BIOS data",
       [](Machine &m) { m.memory[BiosData + BiosDataBytes - 1] = 1; }},
      {"memory above the program", [](Machine &m) { m.memory[0x90000] = 1; }},
      {"DOS arena", [](Machine &m) { m.arena.back().free = false; }},
      {"DOS allocation strategy", [](Machine &m) { m.allocationStrategy = 1; }},
      {"keys lost", [](Machine &m) { m.lostKeys = 1; }},
      {"clock", [](Machine &m) { m.clock = 1; }},
      {"exit code", [](Machine &m) { m.exitCode = 255; }},
  };
  for (const auto &k : cases) {
    // A new pair for each case, equal before the change, so that the one difference found can only
    // come from it.
    Machine a, b;
    EXPECT_TRUE(MachineDifferences(a, b, "B").empty());
    k.change(b);
    auto d = MachineDifferences(a, b, "B");
    ASSERT_EQ(d.size(), 1u) << k.part;
    // rfind from position 0 can match only at the start, so the rest of the message is left open.
    EXPECT_EQ(d[0].rfind(k.part, 0), 0u) << d[0];
  }
}

TEST(MachineCompare, TheProgramsOwnBlockIsItsOwnBusiness) {
  Machine a, b;
  // A segment times 16 is its address in memory; 200h further on lies within the program's own
  // block, where differing bytes are not reported.
  b.memory[(uint32_t(ProgramSegment) << 4) + 0x200] = 1;
  EXPECT_TRUE(MachineDifferences(a, b, "B").empty());
}

TEST(MachineCompare, FilesByNameAndContent) {
  namespace fs = std::filesystem;
  // mkdtemp writes the chosen name over the X's, so these must be arrays and not pointers to
  // literals.
  char da[] = "/tmp/klvt-files-a-XXXXXX", db[] = "/tmp/klvt-files-b-XXXXXX";
  ASSERT_TRUE(mkdtemp(da) && mkdtemp(db));
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // comparison reads it.
  std::ofstream(std::string(da) + "/x.pl") << "ab";
  std::ofstream(std::string(db) + "/x.pl") << "ab";
  EXPECT_TRUE(FilesDifferences(da, db, "B").empty());
  // The same length as before, so only reading the content can tell the two files apart.
  std::ofstream(std::string(db) + "/x.pl") << "ac";
  std::ofstream(std::string(db) + "/y.pl") << "";
  EXPECT_EQ(FilesDifferences(da, db, "B"),
            (std::vector<std::string>{"file x.pl: other bytes after B",
                                      "file y.pl: only after B"}));
  fs::remove_all(da);
  fs::remove_all(db);
}
