// The editor's program-wide state, each variable beside the value it
// starts with. StartDesktop gives them these values before the first
// drawing, so that every run of the desktop begins alike.
#include "desktop/desktop.h"
#include "vga/vga.h"

u8 SelectedColor;      // 0
u8 ColorCount;         // 16
Text<8> ChooserMarker; // MarkerArrow
u8 SelectedBar;        // 1, red
EditorMode EditMode;   // ChooserMode
u8 BarStep;            // 4
Text<8> PaletteName;   // "<noname>"
const Menu *Menus;     // the menus StartDesktop is given
u8 CurrentMenu;        // 1, Palette
u8 CurrentItem;        // 1

extern constexpr GlyphRun<2> MarkerArrow =
    Glyphs(GlyphLeftArrowHead, GlyphLeftArrowShaft);
extern constexpr GlyphRun<2> MarkerTriangle = Glyphs(GlyphLeftTriangle, ' ');

void SetFirstEditorState(const Menu *menus) {
  SelectedColor = 0;
  ColorCount = ColorCountMax;
  ChooserMarker.Set(MarkerArrow);
  SelectedBar = 1;
  EditMode = ChooserMode;
  BarStep = CoarseStep;
  PaletteName.Set("<noname>");
  FontSet = UserFontSet;
  Menus = menus;
  CurrentMenu = 1;
  CurrentItem = 1;
}

// Both names are seven characters, so each covers the other.
Span EditModeName() {
  return EditMode == BarEditorMode ? Span("Color  ") : Span("Palette");
}

Span BarStepName() {
  return BarStep == FineStep ? FineStepName : CoarseStepName;
}
