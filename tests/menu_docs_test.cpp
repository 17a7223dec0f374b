// The README's table of the menus, and the page's touch screen's copy of
// the titles and item counts, against the menus themselves
// (src/commands/menu_table.cpp), so that a menu item added, renamed or
// moved cannot leave them behind.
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

std::string FileText(const std::string &path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of "const NAME = [...];" in a script, without the brackets.
std::string ScriptArray(const std::string &script, const std::string &name) {
  std::string head = "const " + name + " = [";
  size_t at = script.find(head);
  if (at == std::string::npos)
    return "";
  at += head.size();
  size_t end = script.find("];", at);
  return end == std::string::npos ? "" : script.substr(at, end - at);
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

TEST(MenuDocs, ThePagesTouchScreenKnowsTheMenusAsTheyAre) {
  std::string script =
      FileText(std::string(KLVT_SOURCE_DIR) + "/platform/web/page/touch.js");
  std::string titles, counts;
  for (int m = 0; m < MenuCount; m++) {
    const Menu &menu = EditorMenus[m];
    titles += std::string(m ? ", " : "") + "\"" +
              std::string(menu.title.ch, menu.title.len) + "\"";
    counts += std::string(m ? ", " : "") + std::to_string(menu.count);
  }
  EXPECT_EQ(ScriptArray(script, "MenuTitles"), titles);
  EXPECT_EQ(ScriptArray(script, "MenuItems"), counts);
}
