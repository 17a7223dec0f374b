// The PC's sixteen text colours against a terminal's sixteen ANSI colours:
// the colour numbers and the levels.
//
// The PC numbers its colours blue = bit 0, green = bit 1, red = bit 2; ANSI
// numbers them red = bit 0, green = bit 1, blue = bit 2. A DAC level has 6
// bits, a terminal level 8.
#pragma once
#include <cstdint>

enum { TextColors = 16 };

// The ANSI number of a PC colour number, and (the swap being its own
// inverse) the PC number of an ANSI one.
uint8_t AnsiColorOf(uint8_t pcColor);
// A 6-bit DAC level as a terminal's 8-bit level, 63 giving 255; the DAC
// keeps the low six bits of what it is given.
uint8_t TerminalLevelOf(uint8_t dacLevel);
// An 8-bit level as the DAC level that shows it: its top six bits.
uint8_t DacLevelOf(uint8_t terminalLevel);
