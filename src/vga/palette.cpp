// The palette model: the standard text colours, the fixed map from colour
// number to DAC register, and the one write and three reads of the DAC.
#include "vga/pc.h"
#include "vga/vga.h"

PaletteTable CurrentPalette;
PaletteTable DefaultPalette;

void FillDefaultPalette() {
  // Bit 0 of the colour number is blue, bit 1 green, bit 2 red, bit 3 the
  // intensity; colour 6 is brown, not dark yellow.
  static const u8 values[ColorCountMax][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
      {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (u8 c = 0; c < ColorCountMax; c++) {
    DefaultPalette.red[c] = values[c][0];
    DefaultPalette.green[c] = values[c][1];
    DefaultPalette.blue[c] = values[c][2];
  }
}

void CopyColor(PaletteTable &to, u8 toColor, const PaletteTable &from,
               u8 fromColor) {
  to.red[toColor] = from.red[fromColor];
  to.green[toColor] = from.green[fromColor];
  to.blue[toColor] = from.blue[fromColor];
}

// The attribute controller's palette registers of the standard colour text
// mode; the program never changes them.
u8 DacRegisterOf(u8 color) {
  if (color == 6)
    return 20;
  if (color >= 8)
    return u8(color + 48);
  return color;
}

void SetDacColor(u8 color) {
  BiosSetDacRegister(DacRegisterOf(color), CurrentPalette.red[color],
                     CurrentPalette.green[color], CurrentPalette.blue[color]);
}

u8 GetDacRed(u8 color) {
  u8 r, g, b;
  BiosReadDacRegister(DacRegisterOf(color), &r, &g, &b);
  return r;
}

u8 GetDacGreen(u8 color) {
  u8 r, g, b;
  BiosReadDacRegister(DacRegisterOf(color), &r, &g, &b);
  return g;
}

u8 GetDacBlue(u8 color) {
  u8 r, g, b;
  BiosReadDacRegister(DacRegisterOf(color), &r, &g, &b);
  return b;
}
