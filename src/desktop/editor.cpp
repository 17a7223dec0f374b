// The editor's main loop and its two modes: the palette chooser, which
// moves the selection through the sixteen colours, and the bar editor,
// which moves the red, green and blue values of the selected colour and
// writes each change to the DAC at once.
#include "desktop/desktop.h"
#include "vga/vga.h"

void WriteListMarker() {
  WriteUi(ListMarkerColumn, ListRow(SelectedColor), MarkerTriangle);
}

static void WriteChooserMarker() {
  WriteUi(ListMarkerColumn, ListRow(SelectedColor), ChooserMarker);
}

Span RunChooser() {
  EditMode = ChooserMode;
  DrawInfoPanel();
  WriteChooserMarker();
  WaitAltRelease();
  KeyCode key;
  for (;;) {
    ParkCursor();
    NextKeyCode(key);
    if (IsCharacterKey(key)) {
      if (SameText(key, KeyTab)) {
        WriteListMarker();
        return ChooserEditColor;
      }
      if (SameText(key, KeyEsc) && ConfirmExit())
        return ChooserEnde;
    }
    if (SameText(key, KeyEnter))
      return ChooserReturn;
    if (IsExtendedKey(key)) {
      WriteUi(ListMarkerColumn, ListRow(SelectedColor), "  ");
      if (SameText(key, KeyUp) && SelectedColor > 0)
        SelectedColor--;
      if (SameText(key, KeyDown) && SelectedColor < ColorCount - 1)
        SelectedColor++;
      WriteChooserMarker();
      DrawBars();
      DrawInfoPanel();
      DrawValuePanel();
    }
    if (SameText(key, KeyAlt))
      return ChooserMenu;
  }
}

static void DrawBarMarker() {
  u8 row = BarRow(SelectedBar);
  WriteUi(BarMarkerColumn, row,
          Glyphs(GlyphRightArrowShaftTop, GlyphRightArrowHeadTop));
  WriteUi(BarMarkerColumn, u8(row + 1),
          Glyphs(GlyphRightArrowShaftBottom, GlyphRightArrowHeadBottom));
}

static void EraseBarMarker() {
  u8 row = BarRow(SelectedBar);
  WriteUi(BarMarkerColumn, row, "  ");
  WriteUi(BarMarkerColumn, u8(row + 1), "  ");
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
  if (SameText(key, KeyUp) && SelectedBar > 1)
    SelectedBar--;
  if (SameText(key, KeyDown) && SelectedBar < 3)
    SelectedBar++;
  if (SameText(key, KeyRight))
    StepRight(r, g, b);
  if (Above63(b))
    b = DacMax;
  if (SameText(key, KeyLeft))
    StepLeft(SelectedBar == 1 ? r : SelectedBar == 2 ? g : b);
  DrawBarMarker();
  SetDacColor(SelectedColor);
  DrawBars();
  DrawValuePanel();
  DrawInfoPanel();
}

EditorMode RunBarEditor() {
  EditMode = BarEditorMode;
  DrawBars();
  DrawInfoPanel();
  DrawBarMarker();
  WaitAltRelease();
  KeyCode key;
  for (;;) {
    ParkCursor();
    NextKeyCode(key);
    if (IsCharacterKey(key)) {
      if (SameText(key, KeyTab)) {
        EraseBarMarker();
        return ChooserMode;
      }
      if (SameText(key, KeyEsc) && ConfirmExit())
        return QuitMode;
    }
    if (IsExtendedKey(key))
      BarEditorKey(key);
    if (SameText(key, KeyAlt))
      return MenuMode;
  }
}

// What the chooser's results mean to the loop; ChooserReturn enters the
// chooser anew.
static EditorMode AfterChooser(Span result) {
  if (SameText(result, ChooserEnde))
    return QuitMode;
  if (SameText(result, ChooserMenu))
    return MenuMode;
  if (SameText(result, ChooserEditColor))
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

// Choose and Edit leave the menu for a mode without the common end of the
// commands; their item stays the highlighted one for the next opening.
CommandEnd StartChooser() {
  return ToChooser;
}

CommandEnd StartBarEditor() {
  return ToBarEditor;
}

CommandEnd AskExit() {
  return ConfirmExit() ? ExitConfirmed : CommandDone;
}
