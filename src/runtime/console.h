// The text console of the program's run-time: a window on the 80 by 25
// colour text screen, a current attribute, writing with wrap and scroll,
// Ctrl-Break, a millisecond wait and a key-pressed test. Columns and rows
// are 1-based.
#pragma once
#include "base/text.h"
#include "vga/pc_memory.h"

void ConsoleStart();
void ConsoleWindow(u8 left, u8 top, u8 right, u8 bottom);
void ConsoleClear();
void ConsoleGoTo(u8 column, u8 row);
void ConsoleTextColor(u8 color);
void ConsoleBackground(u8 color);
void ConsoleWrite(Span text);
void ConsoleLineEnd();
void ConsoleWriteLine(Span text);
void ConsoleDelay(u16 milliseconds);
bool ConsoleKeyPressed();
