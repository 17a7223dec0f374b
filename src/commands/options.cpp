// The Options menu's settings: the desktop's text colour, picked in the
// chooser, and the bars' step. (The font switch belongs to the font,
// vga/font.cpp.)
#include "commands/commands.h"
#include "desktop/desktop.h"
#include "vga/vga.h"

CommandEnd ChooseTextColor() {
  // The bar editor's marker would stay in the old colour otherwise.
  ClearArea(22, 6, 2, 10, UiColors.background);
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
  if (SameText(BarStepName, "Step")) {
    BarStep = 1;
    BarStepName.Set("Fine");
  } else {
    BarStep = 4;
    BarStepName.Set("Step");
  }
  DrawInfoPanel();
}
