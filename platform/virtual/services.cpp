// pc.h on the modelled PC. Every typed service builds the registers, calls
// the machine's register-level entry and reads the registers back, so the
// program meets exactly what KLVT.COM meets in the emulator. Data the
// program passes by address (strings, file names, file buffers) is copied
// through a scratch area in PC memory, where ES:BP or DS:DX then point.
#include "services.h"

#include <cstring>

#include "entry/klvt.h"
#include "vga/pc.h"

// Runs a program against one machine and turns its plain function calls into interrupts there.
// RunProgram points ThePc at the machine, prepares it and calls the entry. The services go through
// Call, which throws ProgramEnded once the machine has ended, so the stack unwinds from any depth
// back to RunProgram, which derives the result. They use ThePc unchecked, so it must be set first.
// Strings, paths and file data share one scratch area, whose contents last only until the next
// copy.
Machine *ThePc;

namespace {
// Carries nothing, because the outcome stays in the machine: fault, stopped and exitCode.
struct ProgramEnded {};

enum : uint32_t {
  Scratch = uint32_t(ScratchSegment) << 4,
  ScratchSize = ScratchBytes
};

void Call(void (*interrupt)(Machine &, Regs &), Regs &r) {
  interrupt(*ThePc, r);
  // Checked before the service reads any register back, so when a call ends the run the caller's
  // out parameters stay unwritten.
  if (ThePc->ended)
    throw ProgramEnded{};
}

Regs AhAl(uint8_t ah, uint8_t al) {
  Regs r;
  r.ax = uint16_t(ah << 8 | al);
  return r;
}

// Copies bytes to the scratch area at offset `at` and returns that offset.
uint16_t ToScratch(const void *data, uint32_t count, uint16_t at = 0) {
  // Clips to the room left: at 0x100 that is 0x3F00 bytes. The subtraction is unsigned, so `at`
  // must not exceed ScratchSize.
  if (count > ScratchSize - at)
    count = ScratchSize - at;
  memcpy(&ThePc->memory[Scratch + at], data, count);
  return at;
}

uint16_t PathToScratch(const char *path, uint16_t at) {
  return ToScratch(path, uint32_t(strnlen(path, 255) + 1), at);
}
} // namespace

u8 PeekByte(u16 segment, u16 offset) {
  return ThePc->At(segment, offset);
}

void PokeByte(u16 segment, u16 offset, u8 value) {
  ThePc->At(segment, offset) = value;
  // The linear address decides, so any segment:offset pair that reaches the text screen counts.
  // B800:0002 reports offset 2, the second cell's character. The hook runs after the store and
  // sees the new byte.
  uint32_t at = (uint32_t(segment) << 4) + offset;
  if (ThePc->onTextWrite && at >= TextMemory && at < TextMemory + TextBytes)
    ThePc->onTextWrite(uint16_t(at - TextMemory));
}

void BiosSetVideoMode(u8 mode) {
  Regs r = AhAl(0x00, mode);
  Call(Interrupt10, r);
}

u8 BiosVideoMode() {
  Regs r = AhAl(0x0F, 0);
  Call(Interrupt10, r);
  return r.al();
}

void BiosSetCursorShape(u8 firstLine, u8 lastLine) {
  Regs r = AhAl(0x01, 0);
  r.cx = uint16_t(firstLine << 8 | lastLine);
  Call(Interrupt10, r);
}

void BiosSetCursorPosition(u8 row, u8 column) {
  Regs r = AhAl(0x02, 0);
  r.dx = uint16_t(row << 8 | column);
  Call(Interrupt10, r);
}

void BiosReadCursor(u8 *row, u8 *column, u8 *firstLine, u8 *lastLine) {
  Regs r = AhAl(0x03, 0);
  Call(Interrupt10, r);
  *row = r.dh();
  *column = r.dl();
  *firstLine = r.ch();
  *lastLine = r.cl();
}

void BiosWriteCharAttr(u8 character, u8 page, u8 attribute, u16 count) {
  Regs r = AhAl(0x09, character);
  r.bx = uint16_t(page << 8 | attribute);
  r.cx = count;
  Call(Interrupt10, r);
}

