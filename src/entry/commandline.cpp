// The four command-line commands: set one colour, reset all sixteen, list
// them from the DAC, or print the usage text.
#include "entry/klvt.h"
#include "runtime/console.h"
#include "runtime/runtime.h"
#include "vga/vga.h"

// Turns the command line into one action on the colours or the screen, then returns to the caller.
// RunCommandLine chooses by the number of arguments and, for a single one, by its word. Both
// colour-setting commands fill CurrentPalette before SetDacColor, while the listing asks the DAC
// itself. A reset copies DefaultPalette, which has to be filled beforehand.
u8 ArgByte(Span argument) {
  // A failed conversion gives 0 and is not looked at, as the run-time's
  // conversion leaves it.
  i32 value;
  TextToInteger(argument, &value);
  return u8(value & 0xFF);
}

void SetOneColor(u8 n, u8 r, u8 g, u8 b) {
  // SetDacColor is given only the index, so the three values go into the palette first. The index
  // is not checked here.
  CurrentPalette.red[n] = r;
  CurrentPalette.green[n] = g;
  CurrentPalette.blue[n] = b;
  SetDacColor(n);
}

void ResetAllColors() {
  for (u8 c = 0; c < ColorCountMax; c++) {
    CurrentPalette.red[c] = DefaultPalette.red[c];
    CurrentPalette.green[c] = DefaultPalette.green[c];
    CurrentPalette.blue[c] = DefaultPalette.blue[c];
    SetDacColor(c);
  }
}

static void WriteHyphens(u8 count) {
  LongText line;
  line.Clear();
  line.AddRepeated('-', count);
  ConsoleWriteLine(line);
}

void ListColors() {
  ConsoleClear();
  ConsoleWriteLine("KALEIDOVANTIS VGA V1.2");
  // As wide as a row below with two-digit numbers: 8 characters for "Color 00", then 10, 10 and 9
  // for the three values.
  WriteHyphens(37);
  for (u8 c = 0; c < ColorCountMax; c++) {
    LongText line;
    line.Set("Color ");
    AddDec2(line, c);
    line.Add(":  Red: ");
    AddDec2(line, GetDacRed(c));
    line.Add(" Green: ");
    AddDec2(line, GetDacGreen(c));
    line.Add(" Blue: ");
    AddDec2(line, GetDacBlue(c));
    ConsoleWriteLine(line);
  }
  WriteHyphens(37);
}

void PrintUsage() {
  ConsoleClear();
  ConsoleWriteLine("KALEIDOVANTIS VGA V1.2");
  WriteHyphens(58);
  ConsoleWriteLine("KLVT (no parameters)  : start desktop editor");
  ConsoleLineEnd();
  ConsoleWriteLine("KLVT <n> <r> <g> <b>  : set color <n> with values");
  ConsoleWriteLine("                        <r>=red <g>=green <b>=blue");
  ConsoleLineEnd();
  ConsoleWriteLine(
      "KLVT default          : set all colors with default values");
  ConsoleLineEnd();
  ConsoleWriteLine("KLVT status           : list all colors and values");
  ConsoleLineEnd();
  ConsoleWriteLine("KLVT ? or KLVT /?     : show this message");
  WriteHyphens(58);
}

static void RunFourNumbers() {
  LongText arg;
  u8 v[4];
  static const u8 limits[4] = {15, 63, 63, 63};
  for (u8 i = 0; i < 4; i++) {
    ArgText(u8(i + 1), arg);
    v[i] = ArgByte(arg);
    // Colours are set only after all four numbers pass, so "3 63 64 0" prints the usage and
    // changes nothing.
    if (v[i] > limits[i]) {
      PrintUsage();
      return;
    }
  }
  SetOneColor(v[0], v[1], v[2], v[3]);
}

void RunCommandLine() {
  u8 count = ArgCount();
  // Four arguments are taken as numbers whatever they say. "?" and "/?" need no test, since
  // whatever matches nothing ends at the usage text.
  if (count == 4) {
    RunFourNumbers();
    return;
  }
  LongText first;
  ArgText(1, first);
  if (count == 1 && SameText(first, "default"))
    ResetAllColors();
  else if (count == 1 && SameText(first, "status"))
    ListColors();
  else
    PrintUsage();
}
