// The palette files, Load and Save of the Palette menu. A palette file is
// the palette's name, one byte a character, the character "@", then red,
// green and blue of colours 0 to 15, one byte each; nothing else, and no
// byte is translated. Both commands ask for the name in the menu-bar row
// and tell there what they do.
#include "commands/commands.h"
#include "desktop/desktop.h"
#include "runtime/runtime.h"
#include "vga/vga.h"

// The palette name before the command began, for when its file fails.
static Text<8> OldPaletteName;

enum {
  NameEnd = '@',
  NameLength = 8,
  ErrorMilliseconds = 1000,
};

static const char Extension[] = ".pl";

// Clears the menu titles and asks; false when Esc ended the input.
static bool AskName(Span prompt, u8 fieldColumn, LongText &typed) {
  ClearForPrompt();
  WriteUi(PromptColumn, MenuBarRow, prompt);
  InputLine(fieldColumn, MenuBarRow, NameLength, typed);
  return !SameText(typed, InputCancelled);
}

// The status texts end in blanks, so that with the longest name each
// covers the same cells.
static void ShowStatus(Span what, u8 blanks) {
  LongText line;
  line.Set(what);
  line.Add(PaletteName);
  line.Add(".pl...");
  line.AddRepeated(' ', blanks);
  WriteUi(PromptColumn, MenuBarRow, line);
  ParkCursor();
}

// The file could not be had: say so for a second and take the old name
// back.
static void FileFailed() {
  LongText line;
  line.Set(" File Error !!!");
  line.AddRepeated(' ', 33);
  WriteUi(PromptColumn, MenuBarRow, line);
  ParkCursor();
  ConsoleDelay(ErrorMilliseconds);
  PaletteName.Set(OldPaletteName);
}

static void FileNameOf(Span name, LongText &path) {
  path.Set(name);
  path.Add(Extension);
}

// The name part ends at the first "@"; bytes past the eighth are skipped.
// A file that ends before any "@" holds no palette.
static bool ReadName(Text<8> &name) {
  name.Clear();
  for (;;) {
    u8 b = ReadFileByte();
    if (ReadPastEnd())
      return false;
    if (b == NameEnd)
      return true;
    name.AddChar(char(b));
  }
}

// Each colour reaches the DAC as soon as its three bytes are read, as
// they come: a missing byte reads as 26.
static void ReadColors() {
  for (u8 c = 0; c < ColorCountMax; c++) {
    CurrentPalette.red[c] = ReadFileByte();
    CurrentPalette.green[c] = ReadFileByte();
    CurrentPalette.blue[c] = ReadFileByte();
    SetDacColor(c);
  }
}

void LoadPalette() {
  OldPaletteName.Set(PaletteName);
  LongText typed;
  if (AskName(" Please enter name of palette: ", 34, typed)) {
    PaletteName.Set(typed);
    ShowStatus(" Searching palette file ", 9);
    LongText path;
    FileNameOf(PaletteName, path);
    Text<8> name;
    if (OpenFileForReading(path) != 0) {
      FileFailed();
    } else if (!ReadName(name)) {
      CloseReadFile();
      FileFailed();
    } else {
      PaletteName.Set(name);
      ShowStatus(" Reading palette file ", 11);
      ReadColors();
      CloseReadFile();
    }
  }
  RestoreMenuBar();
  DrawInfoPanel();
}

// The name, "@", and the three values of each colour as the DAC gives
// them back now.
static bool WritePaletteFile() {
  LongText path;
  FileNameOf(PaletteName, path);
  if (CreateFileReplacing(path) != 0)
    return false;
  LongText bytes;
  bytes.Set(PaletteName);
  bytes.AddChar(NameEnd);
  for (u8 c = 0; c < ColorCountMax; c++) {
    bytes.AddChar(char(GetDacRed(c)));
    bytes.AddChar(char(GetDacGreen(c)));
    bytes.AddChar(char(GetDacBlue(c)));
  }
  WriteFileBytes(bytes);
  return CloseFileReplacing() == 0;
}

// Asks again after every file that cannot be made, until one is written
// or Esc is pressed.
void SavePalette() {
  for (;;) {
    OldPaletteName.Set(PaletteName);
    LongText typed;
    if (!AskName(" Please enter name for palette: ", 35, typed))
      break;
    PaletteName.Set(typed);
    DrawInfoPanel();
    ShowStatus(" Writing Palette to file ", 8);
    if (WritePaletteFile())
      break;
    FileFailed();
    RestoreMenuBar();
    DrawInfoPanel();
  }
  RestoreMenuBar();
}
