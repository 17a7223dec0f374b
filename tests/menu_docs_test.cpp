// The README's table of the menus against the menus themselves
// (src/commands/menu_table.cpp): a row a menu, in the menu bar's order,
// naming every item in the pull-down's order, so that a menu item added,
// renamed or moved cannot leave the table behind.
#include "commands/commands.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
struct MenuRow {
  std::string title, items;
};

// The rows under "| Menu | Items |", up to the first line of no table.
std::vector<MenuRow> ReadmeMenuRows() {
  std::ifstream in(std::string(KLVT_SOURCE_DIR) + "/README.md");
  std::vector<MenuRow> rows;
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "| Menu | Items |") {
      inTable = true;
      continue;
    }
    if (!inTable || line.rfind("|---", 0) == 0)
      continue;
    if (line.rfind("| ", 0) != 0)
      break;
    size_t bar = line.find(" | ", 2);
    if (bar == std::string::npos)
      break;
    rows.push_back({line.substr(2, bar - 2), line.substr(bar + 3)});
  }
  return rows;
}

// An item as the README names it: its label without the ": " before a
// setting's value.
std::string ItemName(const MenuItem &item) {
  std::string label(item.label.ch, item.label.len);
  if (label.size() > 2 && label.compare(label.size() - 2, 2, ": ") == 0)
    label.resize(label.size() - 2);
  return label;
}
} // namespace

TEST(MenuDocs, TheReadmeTableNamesEveryMenuAndItemInOrder) {
  std::vector<MenuRow> rows = ReadmeMenuRows();
  ASSERT_EQ(rows.size(), size_t(MenuCount));
  for (int m = 0; m < MenuCount; m++) {
    const Menu &menu = EditorMenus[m];
    EXPECT_EQ(rows[size_t(m)].title,
              std::string(menu.title.ch, menu.title.len));
    size_t at = 0;
    for (int i = 0; i < menu.count; i++) {
      std::string name = ItemName(menu.items[i]);
      size_t found = rows[size_t(m)].items.find(name, at);
      EXPECT_NE(found, std::string::npos)
          << name << " in the README's row of " << rows[size_t(m)].title
          << ", after what it names before";
      if (found != std::string::npos)
        at = found + name.size();
    }
  }
}
