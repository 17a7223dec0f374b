// Where the desktop's parts stand on the 80 x 25 screen, columns and rows
// counted from 1. What follows from a colour or a bar (the row of a list
// entry, the rows of a bar) is computed here, once.
#pragma once
#include "base/types.h"

enum : u8 {
  // Row 2: the menu titles, and the prompts and questions that take the
  // row over; rows 2 and 24 have a separator in column 63.
  MenuBarRow = 2,
  MenuBarColumn = 4,
  PromptColumn = 3, // a prompt begins one cell before the titles
  MenuBarSeparatorColumn = 63,
  PromptEndColumn = 65, // a prompt clears the row through here
  TitleRow = 24,

  // Rows 3 to 11 hold every pull-down; each frame hangs from row 3.
  MenuAreaTop = 3,

  // The palette list: colour c on row ListTopRow + c.
  ListTopRow = 5,
  ListNumberColumn = 5,
  SwatchColumn = 8,
  SourceMarkColumn = 14, // the colour a Copy To or Swap To started from
  ListMarkerColumn = 15, // the chooser's marker, two cells
  CommandTagColumn = 8,  // below the list
  CommandTagRow = 21,

  // The bars, one for red, green and blue (bar 1 to 3): a label above a
  // track of two rows, the bar marker left of the track, the values
  // right of it.
  BarMarkerColumn = 22,
  BarTrackColumn = 24,
  BarTrackCells = 32,
  BarLabelColumn = 26,
  ValuePanelColumn = 59,
  ValueFieldColumn = 66, // the number after "Value: ", where it is typed

  // The information panel, two columns of four rows.
  InfoPanelColumn = 23,
  InfoPanelRightColumn = 47,
  InfoPanelRow = 18,

  // The test and help screens take columns 2 to 79 of rows 4 to 22.
  WorkAreaColumn = 2,
  WorkAreaRow = 4,
  WorkAreaWidth = 78,
  WorkAreaHeight = 19,
};

constexpr u8 ListRow(u8 color) {
  return u8(ListTopRow + color);
}

// The upper row of bar 1 (red), 2 (green) or 3 (blue); its label stands on
// the row above, and the bar's value in the value panel on the row below.
constexpr u8 BarRow(u8 bar) {
  return u8(4 * bar + 2);
}
