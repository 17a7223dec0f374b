// The Linux console as klvt's terminal: the colours are the palette of
// every console (GIO_CMAP and PIO_CMAP), the font is the program's
// (KDFONTOP) and the user's comes back with the Unicode map, here on a
// console of the test's own behind the ioctl seam.
#include "command_output.h"
#include "console_restore.h"
#include "linux_console.h"
#include "services.h"
#include "terminal_palette.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <linux/kd.h>
#include <vector>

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

// One global instance plays the kernel's side of the console: FakeIoctl reads and changes it, and
// the tests set its fields before a call and look at them after it. SetUp assigns a new one, so
// nothing a test leaves here reaches the next.
struct FakeConsole {
  bool answers = true; // a VT, not a pseudo-terminal
  int refuse = 0;      // errno of PIO_CMAP and a font set, 0: takes them
  uint8_t palette[16][3];
  // Counts the PIO_CMAP calls that were taken; a refused one leaves it alone.
  int sets = 0;
  // The font shown: its sizes and 32 rows a glyph of (width + 7) / 8
  // bytes; vgacon takes no width but 8.
  unsigned maxWidth = 32;
  // After a set this is the caller's request as it came, data pointer included. That buffer may be
  // gone later, so the glyph bytes are read from glyphs.
  console_font_op font = {0, 0, 8, 16, 512, nullptr};
  std::vector<unsigned char> glyphs;
  std::vector<unipair> map;
  int mapsSet = 0; // PIO_UNIMAP calls after a PIO_UNIMAPCLR
} Console;

int FontOp(console_font_op *op) {
  // The division comes first, so a row is rounded up to whole bytes: nine dots and 256 glyphs make
  // 2 * 32 * 256 = 16384 bytes, as many as eight dots and 512 glyphs.
  size_t bytes = (op->width + 7) / 8 * 32 * op->charcount;
  if (op->op == KD_FONT_OP_GET) {
    size_t have = (Console.font.width + 7) / 8 * 32 * Console.font.charcount;
    // On a get, the caller's width and charcount say how much its buffer holds. A font larger in
    // either fails before anything is written to the buffer.
    if (op->width < Console.font.width ||
        op->charcount < Console.font.charcount) {
      errno = ENOSPC;
      return -1;
    }
    *op = {op->op,
           0,
           Console.font.width,
           Console.font.height,
           Console.font.charcount,
           op->data};
    memcpy(op->data, Console.glyphs.data(), have);
    return 0;
  }
  // Tested after the get has been served, so a console that refuses a new font still hands out the
  // one it has.
  if (Console.refuse) {
    errno = Console.refuse;
    return -1;
  }
  // A width over maxWidth fails like an unknown operation, which is how a test makes the console
  // turn down nine dots and take eight.
  if (op->op != KD_FONT_OP_SET || op->width > Console.maxWidth) {
    errno = EINVAL;
    return -1;
  }
  Console.font = *op;
  Console.glyphs.assign(op->data, op->data + bytes);
  return 0;
}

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
  case KDFONTOP:
    return FontOp(static_cast<console_font_op *>(arg));
  case GIO_UNIMAP: {
    auto *desc = static_cast<unimapdesc *>(arg);
    // entry_ct is the room in entries on the way in and the number of pairs on the way out.
    if (desc->entry_ct < Console.map.size()) {
      errno = ENOMEM;
      return -1;
    }
    desc->entry_ct = (unsigned short)Console.map.size();
    memcpy(desc->entries, Console.map.data(),
           Console.map.size() * sizeof(unipair));
    return 0;
  }
  case PIO_UNIMAPCLR:
    Console.map.clear();
    Console.mapsSet--;
    return 0;
  case PIO_UNIMAP: {
    auto *desc = static_cast<unimapdesc *>(arg);
    // Appends as a set without a clear would, so pairs left from before show up in the map's size.
    Console.map.insert(Console.map.end(), desc->entries,
                       desc->entries + desc->entry_ct);
    // With the clear's minus one, a clear and a set add up to 1. A clear alone would leave -1 and
    // a set alone 2, so a test sees which half is absent.
    Console.mapsSet += 2;
    return 0;
  }
  case PIO_CMAP:
    // Refused before the copy, so the palette stays as it was.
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
  // Initialised when the fixture is built, before SetUp puts the fake in, so TearDown gives back
  // the function that was there.
  int (*saved)(unsigned long, void *) = ConsoleIoctl;
  void SetUp() override {
    Console = FakeConsole();
    memcpy(Console.palette, KernelPalette, sizeof KernelPalette);
    // The user's font: 512 glyphs, each row its code's low byte.
    Console.glyphs.resize(512 * 32);
    for (size_t i = 0; i < Console.glyphs.size(); i++)
      Console.glyphs[i] = (unsigned char)(i / 32);
    // Each pair is a Unicode character and the glyph that shows it: U+2500 is glyph C4h.
    Console.map = {{0x2500, 0xC4}, {0x2502, 0xB3}, {'A', 'A'}};
    ConsoleIoctl = FakeIoctl;
    ConsoleForget();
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
  // Rows count from 1: for row 7 the loop steps past six line ends. A last row without a line end
  // runs to the end of the text.
  std::string Row(const std::string &text, int row) {
    size_t at = 0;
    for (int r = 1; r < row; r++)
      at = text.find('\n', at) + 1;
    return text.substr(at, text.find('\n', at) - at);
  }
};
} // namespace