void BiosWriteTeletype(u8 character) {
  Regs r = AhAl(0x0E, character);
  Call(Interrupt10, r);
}

void BiosSetDacRegister(u8 reg, u8 red, u8 green, u8 blue) {
  Regs r = AhAl(0x10, 0x10);
  r.bx = reg;
  // Red goes in DH, green in CH and blue in CL: 42, 21, 0 gives DX=2A00h and CX=1500h.
  r.dx = uint16_t(red << 8);
  r.cx = uint16_t(green << 8 | blue);
  Call(Interrupt10, r);
}

void BiosReadDacRegister(u8 reg, u8 *red, u8 *green, u8 *blue) {
  Regs r = AhAl(0x10, 0x15);
  r.bx = reg;
  Call(Interrupt10, r);
  *red = r.dh();
  *green = r.ch();
  *blue = r.cl();
}

void BiosLoadUserFont(u8 bytesPerGlyph, u8 block, u16 count, u16 first,
                      u16 segment, u16 offset) {
  Regs r = AhAl(0x11, 0x10);
  r.bx = uint16_t(bytesPerGlyph << 8 | block);
  r.cx = count;
  r.dx = first;
  r.es = segment;
  r.bp = offset;
  Call(Interrupt10, r);
}

void BiosLoadRomFont(u8 block) {
  Regs r = AhAl(0x11, 0x14);
  r.bx = block;
  Call(Interrupt10, r);
}

void BiosSetCursorEmulation(u8 al) {
  Regs r = AhAl(0x12, al);
  // BL=34h selects the cursor emulation function; AL=0 turns emulation on, 1 off.
  r.bx = 0x34;
  Call(Interrupt10, r);
}

void BiosWriteString(u8 attribute, u8 row, u8 column, const char *text,
                     u16 count) {
  Regs r = AhAl(0x13, 1);
  r.bx = attribute;
  r.cx = count;
  r.dx = uint16_t(row << 8 | column);
  r.es = ScratchSegment;
  r.bp = ToScratch(text, count);
  Call(Interrupt10, r);
}

// Leaves the key in the buffer. Each call also moves the clock by PollTime, so with
// stopWhenScriptEnds set, 10,000 empty polls after the last keyboard event end the run here.
bool BiosKeyWaiting() {
  Regs r = AhAl(0x01, 0);
  Call(Interrupt16, r);
  return !r.zero;
}

// Removes the key, sleeping first if the buffer is empty. The word is scan code and character,
// 1C0Dh for Enter; Ctrl-Break yields 0.
u16 BiosReadKey() {
  Regs r = AhAl(0x00, 0);
  Call(Interrupt16, r);
  return r.ax;
}

u8 BiosShiftFlags() {
  Regs r = AhAl(0x02, 0);
  Call(Interrupt16, r);
  return r.al();
}

void BiosWait(u32 microseconds) {
  Regs r = AhAl(0x86, 0);
  // The 32-bit time is split high word first: 100000 is 186A0h, so CX=1 and DX=86A0h.
  r.cx = uint16_t(microseconds >> 16);
  r.dx = uint16_t(microseconds);
  Call(Interrupt15, r);
}

void DosSetAllocationStrategy(u16 strategy) {
  Regs r;
  r.ax = 0x5801;
  r.bx = strategy;
  Call(Interrupt21, r);
}

bool DosAllocate(u16 paragraphs, u16 *segment) {
  Regs r = AhAl(0x48, 0);
  r.bx = paragraphs;
  Call(Interrupt21, r);
  if (r.carry)
    return false;
  *segment = r.ax;
  return true;
}

static u16 Result(const Regs &r) {
  // AX is an error code only when carry is set; otherwise it may hold a handle or a count, hence
  // the plain 0.
  return r.carry ? r.ax : 0;
}

static u16 OpenOrCreate(uint8_t ah, uint8_t al, const char *path, u16 *handle) {
  Regs r = AhAl(ah, al);
  r.ds = ScratchSegment;
  r.dx = PathToScratch(path, 0);
  Call(Interrupt21, r);
  if (!r.carry)
    *handle = r.ax;
  return Result(r);
}

