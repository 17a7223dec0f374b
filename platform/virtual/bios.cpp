// The modelled PC's firmware: the VGA video BIOS (INT 10h) and the wait of
// the system BIOS (INT 15h AH=86h), which moves the machine's clock; the
// keyboard BIOS is in keyboard.cpp. Video page 0 only; the cursor position
// and shape live in the machine, not in the BIOS data area.
#include "machine.h"

#include <cstring>

// 0-based, as the BIOS counts rows and columns.
static constexpr uint8_t LastRow = ScreenRows - 1,
                         LastColumn = ScreenColumns - 1;
enum { RowBytes = ScreenColumns * 2 };

static void ClearText(Machine &pc) {
  for (uint32_t i = 0; i < ScreenColumns * ScreenRows; i++) {
    pc.memory[TextMemory + i * 2] = ' ';
    pc.memory[TextMemory + i * 2 + 1] = 0x07;
  }
}

static void ScrollUp(Machine &pc, uint8_t attribute) {
  memmove(&pc.memory[TextMemory], &pc.memory[TextMemory + RowBytes],
          TextBytes - RowBytes);
  for (int col = 0; col < ScreenColumns; col++) {
    pc.CellCharacter(col, LastRow) = ' ';
    pc.CellAttribute(col, LastRow) = attribute;
  }
}

// Puts one glyph at the cursor and moves on as the teletype does: wrap
// after column 80, scroll after row 25.
static void AdvanceWrite(Machine &pc, uint8_t ch, uint8_t attribute) {
  pc.CellCharacter(pc.cursorColumn, pc.cursorRow) = ch;
  pc.CellAttribute(pc.cursorColumn, pc.cursorRow) = attribute;
  if (++pc.cursorColumn < ScreenColumns)
    return;
  pc.cursorColumn = 0;
  if (pc.cursorRow < LastRow)
    pc.cursorRow++;
  else
    ScrollUp(pc, 0x07);
}

static void Teletype(Machine &pc, uint8_t ch) {
  switch (ch) {
  case 7:
    pc.bells++;
    return;
  case 8:
    if (pc.cursorColumn > 0)
      pc.cursorColumn--;
    return;
  case 10:
    if (pc.cursorRow < LastRow)
      pc.cursorRow++;
    else
      ScrollUp(pc, 0x07);
    return;
  case 13:
    pc.cursorColumn = 0;
    return;
  }
  AdvanceWrite(pc, ch, pc.CellAttribute(pc.cursorColumn, pc.cursorRow));
}

static void LoadFont(Machine &pc, const uint8_t *glyphs, int bytesPerGlyph,
                     int count, int first) {
  for (int i = 0; i < count && first + i < 256; i++)
    for (int row = 0; row < 16; row++)
      pc.font[(first + i) * 16 + row] =
          row < bytesPerGlyph ? glyphs[i * bytesPerGlyph + row] : 0;
  if (pc.onFontChange)
    pc.onFontChange();
}

static void DacFunctions(Machine &pc, Regs &r) {
  uint8_t reg = r.bl();
  switch (r.al()) {
  case 0x03:
    if (r.bl() <= 1)
      pc.blinkEnabled = r.bl() == 1;
    break;
  case 0x10:
    pc.dac[reg][0] = r.dh() & 0x3F;
    pc.dac[reg][1] = r.ch() & 0x3F;
    pc.dac[reg][2] = r.cl() & 0x3F;
    if (pc.onDacWrite)
      pc.onDacWrite(reg);
    break;
  case 0x15:
    if (pc.beforeDacRead)
      pc.beforeDacRead(reg);
    r.dx = uint16_t((r.dx & 0x00FF) | (pc.dac[reg][0] << 8));
    r.cx = uint16_t((pc.dac[reg][1] << 8) | pc.dac[reg][2]);
    break;
  default:
    UnknownFunction(pc, 0x10, r);
  }
}

