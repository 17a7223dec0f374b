// The colour numbers and levels shared by the terminal home and the
// converter.
#include "pc_colors.h"

uint8_t AnsiColorOf(uint8_t pcColor) {
  return uint8_t((pcColor & 0x0A) | ((pcColor & 1) << 2) |
                 ((pcColor >> 2) & 1));
}

// Repeating the top bits into the new low bits maps 63 onto 255 and keeps
// v >> 2 the inverse.
uint8_t TerminalLevelOf(uint8_t dacLevel) {
  dacLevel &= 0x3F;
  return uint8_t((dacLevel << 2) | (dacLevel >> 4));
}

uint8_t DacLevelOf(uint8_t terminalLevel) {
  return terminalLevel >> 2;
}
