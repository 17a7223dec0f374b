// What a program meets when DOS loads it and ends it (the command tail's
// limit, the free memory, the memory given back at the end), on both
// runners where the program shows it, and the emulator harness's guards:
// a fault, a port access, an interrupt the machine does not answer, or
// code that never ends must fail the run with the place it happened.
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "emulator.h"
#include "runner.h"
#include "scenario.h"
#include "temp_folder.h"
#include "vga/pc.h"

class ProgramLoad : public Scenario {};
SCENARIOS(ProgramLoad);

TEST_P(ProgramLoad, DosHandsTheProgramAtMost126BytesOfTheTail) {
  // Past byte 126 there is a fifth argument, which DOS never passes on.
  std::string tail = "4 63 20 0" + std::string(117, ' ') + "5";
  ASSERT_EQ(tail.size(), 127u);
  EXPECT_EQ(Run(tail), 0);
  EXPECT_EQ(Dac(4), (std::vector<int>{63, 20, 0}));
  EXPECT_EQ(Row(1), "") << "four arguments set a colour and print nothing";
}

// The free memory, as the program sees it while it runs, is what the
// machine was given: KLVT.COM gives back what it does not need.
TEST_P(ProgramLoad, FreeMemoryDuringTheRunIsWhatTheMachineWasGiven) {
  for (uint32_t freeParagraphs : {0u, 255u, 256u, 0x3000u}) {
    pc = Machine();
    pc.SetFreeParagraphs(freeParagraphs);
    uint32_t seen = 0, largest = 0;
    pc.beforeDacRead = [&](uint8_t) {
      seen = largest = 0;
      for (const Machine::Block &b : pc.arena) {
        if (b.free)
          seen += b.paragraphs,
              largest = std::max<uint32_t>(largest, b.paragraphs);
      }
    };
    ASSERT_EQ(Run("status"), 0);
    EXPECT_EQ(seen, freeParagraphs);
    EXPECT_EQ(largest, freeParagraphs);
  }
}

TEST(ModelledDos, AnExitFreesEveryBlockTheProcessAllocated) {
  Machine pc;
  pc.SetFreeParagraphs(1000);
  int code = RunProgram(pc, [] {
    u16 segment;
    EXPECT_TRUE(DosAllocate(600, &segment));
    EXPECT_FALSE(DosAllocate(600, &segment)) << "only 400 are left";
    DosExit(3);
  });
  EXPECT_EQ(code, 3);
  pc.ended = false;
  EXPECT_EQ(RunProgram(pc,
                       [] {
                         u16 s;
                         DosExit(DosAllocate(1000, &s) ? 0 : 1);
                       }),
            0)
      << "the next run finds all 1000 paragraphs free again";
}

