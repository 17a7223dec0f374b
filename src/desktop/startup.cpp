// The desktop's start-up and its one orderly end. Start-up loads the
// program's own font into a DOS block it allocates, switches cursor
// emulation off for a cursor on the lines it wants, draws the desktop from
// the colours the DAC holds and enters the editor. The end puts the ROM
// font and the cursor back; the DAC keeps the colours.
#include "desktop/desktop.h"
#include "runtime/runtime.h"
#include "vga/pc.h"
#include "vga/vga.h"

enum { BestFit = 1, EmulationOff = 1, EmulationOn = 0 };

static struct { u8 first, last; } SavedCursorShape;

static void ClearInUiColors() {
  ConsoleTextColor(UiColors.foreground);
  ConsoleBackground(UiColors.background);
  ConsoleClear();
}

static void AllocationFailed() {
  WriteUi(1, 1, "Error: RAM allocation failed !");
  WriteUi(1, 3, "Press any key to exit...");
  // The key stays in the buffer for whatever runs next.
  while (!ConsoleKeyPressed())
    IdleSlice();
  ShutDown();
}

void StartDesktop(const Menu *menus) {
  FillGlyphTable();
  u8 row, column;
  BiosReadCursor(&row, &column, &SavedCursorShape.first,
                 &SavedCursorShape.last);
  UiColors.foreground = 7;
  UiColors.background = 0;
  ClearInUiColors();
  DosSetAllocationStrategy(BestFit);
  if (!DosAllocate(FontImageParagraphs, &FontImageSegment))
    AllocationFailed();
  BuildFontImage();
  LoadUserFont(16, 0, 256, 0, FontImageSegment, 0);
  // With emulation off the BIOS takes the lines as they are: the cursor
  // covers lines 12 and 13 of the 16-line cell.
  BiosSetCursorEmulation(EmulationOff);
  BiosSetCursorShape(12, 13);
  SetFirstEditorState(menus);
  ClearInUiColors();
  WriteAt(CursorParkColumn, CursorParkRow, UiColors.background,
          UiColors.background, Glyphs(GlyphTopSideLines));
  DrawDesktop();
  for (u8 c = 0; c < ColorCountMax; c++) {
    CurrentPalette.red[c] = GetDacRed(c);
    CurrentPalette.green[c] = GetDacGreen(c);
    CurrentPalette.blue[c] = GetDacBlue(c);
  }
  DrawPaletteList();
  DrawBars();
  DrawValuePanel();
  EditorLoop();
}

void ShutDown() {
  ConsoleBackground(UiColors.background);
  ConsoleClear();
  LoadRomFont();
  // Emulation goes back on before the saved shape is set, so that the BIOS
  // scales the shape exactly as it did when it was read; set with emulation
  // off, an 8-line shape such as 6-7 would sit in the middle of the cell.
  BiosSetCursorEmulation(EmulationOn);
  BiosSetCursorShape(SavedCursorShape.first, SavedCursorShape.last);
  ConsoleBackground(UiColors.background);
  ConsoleTextColor(UiColors.foreground);
  ConsoleClear();
  Halt(0);
}
