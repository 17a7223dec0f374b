// The OSC numbers of xterm's dynamic colours.
#include "xterm_dynamic.h"

const DynamicColor XtermDynamicColors[DynamicColorCount] = {
    {10, ForegroundColor},
    {11, BackgroundColor},
    {12, CursorColor},
    {17, SelectionBackgroundColor},
    {19, SelectionForegroundColor}};
