// The shape of the menu bar's menus: a menu is a table of items, each with
// the text it shows and the command that Enter runs on it. The desktop
// draws and walks the tables; the commands layer fills them in, so the
// menus reach the commands through the table alone. Every size of a
// pull-down follows from its table.
#pragma once
#include "desktop/geometry.h"
#include "vga/glyph_codes.h"
#include "vga/pc_memory.h"

// The fixed text of row 2 from column 4; its separator stands in column 63.
constexpr auto MenuBarText =
    Glyphs("Palette       Color       Options       Help"
           "               ",
           GlyphRightLine, "              ");

// How a command ends, and so what the editor does next: the common end of
// the commands, the end of the program after a confirmed exit, or one of
// the two modes, which skip the common end.
enum CommandEnd { CommandDone, ExitConfirmed, ToChooser, ToBarEditor };
typedef CommandEnd (*MenuCommand)();

// An item shows a blank, its label, for a setting the setting's name now
// in the settingWidth cells kept for it, and blanks to the width of its
// menu.
enum { SettingWidth = 4 };
struct MenuItem {
  Span label;
  MenuCommand command;
  Span (*setting)() = nullptr;
  u8 settingWidth = 0;
};

// The pull-downs hang in the rows MenuAreaTop to MenuAreaTop +
// MenuAreaRows - 1, which the menu loop redraws when one closes.
enum { MenuCount = 4, MenuItemsMax = 7, MenuAreaRows = MenuItemsMax + 2 };

constexpr u8 ItemLength(const MenuItem &item) {
  return u8(item.label.len + item.settingWidth);
}

// Where the title's text begins in MenuBarText.
enum { TitleMissing = 255 };
constexpr u8 TitleOffset(Span title) {
  Span bar = MenuBarText;
  for (u8 at = 0; at + title.len <= bar.len; at++) {
    bool same = true;
    for (u8 i = 0; i < title.len && same; i++)
      same = bar.ch[at + i] == title.ch[i];
    if (same)
      return at;
  }
  return TitleMissing;
}

// A menu and what its table gives: its title, between two blanks, and its
// frame begin one column before the title's text; an item takes a blank,
// the longest item, a blank.
struct Menu {
  Span title; // as the menu bar shows it
  const MenuItem *items;
  u8 count;
  u8 column;
  u8 itemWidth;
};

template <unsigned N>
constexpr Menu MakeMenu(Span title, const MenuItem (&items)[N]) {
  u8 longest = 0;
  for (const MenuItem &item : items)
    if (ItemLength(item) > longest)
      longest = ItemLength(item);
  return Menu{title, items, u8(N), u8(MenuBarColumn + TitleOffset(title) - 1),
              u8(longest + 2)};
}

constexpr u8 FrameWidth(const Menu &menu) {
  return u8(menu.itemWidth + 1);
}
constexpr u8 FrameHeight(const Menu &menu) {
  return u8(menu.count + 2);
}

// A table the desktop can show: its title is on the menu bar, it has
// items and no more than fit in the menu area, and its frame ends left of
// the desktop's right edge.
constexpr bool MenuFits(const Menu &menu) {
  return menu.title.len > 0 && TitleOffset(menu.title) != TitleMissing &&
         menu.count > 0 && menu.count <= MenuItemsMax &&
         menu.column + FrameWidth(menu) < ScreenColumns;
}
