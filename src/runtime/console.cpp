// The text console. It writes the text screen straight into video memory
// at B800h (two bytes a cell: the character, then the attribute) and keeps
// the cursor in the BIOS, so that BIOS writes that move the cursor and the
// console agree on where the next character goes.
#include "runtime/console.h"
#include "vga/pc.h"

// Ctrl-Break sets BreakBit of the BIOS data area's BreakFlagByte; the
// console looks at it before every write, as a DOS run-time's console
// does. Nobody but a program clears it, so a break pressed before this
// program started (at the DOS prompt, in another program) is still there:
// the console clears it when it starts and sees only the breaks of this
// run.

static struct {
  u8 left, top, right, bottom; // the window, 0-based and inclusive
  u8 attribute;                // foreground bits 0-3, background bits 4-6
} Con;

static u16 CellOffset(u8 column, u8 row) {
  return u16((row * ScreenColumns + column) * 2);
}

void ConsoleStart() {
  PokeByte(BiosDataSegment, BreakFlagByte,
           u8(PeekByte(BiosDataSegment, BreakFlagByte) & ~BreakBit));
  u8 mode = BiosVideoMode() & 0x7F;
  if (mode > 3 && mode != 7)
    BiosSetVideoMode(3);
  Con.left = 0;
  Con.top = 0;
  Con.right = ScreenColumns - 1;
  Con.bottom = ScreenRows - 1;
  u8 row, column, first, last;
  BiosReadCursor(&row, &column, &first, &last);
  if (row >= ScreenRows || column >= ScreenColumns)
    row = column = 0;
  Con.attribute =
      PeekByte(TextSegment, u16(CellOffset(column, row) + 1)) & 0x7F;
}

static void BlankRow(u8 row) {
  for (u8 c = Con.left; c <= Con.right; c++) {
    PokeByte(TextSegment, CellOffset(c, row), ' ');
    PokeByte(TextSegment, u16(CellOffset(c, row) + 1), Con.attribute);
  }
}

static void ScrollWindowUp() {
  for (u8 r = Con.top; r < Con.bottom; r++)
    for (u8 c = Con.left; c <= Con.right; c++)
      for (u16 b = 0; b < 2; b++)
        PokeByte(TextSegment, u16(CellOffset(c, r) + b),
                 PeekByte(TextSegment, u16(CellOffset(c, u8(r + 1)) + b)));
  BlankRow(Con.bottom);
}

void ConsoleWindow(u8 left, u8 top, u8 right, u8 bottom) {
  if (left < 1 || top < 1 || left > right || top > bottom ||
      right > ScreenColumns || bottom > ScreenRows)
    return;
  Con.left = u8(left - 1);
  Con.top = u8(top - 1);
  Con.right = u8(right - 1);
  Con.bottom = u8(bottom - 1);
  BiosSetCursorPosition(Con.top, Con.left);
}

void ConsoleClear() {
  for (u8 r = Con.top; r <= Con.bottom; r++)
    BlankRow(r);
  BiosSetCursorPosition(Con.top, Con.left);
}

void ConsoleGoTo(u8 column, u8 row) {
  u16 c = u16(Con.left + column - 1), r = u16(Con.top + row - 1);
  if (column < 1 || row < 1 || c > Con.right || r > Con.bottom)
    return;
  BiosSetCursorPosition(u8(r), u8(c));
}

void ConsoleTextColor(u8 color) {
  Con.attribute = u8((Con.attribute & 0xF0) | (color & 0x0F));
}

void ConsoleBackground(u8 color) {
  Con.attribute = u8((Con.attribute & 0x8F) | ((color & 0x07) << 4));
}

static void CheckBreak() {
  u8 flags = PeekByte(BiosDataSegment, BreakFlagByte);
  if (!(flags & BreakBit))
    return;
  PokeByte(BiosDataSegment, BreakFlagByte, u8(flags & ~BreakBit));
  while (BiosKeyWaiting())
    BiosReadKey();
  ConsoleWrite("^C");
  ConsoleLineEnd();
  DosExit(255);
}

// The cursor position is taken from the BIOS and given back once per write.
static u8 CurRow, CurColumn;

static void NextRow() {
  if (CurRow < Con.bottom)
    CurRow++;
  else
    ScrollWindowUp();
}

static void Put(char c) {
  switch (c) {
  case 7:
    BiosWriteTeletype(7);
    return;
  case 8:
    if (CurColumn > Con.left)
      CurColumn--;
    return;
  case 10:
    NextRow();
    return;
  case 13:
    CurColumn = Con.left;
    return;
  }
  u16 at = CellOffset(CurColumn, CurRow);
  PokeByte(TextSegment, at, u8(c));
  PokeByte(TextSegment, u16(at + 1), Con.attribute);
  if (CurColumn < Con.right) {
    CurColumn++;
    return;
  }
  CurColumn = Con.left;
  NextRow();
}

static void WriteBytes(const char *ch, u8 len) {
  CheckBreak();
  u8 first, last;
  BiosReadCursor(&CurRow, &CurColumn, &first, &last);
  for (u8 i = 0; i < len; i++)
    Put(ch[i]);
  BiosSetCursorPosition(CurRow, CurColumn);
}

void ConsoleWrite(Span text) {
  WriteBytes(text.ch, text.len);
}

void ConsoleLineEnd() {
  WriteBytes("\r\n", 2);
}

void ConsoleWriteLine(Span text) {
  ConsoleWrite(text);
  ConsoleLineEnd();
}

void ConsoleDelay(u16 milliseconds) {
  BiosWait(u32(milliseconds) * 1000);
}

bool ConsoleKeyPressed() {
  return BiosKeyWaiting();
}
