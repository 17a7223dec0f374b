// The Linux console as klvt's terminal: the colours are the palette of
// every console (GIO_CMAP and PIO_CMAP), here a console of the test's own
// behind the ioctl seam.
#include "command_output.h"
#include "linux_console.h"
#include "services.h"
#include "terminal_palette.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <linux/kd.h>

namespace {
// The kernel's own palette, by ANSI number (drivers/tty/vt/vt.c's
// default_red, default_grn and default_blu): the VGA's text colours.
const uint8_t KernelPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0xaa, 0x00, 0x00}, {0x00, 0xaa, 0x00},
    {0xaa, 0x55, 0x00}, {0x00, 0x00, 0xaa}, {0xaa, 0x00, 0xaa},
    {0x00, 0xaa, 0xaa}, {0xaa, 0xaa, 0xaa}, {0x55, 0x55, 0x55},
    {0xff, 0x55, 0x55}, {0x55, 0xff, 0x55}, {0xff, 0xff, 0x55},
    {0x55, 0x55, 0xff}, {0xff, 0x55, 0xff}, {0x55, 0xff, 0xff},
    {0xff, 0xff, 0xff}};

struct FakeConsole {
  bool answers = true; // a VT, not a pseudo-terminal
  int refuse = 0;      // errno of PIO_CMAP, 0: takes it
  uint8_t palette[16][3];
  int sets = 0;
} Console;

int FakeIoctl(unsigned long request, void *arg) {
  if (!Console.answers) {
    errno = ENOTTY;
    return -1;
  }
  switch (request) {
  case KDGKBTYPE:
    *static_cast<char *>(arg) = KB_101;
    return 0;
  case GIO_CMAP:
    memcpy(arg, Console.palette, sizeof Console.palette);
    return 0;
  case PIO_CMAP:
    if (Console.refuse) {
      errno = Console.refuse;
      return -1;
    }
    memcpy(Console.palette, arg, sizeof Console.palette);
    Console.sets++;
    return 0;
  }
  errno = EINVAL;
  return -1;
}

class LinuxConsole : public ::testing::Test {
protected:
  Machine pc;
  PaletteLink link;
  int (*saved)(unsigned long, void *) = ConsoleIoctl;
  void SetUp() override {
    Console = FakeConsole();
    memcpy(Console.palette, KernelPalette, sizeof KernelPalette);
    ConsoleIoctl = FakeIoctl;
  }
  void TearDown() override { ConsoleIoctl = saved; }
  // A command as klvt runs it: the DAC linked, the colours sent at the end.
  std::string Command(const std::string &tail) {
    pc.commandTail = tail;
    LinkPalette(pc, link);
    CheckSets(link);
    RunProgram(pc);
    SendColorsChecked(link);
    return WrittenRows(pc);
  }
  std::string Row(const std::string &text, int row) {
    size_t at = 0;
    for (int r = 1; r < row; r++)
      at = text.find('\n', at) + 1;
    return text.substr(at, text.find('\n', at) - at);
  }
};
} // namespace

TEST_F(LinuxConsole, ASetGoesIntoThePaletteOfEveryConsole) {
  Command("1 63 0 0");
  EXPECT_TRUE(link.console);
  EXPECT_EQ(Console.sets, 1);
  for (int ansi = 0; ansi < 16; ansi++) {
    const uint8_t red[3] = {0xff, 0, 0};
    const uint8_t *expected = ansi == 4 ? red : KernelPalette[ansi];
    EXPECT_EQ(memcmp(Console.palette[ansi], expected, 3), 0)
        << "ANSI colour " << ansi << " (PC colour 1 is ANSI blue, 4)";
  }
  EXPECT_EQ(link.verdict, PaletteLink::Unknown);
  EXPECT_EQ(link.lost, "");
}

TEST_F(LinuxConsole, StatusReadsThePaletteBack) {
  const uint8_t set[3] = {0x40, 0x81, 0xfc};
  memcpy(Console.palette[1], set, 3); // ANSI red: PC colour 4
  std::string out = Command("status");
  EXPECT_EQ(Row(out, 7), "Color  4:  Red: 16 Green: 32 Blue: 63");
  EXPECT_EQ(Row(out, 9), "Color  6:  Red: 42 Green: 21 Blue:  0");
  EXPECT_EQ(link.silence, "") << "the console told every colour";
  EXPECT_EQ(Console.sets, 0);
}

TEST_F(LinuxConsole, DefaultAndTheResetGiveTheKernelsPalette) {
  memset(Console.palette, 0x33, sizeof Console.palette);
  Command("default");
  EXPECT_EQ(memcmp(Console.palette, KernelPalette, sizeof KernelPalette), 0);
  EXPECT_EQ(Console.sets, 1) << "sixteen colours, one PIO_CMAP";
  memset(Console.palette, 0x33, sizeof Console.palette);
  PaletteLink reset;
  Machine other;
  LinkPalette(other, reset);
  EXPECT_TRUE(ConsoleColorsBack(reset));
  EXPECT_EQ(memcmp(Console.palette, KernelPalette, sizeof KernelPalette), 0);
}

TEST_F(LinuxConsole, ARefusedSetIsSaidAndCountsAsIgnored) {
  Console.refuse = EPERM;
  Command("1 63 0 0");
  EXPECT_EQ(memcmp(Console.palette, KernelPalette, sizeof KernelPalette), 0);
  EXPECT_EQ(link.verdict, PaletteLink::Ignores);
  EXPECT_NE(link.refused.find("PIO_CMAP: Operation not permitted"),
            std::string::npos)
      << link.refused;
  EXPECT_FALSE(link.console) << "the next colours go by ESC ] P";
}

TEST_F(LinuxConsole, APseudoTerminalSaysLinuxOnlyByTerm) {
  Console.answers = false;
  const char *term = getenv("TERM");
  std::string savedTerm = term ? term : "";
  setenv("TERM", "linux", 1);
  Command("status");
  EXPECT_FALSE(link.console);
  EXPECT_EQ(link.dialect, PaletteLink::LinuxConsole);
  if (term)
    setenv("TERM", savedTerm.c_str(), 1);
  else
    unsetenv("TERM");
}
