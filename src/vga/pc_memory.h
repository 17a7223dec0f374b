// The PC memory that both sides of the seam know by address: the colour
// text screen, which the console writes and the modelled VGA shows, and
// the bytes of the BIOS data area that the keyboard BIOS keeps and the
// console reads. The layout is the IBM PC/AT BIOS's:
//
//   B800:0000  the text screen of modes 2 and 3: 80 x 25 cells of two
//              bytes, the character, then the attribute (foreground bits
//              0-3, background bits 4-6, bit 7 blink or bright background)
//   0040:0017  shift flags; bit 3 (08h) is set while an Alt key is down
//   0040:001A  head, 001C tail of the key buffer: offsets from 0040:0000
//   0040:001E  to 003Dh, the key buffer: 16 words, scan code high,
//              character code low; one word stays free to tell a full
//              buffer from an empty one, so 15 keys fit
//   0040:0071  bit 7 (80h): Ctrl-Break was pressed; set by the BIOS,
//              cleared by nobody but a program
//   0040:0080  start, 0082 end of the key buffer, as offsets
#pragma once
#include "base/types.h"

enum { ScreenColumns = 80, ScreenRows = 25, TextSegment = 0xB800 };

enum : u16 {
  BiosDataSegment = 0x40,
  ShiftFlagsByte = 0x17,
  KeyBufferHead = 0x1A,
  KeyBufferTail = 0x1C,
  KeyBufferStart = 0x1E,
  KeyBufferEnd = 0x3E,
  BreakFlagByte = 0x71,
  KeyBufferStartWord = 0x80,
  KeyBufferEndWord = 0x82,
};

enum : u8 {
  AltDownBit = 0x08, // in ShiftFlagsByte
  BreakBit = 0x80,   // in BreakFlagByte
};
