// pc.h on a real PC, part one: PC memory through the FS register, the video
// BIOS (INT 10h), the keyboard BIOS (INT 16h) and the system BIOS's wait
// (INT 15h AH=86h).
#include "segment.h"
#include "vga/pc.h"

// FS is free: the compiler's code never uses it, and every access loads it.
u8 PeekByte(u16 segment, u16 offset) {
  u8 value;
  asm volatile("mov %1, %%fs\n\t"
               "movb %%fs:(%%bx), %0"
               : "=q"(value)
               : "r"(segment), "b"(offset)
               : "memory");
  return value;
}

void PokeByte(u16 segment, u16 offset, u8 value) {
  asm volatile("mov %0, %%fs\n\t"
               "movb %2, %%fs:(%%bx)"
               :
               : "r"(segment), "b"(offset), "q"(value)
               : "memory");
}

struct VideoRegs {
  u16 ax, bx, cx, dx;
};

// Some video BIOSes lose BP, and the compiler's string instructions need
// ES = DS, so both are put back; SI and DI are taken as lost too.
__attribute__((always_inline)) static inline void
Video(VideoRegs &r, u16 es = 0, u16 bp = 0) {
  asm volatile("pushw %%bp\n\t"
               "pushw %%es\n\t"
               "mov %[es], %%es\n\t"
               "mov %[bp], %%bp\n\t"
               "int $0x10\n\t"
               "popw %%es\n\t"
               "popw %%bp"
               : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx),
                 "+d"(r.dx), [es] "+S"(es), [bp] "+D"(bp)
               :
               : "cc", "memory");
}

static u8 High(u16 word) {
  return u8(word >> 8);
}

void BiosSetVideoMode(u8 mode) {
  VideoRegs r = {mode, 0, 0, 0};
  Video(r);
}

u8 BiosVideoMode() {
  VideoRegs r = {0x0F00, 0, 0, 0};
  Video(r);
  return u8(r.ax);
}

void BiosSetCursorShape(u8 firstLine, u8 lastLine) {
  VideoRegs r = {0x0100, 0, u16(firstLine << 8 | lastLine), 0};
  Video(r);
}

void BiosSetCursorPosition(u8 row, u8 column) {
  VideoRegs r = {0x0200, 0, 0, u16(row << 8 | column)};
  Video(r);
}

void BiosReadCursor(u8 *row, u8 *column, u8 *firstLine, u8 *lastLine) {
  VideoRegs r = {0x0300, 0, 0, 0};
  Video(r);
  *row = High(r.dx);
  *column = u8(r.dx);
  *firstLine = High(r.cx);
  *lastLine = u8(r.cx);
}

void BiosWriteCharAttr(u8 character, u8 page, u8 attribute, u16 count) {
  VideoRegs r = {u16(0x0900 | character), u16(page << 8 | attribute), count, 0};
  Video(r);
}

void BiosWriteTeletype(u8 character) {
  VideoRegs r = {u16(0x0E00 | character), 0, 0, 0};
  Video(r);
}

void BiosSetDacRegister(u8 reg, u8 red, u8 green, u8 blue) {
  VideoRegs r = {0x1010, reg, u16(green << 8 | blue), u16(red << 8)};
  Video(r);
}

void BiosReadDacRegister(u8 reg, u8 *red, u8 *green, u8 *blue) {
  VideoRegs r = {0x1015, reg, 0, 0};
  Video(r);
  *red = High(r.dx);
  *green = High(r.cx);
  *blue = u8(r.cx);
}

void BiosLoadUserFont(u8 bytesPerGlyph, u8 block, u16 count, u16 first,
                      u16 segment, u16 offset) {
  VideoRegs r = {0x1110, u16(bytesPerGlyph << 8 | block), count, first};
  Video(r, segment, offset);
}

void BiosLoadRomFont(u8 block) {
  VideoRegs r = {0x1114, block, 0, 0};
  Video(r);
}

void BiosSetCursorEmulation(u8 al) {
  VideoRegs r = {u16(0x1200 | al), 0x34, 0, 0};
  Video(r);
}

void BiosWriteString(u8 attribute, u8 row, u8 column, const char *text,
                     u16 count) {
  VideoRegs r = {0x1301, attribute, count, u16(row << 8 | column)};
  Video(r, OwnSegment(), Near(text));
}

// INT 16h: AH in, AX and the zero flag out.
static u16 Keyboard(u8 function, bool *zero) {
  u16 ax = u16(function << 8);
  bool z;
  asm volatile("int $0x16" : "+a"(ax), "=@ccz"(z) : : "memory");
  *zero = z;
  return ax;
}

bool BiosKeyWaiting() {
  bool zero;
  Keyboard(0x01, &zero);
  return !zero;
}

u16 BiosReadKey() {
  bool zero;
  return Keyboard(0x00, &zero);
}

u8 BiosShiftFlags() {
  bool zero;
  return u8(Keyboard(0x02, &zero));
}

void BiosWait(u32 microseconds) {
  u16 ax = 0x8600;
  asm volatile("int $0x15"
               : "+a"(ax)
               : "c"(u16(microseconds >> 16)), "d"(u16(microseconds))
               : "cc", "memory");
}
