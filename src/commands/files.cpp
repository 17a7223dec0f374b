// Stands in for the palette files until they are built beside the menus.
#include "commands/commands.h"

void LoadPalette() {}
void SavePalette() {}
