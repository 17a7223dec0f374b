// KLVT.COM inside an x86 emulator (libx86emu) whose memory and interrupts
// are a modelled PC: every INT 10h/15h/16h/21h/2Fh of the program goes to
// the machine's register-level entry, so the real DOS build meets exactly
// the machine that the host build meets.
#pragma once
#include "machine.h"

#include <cstdint>
#include <string>

struct ComRun {
  int code = -1;             // the exit code, 124 for a stop for want of keys
  uint64_t instructions = 0; // emulated instructions, start to end
  std::string failure;       // why the run went wrong; empty when it ended
};

// A run beyond this many instructions, and this many more for each step of
// its key script, runs out of control rather than merely long: no run of
// the program comes near it.
enum : uint64_t {
  ComInstructionCap = 50000000,
  ComInstructionsPerKey = 500000,
};

// Loads the .COM at path as DOS would (program segment prefix with the
// command tail at ProgramSegment, the file at 100h, the program's block
// owning all memory up to the end of the arena) and runs it until the
// machine has ended: by an exit, or by a stop for want of keys. The cap is
// instructionCap plus ComInstructionsPerKey for each step of the script.
// The CPU can also be an older one: an 8086 (bits 12-15 of FLAGS always
// set) or a 286 in real mode (always clear). On those, an instruction of a
// later CPU fails the run.
enum class Cpu { I386, I8086, I286 };
ComRun RunCom(Machine &pc, const std::string &path,
              uint64_t instructionCap = ComInstructionCap, Cpu cpu = Cpu::I386);