u16 DosCreateNew(const char *path, u16 *handle) {
  return OpenOrCreate(0x5B, 0, path, handle);
}

u16 DosOpen(const char *path, u8 mode, u16 *handle) {
  return OpenOrCreate(0x3D, mode, path, handle);
}

u16 DosRead(u16 handle, char *buffer, u16 count, u16 *done) {
  Regs r = AhAl(0x3F, 0);
  r.bx = handle;
  // One call moves at most 16384 bytes: a request for 20000 needs a second one for the remaining
  // 3616, so callers must go by *done.
  r.cx = count < ScratchSize ? count : u16(ScratchSize);
  r.ds = ScratchSegment;
  r.dx = 0;
  Call(Interrupt21, r);
  *done = 0;
  if (r.carry)
    return r.ax;
  *done = r.ax;
  memcpy(buffer, &ThePc->memory[Scratch], r.ax);
  return 0;
}

u16 DosWrite(u16 handle, const char *buffer, u16 count, u16 *done) {
  Regs r = AhAl(0x40, 0);
  r.bx = handle;
  r.cx = count < ScratchSize ? count : u16(ScratchSize);
  r.ds = ScratchSegment;
  r.dx = ToScratch(buffer, r.cx);
  Call(Interrupt21, r);
  *done = r.carry ? 0 : r.ax;
  return Result(r);
}

u16 DosClose(u16 handle) {
  Regs r = AhAl(0x3E, 0);
  r.bx = handle;
  Call(Interrupt21, r);
  return Result(r);
}

u16 DosDelete(const char *path) {
  Regs r = AhAl(0x41, 0);
  r.ds = ScratchSegment;
  r.dx = PathToScratch(path, 0);
  Call(Interrupt21, r);
  return Result(r);
}

u16 DosRename(const char *from, const char *to) {
  Regs r = AhAl(0x56, 0);
  r.ds = r.es = ScratchSegment;
  r.dx = PathToScratch(from, 0);
  // The first path takes at most 255 characters and a zero, 0x100 bytes, so the second starts just
  // after it.
  r.di = PathToScratch(to, 0x100);
  Call(Interrupt21, r);
  return Result(r);
}

void DosExit(u8 code) {
  Regs r = AhAl(0x4C, code);
  Call(Interrupt21, r);
  throw ProgramEnded{}; // the model always ends on AH=4Ch
}

// Where the host does not take the slice back (AL comes back unchanged),
// the CPU halts until the next interrupt, as KLVT.COM does with STI; HLT.
void IdleSlice() {
  Regs r;
  r.ax = 0x1680;
  Call(Interrupt2F, r);
  // A supported call has already slept and set AL to 0; waiting again would sleep through a second
  // keyboard event.
  if (r.al() == 0x80) {
    WaitForKeyboard(*ThePc);
    // WaitForKeyboard is called directly, not through Call, so the end of the run must be tested
    // here.
    if (ThePc->ended)
      throw ProgramEnded{};
  }
}

u8 CommandTail(char *buffer, u8 capacity) {
  size_t n = ThePc->commandTail.size();
  if (n > CommandTailMax)
    n = CommandTailMax;
  // The smallest limit wins: a 200-character tail is cut to 126, then to 80 for a capacity of 80.
  // No terminator is added; the returned count is the only length.
  if (n > capacity)
    n = capacity;
  memcpy(buffer, ThePc->commandTail.data(), n);
  return u8(n);
}

int RunProgram(Machine &pc, void (*entry)()) {
  // Kept so that a run started inside another gives the outer one its machine back.
  Machine *outer = ThePc;
  ThePc = &pc;
  // Must precede the entry: it clears `ended`, which on a reused machine would make the first
  // service throw.
  BeginRun(pc);
  try {
    if (entry)
      entry();
    else
      KlvtMain();
  } catch (const ProgramEnded &) {}
  ThePc = outer;
  // A fault outranks a stop, and a stop outranks the exit code.
  if (!pc.fault.empty())
    return RunFault;
  return pc.stopped ? 124 : pc.exitCode;
}