// The DAC's 63 must arrive as the full 0xff, and the other fifteen entries must keep their bytes.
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
  // The DAC has six bits a colour, so a byte reads back as a quarter of itself: 0x40 is 16, 0x81
  // is 129 / 4 = 32 and 0xfc is 63. The untouched colour 6 is ANSI 3, aa 55 00, hence 42, 21 and
  // 0.
  const uint8_t set[3] = {0x40, 0x81, 0xfc};
  memcpy(Console.palette[1], set, 3); // ANSI red: PC colour 4
  std::string out = Command("status");
  EXPECT_EQ(Row(out, 7), "Color  4:  Red: 16 Green: 32 Blue: 63");
  EXPECT_EQ(Row(out, 9), "Color  6:  Red: 42 Green: 21 Blue:  0");
  EXPECT_EQ(link.silence, "") << "the console told every colour";
  EXPECT_EQ(Console.sets, 0);
}

TEST_F(LinuxConsole, DefaultAndTheResetGiveTheKernelsPalette) {
  // No byte of the kernel's palette is 0x33, so the comparison holds only if all 48 bytes were
  // written.
  memset(Console.palette, 0x33, sizeof Console.palette);
  Command("default");
  EXPECT_EQ(memcmp(Console.palette, KernelPalette, sizeof KernelPalette), 0);
  EXPECT_EQ(Console.sets, 1) << "sixteen colours, one PIO_CMAP";
  memset(Console.palette, 0x33, sizeof Console.palette);
  // A link and a machine that have run no command: the reset must work without anything the first
  // link learned.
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
  // Copied because setenv may overwrite the text getenv points to; term itself is later only
  // tested for null.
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

// A font whose every row lights the eighth dot alone: where the VGA
// repeats it into the ninth (the line-drawing codes C0h to DFh), fbcon's
// nine-dot font has it too.
TEST_F(LinuxConsole, TheProgramsFontIsNineDotsWideWhereTheConsoleTakesIt) {
  std::vector<uint8_t> font(256 * 16, 0x01);
  std::string why;
  ASSERT_TRUE(ConsoleLoadFont(font.data(), &why)) << why;
  EXPECT_EQ(Console.font.width, 9u);
  EXPECT_EQ(Console.font.height, 16u);
  EXPECT_EQ(Console.font.charcount, 256u);
  for (int code = 0; code < 256; code++)
    for (int row = 0; row < 32; row++) {
      // Nine dots take two bytes a row. Code C0h, row 3 is at (192 * 32 + 3) * 2 = 12294, and its
      // ninth dot is the top bit of the second byte. Rows 16 to 31 are padding and must be blank.
      const unsigned char *at = &Console.glyphs[size_t(code * 32 + row) * 2];
      ASSERT_EQ(at[0], row < 16 ? 0x01 : 0) << code << " row " << row;
      bool ninth = row < 16 && code >= 0xC0 && code <= 0xDF;
      ASSERT_EQ(at[1], ninth ? 0x80 : 0) << code << " row " << row;
    }
}

TEST_F(LinuxConsole, VgaconTakesTheFontEightDotsWide) {
  // Nine dots now fail with EINVAL, so the load can succeed only with a font of eight.
  Console.maxWidth = 8;
  std::vector<uint8_t> font(256 * 16);
  for (size_t i = 0; i < font.size(); i++)
    font[i] = uint8_t(i * 7);
  std::string why;
  ASSERT_TRUE(ConsoleLoadFont(font.data(), &why)) << why;
  EXPECT_EQ(Console.font.width, 8u);
  for (int code = 0; code < 256; code++)
    for (int row = 0; row < 16; row++)
      ASSERT_EQ(Console.glyphs[size_t(code * 32 + row)],
                font[size_t(code * 16 + row)]);
}

TEST_F(LinuxConsole, TheUsersFontAndMapComeBackAndKlvtsGoesAgainAfterAStop) {
  // Taken before the load, which overwrites the console's glyphs.
  std::vector<unsigned char> userGlyphs = Console.glyphs;
  std::vector<unipair> userMap = Console.map;
  std::vector<uint8_t> font(256 * 16, 0x18);
  std::string why;
  ASSERT_TRUE(ConsoleLoadFont(font.data(), &why)) << why;
  ConsoleGiveBack();
  EXPECT_EQ(Console.font.width, 8u);
  EXPECT_EQ(Console.font.charcount, 512u);
  EXPECT_EQ(Console.glyphs, userGlyphs);
  EXPECT_EQ(Console.mapsSet, 0) << "the map was as found: left alone";
  ConsoleTakeAgain();
  EXPECT_EQ(Console.font.width, 9u) << "klvt's font after fg";
  // The map now differs from the one found at the start, so giving back has to clear it and set it
  // anew.
  Console.map.pop_back(); // changed meanwhile
  ConsoleGiveBack();
  EXPECT_EQ(Console.mapsSet, 1) << "cleared, then set";
  ASSERT_EQ(Console.map.size(), userMap.size());
  // unipair has no comparison of its own; it is two shorts without padding, so its bytes can be
  // compared.
  EXPECT_EQ(memcmp(Console.map.data(), userMap.data(),
                   userMap.size() * sizeof(unipair)),
            0);
  ConsoleGiveBack();
  EXPECT_EQ(Console.mapsSet, 1) << "given back once";
}

TEST_F(LinuxConsole, ARefusedFontIsSaid) {
  Console.refuse = EPERM;
  std::vector<uint8_t> font(256 * 16);
  std::string why;
  EXPECT_FALSE(ConsoleLoadFont(font.data(), &why));
  EXPECT_EQ(why, "KDFONTOP: Operation not permitted");
  EXPECT_EQ(Console.font.charcount, 512u) << "the user's font stays";
}
