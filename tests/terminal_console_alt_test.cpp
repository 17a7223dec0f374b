// Alt on the Linux console, as its shift state tells it (TIOCLINUX with
// TIOCL_GETSHIFTSTATE, linux/keyboard.h's bits): the left Alt is KG_ALT,
// the right one KG_ALTGR on the keymaps that give it AltGr, and either is
// the PC's Alt. Shift, Ctrl and the other bits are not.
#include "linux_console.h"

#include <gtest/gtest.h>

#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>

namespace {
int ShiftState = 0;
bool Answers = true;

int FakeIoctl(unsigned long request, void *arg) {
  char *state = static_cast<char *>(arg);
  if (request != TIOCLINUX || !Answers || *state != TIOCL_GETSHIFTSTATE)
    return -1;
  *state = char(ShiftState);
  return 0;
}
} // namespace

TEST(ConsoleAlt, EitherAltKeyIsThePcsAlt) {
  int (*saved)(unsigned long, void *) = ConsoleIoctl;
  ConsoleIoctl = FakeIoctl;
  Answers = true;
  const struct {
    int state;
    int held;
  } cases[] = {
      {0, 0},
      {1 << KG_ALT, 1},
      {1 << KG_ALTGR, 1},
      {1 << KG_ALT | 1 << KG_ALTGR, 1},
      {1 << KG_SHIFT | 1 << KG_CTRL, 0},
      {1 << KG_SHIFT | 1 << KG_ALTGR, 1},
      {1 << KG_SHIFTL | 1 << KG_SHIFTR | 1 << KG_CTRLL | 1 << KG_CTRLR, 0},
  };
  for (const auto &k : cases) {
    ShiftState = k.state;
    EXPECT_EQ(ConsoleAltHeld(), k.held) << k.state;
  }
  Answers = false;
  EXPECT_EQ(ConsoleAltHeld(), -1) << "a terminal that does not tell";
  ConsoleIoctl = saved;
}
