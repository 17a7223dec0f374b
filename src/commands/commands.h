// The editor's commands, run by the menus: palette files, the palette and
// colour operations, the options and the help screen. Each takes the keys
// it needs itself and leaves the desktop for the menu's common end to
// redraw.
#pragma once
#include "base/types.h"

// Palette files.
void LoadPalette();
void SavePalette();

// The whole palette.
void ReversePalette();
void RotatePalette();
void SetDefaultPalette();

// The selected colour.
void EnterValues();
void CopyColorTo();
void SwapColorWith();
void SetDefaultColor();

// Options and help.
void ShowTestScreen();
void ChooseTextColor();
void ToggleFontSet();
void ToggleBarStep();
void ShowHelpScreen();
