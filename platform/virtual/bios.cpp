// The modelled PC's firmware: the VGA video BIOS (INT 10h), the wait of the
// system BIOS (INT 15h AH=86h), the keyboard BIOS (INT 16h) and the idle
// call (INT 2Fh AX=1680h). Video page 0 only; the cursor position and
// shape live in the machine, not in the BIOS data area.
#include "machine.h"

#include <cstring>

static void ClearText(Machine &pc) {
  for (int i = 0; i < 80 * 25; i++) {
    pc.memory[TextMemory + i * 2] = ' ';
    pc.memory[TextMemory + i * 2 + 1] = 0x07;
  }
}

static void ScrollUp(Machine &pc, uint8_t attribute) {
  memmove(&pc.memory[TextMemory], &pc.memory[TextMemory + 160],
          TextBytes - 160);
  for (int col = 0; col < 80; col++) {
    pc.Cell(col, 24, 0) = ' ';
    pc.Cell(col, 24, 1) = attribute;
  }
}

// Puts one glyph at the cursor and moves on as the teletype does: wrap
// after column 80, scroll after row 25.
static void AdvanceWrite(Machine &pc, uint8_t ch, uint8_t attribute) {
  pc.Cell(pc.cursorColumn, pc.cursorRow, 0) = ch;
  pc.Cell(pc.cursorColumn, pc.cursorRow, 1) = attribute;
  if (++pc.cursorColumn < 80)
    return;
  pc.cursorColumn = 0;
  if (pc.cursorRow < 24)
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
    if (pc.cursorRow < 24)
      pc.cursorRow++;
    else
      ScrollUp(pc, 0x07);
    return;
  case 13:
    pc.cursorColumn = 0;
    return;
  }
  AdvanceWrite(pc, ch, pc.Cell(pc.cursorColumn, pc.cursorRow, 1));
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
  }
}

static void FontFunctions(Machine &pc, Regs &r) {
  if (r.bl() != 0) // only block 0 is shown, and only it is modelled
    return;
  switch (r.al()) {
  case 0x10: {
    uint32_t at = (uint32_t(r.es) << 4) + r.bp;
    int bytes = r.bh(), count = r.cx;
    if (bytes == 0 || at + uint32_t(bytes) * count > MemorySize)
      return;
    LoadFont(pc, &pc.memory[at], bytes, count, r.dx);
    break;
  }
  case 0x14:
    LoadFont(pc, RomFont8x16, 16, 256, 0);
    break;
  }
}

static void WriteString(Machine &pc, Regs &r) {
  pc.cursorRow = r.dh() < 25 ? r.dh() : 24;
  pc.cursorColumn = r.dl() < 80 ? r.dl() : 79;
  uint32_t at = (uint32_t(r.es) << 4) + r.bp;
  for (uint32_t i = 0; i < r.cx && at + i < MemorySize; i++) {
    uint8_t ch = pc.memory[at + i];
    if (ch == 7 || ch == 8 || ch == 10 || ch == 13)
      Teletype(pc, ch);
    else
      AdvanceWrite(pc, ch, r.bl());
  }
  if (r.al() == 0) // modes 0 and 2 leave the cursor where it was
    pc.cursorRow = r.dh(), pc.cursorColumn = r.dl();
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
    pc.cursorRow = r.dh() < 25 ? r.dh() : 24;
    pc.cursorColumn = r.dl() < 80 ? r.dl() : 79;
    break;
  case 0x03:
    r.dx = uint16_t(pc.cursorRow << 8 | pc.cursorColumn);
    r.cx = uint16_t(pc.cursorFirst << 8 | pc.cursorLast);
    break;
  case 0x09:
    for (int i = 0, at = pc.cursorRow * 80 + pc.cursorColumn;
         i < r.cx && at + i < 80 * 25; i++) {
      pc.memory[TextMemory + (at + i) * 2] = r.al();
      pc.memory[TextMemory + (at + i) * 2 + 1] = r.bl();
    }
    break;
  case 0x0E:
    Teletype(pc, r.al());
    break;
  case 0x0F:
    r.ax = uint16_t(80 << 8 | pc.videoMode);
    r.bx &= 0x00FF;
    break;
  case 0x10:
    DacFunctions(pc, r);
    break;
  case 0x11:
    FontFunctions(pc, r);
    break;
  case 0x12:
    if (r.bl() == 0x34) {
      pc.cursorEmulation = r.al() == 0;
      r.set_al(0x12); // function supported
    }
    break;
  case 0x13:
    WriteString(pc, r);
    break;
  }
}

void Interrupt15(Machine &pc, Regs &r) {
  if (r.ah() != 0x86)
    return;
  uint32_t us = uint32_t(r.cx) << 16 | r.dx;
  pc.waitedMicroseconds += us;
  if (pc.onWait)
    pc.onWait(us);
  r.carry = false;
}

