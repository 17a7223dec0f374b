// The commands on the selected colour: its values typed in, copied to or
// swapped with a colour picked in the chooser, or put back to the standard
// value. The chooser itself is the picker: these commands set its marker
// and call it until Enter or a confirmed exit.
#include "commands/commands.h"
#include "desktop/desktop.h"
#include "vga/vga.h"

enum { ValueLength = 2, RefusedMilliseconds = 200 };

static constexpr auto RefusedMark = Glyphs(GlyphCheckered, GlyphCheckered);

// One value field over the number of a bar's value in the value panel:
// asked again until it holds a number 0..63, or the user ends the program
// from it.
static CommandEnd AskValue(u8 bar, u8 &value) {
  u8 row = u8(BarRow(bar) + 1);
  LongText text;
  for (;;) {
    ConsoleGoTo(ValueFieldColumn, row);
    InputLine(ValueFieldColumn, row, ValueLength, text);
    if (SameText(text, InputCancelled)) {
      if (ConfirmExit())
        return ExitConfirmed;
      continue;
    }
    i32 number;
    if (TextToInteger(text, &number) && number >= 0 && number <= DacMax) {
      value = u8(number);
      return CommandDone;
    }
    // The mark is in grey on black whatever the desktop's colours are.
    WriteAt(ValueFieldColumn, row, 0, 7, RefusedMark);
    ParkCursor();
    ConsoleDelay(RefusedMilliseconds);
  }
}

// Red and green are stored as soon as each is accepted; the DAC is written
// once, after blue.
CommandEnd EnterValues() {
  if (AskValue(1, CurrentPalette.red[SelectedColor]) == ExitConfirmed ||
      AskValue(2, CurrentPalette.green[SelectedColor]) == ExitConfirmed ||
      AskValue(3, CurrentPalette.blue[SelectedColor]) == ExitConfirmed)
    return ExitConfirmed;
  SetDacColor(SelectedColor);
  return CommandDone;
}

CommandEnd PickColor() {
  for (;;) {
    Span result = RunChooser();
    if (SameText(result, ChooserEnde))
      return ExitConfirmed;
    if (SameText(result, ChooserReturn))
      return CommandDone;
  }
}

void WriteCommandTag(Span tag) {
  WriteUi(CommandTagColumn, CommandTagRow, tag);
}

// The source colour is marked between its swatch and the chooser's marker
// while the user picks the target.
static CommandEnd PickTarget(Span tag, u8 *source) {
  WriteCommandTag(tag);
  WriteUi(SourceMarkColumn, ListRow(SelectedColor), Glyphs(GlyphRightTriangle));
  ChooserMarker.Set(MarkerTriangle);
  *source = SelectedColor;
  if (PickColor() == ExitConfirmed)
    return ExitConfirmed;
  WriteUi(SourceMarkColumn, ListRow(*source), "   ");
  return CommandDone;
}

static void EndPick() {
  ChooserMarker.Set(MarkerArrow);
  WriteCommandTag("      ");
}

CommandEnd CopyColorTo() {
  u8 source;
  if (PickTarget("[COPY]", &source) == ExitConfirmed)
    return ExitConfirmed;
  CopyColor(CurrentPalette, SelectedColor, CurrentPalette, source);
  SetDacColor(SelectedColor);
  EndPick();
  return CommandDone;
}

CommandEnd SwapColorWith() {
  u8 source;
  if (PickTarget("[SWAP]", &source) == ExitConfirmed)
    return ExitConfirmed;
  PaletteTable kept;
  CopyColor(kept, 0, CurrentPalette, SelectedColor);
  CopyColor(CurrentPalette, SelectedColor, CurrentPalette, source);
  CopyColor(CurrentPalette, source, kept, 0);
  SetDacColor(SelectedColor);
  SetDacColor(source);
  EndPick();
  return CommandDone;
}

void SetDefaultColor() {
  CopyColor(CurrentPalette, SelectedColor, DefaultPalette, SelectedColor);
  SetDacColor(SelectedColor);
}
