// The menu bar on row 2 and its pull-down menus: the menu loop, drawing
// and removing a pull-down, running the chosen item's command and the
// common end of the commands. The menus themselves are the tables that
// StartDesktop was given. Nothing under a pull-down is saved: closing one
// redraws what it covered from the editor state.
#include "desktop/desktop.h"
#include "vga/vga.h"

static const Menu &Current() {
  return Menus[CurrentMenu - 1];
}

// The item as the pull-down shows it: a blank, the label, the setting's
// name, blanks to the menu's width.
static void ItemText(u8 item, LongText &text) {
  const MenuItem &entry = Current().items[item - 1];
  text.Set(" ");
  text.Add(entry.label);
  if (entry.setting)
    text.Add(entry.setting());
  u8 width = Current().itemWidth;
  if (text.len < width)
    text.AddRepeated(' ', u8(width - text.len));
}

static void Title(LongText &text) {
  text.Set(" ");
  text.Add(Current().title);
  text.AddChar(' ');
}

// Highlights are the UiColors exchanged: the text in the background colour
// on the foreground colour.
static void WriteHighlighted(u8 column, u8 row, Span text) {
  WriteAttributed(column, row, UiColors.foreground, UiColors.background, text);
}

static void WriteTitle(bool highlighted) {
  LongText title;
  Title(title);
  if (highlighted)
    WriteHighlighted(Current().column, MenuBarRow, title);
  else
    WriteUi(Current().column, MenuBarRow, title);
}

static u8 ItemRow(u8 item) {
  return u8(MenuAreaTop + item);
}

static void HighlightItem() {
  LongText text;
  ItemText(CurrentItem, text);
  WriteHighlighted(u8(Current().column + 1), ItemRow(CurrentItem), text);
}

void DrawPullDown() {
  const Menu &menu = Current();
  u8 x = menu.column, w = FrameWidth(menu), h = FrameHeight(menu);
  ClearArea(u8(x + 1), MenuAreaTop + 1, u8(w - 1), u8(h - 2),
            UiColors.background);
  DrawBox(x, MenuAreaTop, w, h, UiColors.background, UiColors.foreground);
  for (u8 i = 1; i <= menu.count; i++) {
    LongText text;
    ItemText(i, text);
    WriteUi(u8(x + 1), ItemRow(i), text);
  }
}

void RestoreMenuArea() {
  ClearArea(2, MenuAreaTop, ScreenColumns - 2, MenuAreaRows,
            UiColors.background);
  WriteRepeated(2, MenuAreaTop, ScreenColumns - 2, UiColors.background,
                UiColors.foreground, Glyphs(GlyphTopEdge));
  DrawBars();
  DrawValuePanel();
  DrawPaletteList();
  WriteListMarker();
}

EditorMode AfterCommand() {
  CurrentMenu = 1;
  CurrentItem = 1;
  DrawBars();
  DrawValuePanel();
  DrawInfoPanel();
  return ChooserMode;
}

EditorMode RunMenuCommand() {
  switch (Current().items[CurrentItem - 1].command()) {
  case ExitConfirmed:
    return QuitMode;
  case ToChooser:
    CurrentMenu = 1;
    return ChooserMode;
  case ToBarEditor:
    CurrentMenu = 1;
    return BarEditorMode;
  case CommandDone:
    break;
  }
  return AfterCommand();
}

static void OpenMenuBar() {
  WriteTitle(true);
  WriteListMarker();
  DrawPullDown();
  HighlightItem();
  ParkCursor();
  WaitAltRelease();
}

// Right and Left walk the menus and Up and Down the items, none of them
// wrapping; every extended key redraws the open menu.
static void MenuKey(const KeyCode &key) {
  WriteTitle(false);
  if (SameText(key, KeyRight) && CurrentMenu < MenuCount) {
    CurrentMenu++;
    CurrentItem = 1;
    RestoreMenuArea();
  }
  if (SameText(key, KeyLeft) && CurrentMenu > 1) {
    CurrentMenu--;
    CurrentItem = 1;
    RestoreMenuArea();
  }
  WriteTitle(true);
  DrawPullDown();
  if (SameText(key, KeyDown) && CurrentItem < Current().count)
    CurrentItem++;
  if (SameText(key, KeyUp) && CurrentItem > 1)
    CurrentItem--;
  HighlightItem();
}

// The menu bar always opens on the Palette menu. Esc forgets the item,
// Alt keeps it; both go back to the mode that EditMode names.
EditorMode RunMenu() {
  OpenMenuBar();
  KeyCode key;
  for (;;) {
    ParkCursor();
    NextKeyCode(key);
    if (IsCharacterKey(key)) {
      if (SameText(key, KeyEnter)) {
        WriteTitle(false);
        RestoreMenuArea();
        return RunMenuCommand();
      }
      if (SameText(key, KeyEsc)) {
        RestoreMenuArea();
        WriteTitle(false);
        CurrentMenu = 1;
        CurrentItem = 1;
        return EditMode;
      }
      WriteTitle(true);
      DrawPullDown();
      HighlightItem();
    }
    if (IsExtendedKey(key))
      MenuKey(key);
    if (SameText(key, KeyAlt)) {
      RestoreMenuArea();
      WriteTitle(false);
      CurrentMenu = 1;
      return EditMode;
    }
  }
}
