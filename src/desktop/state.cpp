// The editor's program-wide state, each variable beside the value it
// starts with. StartDesktop gives them these values before the first
// drawing, so that every run of the desktop begins alike.
#include "desktop/desktop.h"
#include "vga/vga.h"

u8 SelectedColor;      // 0
u8 ColorCount;         // 16
u8 MarkerRow;          // 5, the row of colour 0
Text<8> ChooserMarker; // MarkerArrow
u8 SelectedBar;        // 1, red
u8 BarMarkerRow;       // 0, set on every entry to the bar editor
Text<8> EditMode;      // "Palette"
u8 BarStep;            // 4
Text<8> BarStepName;   // "Step"
Text<8> PaletteName;   // "<noname>"
u8 CurrentMenu;        // 1, Palette
u8 CurrentItem;        // 1

extern constexpr GlyphRun<2> MarkerArrow =
    Glyphs(GlyphLeftArrowHead, GlyphLeftArrowShaft);
extern constexpr GlyphRun<2> MarkerTriangle = Glyphs(GlyphLeftTriangle, ' ');

void SetFirstEditorState() {
  SelectedColor = 0;
  ColorCount = ColorCountMax;
  MarkerRow = 5;
  ChooserMarker.Set(MarkerArrow);
  SelectedBar = 1;
  BarMarkerRow = 0;
  EditMode.Set("Palette");
  BarStep = 4;
  BarStepName.Set("Step");
  PaletteName.Set("<noname>");
  FontSet.Set("User");
  CurrentMenu = 1;
  CurrentItem = 1;
  BuildOptionsItems();
}
