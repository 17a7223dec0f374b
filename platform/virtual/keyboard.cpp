// The modelled PC's keyboard, the keyboard BIOS (INT 16h), the idle call
// (INT 2Fh AX=1680h) and what a halted CPU waits for. The keyboard state
// lives where an IBM PC BIOS keeps it, in the BIOS data area at 0040
// (vga/pc_memory.h names its bytes): the shift flags with the Alt bit, the
// key buffer with its head, tail, start and end, and the Ctrl-Break flag.
// A key typed into a full buffer is lost.
//
// What is typed is a timeline on the machine's clock: a key script's steps
// each come a set time after the one before, and the clock moves only as
// the program spends time: its waits (INT 15h AH=86h), its keyboard calls
// and its idle calls, which sleep until the next thing the keyboard does.
// The terminal home types into the same entries (TypeKey, PressAlt, ...)
// as the script does. Nothing here knows which loop of the program polls.
#include "machine.h"

static uint16_t DataWord(const Machine &pc, uint16_t offset) {
  return uint16_t(pc.memory[BiosData + offset] |
                  pc.memory[BiosData + offset + 1] << 8);
}

static void SetDataWord(Machine &pc, uint16_t offset, uint16_t value) {
  pc.memory[BiosData + offset] = uint8_t(value);
  pc.memory[BiosData + offset + 1] = uint8_t(value >> 8);
}

// A pointer of the buffer that a program has spoiled counts as its start.
static uint16_t BufferPointer(const Machine &pc, uint16_t which) {
  uint16_t at = DataWord(pc, which);
  return at >= KeyBufferStart && at < KeyBufferEnd && !(at & 1)
             ? at
             : uint16_t(KeyBufferStart);
}

static uint16_t NextSlot(uint16_t at) {
  return at + 2 >= KeyBufferEnd ? uint16_t(KeyBufferStart) : uint16_t(at + 2);
}

void PowerOnKeyboard(Machine &pc) {
  SetDataWord(pc, KeyBufferHead, KeyBufferStart);
  SetDataWord(pc, KeyBufferTail, KeyBufferStart);
  SetDataWord(pc, KeyBufferStartWord, KeyBufferStart);
  SetDataWord(pc, KeyBufferEndWord, KeyBufferEnd);
}

static bool BufferEmpty(const Machine &pc) {
  return BufferPointer(pc, KeyBufferHead) == BufferPointer(pc, KeyBufferTail);
}

std::vector<uint16_t> KeyBufferWords(const Machine &pc) {
  std::vector<uint16_t> words;
  uint16_t tail = BufferPointer(pc, KeyBufferTail);
  for (uint16_t at = BufferPointer(pc, KeyBufferHead); at != tail;
       at = NextSlot(at))
    words.push_back(DataWord(pc, at));
  return words;
}

static uint16_t TakeKey(Machine &pc) {
  uint16_t head = BufferPointer(pc, KeyBufferHead);
  uint16_t key = DataWord(pc, head);
  SetDataWord(pc, KeyBufferHead, NextSlot(head));
  return key;
}

void TypeKey(Machine &pc, uint16_t key) {
  uint16_t tail = BufferPointer(pc, KeyBufferTail);
  uint16_t next = NextSlot(tail);
  if (next == BufferPointer(pc, KeyBufferHead)) {
    pc.lostKeys++; // the PC beeps
    return;
  }
  SetDataWord(pc, tail, key);
  SetDataWord(pc, KeyBufferTail, next);
}

void PressAlt(Machine &pc) {
  if (!(pc.memory[BiosData + ShiftFlagsByte] & AltDownBit))
    pc.altDownAt = pc.clock;
  pc.memory[BiosData + ShiftFlagsByte] |= AltDownBit;
}

// A key is never down for no time at all: an Alt that goes up at the very
// moment it went down (a terminal that reports both in one go) stays down
// for a tap.
void ReleaseAlt(Machine &pc) {
  if ((pc.memory[BiosData + ShiftFlagsByte] & AltDownBit) &&
      pc.altTapEnd == 0 && pc.altDownAt == pc.clock) {
    pc.altTapEnd = pc.clock + AltTapTime;
    return;
  }
  pc.memory[BiosData + ShiftFlagsByte] &= uint8_t(~AltDownBit);
  pc.altTapEnd = 0;
}

void TapAlt(Machine &pc) {
  PressAlt(pc);
  pc.altTapEnd = pc.clock + AltTapTime;
}