// Takes the next script step onto the keyboard, if the keyboard is free
// for it: an Alt pulse must have been seen held before it is released, and
// a key waits until the program has read the one before it, unless the
// program is not reading keys at all but waiting for Alt's release.
static void FeedScript(Machine &pc, bool whileAltHeld) {
  if (pc.altPulse == Machine::PulseSeen) {
    pc.shiftFlags &= uint8_t(~0x08);
    pc.altPulse = Machine::NoPulse;
    // A program waiting for the release must see Alt up before the next
    // step can press it again.
    if (whileAltHeld)
      return;
  }
  if (pc.altPulse == Machine::PulseHeld || pc.script.empty() ||
      (!pc.keyBuffer.empty() && !whileAltHeld) || pc.keyBuffer.size() >= 15)
    return;
  KeyEvent e = pc.script.front();
  pc.script.pop_front();
  switch (e.kind) {
  case KeyEvent::Key:
    pc.keyBuffer.push_back(e.code);
    break;
  case KeyEvent::AltPress:
    pc.shiftFlags |= 0x08;
    pc.altPulse = Machine::PulseHeld;
    break;
  case KeyEvent::AltDown:
    pc.shiftFlags |= 0x08;
    break;
  case KeyEvent::AltUp:
    pc.shiftFlags &= uint8_t(~0x08);
    break;
  case KeyEvent::Break:
    // The BIOS puts an empty key into the buffer and raises the flag.
    pc.memory[0x471] |= 0x80;
    pc.keyBuffer.push_back(0x0000);
    break;
  }
}

// Nothing more will reach the keyboard: the script is used up, no key
// waits and no Alt is on its way; or Alt is held down for good.
static bool NothingMoreToCome(const Machine &pc) {
  if (!pc.stopWhenScriptEnds || !pc.script.empty() || !pc.keyBuffer.empty() ||
      pc.altPulse != Machine::NoPulse)
    return false;
  return true;
}

static void Stop(Machine &pc) {
  pc.stopped = true;
  pc.ended = true;
}

// A program that polls without ever giving its time slice back would spin
// for good once the script is used up; after this many empty polls in a row
// the run is stopped as if it had waited.
enum { SpinLimit = 1000000 };

static void EmptyPoll(Machine &pc) {
  if (++pc.emptyPolls > SpinLimit && NothingMoreToCome(pc))
    Stop(pc);
}

void Interrupt16(Machine &pc, Regs &r) {
  uint8_t function = r.ah();
  if (pc.onKeyboardPoll)
    pc.onKeyboardPoll(false);
  // A shift-state poll takes the next step only when it follows another
  // one with Alt held: the program is waiting for the release. The shift
  // poll that follows a key poll must see the state that key came with.
  bool shiftPoll = function == 0x02 || function == 0x12;
  bool spinningOnShift = shiftPoll && pc.lastKeyboardCall == 0x02;
  pc.lastKeyboardCall = shiftPoll ? 0x02 : 0x01;
  if (!shiftPoll)
    FeedScript(pc, false);
  else if (spinningOnShift && (pc.shiftFlags & 0x08))
    FeedScript(pc, true);
  switch (function) {
  case 0x00:
  case 0x10:
    // The BIOS waits here until a key comes.
    while (pc.keyBuffer.empty() && pc.onKeyboardPoll && !pc.ended)
      pc.onKeyboardPoll(true);
    if (pc.keyBuffer.empty()) {
      if (NothingMoreToCome(pc))
        Stop(pc);
      r.ax = 0;
      break;
    }
    r.ax = pc.keyBuffer.front();
    pc.keyBuffer.pop_front();
    pc.emptyPolls = 0;
    break;
  case 0x01:
  case 0x11:
    r.zero = pc.keyBuffer.empty();
    if (r.zero)
      EmptyPoll(pc);
    else
      r.ax = pc.keyBuffer.front();
    break;
  case 0x02:
  case 0x12:
    if ((pc.shiftFlags & 0x08) && pc.altPulse == Machine::PulseHeld)
      pc.altPulse = Machine::PulseSeen;
    else if (pc.shiftFlags & 0x08)
      EmptyPoll(pc);
    r.set_al(pc.shiftFlags);
    break;
  }
}

// The program gives its time slice back when it has nothing to do until
// input arrives: with nothing more to come, that is where the run stops.
void Interrupt2F(Machine &pc, Regs &r) {
  if (r.ax != 0x1680)
    return;
  if (pc.onKeyboardPoll)
    pc.onKeyboardPoll(true);
  if (NothingMoreToCome(pc))
    Stop(pc);
  r.set_al(0);
}