static void FontFunctions(Machine &pc, Regs &r) {
  if (r.bl() != 0) // only block 0 is shown, and only it is modelled
    return UnknownFunction(pc, 0x10, r);
  switch (r.al()) {
  case 0x10: {
    uint32_t at = (uint32_t(r.es) << 4) + r.bp;
    int bytes = r.bh(), count = r.cx;
    if (bytes == 0 || at + uint32_t(bytes * count) > MemorySize)
      return;
    LoadFont(pc, &pc.memory[at], bytes, count, r.dx);
    break;
  }
  case 0x14:
    LoadFont(pc, RomFont8x16, 16, 256, 0);
    break;
  default:
    UnknownFunction(pc, 0x10, r);
  }
}

static void WriteString(Machine &pc, Regs &r) {
  if (r.al() > 1) // modes 2 and 3 take character and attribute pairs
    return UnknownFunction(pc, 0x10, r);
  uint8_t row = pc.cursorRow, column = pc.cursorColumn;
  pc.cursorRow = r.dh() < ScreenRows ? r.dh() : LastRow;
  pc.cursorColumn = r.dl() < ScreenColumns ? r.dl() : LastColumn;
  uint32_t at = (uint32_t(r.es) << 4) + r.bp;
  for (uint32_t i = 0; i < r.cx && at + i < MemorySize; i++) {
    uint8_t ch = pc.memory[at + i];
    if (ch == 7 || ch == 8 || ch == 10 || ch == 13)
      Teletype(pc, ch);
    else
      AdvanceWrite(pc, ch, r.bl());
  }
  if (r.al() == 0) // mode 0 leaves the cursor where it was before the call
    pc.cursorRow = row, pc.cursorColumn = column;
}

void Interrupt10(Machine &pc, Regs &r) {
  switch (r.ah()) {
  case 0x00:
    pc.videoMode = r.al() & 0x7F;
    if (!(r.al() & 0x80))
      ClearText(pc);
    pc.cursorRow = pc.cursorColumn = 0;
    pc.SetCursorShape(6, 7);
    pc.blinkEnabled = true;
    LoadEgaColors(pc);
    LoadFont(pc, RomFont8x16, 16, 256, 0);
    break;
  case 0x01:
    pc.SetCursorShape(r.ch(), r.cl());
    break;
  case 0x02:
    pc.cursorRow = r.dh() < ScreenRows ? r.dh() : LastRow;
    pc.cursorColumn = r.dl() < ScreenColumns ? r.dl() : LastColumn;
    break;
  case 0x03:
    r.dx = uint16_t(pc.cursorRow << 8 | pc.cursorColumn);
    r.cx = uint16_t(pc.cursorFirst << 8 | pc.cursorLast);
    break;
  case 0x09:
    if (r.bh() != 0) // the model has page 0 only
      return UnknownFunction(pc, 0x10, r);
    for (uint32_t i = 0,
                  at = uint32_t(pc.cursorRow * ScreenColumns + pc.cursorColumn);
         i < r.cx && at + i < ScreenColumns * ScreenRows; i++) {
      pc.memory[TextMemory + (at + i) * 2] = r.al();
      pc.memory[TextMemory + (at + i) * 2 + 1] = r.bl();
    }
    break;
  case 0x0E:
    Teletype(pc, r.al());
    break;
  case 0x0F:
    r.ax = uint16_t(ScreenColumns << 8 | pc.videoMode);
    r.bx &= 0x00FF;
    break;
  case 0x10:
    DacFunctions(pc, r);
    break;
  case 0x11:
    FontFunctions(pc, r);
    break;
  case 0x12:
    if (r.bl() != 0x34 || r.al() > 1)
      return UnknownFunction(pc, 0x10, r);
    pc.cursorEmulation = r.al() == 0;
    r.set_al(0x12); // function supported
    break;
  case 0x13:
    WriteString(pc, r);
    break;
  default:
    UnknownFunction(pc, 0x10, r);
  }
}

void Interrupt15(Machine &pc, Regs &r) {
  if (r.ah() != 0x86)
    return UnknownFunction(pc, 0x15, r);
  uint32_t us = uint32_t(r.cx) << 16 | r.dx;
  pc.clock += us;
  if (pc.onWait)
    pc.onWait(us);
  r.carry = false;
}
