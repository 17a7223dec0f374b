// xterm's dynamic colours: the OSC number that sets each named colour a
// theme gives (13 to 16 and 18 are the mouse pointer's and the Tektronix
// window's, which no theme names), in the order of their numbers.
#pragma once
#include "palette.h"

struct DynamicColor {
  int osc;
  NamedColor color;
};
enum { DynamicColorCount = 5 };
extern const DynamicColor XtermDynamicColors[DynamicColorCount];
