// The desktop editor: its layout and panels, the value bars, the two modes
// of the main loop and the exit question, over the editor's program-wide
// state.
#pragma once
#include "tui/tui.h"

// Editor state (state.cpp, beside its first values).
extern u8 SelectedColor;      // 0..15, the colour the bars and panels show
extern u8 ColorCount;         // colours in the palette list
extern u8 MarkerRow;          // SelectedColor + 5
extern Text<8> ChooserMarker; // what the chooser draws beside the swatch
extern u8 SelectedBar;        // 1 red, 2 green, 3 blue
extern u8 BarMarkerRow;       // upper row of the bar marker
extern Text<8> EditMode;      // "Palette" or "Color  "
extern u8 BarStep;            // 4 or 1
extern Text<8> BarStepName;   // "Step" or "Fine"
extern Text<8> PaletteName;
extern u8 CurrentMenu; // the menu pulled down, 1..4
extern u8 CurrentItem; // its highlighted item

// Gives the editor state its first values, the Options items included.
void SetFirstEditorState();

// The two forms of the ChooserMarker: the arrow at the swatch while the
// chooser has the keys; the triangle and a blank while another mode has
// them, and while a command waits for a colour to be picked.
extern const GlyphRun<2> MarkerArrow;
extern const GlyphRun<2> MarkerTriangle;

// The fixed texts of rows 2 and 24, 74 characters each.
Span MenuBarText();
Span TitleText();

void DrawDesktop();
void DrawPaletteList();
void DrawInfoPanel();
void DrawValuePanel();
void AddHex2(LongText &out, u8 value);
void AddPercent(LongText &out, u8 value);
u8 IntensityOf(u8 color);

void DrawBars();

bool ConfirmExit();

// The modes of the editor hand the next mode back to EditorLoop instead of
// calling each other, so the stack stays flat however long it runs. The
// way out is a mode too: EditorLoop alone calls ShutDown.
enum EditorMode { ChooserMode, BarEditorMode, MenuMode, QuitMode };
Span RunChooser(); // "EditColor", "Ende", "Return" or "Menu"
EditorMode RunBarEditor();
[[noreturn]] void EditorLoop();
// The mode that EditMode names: where a closed menu goes back to.
EditorMode ModeOfEditMode();
// The left triangle and a blank beside the selected colour: another mode has
// the keys.
void WriteListMarker();

// The menu bar and its pull-downs (menus.cpp).
EditorMode RunMenu();
void BuildOptionsItems();
void DrawPullDown();
void RestoreMenuArea();
EditorMode RunMenuCommand();
EditorMode AfterCommand();
