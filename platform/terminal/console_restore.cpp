// The console's font through KDFONTOP, its Unicode map through GIO_UNIMAP
// and PIO_UNIMAP (linux/kd.h), and its screen through /dev/vcsaN: four
// header bytes (rows, columns, cursor column, cursor row), then a
// character byte (the font position) and an attribute byte a cell, row by
// row. Writing the file puts the cells back and, through the header's
// last two bytes, the cursor.
#include "console_restore.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "linux_console.h"

namespace {
// KDFONTOP moves a glyph as 32 rows of (width + 7) / 8 bytes, whatever its
// height; the largest font the kernel keeps is 512 glyphs of 32 x 32.
enum : unsigned {
  FontRows = 32,
  LargestFont = 512 * FontRows * 4,
  OwnGlyphs = 256,
  OwnHeight = 16,
  OwnFont = OwnGlyphs * FontRows * 2,
  // The entries of the largest Unicode map kept (the kernel's default
  // has some hundreds).
  LargestMap = 16384,
  // The screen of a 4K frame buffer in 8 x 16 cells, and its header.
  LargestScreen = 4 + 480 * 135 * 2,
  // The last console /dev/ttyN names (MAX_NR_CONSOLES).
  LastConsole = 63,
};

// What the handlers give back and take again lives here, in fixed space.
struct {
  bool saved = false;     // the user's font was read
  bool mapSaved = false;  // and the user's Unicode map
  console_font_op userOp; // the user's font: sizes as read
  unsigned char user[LargestFont];
  unsigned short mapCount = 0;
  unipair map[LargestMap];
  unipair mapNow[LargestMap];      // the map at the way out, to compare
  volatile sig_atomic_t shown = 0; // the program's font is shown now
  console_font_op ownOp;
  unsigned char own[OwnFont];
  char screenPath[20] = {}; // /dev/vcsaN of klvt's console; empty: none
  unsigned char screen[LargestScreen];
  ssize_t screenBytes = 0; // 0: the screen could not be read
  unsigned char header[4]; // the screen's size at the way out
} F;

std::string Refusal(const char *call) {
  return std::string(call) + ": " + strerror(errno);
}

bool SetFont(console_font_op op, unsigned char *data) {
  op.op = KD_FONT_OP_SET;
  op.flags = 0;
  op.data = data;
  return ConsoleIoctl(KDFONTOP, &op) == 0;
}

// The map as the console has it now: false when it does not fit or is
// not told.
bool ReadMap(unipair *entries, unsigned short *count) {
  unimapdesc desc = {LargestMap, entries};
  if (ConsoleIoctl(GIO_UNIMAP, &desc) != 0)
    return false;
  *count = desc.entry_ct;
  return true;
}

void Tell(const char *text) {
  ssize_t n = write(2, text, strlen(text));
  (void)n; // nowhere else to say it
}

// Lays 256 glyphs of 8 x 16 out as KDFONTOP takes them, width dots wide.
void LayOut(const uint8_t *glyphs, unsigned width) {
  memset(F.own, 0, sizeof F.own);
  unsigned rowBytes = (width + 7) / 8;
  for (unsigned code = 0; code < OwnGlyphs; code++)
    for (unsigned row = 0; row < OwnHeight; row++) {
      uint8_t dots = glyphs[code * OwnHeight + row];
      unsigned char *at = &F.own[(code * FontRows + row) * rowBytes];
      at[0] = dots;
      if (width == 9 && code >= 0xC0 && code <= 0xDF && (dots & 1))
        at[1] = 0x80;
    }
}

// The console's own /dev/vcsaN, by the tty's device number.
void FindScreen() {
  unsigned int device = 0;
  F.screenPath[0] = 0;
  if (ConsoleIoctl(TIOCGDEV, &device) != 0)
    return;
  unsigned number = minor(device);
  if (major(device) == 4 && number >= 1 && number <= LastConsole)
    snprintf(F.screenPath, sizeof F.screenPath, "/dev/vcsa%u", number);
}

// Where it can be read: a user is given the console, not always its
// /dev/vcsa.
void SaveScreen() {
  F.screenBytes = 0;
  if (!F.screenPath[0])
    return;
  int fd = open(F.screenPath, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return;
  ssize_t n = read(fd, F.screen, sizeof F.screen);
  close(fd);
  // A screen larger than kept is not given back half.
  if (n >= 4 && n == 4 + F.screen[0] * F.screen[1] * 2)
    F.screenBytes = n;
}

// The text goes back only onto a screen of the size it was read from.
void GiveBackScreen() {
  if (F.screenBytes == 0)
    return;
  int fd = open(F.screenPath, O_RDWR | O_CLOEXEC);
  if (fd < 0)
    return;
  if (read(fd, F.header, 4) != 4 || F.header[0] != F.screen[0] ||
      F.header[1] != F.screen[1] || lseek(fd, 0, SEEK_SET) != 0 ||
      write(fd, F.screen, size_t(F.screenBytes)) != F.screenBytes)
    Tell("klvt: the text on the console's screen could not be put back\n");
  close(fd);
}

void GiveBackMap() {
  unsigned short count = 0;
  if (!F.mapSaved || !ReadMap(F.mapNow, &count) ||
      (count == F.mapCount &&
       memcmp(F.mapNow, F.map, count * sizeof(unipair)) == 0))
    return;
  unimapinit init = {};
  unimapdesc desc = {F.mapCount, F.map};
  if (ConsoleIoctl(PIO_UNIMAPCLR, &init) != 0 ||
      ConsoleIoctl(PIO_UNIMAP, &desc) != 0)
    Tell("klvt: the console's own Unicode map could not be put back "
         "(setfont -m loads one)\n");
}
} // namespace

bool ConsoleSaveFont(std::string *why) {
  if (F.saved)
    return true;
  console_font_op op = {};
  op.op = KD_FONT_OP_GET;
  op.width = 32;
  op.height = 32;
  op.charcount = 512;
  op.data = F.user;
  if (ConsoleIoctl(KDFONTOP, &op) != 0) {
    *why = Refusal("KDFONTOP");
    return false;
  }
  F.userOp = op;
  F.saved = true;
  F.mapSaved = ReadMap(F.map, &F.mapCount);
  FindScreen();
  SaveScreen();
  return true;
}

bool ConsoleLoadFont(const uint8_t *glyphs, std::string *why) {
  if (!ConsoleSaveFont(why))
    return false;
  console_font_op op = {};
  op.charcount = OwnGlyphs;
  op.height = OwnHeight;
  for (unsigned width : {9u, 8u}) {
    op.width = width;
    LayOut(glyphs, width);
    if (SetFont(op, F.own)) {
      F.ownOp = op;
      F.shown = 1;
      return true;
    }
  }
  *why = Refusal("KDFONTOP");
  return false;
}

// The user's font first: on fbcon it gives the screen its size back, which
// the text is put back onto.
void ConsoleGiveBack() {
  if (!F.shown)
    return;
  F.shown = 0;
  int savedErrno = errno;
  if (!SetFont(F.userOp, F.user))
    Tell("klvt: the console's own font could not be put back (setfont "
         "loads one)\n");
  GiveBackMap();
  GiveBackScreen();
  errno = savedErrno;
}

void ConsoleTakeAgain() {
  if (F.shown || !F.ownOp.charcount)
    return;
  int savedErrno = errno;
  SaveScreen();
  F.shown = SetFont(F.ownOp, F.own);
  errno = savedErrno;
}

void ConsoleForget() {
  F.saved = F.mapSaved = false;
  F.shown = 0;
  F.ownOp = console_font_op();
  F.screenBytes = 0;
  F.screenPath[0] = 0;
}
