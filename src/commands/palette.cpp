// The commands on the whole palette: reverse its order, rotate it by one
// place, put the standard colours back. Each colour goes to the DAC as
// soon as it has its new values, so the screen changes while they run.
#include "commands/commands.h"
#include "vga/vga.h"

// The DAC is written in the order 0, 15, 1, 14, ... 7, 8.
void ReversePalette() {
  PaletteTable kept;
  for (u8 i = 0; i < ColorCountMax / 2; i++) {
    u8 mirror = u8(ColorCountMax - 1 - i);
    CopyColor(kept, 0, CurrentPalette, i);
    CopyColor(CurrentPalette, i, CurrentPalette, mirror);
    SetDacColor(i);
    CopyColor(CurrentPalette, mirror, kept, 0);
    SetDacColor(mirror);
  }
}

// Every colour takes the values of the next one; colour 15 those of 0.
void RotatePalette() {
  PaletteTable kept;
  CopyColor(kept, 0, CurrentPalette, 0);
  for (u8 i = 0; i + 1 < ColorCountMax; i++) {
    CopyColor(CurrentPalette, i, CurrentPalette, u8(i + 1));
    SetDacColor(i);
  }
  CopyColor(CurrentPalette, ColorCountMax - 1, kept, 0);
  SetDacColor(ColorCountMax - 1);
}

void SetDefaultPalette() {
  for (u8 i = 0; i < ColorCountMax; i++) {
    CopyColor(CurrentPalette, i, DefaultPalette, i);
    SetDacColor(i);
  }
}
