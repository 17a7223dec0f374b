// The one seam between the program and the machine it runs on. Each
// function is one BIOS, DOS or run-time service, named after it, with the
// registers it takes and gives as plain parameters and results. The homes
// implement it: platform/dos with real interrupts, platform/virtual with
// the modelled PC (which the terminal home and klvt-run use). Nothing above
// this header knows which home it runs in.
//
// Rows and columns passed to the BIOS are 0-based, as in DH and DL.
#pragma once
#include "base/types.h"

// PC memory, by segment and offset.
u8 PeekByte(u16 segment, u16 offset);
void PokeByte(u16 segment, u16 offset, u8 value);

// Video BIOS, INT 10h, always display page 0.
void BiosSetVideoMode(u8 mode);                         // AH=00h
u8 BiosVideoMode();                                     // AH=0Fh: AL
void BiosSetCursorShape(u8 firstLine, u8 lastLine);     // AH=01h: CH, CL
void BiosSetCursorPosition(u8 row, u8 column);          // AH=02h: DH, DL
void BiosReadCursor(u8 *row, u8 *column, u8 *firstLine, // AH=03h: DH, DL,
                    u8 *lastLine);                      //   CH, CL
void BiosWriteCharAttr(u8 character, u8 page, u8 attribute,
                       u16 count);                          // AH=09h
void BiosWriteTeletype(u8 character);                       // AH=0Eh
void BiosSetDacRegister(u8 reg, u8 red, u8 green, u8 blue); // AX=1010h
void BiosReadDacRegister(u8 reg, u8 *red, u8 *green,
                         u8 *blue); // AX=1015h
void BiosLoadUserFont(u8 bytesPerGlyph, u8 block, u16 count, u16 first,
                      u16 segment, u16 offset); // AX=1110h, ES:BP
void BiosLoadRomFont(u8 block);                 // AX=1114h
void BiosSetCursorEmulation(u8 al);             // AH=12h BL=34h
void BiosWriteString(u8 attribute, u8 row, u8 column, const char *text,
                     u16 count); // AH=13h AL=1

// Keyboard BIOS, INT 16h.
bool BiosKeyWaiting(); // AH=01h: zero flag clear; the key stays
u16 BiosReadKey();     // AH=00h: AH scan code, AL character code
u8 BiosShiftFlags();   // AH=02h: AL

// System BIOS, INT 15h AH=86h.
void BiosWait(u32 microseconds);

// DOS, INT 21h. The file services return the DOS error code, 0 for success.
void DosSetAllocationStrategy(u16 strategy);    // AX=5801h
bool DosAllocate(u16 paragraphs, u16 *segment); // AH=48h, carry clear
// File names are ASCIIZ paths.
u16 DosCreateNew(const char *path, u16 *handle);     // AH=5Bh: 80 if it exists
u16 DosOpen(const char *path, u8 mode, u16 *handle); // AH=3Dh
u16 DosRead(u16 handle, char *buffer, u16 count, u16 *done);        // AH=3Fh
u16 DosWrite(u16 handle, const char *buffer, u16 count, u16 *done); // AH=40h
u16 DosClose(u16 handle);                                           // AH=3Eh
u16 DosDelete(const char *path);                                    // AH=41h
u16 DosRename(const char *from, const char *to);                    // AH=56h
[[noreturn]] void DosExit(u8 code);                                 // AH=4Ch

// Gives the rest of this time slice to the host while the program polls
// (INT 2Fh AX=1680h on DOS). Where the host can tell that nothing will
// change until input arrives, it waits there.
void IdleSlice();

// The command tail as DOS hands it to the program (PSP:80h): at most
// capacity bytes are copied; the length is returned.
u8 CommandTail(char *buffer, u8 capacity);
