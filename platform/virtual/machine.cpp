// Power-on state of the modelled PC, its saved state between runs, and its
// dumps as text.
#include "machine.h"

#include <cstdio>
#include <cstring>

// The VGA BIOS loads the first 64 DAC registers for the colour text modes
// with the EGA colours: register bits 0-2 are blue, green and red at 2/3
// intensity, bits 3-5 add 1/3 intensity to blue, green and red.
void LoadEgaColors(Machine &pc) {
  for (int n = 0; n < 64; n++) {
    pc.dac[n][0] = uint8_t(((n >> 2) & 1) * 42 + ((n >> 5) & 1) * 21);
    pc.dac[n][1] = uint8_t(((n >> 1) & 1) * 42 + ((n >> 4) & 1) * 21);
    pc.dac[n][2] = uint8_t((n & 1) * 42 + ((n >> 3) & 1) * 21);
  }
}

Machine::Machine() {
  static const uint8_t textPalette[16] = {0,  1,  2,  3,  4,  5,  20, 7,
                                          56, 57, 58, 59, 60, 61, 62, 63};
  memcpy(paletteRegister, textPalette, sizeof paletteRegister);
  LoadEgaColors(*this);
  memcpy(font, RomFont8x16, FontBytes);
  for (uint32_t i = 0; i < ScreenColumns * ScreenRows; i++) {
    memory[TextMemory + i * 2] = ' ';
    memory[TextMemory + i * 2 + 1] = 0x07;
  }
  PowerOnKeyboard(*this);
  SetFreeParagraphs(MemoryTop - ProgramSegment - ProgramParagraphs);
}

void Machine::SetFreeParagraphs(uint32_t paragraphs) {
  uint32_t end = ProgramSegment + programParagraphs + paragraphs;
  if (end > MemoryTop)
    end = MemoryTop;
  arena.clear();
  arena.push_back(
      {uint16_t(ProgramSegment), uint16_t(programParagraphs), false});
  uint16_t freeStart = uint16_t(ProgramSegment + programParagraphs);
  freeParagraphs = uint16_t(end > freeStart ? end - freeStart : 0);
  if (freeParagraphs > 0)
    arena.push_back({freeStart, freeParagraphs, true});
}

void Machine::SetProgramParagraphs(uint16_t paragraphs) {
  programParagraphs = paragraphs;
  SetFreeParagraphs(freeParagraphs);
}

void UnknownFunction(Machine &pc, uint8_t interrupt, const Regs &r) {
  char what[96];
  snprintf(what, sizeof what,
           "INT %02Xh AX=%04Xh BX=%04Xh: a function the modelled PC does not "
           "know",
           interrupt, r.ax, r.bx);
  if (pc.fault.empty())
    pc.fault = what;
  pc.ended = true;
}

// The program segment prefix as DOS builds it for a .COM, which gets all
// memory: INT 20h at 0, the top of memory at 2, the vectors of INT 22h, 23h and
// 24h that DOS puts back when the process ends at 0Ah, 0Eh and 12h, the command
// tail (its length at 80h, the characters from 81h, a carriage return after).
void BeginRun(Machine &pc) {
  pc.ended = pc.stopped = false;
  pc.fault.clear();
  BeginKeyScript(pc);
  uint8_t *psp = &pc.memory[uint32_t(ProgramSegment) << 4];
  memset(psp + 0x100, UntouchedByte, 0x10000 - 0x100);
  memset(psp, 0, 0x100);
  psp[0] = 0xCD, psp[1] = 0x20;
  const Machine::Block &last = pc.arena.back();
  uint16_t top = uint16_t(last.segment + last.paragraphs);
  psp[2] = uint8_t(top), psp[3] = uint8_t(top >> 8);
  memcpy(psp + 0x0A, &pc.memory[0x22 * 4], 12);
  size_t tail = pc.commandTail.size();
  if (tail > CommandTailMax)
    tail = CommandTailMax;
  psp[0x80] = uint8_t(tail);
  memcpy(psp + 0x81, pc.commandTail.data(), tail);
  psp[0x81 + tail] = 0x0D;
}

// The VGA BIOS's emulation maps a shape meant for the 8-line cells of the
// CGA to the 16-line cell: lines 6-7 become 13-14.
static uint8_t Emulated(uint8_t line) {
  return line == 0 ? 0 : uint8_t(line * 2 + (line < 7 ? 1 : 0));
}

void Machine::SetCursorShape(uint8_t first, uint8_t last) {
  cursorFirst = first;
  cursorLast = last;
  crtcFirst = first & 0x3F;
  crtcLast = last & 0x1F;
  if (cursorEmulation && (first & 0x1F) < 8 && last < 8) {
    crtcFirst = uint8_t((first & 0x20) | Emulated(first & 0x1F));
    crtcLast = Emulated(last);
  }
}

