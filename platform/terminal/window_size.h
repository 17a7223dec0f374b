// The terminal's window and the desktop's 80 x 25: the size the desktop
// needs to open, the window request that asks a terminal to grow (xterm's
// "CSI 8 ; rows ; columns t"), and what the user is told to do where it
// cannot be asked.
#pragma once
#include <string>

// Rows 1 to 21 hold everything the user works with; rows 22 to 25 the
// title line and the frame's bottom, and the help screen's last line on
// row 22 (the view moves down a row for it: FirstShownRow). So a terminal
// of 21 rows opens the desktop; one of 25 shows all of it.
enum : int { MinimumColumns = 80, MinimumRows = 21 };

bool SizeFits(int columns, int rows);

// The size to ask a window of columns x rows for: at least 80 x 25, as
// wide and as tall as it is where it is more. False where it is that
// already.
bool GrowTarget(int columns, int rows, int *toColumns, int *toRows);

// xterm's window request for a text area of columns x rows.
std::string SizeRequest(int columns, int rows);

// How to make the window larger in the terminal klvt runs in, where that
// is known (kitty's maximise key, tmux's zoom), and how to give up.
std::string GrowHint(bool kitty, bool tmux);
