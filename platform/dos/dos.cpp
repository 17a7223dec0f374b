// pc.h on a real PC, part two: DOS (INT 21h), the idle call of the
// multiplex interrupt (INT 2Fh AX=1680h, or HLT) and the command tail in the
// program segment prefix, which is the start of the program's segment.
#include "segment.h"
#include "vga/pc.h"

struct DosRegs {
  u16 ax, bx, cx, dx, di;
};

// Returns the carry flag: set when DOS refused, with the error code in AX.
static bool Dos(DosRegs &r) {
  bool carry;
  asm volatile("int $0x21"
               : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+D"(r.di),
                 "=@ccc"(carry)
               :
               : "memory");
  return carry;
}

// The error code of a refused call, 0 for success.
static u16 Result(DosRegs &r) {
  return Dos(r) ? r.ax : 0;
}

void DosSetAllocationStrategy(u16 strategy) {
  DosRegs r = {0x5801, strategy, 0, 0, 0};
  Dos(r);
}

bool DosAllocate(u16 paragraphs, u16 *segment) {
  DosRegs r = {0x4800, paragraphs, 0, 0, 0};
  if (Dos(r))
    return false;
  *segment = r.ax;
  return true;
}

static u16 OpenOrCreate(u16 ax, const char *path, u16 *handle) {
  DosRegs r = {ax, 0, 0, Near(path), 0};
  u16 error = Result(r);
  if (error == 0)
    *handle = r.ax;
  return error;
}

// CX=0: a plain file. DOS 3.0 and later.
u16 DosCreateNew(const char *path, u16 *handle) {
  return OpenOrCreate(0x5B00, path, handle);
}

// DOS opens a device for any name like NUL.PL or CON.PL, whatever the
// extension; a device is no palette file, and NUL in DOSBox or AUX read
// as one would never end (zeros without end, or a wait on the line), so
// it is refused as a name with no file. IOCTL 4400h: bit 7 of DX marks a
// device.
enum { FileNotFound = 2, IsDevice = 0x80 };

u16 DosOpen(const char *path, u8 mode, u16 *handle) {
  u16 error = OpenOrCreate(u16(0x3D00 | mode), path, handle);
  if (error != 0)
    return error;
  DosRegs r = {0x4400, *handle, 0, 0, 0};
  if (Dos(r) || (r.dx & IsDevice) == 0)
    return 0;
  DosClose(*handle);
  return FileNotFound;
}

static u16 Transfer(u16 ax, u16 handle, const char *buffer, u16 count,
                    u16 *done) {
  DosRegs r = {ax, handle, count, Near(buffer), 0};
  u16 error = Result(r);
  *done = error == 0 ? r.ax : 0;
  return error;
}

u16 DosRead(u16 handle, char *buffer, u16 count, u16 *done) {
  return Transfer(0x3F00, handle, buffer, count, done);
}

u16 DosWrite(u16 handle, const char *buffer, u16 count, u16 *done) {
  return Transfer(0x4000, handle, buffer, count, done);
}

u16 DosClose(u16 handle) {
  DosRegs r = {0x3E00, handle, 0, 0, 0};
  return Result(r);
}

u16 DosDelete(const char *path) {
  DosRegs r = {0x4100, 0, 0, Near(path), 0};
  return Result(r);
}

u16 DosRename(const char *from, const char *to) {
  DosRegs r = {0x5600, 0, 0, Near(from), Near(to)}; // DS:DX to ES:DI
  return Result(r);
}

void DosExit(u8 code) {
  DosRegs r = {u16(0x4C00 | code), 0, 0, 0, 0};
  Dos(r);
  __builtin_unreachable();
}

// A host that does not take the slice back (DOSBox, plain DOS) leaves AL
// as it was; there the CPU halts until the next interrupt (the timer's
// tick at the latest, or a key), which costs an emulator's host nothing.
void IdleSlice() {
  u16 ax = 0x1680;
  asm volatile("int $0x2f" : "+a"(ax) : : "cc", "memory");
  if (u8(ax) == 0x80)
    asm volatile("sti\n\thlt" : : : "memory");
}

// PSP:80h holds the tail's length, PSP:81h the tail (at most 127 bytes
// before the end of the PSP; DOS ends it with a carriage return).
enum { TailLength = 0x80, Tail = 0x81, TailMax = 127 };

u8 CommandTail(char *buffer, u8 capacity) {
  u16 psp = OwnSegment();
  u8 length = PeekByte(psp, TailLength);
  if (length > TailMax)
    length = TailMax;
  if (length > capacity)
    length = capacity;
  for (u8 i = 0; i < length; i++)
    buffer[i] = char(PeekByte(psp, u16(Tail + i)));
  return length;
}
