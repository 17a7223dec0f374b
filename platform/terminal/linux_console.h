// The Linux console's own ioctls (the VT's): whether the terminal is one,
// its palette, which on vgacon is the VGA's DAC itself, and its shift
// state. They all go through ConsoleIoctl, which a test replaces with a
// console of its own (console_restore.cpp's ioctls too).
#pragma once
#include <cstdint>
#include <string>

// The ioctl on the controlling terminal (TtyIoctl), unless a test says
// otherwise: the result, -1 with errno on failure.
extern int (*ConsoleIoctl)(unsigned long request, void *arg);

// The terminal is a Linux console: the VT's keyboard ioctl answers.
bool ConsoleAnswers();

// The palette of every console, as GIO_CMAP and PIO_CMAP have it: 8-bit
// red, green and blue by ANSI colour number. PIO_CMAP sets it on every
// console at once, as the PC's one DAC, and it is what ESC ] R and a
// console's reset go back to; ESC ] P sets only the current console's,
// which GIO_CMAP does not show. False, with *why, when refused.
bool ConsoleGetPalette(uint8_t rgb[16][3], std::string *why);
bool ConsoleSetPalette(const uint8_t rgb[16][3], std::string *why);

// Whether an Alt key (left Alt or AltGr) is held, as the console's shift
// state has it (TIOCLINUX, TIOCL_GETSHIFTSTATE): 1 or 0, -1 where it does
// not tell. Read without raw keyboard mode, which would stop the kernel's
// console switching; a quick tap shows when it is read every
// ShiftStatePollMs.
int ConsoleAltHeld();
enum { ShiftStatePollMs = 10 };

// A frame-buffer console (fbcon) draws a cell in the palette of the moment
// it is drawn, and does not draw it again when the palette changes; the
// VGA text console (vgacon) shows the change at once, being the DAC.
bool ConsoleIsFramebuffer();
// What makes fbcon draw every cell again: the screen inverted and put
// back (DECSCNM on and off), both within one write.
extern const char ConsoleRepaint[];
