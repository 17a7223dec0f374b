// The x86 emulator harness: a .COM loaded into a Machine's memory as DOS
// loads one, run by libx86emu, with every memory access going to the
// machine's memory and every software interrupt to its register-level
// entries. Faults, port accesses, interrupts the machine does not answer
// and runaway code end the run with a failure that names the place.
#include "emulator.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <x86emu.h>
#undef u8
#undef u16
#undef u32
#undef u64
#undef s8
#undef s16
#undef s32
#undef s64

namespace {

enum : uint32_t {
  PspBytes = 0x100,
  SegmentBytes = 0x10000,
};

struct Session {
  Machine &pc;
  uint8_t *memory; // pc.memory, MemorySize bytes
  std::string failure;
  Cpu cpu;
  uint8_t lastOpcode; // of the instruction before
};

Session &SessionOf(x86emu_t *emu) {
  return *static_cast<Session *>(emu->_private);
}

std::string Where(x86emu_t *emu) {
  char at[16];
  snprintf(at, sizeof at, "%04X:%04X", emu->x86.saved_cs,
           unsigned(emu->x86.saved_eip & 0xFFFF));
  return at;
}

void Fail(x86emu_t *emu, const std::string &why) {
  Session &s = SessionOf(emu);
  if (s.failure.empty())
    s.failure = why + " at " + Where(emu);
  x86emu_stop(emu);
}

// The program reaches no I/O port; the VGA and keyboard are the BIOS's.
unsigned PortAccess(x86emu_t *emu, uint32_t port, uint32_t *val) {
  char what[40];
  snprintf(what, sizeof what, "a port access (port %04Xh)", port & 0xFFFF);
  Fail(emu, what);
  *val = 0xFFFFFFFF;
  return 1;
}

static_assert((MemorySize & (MemorySize - 1)) == 0, "addresses wrap by a mask");

// The emulator calls this for every byte it fetches, reads or writes:
// the sanitizers, which would double the time of every run, are left out
// here, where every index is below MemorySize by construction. Real-mode
// addresses above 1 MB wrap around, as with the A20 line off.
__attribute__((no_sanitize("address", "undefined"))) unsigned
Memory(x86emu_t *emu, uint32_t addr, uint32_t *val, unsigned type) {
  uint8_t *memory = SessionOf(emu).memory;
  static const unsigned widths[4] = {1, 2, 4, 1};
  unsigned bytes = widths[type & 3];
  unsigned kind = type & ~0xFFu;
  if (kind == X86EMU_MEMIO_R || kind == X86EMU_MEMIO_X) {
    uint32_t v = 0;
    for (unsigned i = 0; i < bytes; i++)
      v |= uint32_t(memory[(addr + i) & (MemorySize - 1)]) << (8 * i);
    *val = v;
    return 0;
  }
  if (kind == X86EMU_MEMIO_W) {
    for (unsigned i = 0; i < bytes; i++)
      memory[(addr + i) & (MemorySize - 1)] = uint8_t(*val >> (8 * i));
    return 0;
  }
  return PortAccess(emu, addr, val);
}

void SetWord(uint32_t &reg, uint16_t value) {
  reg = (reg & 0xFFFF0000u) | value;
}

// The machine's memory arena as DOS has it when a .COM starts: the
// program's block holds every free paragraph after it. Returns its size.
uint32_t GiveProgramAllMemory(Machine &pc) {
  auto &arena = pc.arena;
  for (size_t i = 0; i < arena.size(); i++) {
    if (arena[i].segment != ProgramSegment || arena[i].free)
      continue;
    while (i + 1 < arena.size() && arena[i + 1].free &&
           arena[i + 1].segment == arena[i].segment + arena[i].paragraphs) {
      arena[i].paragraphs =
          uint16_t(arena[i].paragraphs + arena[i + 1].paragraphs);
      arena.erase(arena.begin() + long(i) + 1);
    }
    return arena[i].paragraphs;
  }
  return 0;
}

// Whether the opcode at this instruction's start belongs to a later CPU
// than cpu: operand and address size, FS and GS (386), 0Fh (286 and later;
// the 286's are for protected mode only), and for the 8086 the 186's
// PUSHA, POPA, BOUND, PUSH immediate, IMUL immediate, INS, OUTS, shifts by
// an immediate count, ENTER and LEAVE.
bool LaterCpuOpcode(uint8_t op, Cpu cpu) {
  if (op == 0x66 || op == 0x67 || op == 0x64 || op == 0x65 || op == 0x0F)
    return true;
  if (cpu != Cpu::I8086)
    return false;
  return (op >= 0x60 && op <= 0x62) || (op >= 0x68 && op <= 0x6F) ||
         op == 0xC0 || op == 0xC1 || op == 0xC8 || op == 0xC9;
}

// Bits 12-15 of FLAGS as the CPU keeps them: an 8086 has them all set, a
// 286 in real mode all clear, a 386 takes IOPL and NT (12-14) as given.
uint32_t CpuFlags(Cpu cpu, uint32_t flags) {
  if (cpu == Cpu::I8086)
    return flags | 0xF000;
  return flags & (cpu == Cpu::I386 ? ~0x8000u : ~0xF000u);
}

// Called before every instruction. libx86emu keeps bits 12-15 of FLAGS
// clear in POPF and PUSHF, as a 286 does: after either, the flags and the
// word on the stack become what the chosen CPU makes of them. On an older
// CPU, an instruction it does not have fails the run.
__attribute__((no_sanitize("address", "undefined"))) int
CheckCpu(x86emu_t *emu) {
  Session &s = SessionOf(emu);
  auto &x = emu->x86;
  if (s.lastOpcode == 0x9C || s.lastOpcode == 0x9D) {
    uint32_t sp = s.lastOpcode == 0x9C ? x.R_SP : uint32_t(x.R_SP - 2);
    uint32_t top = (uint32_t(x.R_SS) << 4) + (sp & 0xFFFF);
    uint8_t &high = s.memory[(top + 1) & (MemorySize - 1)];
    if (s.lastOpcode == 0x9D)
      x.R_FLG = CpuFlags(s.cpu, (x.R_FLG & 0x0FFF) | uint32_t(high) << 8);
    high = uint8_t(CpuFlags(s.cpu, x.R_FLG) >> 8);
  }
  uint32_t at = (uint32_t(x.R_CS) << 4) + (x.R_EIP & 0xFFFF);
  uint8_t op = s.memory[at & (MemorySize - 1)];
  s.lastOpcode = op;
  if (s.cpu == Cpu::I386)
    return 0;
  // Segment and repeat prefixes of the 8086 come before the opcode.
  for (int i = 0; i < 4 && (op == 0x26 || op == 0x2E || op == 0x36 ||
                            op == 0x3E || op == 0xF2 || op == 0xF3);
       i++)
    op = s.memory[(++at) & (MemorySize - 1)];
  s.lastOpcode = op;
  if (LaterCpuOpcode(op, s.cpu)) {
    char what[80];
    snprintf(what, sizeof what,
             "an instruction (%02Xh) that this CPU lacks at %04X:%04X", op,
             x.R_CS, unsigned(x.R_EIP & 0xFFFF));
    s.failure = what;
    return 1;
  }
  return 0;
}

// The CPU stopped after a HLT.
bool Halted(x86emu_t *emu) {
  auto &x = emu->x86;
  uint32_t at = (uint32_t(x.R_CS) << 4) + ((x.R_EIP - 1) & 0xFFFF);
  return SessionOf(emu).memory[at & (MemorySize - 1)] == 0xF4;
}

void Answer(x86emu_t *emu, void (*entry)(Machine &, Regs &)) {
  Machine &pc = SessionOf(emu).pc;
  auto &x = emu->x86;
  Regs r;
  r.ax = x.R_AX, r.bx = x.R_BX, r.cx = x.R_CX, r.dx = x.R_DX;
  r.si = x.R_SI, r.di = x.R_DI, r.bp = x.R_BP;
  r.ds = x.R_DS, r.es = x.R_ES;
  r.carry = x.R_FLG & F_CF;
  r.zero = x.R_FLG & F_ZF;
  uint8_t function = r.ah();
  entry(pc, r);
  SetWord(x.R_EAX, r.ax), SetWord(x.R_EBX, r.bx), SetWord(x.R_ECX, r.cx);
  SetWord(x.R_EDX, r.dx), SetWord(x.R_ESI, r.si), SetWord(x.R_EDI, r.di);
  SetWord(x.R_EBP, r.bp);
  if (r.ds != x.R_DS)
    x86emu_set_seg_register(emu, x.R_DS_SEL, r.ds);
  if (r.es != x.R_ES)
    x86emu_set_seg_register(emu, x.R_ES_SEL, r.es);
  x.R_FLG = (x.R_FLG & ~uint32_t(F_CF | F_ZF)) | (r.carry ? F_CF : 0) |
            (r.zero ? F_ZF : 0);
  // The program's block keeps what KLVT.COM asked for; the memory after it
  // is what the machine was given to be free.
  if (entry == Interrupt21 && function == 0x4A && !r.carry &&
      r.es == ProgramSegment)
    pc.SetProgramParagraphs(r.bx);
  if (!pc.fault.empty())
    Fail(emu, pc.fault);
  else if (pc.ended)
    x86emu_stop(emu);
}

int Interrupt(x86emu_t *emu, uint8_t number, unsigned type) {
  char what[64];
  // An INT instruction comes as a plain soft interrupt; the CPU's own
  // exceptions, a divide error included, carry more bits.
  if (type != INTR_TYPE_SOFT) {
    snprintf(what, sizeof what, "CPU exception %02Xh", number);
    Fail(emu, what);
    return 1;
  }
  switch (number) {
  case 0x10:
    Answer(emu, Interrupt10);
    break;
  case 0x15:
    Answer(emu, Interrupt15);
    break;
  case 0x16:
    Answer(emu, Interrupt16);
    break;
  case 0x20: // the old way to end, what a RET from the start leads to
    SetWord(emu->x86.R_EAX, 0x4C00);
    Answer(emu, Interrupt21);
    break;
  case 0x21:
    Answer(emu, Interrupt21);
    break;
  case 0x2F:
    Answer(emu, Interrupt2F);
    break;
  default:
    snprintf(what, sizeof what,
             "INT %02Xh (AX=%04X), which the modelled PC does not answer",
             number, emu->x86.R_AX);
    Fail(emu, what);
  }
  return 1;
}

bool ReadFile(const std::string &path, std::vector<uint8_t> *out) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  out->assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// The file after the program segment prefix that BeginRun builds. The word
// 0 on top of the stack makes a RET from the start reach the PSP's INT 20h.
void LoadProgram(Machine &pc, const std::vector<uint8_t> &image,
                 uint32_t stack) {
  uint8_t *segment = &pc.memory[uint32_t(ProgramSegment) << 4];
  BeginRun(pc);
  std::copy(image.begin(), image.end(), segment + PspBytes);
  segment[stack] = segment[stack + 1] = 0;
}

} // namespace