TEST(ModelledDos, AnExitClosesEveryFileTheProcessLeftOpen) {
  TempFolder folder("klvt-exit-files");
  Machine pc;
  pc.directory = folder.dir;
  int code = RunProgram(pc, [] {
    u16 handle;
    EXPECT_EQ(DosCreateNew("left.pl", &handle), 0);
    DosExit(0);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(pc.files.empty());
  EXPECT_EQ(folder.Names(), std::set<std::string>{"left.pl"});
}

TEST(ModelledPc, AFunctionItDoesNotKnowFailsTheRun) {
  Machine pc;
  EXPECT_EQ(RunProgram(pc, [] { BiosLoadRomFont(1); }), RunFault);
  EXPECT_EQ(pc.fault, "INT 10h AX=1114h BX=0001h: a function the modelled PC "
                      "does not know");
}

// Each service names its own interrupt in the fault, for every function it
// does not know.
TEST(ModelledPc, TheFaultNamesTheInterruptAndTheRegisters) {
  const struct {
    void (*service)(Machine &, Regs &);
    uint16_t ax, bx;
    const char *fault;
  } cases[] = {
      {Interrupt10, 0x1202, 0x0034, "INT 10h AX=1202h BX=0034h"},
      {Interrupt10, 0x1201, 0x0010, "INT 10h AX=1201h BX=0010h"},
      {Interrupt10, 0x0941, 0x0107, "INT 10h AX=0941h BX=0107h"},
      {Interrupt21, 0x5802, 0x0000, "INT 21h AX=5802h BX=0000h"},
      {Interrupt21, 0x7700, 0x0001, "INT 21h AX=7700h BX=0001h"},
  };
  for (const auto &k : cases) {
    Machine pc;
    Regs r;
    r.ax = k.ax;
    r.bx = k.bx;
    k.service(pc, r);
    EXPECT_TRUE(pc.ended) << k.fault;
    EXPECT_EQ(pc.fault, std::string(k.fault) +
                            ": a function the modelled PC does not know");
  }
}

TEST(Emulator, KlvtComKeepsOnlyTheMemoryItNeeds) {
  Machine pc;
  pc.commandTail = "status";
  uint32_t kept = 0;
  pc.beforeDacRead = [&](uint8_t) { kept = pc.arena.front().paragraphs; };
  ComRun run = RunCom(pc, KLVT_COM_PATH);
  ASSERT_EQ(run.failure, "");
  ASSERT_EQ(run.code, 0) << ScreenText(pc);
  std::ifstream com(KLVT_COM_PATH, std::ios::binary | std::ios::ate);
  uint32_t file = uint32_t(com.tellg());
  EXPECT_GE(kept * 16, 0x100 + file) << "the PSP and the file at least";
  EXPECT_LE(kept * 16, 60u * 1024) << "60 KB with BSS and stack at most";
}

// KLVT.COM's own low-memory path: a block that holds the file but not the
// data and stack after it. DOS cannot grow it, and KLVT.COM says so.
TEST(Emulator, KlvtComInABlockTooSmallForItSaysSoAndEnds) {
  Machine pc;
  // One paragraph short, with nothing free after it: still room for the file.
  pc.SetProgramParagraphs(uint16_t(KlvtComParagraphs() - 1));
  pc.SetFreeParagraphs(0);
  pc.commandTail = "status";
  ComRun run = RunCom(pc, KLVT_COM_PATH);
  EXPECT_EQ(run.failure, "");
  EXPECT_EQ(run.code, 8);
  std::string row;
  for (int c = 0; c < 26; c++)
    row += char(pc.CellCharacter(c, 0));
  EXPECT_EQ(row, "Not enough memory for KLVT");
  EXPECT_EQ(pc.dac[0][0], 0) << "nothing else ran";
}

// The desktop's font block lies right after KLVT.COM's own, which keeps
// only what it needs: no padding to the host build's block.
TEST(Emulator, KlvtComsFontBlockFollowsItsRealFootprint) {
  Machine pc;
  pc.SetFreeParagraphs(0x300);
  uint16_t font = 0;
  pc.onFontChange = [&] {
    for (const Machine::Block &b : pc.arena)
      if (!b.free && b.segment != ProgramSegment)
        font = b.segment;
  };
  RunCom(pc, KLVT_COM_PATH);
  EXPECT_LT(pc.programParagraphs, 0x1000);
  EXPECT_EQ(font, ProgramSegment + pc.programParagraphs);
  EXPECT_EQ(pc.freeParagraphs, 0x300)
      << "as much free as the machine was given";
}

namespace {
// A .COM of a few bytes in a file of its own.
struct TinyCom {
  std::string path;
  explicit TinyCom(const std::string &bytes) {
    char name[] = "/tmp/klvt-tinycom-XXXXXX";
    int fd = mkstemp(name);
    path = name;
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    close(fd);
  }
  ~TinyCom() { unlink(path.c_str()); }
};
} // namespace

TEST(Emulator, RunsThatGoWrongFailWithThePlace) {
  struct {
    const char *what;
    std::string code;
    const char *failure;
  } cases[] = {
      {"jmp $", "\xEB\xFE", "a jump to itself at 1000:0100"},
      {"div cx with cx 0", "\x31\xC9\xF7\xF1",
       "CPU exception 00h at 1000:0102"},
      {"in al, 60h", "\x90\xE4\x60", "a port access (port 0060h) at 1000:0101"},
      {"int 13h", std::string("\xB8\x00\x02\xCD\x13", 5),
       "INT 13h (AX=0200), which the modelled PC does not answer at 1000:0103"},
      {"int 10h AX=4F00h", std::string("\xB8\x00\x4F\xCD\x10", 5),
       "INT 10h AX=4F00h BX=0000h: a function the modelled PC does not know "
       "at 1000:0103"},
      {"int 21h AH=30h", std::string("\xB4\x30\xCD\x21", 4),
       "INT 21h AX=3000h BX=0000h: a function the modelled PC does not know "
       "at 1000:0102"},
      {"nothing but zeros", std::string(4, '\0'),
       "zeroed memory executed at 1000:0100"},
  };
  for (const auto &k : cases) {
    TinyCom com(k.code);
    Machine pc;
    ComRun run = RunCom(pc, com.path, 1000);
    EXPECT_EQ(run.failure, k.failure) << k.what;
    EXPECT_EQ(run.code, -1) << k.what;
  }
}

// KLVT.COM's code needs a 386; on an older CPU it must say so, and end,
// before the first instruction that CPU lacks.
TEST(Emulator, OnAnOlderCpuKlvtComSaysItNeedsA386) {
  for (Cpu cpu : {Cpu::I8086, Cpu::I286}) {
    Machine pc;
    pc.commandTail = "status";
    ComRun run = RunCom(pc, KLVT_COM_PATH, ComInstructionCap, cpu);
    EXPECT_EQ(run.failure, "") << int(cpu);
    EXPECT_EQ(run.code, 1) << int(cpu);
    std::string row;
    for (int c = 0; c < 25; c++)
      row += char(pc.CellCharacter(c, 0));
    EXPECT_EQ(row, "KLVT needs a 386 or later") << int(cpu);
    EXPECT_EQ(pc.cursorRow, 1) << "and a line end";
  }
  TinyCom com("\x90\x66\x40"); // nop; inc eax
  Machine pc;
  EXPECT_EQ(RunCom(pc, com.path, 1000, Cpu::I8086).failure,
            "an instruction (66h) that this CPU lacks at 1000:0101");
}

TEST(Emulator, ARunawayEndsAtTheInstructionCap) {
  // inc ax; jmp back: a loop that no jump-to-itself check sees.
  TinyCom com("\x40\xEB\xFD");
  Machine pc;
  ComRun run = RunCom(pc, com.path, 5000);
  EXPECT_EQ(run.failure.rfind("no end after 5000 instructions at 1000:01", 0),
            0u)
      << run.failure;
  EXPECT_EQ(run.instructions, 5000u);
}

TEST(Emulator, ARetFromTheStartEndsThroughTheProgramSegmentPrefix) {
  TinyCom com("\xC3"); // ret: to 0000h of the PSP, INT 20h
  Machine pc;
  pc.exitCode = 99;
  ComRun run = RunCom(pc, com.path);
  EXPECT_EQ(run.failure, "");
  EXPECT_EQ(run.code, 0);
}
