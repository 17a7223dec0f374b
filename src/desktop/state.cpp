// The editor's program-wide state (desktop.h says what each variable
// holds). SetFirstEditorState gives them their start values before the
// first drawing, so that every run of the desktop begins alike.
#include "desktop/desktop.h"
#include "vga/vga.h"

u8 SelectedColor;
u8 ColorCount;
Text<8> ChooserMarker;
u8 SelectedBar;
EditorMode EditMode;
u8 BarStep;
Text<8> PaletteName;
const Menu *Menus;
u8 CurrentMenu;
u8 CurrentItem;

extern constexpr GlyphRun<2> MarkerArrow =
    Glyphs(GlyphLeftArrowHead, GlyphLeftArrowShaft);
extern constexpr GlyphRun<2> MarkerTriangle = Glyphs(GlyphLeftTriangle, ' ');

void SetFirstEditorState(const Menu *menus) {
  SelectedColor = 0;
  ColorCount = ColorCountMax;
  ChooserMarker.Set(MarkerArrow);
  SelectedBar = 1; // red
  EditMode = ChooserMode;
  BarStep = CoarseStep;
  PaletteName.Set("<noname>");
  FontSet = UserFontSet;
  Menus = menus;
  CurrentMenu = 1; // Palette
  CurrentItem = 1;
}

// Both names are seven characters, so each covers the other.
Span EditModeName() {
  return EditMode == BarEditorMode ? Span("Color  ") : Span("Palette");
}

Span BarStepName() {
  return BarStep == FineStep ? FineStepName : CoarseStepName;
}