ComRun RunCom(Machine &pc, const std::string &path, uint64_t instructionCap,
              Cpu cpu) {
  ComRun run;
  std::vector<uint8_t> image;
  if (!ReadFile(path, &image) || image.empty()) {
    run.failure = "cannot read " + path;
    return run;
  }
  if (image.size() > SegmentBytes - PspBytes - 2) {
    run.failure = path + " is too large for a .COM";
    return run;
  }
  uint32_t blockBytes = GiveProgramAllMemory(pc) * 16;
  if (blockBytes < PspBytes + image.size()) {
    run.failure = "not enough memory to load " + path;
    return run;
  }
  // DOS puts the stack at the end of the segment, or of the block where
  // that is smaller.
  uint32_t stack = std::min<uint32_t>(SegmentBytes, blockBytes) - 2;
  LoadProgram(pc, image, stack);

  Session session{pc, pc.memory.data(), {}, cpu, 0};
  x86emu_t *emu = x86emu_new(X86EMU_PERM_RWX, X86EMU_PERM_RW);
  emu->_private = &session;
  x86emu_set_memio_handler(emu, Memory);
  x86emu_set_intr_handler(emu, Interrupt);
  x86emu_set_code_handler(emu, CheckCpu);
  auto &x = emu->x86;
  for (sel_t *seg :
       {x.R_CS_SEL, x.R_DS_SEL, x.R_ES_SEL, x.R_SS_SEL, x.R_FS_SEL, x.R_GS_SEL})
    x86emu_set_seg_register(emu, seg, ProgramSegment);
  x.R_EIP = 0x100;
  x.R_ESP = stack;
  x.R_EFLG = 0x0202; // interrupts enabled
  uint64_t cap = instructionCap + ComInstructionsPerKey * pc.script.size();
  uint64_t start = x.R_TSC;
  emu->max_instr = start + cap;
  unsigned why;
  for (;;) {
    why = x86emu_run(emu, X86EMU_RUN_MAX_INSTR | X86EMU_RUN_NO_CODE |
                              X86EMU_RUN_LOOP);
    if (why != 0 || !session.failure.empty() || pc.ended || !Halted(emu))
      break;
    // A halted CPU sleeps until the next interrupt: the keyboard's.
    if (!(x.R_EFLG & F_IF)) {
      Fail(emu, "HLT with interrupts off");
      break;
    }
    WaitForKeyboard(pc);
    if (pc.ended)
      break;
  }
  run.instructions = x.R_TSC - start;
  if (session.failure.empty() && !pc.ended) {
    if (why & X86EMU_RUN_MAX_INSTR)
      Fail(emu, "no end after " + std::to_string(cap) + " instructions");
    else if (why & X86EMU_RUN_LOOP)
      Fail(emu, "a jump to itself");
    else if (why & X86EMU_RUN_NO_CODE)
      Fail(emu, "zeroed memory executed");
    else
      Fail(emu, "the emulator stopped");
  }
  x86emu_done(emu);
  run.failure = session.failure;
  if (run.failure.empty())
    run.code = pc.stopped ? 124 : pc.exitCode;
  return run;
}
