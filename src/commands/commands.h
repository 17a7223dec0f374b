// The editor's commands, run by the menus: palette files, the palette and
// colour operations, the options and the help screen. Each takes the keys
// it needs itself and leaves the desktop for the menu's common end to
// redraw.
#pragma once
#include "base/text.h"

// How a command that waits for the user ends: done, or with the exit that
// the user confirmed there, after which the editor shuts down.
enum CommandEnd { CommandDone, ExitConfirmed };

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

// Options and help.
void ShowTestScreen();
CommandEnd ChooseTextColor();
void ToggleFontSet();
void ToggleBarStep();
void ShowHelpScreen();

// The chooser as the colour picker of Copy To, Swap To and Choose Text
// Color: done when Enter chose the SelectedColor.
CommandEnd PickColor();
// The six cells below the palette list that name the command waiting for a
// colour: "[COPY]", "[SWAP]", "[TEXT]", or blanks.
void WriteCommandTag(Span tag);
// The test and help screens take columns 2 to 79 of rows 4 to 22 and name
// themselves on row 2; they give the area back to the palette list, and
// the common end of the commands redraws the rest.
void TakeWorkArea(Span name);
void GiveWorkAreaBack();
