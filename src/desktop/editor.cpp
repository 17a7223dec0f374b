// The editor's main loop and its two modes: the palette chooser, which
// moves the selection through the sixteen colours, and the bar editor,
// which moves the red, green and blue values of the selected colour and
// writes each change to the DAC at once.
#include "control/control.h"
#include "desktop/desktop.h"
#include "vga/vga.h"

void WriteListMarker() {
  WriteUi(15, MarkerRow, MarkerTriangle);
}

Span RunChooser() {
  EditMode.Set("Palette");
  DrawInfoPanel();
  MarkerRow = u8(SelectedColor + 5);
  WriteUi(15, MarkerRow, ChooserMarker);
  WaitAltRelease();
  KeyCode key;
  for (;;) {
    ParkCursor();
    NextKeyCode(key);
    if (IsCharacterKey(key)) {
      if (SameText(key, "\tn")) {
        WriteListMarker();
        return "EditColor";
      }
      if (SameText(key, "\x1bn") && ConfirmExit())
        return "Ende";
    }
    if (SameText(key, "\rn"))
      return "Return";
    if (IsExtendedKey(key)) {
      WriteUi(15, MarkerRow, "  ");
      if (SameText(key, "He") && SelectedColor > 0)
        SelectedColor--;
      if (SameText(key, "Pe") && SelectedColor < ColorCount - 1)
        SelectedColor++;
      MarkerRow = u8(SelectedColor + 5);
      WriteUi(15, MarkerRow, ChooserMarker);
      DrawBars();
      DrawInfoPanel();
      DrawValuePanel();
    }
    if (SameText(key, " ALT"))
      return "Menu";
  }
}

static void DrawBarMarker() {
  WriteUi(22, BarMarkerRow,
          Glyphs(GlyphRightArrowShaftTop, GlyphRightArrowHeadTop));
  WriteUi(22, u8(BarMarkerRow + 1),
          Glyphs(GlyphRightArrowShaftBottom, GlyphRightArrowHeadBottom));
}

static void EraseBarMarker() {
  WriteUi(22, BarMarkerRow, "  ");
  WriteUi(22, u8(BarMarkerRow + 1), "  ");
}

// The components are compared as signed bytes and changed modulo 256. For
// the values 0..63 that the editor makes itself this is plain arithmetic;
// a byte of 128 or more, which only a foreign palette file can bring,
// counts as negative.
static bool Below63(u8 v) {
  return i8(v) < 63;
}
static bool Above63(u8 v) {
  return i8(v) > 63;
}

static void StepRight(u8 &r, u8 &g, u8 &b) {
  if (SelectedBar == 1 && Below63(r))
    r = u8(r + BarStep);
  if (Above63(r))
    r = DacMax;
  if (SelectedBar == 2 && Below63(g))
    g = u8(g + BarStep);
  if (Above63(g))
    g = DacMax;
  if (SelectedBar == 3 && Below63(b))
    b = u8(b + BarStep);
}

static void StepLeft(u8 &v) {
  v = u8(v - BarStep);
  if (i8(v) < 0)
    v = 0;
}

// One extended key in the bar editor: every one writes the colour to the
// DAC and redraws, also when nothing changed.
static void BarEditorKey(const KeyCode &key) {
  u8 &r = CurrentPalette.red[SelectedColor];
  u8 &g = CurrentPalette.green[SelectedColor];
  u8 &b = CurrentPalette.blue[SelectedColor];
  EraseBarMarker();
  if (SameText(key, "He") && SelectedBar > 1)
    SelectedBar--;
  if (SameText(key, "Pe") && SelectedBar < 3)
    SelectedBar++;
  if (SameText(key, "Me"))
    StepRight(r, g, b);
  if (Above63(b))
    b = DacMax;
  if (SameText(key, "Ke"))
    StepLeft(SelectedBar == 1 ? r : SelectedBar == 2 ? g : b);
  BarMarkerRow = u8(4 * SelectedBar + 2);
  DrawBarMarker();
  SetDacColor(SelectedColor);
  DrawBars();
  DrawValuePanel();
  DrawInfoPanel();
}

EditorMode RunBarEditor() {
  EditMode.Set("Color  ");
  DrawBars();
  DrawInfoPanel();
  BarMarkerRow = u8(4 * SelectedBar + 2);
  DrawBarMarker();
  WaitAltRelease();
  KeyCode key;
  for (;;) {
    ParkCursor();
    NextKeyCode(key);
    if (IsCharacterKey(key)) {
      if (SameText(key, "\tn")) {
        EraseBarMarker();
        return ChooserMode;
      }
      if (SameText(key, "\x1bn") && ConfirmExit())
        return QuitMode;
    }
    if (IsExtendedKey(key))
      BarEditorKey(key);
    if (SameText(key, " ALT"))
      return MenuMode;
  }
}

EditorMode ModeOfEditMode() {
  return SameText(EditMode, "Color  ") ? BarEditorMode : ChooserMode;
}

// What the chooser's result texts mean to the loop; "Return" enters the
// chooser anew.
static EditorMode AfterChooser(Span result) {
  if (SameText(result, "Ende"))
    return QuitMode;
  if (SameText(result, "Menu"))
    return MenuMode;
  if (SameText(result, "EditColor"))
    return BarEditorMode;
  return ChooserMode;
}

void EditorLoop() {
  EditorMode mode = ChooserMode;
  for (;;) {
    switch (mode) {
    case ChooserMode:
      mode = AfterChooser(RunChooser());
      break;
    case BarEditorMode:
      mode = RunBarEditor();
      break;
    case MenuMode:
      mode = RunMenu();
      break;
    case QuitMode:
      ShutDown();
    }
  }
}