void Machine::ShownCursor(int *first, int *last) const {
  *first = crtcFirst & 0x20 ? 32 : crtcFirst & 0x1F;
  *last = crtcLast & 0x1F;
}

static const char StateMagic[8] = {'K', 'L', 'V', 'T', 'P', 'C', '3', '\n'};

// The DOS state that outlives a run: the allocation strategy and the
// memory free after the program, two little-endian words.
static void DosState(const Machine &pc, uint8_t out[4]) {
  out[0] = uint8_t(pc.allocationStrategy);
  out[1] = uint8_t(pc.allocationStrategy >> 8);
  out[2] = uint8_t(pc.freeParagraphs);
  out[3] = uint8_t(pc.freeParagraphs >> 8);
}

bool SaveMachineState(const Machine &pc, const std::string &path) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f)
    return false;
  uint8_t cursor[8] = {pc.cursorRow,
                       pc.cursorColumn,
                       pc.cursorFirst,
                       pc.cursorLast,
                       uint8_t(pc.cursorEmulation),
                       pc.videoMode,
                       pc.crtcFirst,
                       pc.crtcLast};
  uint8_t dos[4];
  DosState(pc, dos);
  bool ok =
      fwrite(StateMagic, 1, 8, f) == 8 &&
      fwrite(&pc.memory[TextMemory], 1, TextBytes, f) == TextBytes &&
      fwrite(pc.dac, 1, sizeof pc.dac, f) == sizeof pc.dac &&
      fwrite(pc.font, 1, FontBytes, f) == FontBytes &&
      fwrite(cursor, 1, 8, f) == 8 &&
      fwrite(&pc.memory[BiosData], 1, BiosDataBytes, f) == BiosDataBytes &&
      fwrite(dos, 1, 4, f) == 4;
  return fclose(f) == 0 && ok;
}

bool LoadMachineState(Machine &pc, const std::string &path) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f)
    return false;
  char magic[8];
  uint8_t text[TextBytes], dac[256][3], font[FontBytes], cursor[8];
  uint8_t bios[BiosDataBytes], dos[4];
  bool ok = fread(magic, 1, 8, f) == 8 && !memcmp(magic, StateMagic, 8) &&
            fread(text, 1, TextBytes, f) == TextBytes &&
            fread(dac, 1, sizeof dac, f) == sizeof dac &&
            fread(font, 1, FontBytes, f) == FontBytes &&
            fread(cursor, 1, 8, f) == 8 &&
            fread(bios, 1, BiosDataBytes, f) == BiosDataBytes &&
            fread(dos, 1, 4, f) == 4 && fgetc(f) == EOF;
  fclose(f);
  if (!ok)
    return false;
  memcpy(&pc.memory[TextMemory], text, TextBytes);
  memcpy(pc.dac, dac, sizeof dac);
  memcpy(pc.font, font, FontBytes);
  pc.cursorRow = cursor[0] < ScreenRows ? cursor[0] : 0;
  pc.cursorColumn = cursor[1] < ScreenColumns ? cursor[1] : 0;
  pc.cursorFirst = cursor[2];
  pc.cursorLast = cursor[3];
  pc.cursorEmulation = cursor[4] != 0;
  pc.videoMode = cursor[5];
  pc.crtcFirst = cursor[6];
  pc.crtcLast = cursor[7];
  memcpy(&pc.memory[BiosData], bios, BiosDataBytes);
  pc.allocationStrategy = uint16_t(dos[0] | dos[1] << 8);
  pc.SetFreeParagraphs(uint16_t(dos[2] | dos[3] << 8));
  return true;
}

std::string ScreenText(Machine &pc) {
  std::string out;
  for (int row = 0; row < ScreenRows; row++) {
    for (int col = 0; col < ScreenColumns; col++)
      AppendUtf8(out, Cp437ToUnicode(pc.CellCharacter(col, row)));
    out += '\n';
  }
  return out;
}

// Two lines a row: the characters as code page 437, then each cell's
// attribute as two hex digits, for comparing two screens code for code.
std::string ScreenCells(Machine &pc) {
  std::string out;
  char hex[4];
  for (int row = 0; row < ScreenRows; row++) {
    snprintf(hex, sizeof hex, "%02d", row + 1);
    out += hex;
    out += " |";
    for (int col = 0; col < ScreenColumns; col++)
      AppendUtf8(out, Cp437ToUnicode(pc.CellCharacter(col, row)));
    out += "|\n   ";
    for (int col = 0; col < ScreenColumns; col++) {
      snprintf(hex, sizeof hex, "%02X", pc.CellAttribute(col, row));
      out += hex;
    }
    out += '\n';
  }
  return out;
}

std::string DacText(const Machine &pc) {
  std::string out;
  char line[32];
  for (int c = 0; c < 16; c++) {
    const uint8_t *v = pc.dac[pc.paletteRegister[c]];
    snprintf(line, sizeof line, "%d %d %d %d\n", c, v[0], v[1], v[2]);
    out += line;
  }
  return out;
}
