// The VT's ioctls, as linux/kd.h numbers them.
#include "linux_console.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "tty.h"

static int OnTheTerminal(unsigned long request, void *arg) {
  return TtyIoctl(request, arg);
}

int (*ConsoleIoctl)(unsigned long request, void *arg) = OnTheTerminal;

const char ConsoleRepaint[] = "\033[?5h\033[?5l";

bool ConsoleAnswers() {
  char type = 0;
  return ConsoleIoctl(KDGKBTYPE, &type) == 0;
}

static std::string Refusal(const char *call) {
  return std::string(call) + ": " + strerror(errno);
}

bool ConsoleGetPalette(uint8_t rgb[16][3], std::string *why) {
  if (ConsoleIoctl(GIO_CMAP, rgb) == 0)
    return true;
  *why = Refusal("GIO_CMAP");
  return false;
}

bool ConsoleSetPalette(const uint8_t rgb[16][3], std::string *why) {
  uint8_t copy[16][3];
  memcpy(copy, rgb, sizeof copy);
  if (ConsoleIoctl(PIO_CMAP, copy) == 0)
    return true;
  *why = Refusal("PIO_CMAP");
  return false;
}

int ConsoleAltHeld() {
  char state = TIOCL_GETSHIFTSTATE;
  if (ConsoleIoctl(TIOCLINUX, &state) != 0)
    return -1;
  return (state & (1 << KG_ALT | 1 << KG_ALTGR)) != 0;
}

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
};

// What the handlers put back and take again lives here, in fixed space.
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
} F;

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
  return true;
}

bool ConsoleLoadFont(const uint8_t *glyphs, std::string *why) {
  if (!F.saved && !ConsoleSaveFont(why))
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

bool ConsoleFontIsNineWide() {
  return F.shown && F.ownOp.width == 9;
}

void ConsoleGiveBackFont() {
  if (!F.shown)
    return;
  F.shown = 0;
  int savedErrno = errno;
  if (!SetFont(F.userOp, F.user))
    Tell("klvt: the console's own font could not be put back (setfont "
         "loads one)\n");
  unsigned short count = 0;
  if (F.mapSaved && ReadMap(F.mapNow, &count) &&
      (count != F.mapCount ||
       memcmp(F.mapNow, F.map, count * sizeof(unipair)) != 0)) {
    unimapinit init = {};
    unimapdesc desc = {F.mapCount, F.map};
    if (ConsoleIoctl(PIO_UNIMAPCLR, &init) != 0 ||
        ConsoleIoctl(PIO_UNIMAP, &desc) != 0)
      Tell("klvt: the console's own Unicode map could not be put back "
           "(setfont -m loads one)\n");
  }
  errno = savedErrno;
}

void ConsoleTakeFontAgain() {
  if (F.shown || !F.ownOp.charcount)
    return;
  int savedErrno = errno;
  F.shown = SetFont(F.ownOp, F.own);
  errno = savedErrno;
}

// The consoles bound to the VTs are listed in /sys/class/vtconsole, by
// name: "(S) VGA+" for vgacon, "(M) frame buffer device" for fbcon.
bool ConsoleIsFramebuffer() {
  DIR *dir = opendir("/sys/class/vtconsole");
  if (!dir)
    return false;
  bool framebuffer = false;
  while (dirent *entry = readdir(dir)) {
    std::string base = std::string("/sys/class/vtconsole/") + entry->d_name;
    std::ifstream name(base + "/name"), bind(base + "/bind");
    std::string text;
    int bound = 0;
    if (std::getline(name, text) && bind >> bound && bound == 1 &&
        text.find("frame buffer") != std::string::npos)
      framebuffer = true;
  }
  closedir(dir);
  return framebuffer;
}
