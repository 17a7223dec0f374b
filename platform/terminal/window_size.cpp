// The desktop's size against the terminal's window.
#include "window_size.h"

#include "machine.h"

bool SizeFits(int columns, int rows) {
  return columns >= MinimumColumns && rows >= MinimumRows;
}

bool GrowTarget(int columns, int rows, int *toColumns, int *toRows) {
  *toColumns = columns > ScreenColumns ? columns : ScreenColumns;
  *toRows = rows > ScreenRows ? rows : ScreenRows;
  return *toColumns != columns || *toRows != rows;
}

std::string SizeRequest(int columns, int rows) {
  return "\033[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

// tmux's panes are parts of its window (in whatever terminal): its
// prefix key and z zoom one to the whole window. kitty takes no window
// request; Ctrl+Shift+F10 is its own key for toggle_maximized.
std::string GrowHint(bool kitty, bool tmux) {
  std::string how = tmux    ? "tmux's prefix key and z zoom the pane"
                    : kitty ? "Ctrl+Shift+F10 maximises kitty's window"
                            : "Make the window larger";
  return how + "; Esc gives up.";
}
