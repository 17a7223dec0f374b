// The Options menu's settings: the desktop's text colour, picked in the
// chooser, and the bars' step. (The font switch belongs to the font,
// vga/font.cpp.)
#include "commands/commands.h"
#include "desktop/desktop.h"
#include "vga/vga.h"

CommandEnd ChooseTextColor() {
  // The bar editor's marker would stay in the old colour otherwise.
  ClearArea(BarMarkerColumn, BarRow(1), 2, u8(BarRow(3) + 2 - BarRow(1)),
            UiColors.background);
  WriteCommandTag("[TEXT]");
  ChooserMarker.Set(MarkerTriangle);
  if (PickColor() == ExitConfirmed)
    return ExitConfirmed;
  UiColors.foreground = SelectedColor;
  WriteCommandTag("      ");
  ChooserMarker.Set(MarkerArrow);
  DrawDesktop();
  DrawPaletteList();
  return CommandDone;
}

void ToggleBarStep() {
  BarStep = BarStep == FineStep ? CoarseStep : FineStep;
  DrawInfoPanel();
}
