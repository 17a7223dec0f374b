// The desktop editor: its start-up and end, its layout and panels, the
// value bars, the modes of the editor loop, the menus and the exit
// question, over the editor's program-wide state.
#pragma once
#include "desktop/geometry.h"
#include "desktop/menus.h"
#include "tui/tui.h"

// The modes of the editor hand the next mode back to EditorLoop instead of
// calling each other, so the stack stays flat however long it runs. The
// way out is a mode too: EditorLoop alone calls ShutDown.
enum EditorMode { ChooserMode, BarEditorMode, MenuMode, QuitMode };

enum { CoarseStep = 4, FineStep = 1 };

// Editor state (state.cpp, beside its first values).
extern u8 SelectedColor;      // 0..15, the colour the bars and panels show
extern u8 ColorCount;         // colours in the palette list
extern Text<8> ChooserMarker; // what the chooser draws beside the swatch
extern u8 SelectedBar;        // 1 red, 2 green, 3 blue
extern EditorMode EditMode;   // ChooserMode or BarEditorMode: where a
                              // closed menu goes back to
extern u8 BarStep;            // CoarseStep or FineStep
extern Text<8> PaletteName;
extern const Menu *Menus; // the MenuCount menus of the menu bar
extern u8 CurrentMenu;    // the menu pulled down, 1..MenuCount
extern u8 CurrentItem;    // its highlighted item

// Gives the editor state its first values.
void SetFirstEditorState(const Menu *menus);
// The names the information panel and the Options menu show for EditMode
// and BarStep.
Span EditModeName(); // "Palette" or "Color  "
Span BarStepName();  // CoarseStepName or FineStepName
constexpr Span CoarseStepName = "Step", FineStepName = "Fine";

// The two forms of the ChooserMarker: the arrow at the swatch while the
// chooser has the keys; the triangle and a blank while another mode has
// them, and while a command waits for a colour to be picked.
extern const GlyphRun<2> MarkerArrow;
extern const GlyphRun<2> MarkerTriangle;

// The desktop's start-up, which draws it from the colours the DAC holds
// and runs the editor with these menus, and its one orderly end.
[[noreturn]] void StartDesktop(const Menu *menus);
[[noreturn]] void ShutDown();

void DrawDesktop();
void DrawPaletteList();
void DrawInfoPanel();
void DrawValuePanel();
void AddHex2(LongText &out, u8 value);
void AddPercent(LongText &out, u8 value);
u8 IntensityOf(u8 color);

// Row 2: the menu titles written anew, from column 4 or, after a prompt
// that began in column 3, from there; and blanks over the titles, up to
// the separator, or over what a prompt takes.
void DrawMenuBar();
void RestoreMenuBar();
void ClearMenuTitles();
void ClearForPrompt();

void DrawBars();

bool ConfirmExit();

// The chooser's results.
constexpr Span ChooserEditColor = "EditColor"; // Tab
constexpr Span ChooserEnde = "Ende";           // Esc, exit confirmed
constexpr Span ChooserReturn = "Return";       // Enter
constexpr Span ChooserMenu = "Menu";           // Alt
Span RunChooser();
EditorMode RunBarEditor();
[[noreturn]] void EditorLoop();
// The left triangle and a blank beside the selected colour: another mode has
// the keys.
void WriteListMarker();
// The Color menu's Choose and Edit, and the Palette menu's Exit.
CommandEnd StartChooser();
CommandEnd StartBarEditor();
CommandEnd AskExit();

// The menu bar and its pull-downs (menus.cpp).
EditorMode RunMenu();
void DrawPullDown();
void RestoreMenuArea();
EditorMode RunMenuCommand();
EditorMode AfterCommand();
