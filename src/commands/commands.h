// The editor's commands, run by the menus: palette files, the palette and
// colour operations, the options and the help screen, and the menu bar's
// table that names them. Each command takes the keys it needs itself and
// leaves the desktop for the menu's common end to redraw.
#pragma once
#include "desktop/menus.h"

// The menus of the desktop, in the order of their titles on the menu bar.
extern const Menu EditorMenus[MenuCount];

// Palette files.
void LoadPalette();
void SavePalette();

// The whole palette.
void ReversePalette();
void RotatePalette();
void SetDefaultPalette();

// The selected colour.
CommandEnd EnterValues();
CommandEnd CopyColorTo();
CommandEnd SwapColorWith();
void SetDefaultColor();

// Options and help (the Font Set switch is the font's, vga.h).
void ShowTestScreen();
CommandEnd ChooseTextColor();
void ToggleBarStep();
void ShowHelpScreen();

// The chooser as the colour picker of Copy To, Swap To and Choose Text
// Color: done when Enter chose the SelectedColor.
CommandEnd PickColor();
// The six cells below the palette list that name the command waiting for a
// colour: "[COPY]", "[SWAP]", "[TEXT]", or blanks.
void WriteCommandTag(Span tag);
// The test and help screens take the work area and name themselves on row
// 2; they give the area back to the palette list, and the common end of
// the commands redraws the rest.
void TakeWorkArea(Span name);
void GiveWorkAreaBack();
