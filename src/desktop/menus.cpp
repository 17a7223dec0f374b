// The menu bar on row 2 and its four pull-down menus: the MenuTable, the
// menu loop, drawing and removing a pull-down, running the chosen item's
// command and the common end of the commands. Nothing under a pull-down is
// saved: closing one redraws what it covered from the editor state.
#include "commands/commands.h"
#include "desktop/desktop.h"
#include "vga/vga.h"

enum { MenuCount = 4, ItemTextMax = 19, MenuAreaRows = 9 };

// Menu m's title stands at column x of row 2; its frame at column x, row
// 3, is w wide and h high, so it holds h - 2 items of w - 1 characters.
static const struct {
  const char *title;
  u8 titleLength, x, w, h;
} MenuTable[MenuCount] = {
    {" Palette ", 9, 3, 14, 8},
    {" Color ", 7, 17, 15, 8},
    {" Options ", 9, 29, 20, 6},
    {" Help ", 6, 43, 19, 3},
};

// The fixed item texts, each w - 1 characters long; Options items 3 and 4
// show settings and are built when the menu bar opens.
static const char *const ItemTexts[MenuCount][6] = {
    {" Load        ", " Save        ", " Reverse     ", " Rotate      ",
     " Set Default ", " Exit        "},
    {" Choose       ", " Edit         ", " Enter Values ", " Copy To      ",
     " Swap To      ", " Set Default  "},
    {" Show Test Screen  ", " Choose Text Color "},
    {" Show Help Screen "},
};

static Text<ItemTextMax> FontSetItem, BarsItem;

void BuildOptionsItems() {
  FontSetItem.Set(" Font Set: ");
  FontSetItem.Add(FontSet);
  FontSetItem.AddRepeated(' ', 4);
  BarsItem.Set(" Bars: ");
  BarsItem.Add(BarStepName);
  BarsItem.AddRepeated(' ', 8);
}

static u8 ItemCount() {
  return u8(MenuTable[CurrentMenu - 1].h - 2);
}

static Span ItemText(u8 item) {
  if (CurrentMenu == 3 && item == 3)
    return FontSetItem;
  if (CurrentMenu == 3 && item == 4)
    return BarsItem;
  return Span(ItemTexts[CurrentMenu - 1][item - 1],
              u8(MenuTable[CurrentMenu - 1].w - 1));
}

static Span Title() {
  return Span(MenuTable[CurrentMenu - 1].title,
              MenuTable[CurrentMenu - 1].titleLength);
}

// Highlights are the UiColors exchanged: the text in the background colour
// on the foreground colour.
static void WriteHighlighted(u8 column, u8 row, Span text) {
  WriteAttributed(column, row, UiColors.foreground, UiColors.background, text);
}

static void WriteTitle(bool highlighted) {
  u8 x = MenuTable[CurrentMenu - 1].x;
  if (highlighted)
    WriteHighlighted(x, 2, Title());
  else
    WriteUi(x, 2, Title());
}

static void HighlightItem() {
  WriteHighlighted(u8(MenuTable[CurrentMenu - 1].x + 1), u8(CurrentItem + 3),
                   ItemText(CurrentItem));
}

void DrawPullDown() {
  u8 x = MenuTable[CurrentMenu - 1].x, w = MenuTable[CurrentMenu - 1].w,
     h = MenuTable[CurrentMenu - 1].h;
  ClearArea(u8(x + 1), 4, u8(w - 1), u8(h - 2), UiColors.background);
  DrawBox(x, 3, w, h, UiColors.background, UiColors.foreground);
  for (u8 i = 1; i <= h - 2; i++)
    WriteUi(u8(x + 1), u8(i + 3), ItemText(i));
}

// Rows 3 to 11 hold every pull-down; what they cover is drawn again.
void RestoreMenuArea() {
  ClearArea(2, 3, 78, MenuAreaRows, UiColors.background);
  WriteRepeated(2, 3, 78, UiColors.background, UiColors.foreground,
                Glyphs(GlyphTopEdge));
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
  switch (CurrentMenu * 10 + CurrentItem) {
  case 11:
    LoadPalette();
    break;
  case 12:
    SavePalette();
    break;
  case 13:
    ReversePalette();
    break;
  case 14:
    RotatePalette();
    break;
  case 15:
    SetDefaultPalette();
    break;
  case 16:
    if (ConfirmExit())
      return QuitMode;
    break;
  case 21: // Choose: the chooser, without the common end
    CurrentMenu = 1;
    return ChooserMode;
  case 22: // Edit: the bar editor; the item is kept for the next opening
    CurrentMenu = 1;
    return BarEditorMode;
  case 23:
    if (EnterValues() == ExitConfirmed)
      return QuitMode;
    break;
  case 24:
    if (CopyColorTo() == ExitConfirmed)
      return QuitMode;
    break;
  case 25:
    if (SwapColorWith() == ExitConfirmed)
      return QuitMode;
    break;
  case 26:
    SetDefaultColor();
    break;
  case 31:
    ShowTestScreen();
    break;
  case 32:
    if (ChooseTextColor() == ExitConfirmed)
      return QuitMode;
    break;
  case 33:
    ToggleFontSet();
    break;
  case 34:
    ToggleBarStep();
    break;
  case 41:
    ShowHelpScreen();
    break;
  }
  return AfterCommand();
}

static void OpenMenuBar() {
  BuildOptionsItems();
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
  if (SameText(key, "Me") && CurrentMenu < MenuCount) {
    CurrentMenu++;
    CurrentItem = 1;
    RestoreMenuArea();
  }
  if (SameText(key, "Ke") && CurrentMenu > 1) {
    CurrentMenu--;
    CurrentItem = 1;
    RestoreMenuArea();
  }
  WriteTitle(true);
  DrawPullDown();
  if (SameText(key, "Pe") && CurrentItem < ItemCount())
    CurrentItem++;
  if (SameText(key, "He") && CurrentItem > 1)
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
      if (SameText(key, "\rn")) {
        WriteTitle(false);
        RestoreMenuArea();
        return RunMenuCommand();
      }
      if (SameText(key, "\x1bn")) {
        RestoreMenuArea();
        WriteTitle(false);
        CurrentMenu = 1;
        CurrentItem = 1;
        return ModeOfEditMode();
      }
      WriteTitle(true);
      DrawPullDown();
      HighlightItem();
    }
    if (IsExtendedKey(key))
      MenuKey(key);
    if (SameText(key, " ALT")) {
      RestoreMenuArea();
      WriteTitle(false);
      CurrentMenu = 1;
      return ModeOfEditMode();
    }
  }
}