// The BIOS empties the buffer, raises the flag, calls INT 1Bh (which the
// modelled DOS leaves alone) and puts an empty key word into the buffer.
void PressCtrlBreak(Machine &pc) {
  SetDataWord(pc, KeyBufferHead, BufferPointer(pc, KeyBufferTail));
  pc.memory[BiosData + BreakFlagByte] |= BreakBit;
  TypeKey(pc, 0x0000);
}

// When the keyboard does its next thing: the next step of the script, or
// the end of an Alt tap.
static bool NextEvent(const Machine &pc, uint64_t *at) {
  bool any = false;
  if (!pc.script.empty()) {
    *at = pc.lastStep + pc.script.front().after;
    any = true;
  }
  if (pc.altTapEnd != 0 && (!any || pc.altTapEnd <= *at)) {
    *at = pc.altTapEnd;
    any = true;
  }
  return any;
}

static void Step(Machine &pc, const KeyEvent &e, uint64_t at) {
  switch (e.kind) {
  case KeyEvent::Key:
    TypeKey(pc, e.code);
    break;
  case KeyEvent::AltTap:
    PressAlt(pc);
    pc.altTapEnd = at + AltTapTime;
    break;
  case KeyEvent::AltDown:
    PressAlt(pc);
    break;
  case KeyEvent::AltUp:
    ReleaseAlt(pc);
    break;
  case KeyEvent::Break:
    PressCtrlBreak(pc);
    break;
  }
}

// Everything the clock has reached happens, in its order.
static void CatchUp(Machine &pc) {
  uint64_t at;
  while (NextEvent(pc, &at) && at <= pc.clock) {
    pc.quietSince = at;
    if (pc.altTapEnd != 0 && at == pc.altTapEnd) {
      pc.memory[BiosData + ShiftFlagsByte] &= uint8_t(~AltDownBit);
      pc.altTapEnd = 0;
      continue;
    }
    KeyEvent e = pc.script.front();
    pc.script.pop_front();
    pc.lastStep = at;
    Step(pc, e, at);
  }
}

bool KeyboardBusy(const Machine &pc) {
  uint64_t at;
  return NextEvent(pc, &at);
}

void BeginKeyScript(Machine &pc) {
  pc.lastStep = pc.quietSince = pc.clock;
}

static void Stop(Machine &pc) {
  pc.stopped = true;
  pc.ended = true;
}

bool WaitForKeyboard(Machine &pc) {
  uint64_t at;
  if (NextEvent(pc, &at)) {
    if (at > pc.clock)
      pc.clock = at;
    CatchUp(pc);
    return true;
  }
  // A home with a person at the keyboard (the terminal) waits there for
  // input; a run from a script has nothing more to come.
  if (pc.onKeyboardPoll)
    pc.onKeyboardPoll(true);
  if (pc.stopWhenScriptEnds) {
    Stop(pc);
    return false;
  }
  return pc.onKeyboardPoll != nullptr;
}

// A program that polls without ever sleeping would spin for good once
// nothing more will come; after this long without anything happening, the
// run stops as if it had slept.
static void EmptyPoll(Machine &pc) {
  uint64_t at;
  if (pc.stopWhenScriptEnds && !NextEvent(pc, &at) &&
      pc.clock - pc.quietSince >= SpinStopTime)
    Stop(pc);
}

void Interrupt16(Machine &pc, Regs &r) {
  pc.clock += PollTime;
  if (pc.onKeyboardPoll)
    pc.onKeyboardPoll(false);
  CatchUp(pc);
  switch (r.ah()) {
  case 0x00:
  case 0x10:
    // The BIOS sleeps here until a key comes.
    while (BufferEmpty(pc) && !pc.ended)
      if (!WaitForKeyboard(pc))
        break;
    r.ax = BufferEmpty(pc) ? 0 : TakeKey(pc);
    break;
  case 0x01:
  case 0x11:
    r.zero = BufferEmpty(pc);
    if (r.zero)
      EmptyPoll(pc);
    else
      r.ax = DataWord(pc, BufferPointer(pc, KeyBufferHead));
    break;
  case 0x02:
  case 0x12:
    if (pc.memory[BiosData + ShiftFlagsByte] & AltDownBit)
      EmptyPoll(pc);
    r.set_al(pc.memory[BiosData + ShiftFlagsByte]);
    break;
  default:
    UnknownFunction(pc, 0x16, r);
  }
}

// The program gives its time slice back when it has nothing to do until
// input arrives. A host that does not support the call (DOSBox) leaves AL
// as it was.
void Interrupt2F(Machine &pc, Regs &r) {
  if (r.ax != 0x1680)
    return UnknownFunction(pc, 0x2F, r);
  if (!pc.idleCallSupported)
    return;
  WaitForKeyboard(pc);
  r.set_al(0);
}
