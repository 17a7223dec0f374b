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
  // Only the result counts: on a terminal that is not a VT the request fails, and the keyboard
  // type it would give is not used.
  return ConsoleIoctl(KDGKBTYPE, &type) == 0;
}

static std::string Refusal(const char *call) {
  // Reads errno, so it has to be called right after the ioctl that failed, before another call can
  // change it.
  return std::string(call) + ": " + strerror(errno);
}

bool ConsoleGetPalette(uint8_t rgb[16][3], std::string *why) {
  if (ConsoleIoctl(GIO_CMAP, rgb) == 0)
    return true;
  *why = Refusal("GIO_CMAP");
  return false;
}

bool ConsoleSetPalette(const uint8_t rgb[16][3], std::string *why) {
  // ConsoleIoctl takes a plain void pointer, so the const palette goes through a copy. The size is
  // taken from the copy (48 bytes), since rgb is only a pointer here.
  uint8_t copy[16][3];
  memcpy(copy, rgb, sizeof copy);
  if (ConsoleIoctl(PIO_CMAP, copy) == 0)
    return true;
  *why = Refusal("PIO_CMAP");
  return false;
}

int ConsoleAltHeld() {
  // One byte serves both ways: the kernel reads the subcode from it and writes the shift state
  // over it, so it is set afresh for each call.
  char state = TIOCL_GETSHIFTSTATE;
  if (ConsoleIoctl(TIOCLINUX, &state) != 0)
    return -1;
  // KG_ALT is bit 3 and KG_ALTGR bit 1, a mask of 10: Shift alone (state 1) gives 0, Alt with
  // Shift (state 9) gives 1.
  return (state & (1 << KG_ALT | 1 << KG_ALTGR)) != 0;
}

// The consoles bound to the VTs are listed in /sys/class/vtconsole, by
// name: "(S) VGA+" for vgacon, "(M) frame buffer device" for fbcon.
bool ConsoleIsFramebuffer() {
  DIR *dir = opendir("/sys/class/vtconsole");
  if (!dir)
    return false;
  bool framebuffer = false;
  while (dirent *entry = readdir(dir)) {
    // The entries "." and ".." come by here too; they have no name file to read, so the test below
    // passes over them.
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
