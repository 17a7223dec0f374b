// The modelled PC through its register-level entries, the way KLVT.COM in
// the emulator meets it: the video BIOS, the key script's names, the DOS
// memory arena and files. The keyboard is in keyboard_test.cpp.
#include "machine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

static Regs Ax(uint16_t ax) {
  Regs r;
  r.ax = ax;
  return r;
}

TEST(ModelVideo, DacWriteKeepsSixBitsAndReadsBack) {
  Machine pc;
  Regs r = Ax(0x1010);
  r.bx = 20;
  r.dx = 0xFF00; // red 255
  r.cx = 0x4001; // green 64, blue 1
  Interrupt10(pc, r);
  Regs q = Ax(0x1015);
  q.bx = 20;
  Interrupt10(pc, q);
  EXPECT_EQ(q.dh(), 63);
  EXPECT_EQ(q.ch(), 0);
  EXPECT_EQ(q.cl(), 1);
}

TEST(ModelVideo, PowerOnDacHoldsTheTextColours) {
  Machine pc;
  const int expect[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
      {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int c = 0; c < 16; c++)
    for (int k = 0; k < 3; k++)
      EXPECT_EQ(pc.dac[pc.paletteRegister[c]][k], expect[c][k]) << c;
}

TEST(ModelVideo, UserFontLoadFromMemory) {
  Machine pc;
  for (int i = 0; i < 32; i++)
    pc.At(0x2000, uint16_t(i)) = uint8_t(i + 1);
  Regs r = Ax(0x1110);
  r.bx = 0x1000; // 16 bytes a glyph, block 0
  r.cx = 2;
  r.dx = 65;
  r.es = 0x2000;
  r.bp = 0;
  Interrupt10(pc, r);
  EXPECT_EQ(pc.font[65 * 16], 1);
  EXPECT_EQ(pc.font[66 * 16 + 15], 32);
  EXPECT_EQ(pc.font[64 * 16], RomFont8x16[64 * 16]);
  EXPECT_EQ(0, memcmp(&pc.font[67 * 16], &RomFont8x16[67 * 16], 16))
      << "CX glyphs and not one more";
  Regs rom = Ax(0x1114);
  Interrupt10(pc, rom);
  EXPECT_EQ(0, memcmp(pc.font, RomFont8x16, FontBytes));
}

// INT 10h AH=00h: the mode, the EGA colours in the DAC, a cleared screen
// unless bit 7 asks to keep it, and the cursor home in the top left corner.
TEST(ModelVideo, ModeSetClearsAndHomesTheCursor) {
  for (int ax : {0x0003, 0x0083}) {
    Machine pc;
    pc.CellCharacter(5, 5) = 'K';
    pc.CellCharacter(0, 0) = 'K';
    pc.CellCharacter(79, 24) = 'K';
    pc.cursorRow = 7, pc.cursorColumn = 9;
    for (int reg : {0, 20, 63})
      pc.dac[reg][0] = pc.dac[reg][1] = pc.dac[reg][2] = 9;
    Regs r = Ax(uint16_t(ax));
    Interrupt10(pc, r);
    // The first 64 DAC registers get the EGA colours again.
    EXPECT_EQ(pc.dac[0][0] + pc.dac[0][1] + pc.dac[0][2], 0);
    EXPECT_EQ(pc.dac[20][0], 42);
    EXPECT_EQ(pc.dac[20][1], 21);
    EXPECT_EQ(pc.dac[20][2], 0);
    EXPECT_EQ(pc.dac[63][0] + pc.dac[63][1] + pc.dac[63][2], 3 * 63);
    EXPECT_EQ(pc.videoMode, 3);
    EXPECT_EQ(pc.cursorRow, 0);
    EXPECT_EQ(pc.cursorColumn, 0);
    for (int cell : {0, 5 * 80 + 5, 25 * 80 - 1})
      EXPECT_EQ(pc.CellCharacter(cell % 80, cell / 80), ax & 0x80 ? 'K' : ' ')
          << cell;
  }
}

// INT 10h AH=13h takes bell, backspace, line feed and carriage return as
// commands, every other byte as a character.
TEST(ModelVideo, WriteStringObeysTheFourControlCharacters) {
  Machine pc;
  memcpy(&pc.memory[0x20000], "AB\bC\tD\r\nE", 10);
  Regs r = Ax(0x1301);
  r.bx = 0x0007;
  r.cx = 10;
  r.dx = 0x0000;
  r.es = 0x2000;
  Interrupt10(pc, r);
  EXPECT_EQ(pc.CellCharacter(0, 0), 'A');
  EXPECT_EQ(pc.CellCharacter(1, 0), 'C') << "the backspace went back over B";
  EXPECT_EQ(pc.CellCharacter(2, 0), '\t') << "a tab is a character here";
  EXPECT_EQ(pc.CellCharacter(3, 0), 'D');
  EXPECT_EQ(pc.CellCharacter(0, 1), 'E');
}

// A position past the screen's edge, as a program may ask for it, keeps
// the cursor on the screen: in the last row and the last column.
TEST(ModelVideo, ACursorPastTheEdgeStaysOnTheScreen) {
  for (uint16_t ax : {uint16_t(0x0200), uint16_t(0x1301)}) {
    Machine pc;
    Regs r = Ax(ax);
    r.dx = 0x1EC8; // row 31, column 201
    Interrupt10(pc, r);
    EXPECT_EQ(pc.cursorRow, 24) << std::hex << ax;
    EXPECT_EQ(pc.cursorColumn, 79) << std::hex << ax;
  }
}

// INT 10h AX=1300h writes the string where DH and DL say and leaves the
// cursor where it stood before the call.
TEST(ModelVideo, WriteStringInModeZeroLeavesTheCursorAlone) {
  Machine pc;
  memcpy(&pc.memory[0x20000], "Hi", 2);
  pc.cursorRow = 7, pc.cursorColumn = 9;
  Regs r = Ax(0x1300);
  r.bx = 0x001E;
  r.cx = 2;
  r.dx = 0x0403; // row 5, column 4
  r.es = 0x2000;
  Interrupt10(pc, r);
  EXPECT_EQ(pc.CellCharacter(3, 4), 'H');
  EXPECT_EQ(pc.CellCharacter(4, 4), 'i');
  EXPECT_EQ(pc.cursorRow, 7);
  EXPECT_EQ(pc.cursorColumn, 9);
}

// INT 10h AH=0Fh: 80 columns in AH, the mode in AL, the page (0) in BH.
TEST(ModelVideo, VideoStateNamesColumnsModeAndPage) {
  Machine pc;
  Regs r = Ax(0x0F00);
  r.bx = 0x1234;
  Interrupt10(pc, r);
  EXPECT_EQ(r.ax, 0x5003);
  EXPECT_EQ(r.bx, 0x0034);
}

// The dumps of the screen: the cells, each row's characters and then each
// cell's attribute in hexadecimal, and the text alone, from row and
// column 1.
TEST(ModelVideo, ScreenCellsFromTheFirstColumn) {
  Machine pc;
  pc.CellCharacter(0, 0) = 'A';
  pc.CellAttribute(0, 0) = 0x1E;
  pc.CellCharacter(79, 24) = 'Z';
  std::string cells = ScreenCells(pc);
  EXPECT_EQ(cells.substr(0, 6), "01 |A ");
  EXPECT_EQ(cells.substr(cells.find('\n') + 1, 7), "   1E07");
  EXPECT_NE(cells.find("Z|\n"), std::string::npos);
  std::string text = ScreenText(pc);
  EXPECT_EQ(text.substr(0, 2), "A ") << "the text dump from row 1 too";
  EXPECT_EQ(text.size(), 25u * 81);
}

TEST(ModelVideo, WriteStringMovesTheCursorCharAttrDoesNot) {
  Machine pc;
  memcpy(&pc.memory[0x20000], "Hi", 2);
  Regs r = Ax(0x1301);
  r.bx = 0x001E;
  r.cx = 2;
  r.dx = 0x0403; // row 5, column 4
  r.es = 0x2000;
  Interrupt10(pc, r);
  EXPECT_EQ(pc.CellCharacter(3, 4), 'H');
  EXPECT_EQ(pc.CellAttribute(4, 4), 0x1E);
  EXPECT_EQ(pc.cursorColumn, 5);
  pc.cursorRow = 24, pc.cursorColumn = 79;
  Regs w = Ax(0x09E2);
  w.bx = 0x0007;
  w.cx = 1;
  Interrupt10(pc, w);
  EXPECT_EQ(pc.CellCharacter(79, 24), 0xE2);
  EXPECT_EQ(pc.cursorColumn, 79);
  EXPECT_EQ(pc.CellCharacter(0, 0), ' ') << "nothing scrolled";
}

TEST(ModelVideo, CursorShapeWithAndWithoutEmulation) {
  Machine pc;
  int first, last;
  Regs off = Ax(0x1201);
  off.bx = 0x34;
  Interrupt10(pc, off);
  Regs shape = Ax(0x0100);
  shape.cx = 0x0C0D;
  Interrupt10(pc, shape);
  pc.ShownCursor(&first, &last);
  EXPECT_EQ(first, 12);
  EXPECT_EQ(last, 13);
  shape.cx = 0x0607;
  Interrupt10(pc, shape);
  pc.ShownCursor(&first, &last);
  EXPECT_EQ(first, 6) << "taken as it is while emulation is off";
  Regs on = Ax(0x1200);
  on.bx = 0x34;
  Interrupt10(pc, on);
  pc.ShownCursor(&first, &last);
  EXPECT_EQ(first, 6) << "switching emulation on moves no cursor";
  Interrupt10(pc, shape);
  pc.ShownCursor(&first, &last);
  EXPECT_EQ(first, 13);
  EXPECT_EQ(last, 14);
  Regs read = Ax(0x0300);
  Interrupt10(pc, read);
  EXPECT_EQ(read.cx, 0x0607) << "the BIOS gives back what it was given";
}

static std::deque<KeyEvent> Script(const std::string &text) {
  std::deque<KeyEvent> out;
  std::string error;
  EXPECT_TRUE(ParseKeyScript(text, &out, &error)) << error;
  return out;
}

TEST(KeyScript, Names) {
  auto s = Script("Up Down Left Right Tab Enter Esc Backspace F1 F10 \"aY\" "
                  "Alt AltDown AltUp Break Key:2C1A Home End PgUp PgDn Ins "
                  "Del Space Key:4400");
  std::vector<uint16_t> keys;
  for (const KeyEvent &e : s)
    keys.push_back(e.kind == KeyEvent::Key ? e.code
                                           : uint16_t(0xF000 + e.kind));
  EXPECT_EQ(keys, (std::vector<uint16_t>{
                      0x4800, 0x5000, 0x4B00, 0x4D00, 0x0F09, 0x1C0D, 0x011B,
                      0x0E08, 0x3B00, 0xF001, 'a',    'Y',    0xF001, 0xF002,
                      0xF003, 0xF004, 0x2C1A, 0x4700, 0x4F00, 0x4900, 0x5100,
                      0x5200, 0x5300, 0x3920, 0x4400}));
  for (const KeyEvent &e : s)
    EXPECT_EQ(e.after, KeyStepTime) << "one step after the other";
  std::deque<KeyEvent> out;
  std::string error;
  EXPECT_FALSE(ParseKeyScript("Up Sideways", &out, &error));
  EXPECT_EQ(error, "unknown key name: Sideways");
  EXPECT_FALSE(ParseKeyScript("\"open", &out, &error));
  EXPECT_FALSE(ParseKeyScript("F11", &out, &error));
}

// The PC's keyboard types code page 437: a character written in UTF-8 in
// a script is typed as its code there (ü is 81h, ▒ B1h, ß E1h).
TEST(KeyScript, QuotedTextIsTypedInCodePage437) {
  std::vector<uint16_t> keys;
  for (const KeyEvent &e : Script("\"gr\xC3\xBCn\xE2\x96\x92\xC3\x9F\""))
    keys.push_back(e.code);
  EXPECT_EQ(keys, (std::vector<uint16_t>{'g', 'r', 0x81, 'n', 0xB1, 0xE1}));
  std::deque<KeyEvent> out;
  std::string error;
  EXPECT_FALSE(ParseKeyScript("\"\xE2\x82\xAC\"", &out, &error));
  EXPECT_EQ(error, "code page 437 has no \xE2\x82\xAC");
}

static Regs Allocate(Machine &pc, uint16_t paragraphs) {
  Regs r = Ax(0x4800);
  r.bx = paragraphs;
  Interrupt21(pc, r);
  return r;
}

TEST(ModelDos, BestFitTakesTheSmallestBlockThatFits) {
  Machine pc;
  pc.SetFreeParagraphs(0x3000);
  Regs a = Allocate(pc, 0x100), b = Allocate(pc, 0x1000),
       c = Allocate(pc, 0x80);
  ASSERT_FALSE(a.carry || b.carry || c.carry);
  Regs freeB = Ax(0x4900);
  freeB.es = b.ax;
  Interrupt21(pc, freeB);
  Regs freeA = Ax(0x4900);
  freeA.es = a.ax;
  Interrupt21(pc, freeA);
  // Free now: 100h at a, 1000h at b, and the rest after c.
  Regs strategy = Ax(0x5801);
  strategy.bx = 1;
  Interrupt21(pc, strategy);
  EXPECT_EQ(pc.allocationStrategy, 1);
  Regs best = Allocate(pc, 0x100);
  EXPECT_EQ(best.ax, a.ax);
  Regs next = Allocate(pc, 0x800);
  EXPECT_EQ(next.ax, b.ax);
}

TEST(ModelDos, RefusalSaysTheLargestBlock) {
  Machine pc;
  pc.SetFreeParagraphs(255);
  Regs r = Allocate(pc, 256);
  EXPECT_TRUE(r.carry);
  EXPECT_EQ(r.ax, 8);
  EXPECT_EQ(r.bx, 255);
  EXPECT_FALSE(Allocate(pc, 255).carry);
}

TEST(ModelDos, ResizeTheProgramsBlock) {
  Machine pc;
  pc.SetFreeParagraphs(0);
  EXPECT_TRUE(Allocate(pc, 1).carry);
  // A .COM owns everything at start; shrinking gives the rest back.
  pc.arena = {{ProgramSegment, 0x8000, false}};
  Regs shrink = Ax(0x4A00);
  shrink.es = ProgramSegment;
  shrink.bx = 0x1000;
  Interrupt21(pc, shrink);
  EXPECT_FALSE(shrink.carry);
  Regs r = Allocate(pc, 256);
  EXPECT_FALSE(r.carry);
  EXPECT_EQ(r.ax, ProgramSegment + 0x1000);
}

class ModelFiles : public ::testing::Test {
protected:
  Machine pc;
  char dir[64] = "/tmp/klvt-model-XXXXXX";
  void SetUp() override {
    ASSERT_TRUE(mkdtemp(dir));
    pc.directory = dir;
  }
  void TearDown() override {
    std::string cmd = std::string("rm -rf ") + dir;
    ASSERT_EQ(system(cmd.c_str()), 0);
  }
  Regs Path(uint16_t ax, const char *name) {
    strcpy(reinterpret_cast<char *>(&pc.memory[0x30000]), name);
    Regs r = Ax(ax);
    r.ds = 0x3000;
    r.dx = 0;
    Interrupt21(pc, r);
    return r;
  }
  Regs Io(uint16_t ax, uint16_t handle, uint16_t count) {
    Regs r = Ax(ax);
    r.bx = handle;
    r.cx = count;
    r.ds = 0x3100;
    Interrupt21(pc, r);
    return r;
  }
};

TEST_F(ModelFiles, CreateWriteReadBack) {
  Regs c = Path(0x3C00, "abc.pl");
  ASSERT_FALSE(c.carry);
  memcpy(&pc.memory[0x31000], "ab\x1a\r\n@", 6);
  Regs w = Io(0x4000, c.ax, 6);
  EXPECT_FALSE(w.carry);
  EXPECT_EQ(w.ax, 6);
  EXPECT_FALSE(Io(0x3E00, c.ax, 0).carry);
  Regs o = Path(0x3D00, "abc.pl");
  ASSERT_FALSE(o.carry);
  memset(&pc.memory[0x31000], 0, 16);
  Regs r = Io(0x3F00, o.ax, 16);
  EXPECT_EQ(r.ax, 6) << "bytes come back as they were written";
  EXPECT_EQ(0, memcmp(&pc.memory[0x31000], "ab\x1a\r\n@", 6));
  EXPECT_EQ(Io(0x3F00, o.ax, 16).ax, 0) << "end of file";
  Io(0x3E00, o.ax, 0);
  EXPECT_TRUE(Io(0x3E00, o.ax, 0).carry) << "closed twice";
}

TEST_F(ModelFiles, Errors) {
  Regs o = Path(0x3D00, "none.pl");
  EXPECT_TRUE(o.carry);
  EXPECT_EQ(o.ax, 2);
  EXPECT_EQ(Path(0x3C00, "no/such/dir.pl").ax, 3);
  EXPECT_TRUE(Io(0x3F00, 99, 1).carry);
}

TEST_F(ModelFiles, RenameNeverReplacesAFile) {
  Io(0x3E00, Path(0x3C00, "a").ax, 0);
  Io(0x3E00, Path(0x3C00, "b").ax, 0);
  strcpy(reinterpret_cast<char *>(&pc.memory[0x30000]), "a");
  strcpy(reinterpret_cast<char *>(&pc.memory[0x30100]), "b");
  Regs r = Ax(0x5600);
  r.ds = r.es = 0x3000;
  r.dx = 0;
  r.di = 0x100;
  Interrupt21(pc, r);
  EXPECT_TRUE(r.carry);
  EXPECT_EQ(r.ax, 5);
}

TEST(ModelDos, ExitEndsTheRunWithItsCode) {
  Machine pc;
  Regs r = Ax(0x4C2A);
  Interrupt21(pc, r);
  EXPECT_TRUE(pc.ended);
  EXPECT_FALSE(pc.stopped);
  EXPECT_EQ(pc.exitCode, 42);
}

// DOS's program segment prefix for a .COM: INT 20h at its start, the
// command tail's length at 80h, its characters from 81h and a carriage
// return after them.
TEST(ModelDos, TheCommandTailInTheProgramSegmentPrefix) {
  Machine pc;
  pc.commandTail = " 1 2 3 4";
  for (unsigned i = 0; i < 12; i++)
    pc.memory[0x22 * 4 + i] = uint8_t(0x40 + i);
  BeginRun(pc);
  const uint8_t *psp = &pc.memory[uint32_t(ProgramSegment) << 4];
  EXPECT_EQ(psp[0], 0xCD);
  EXPECT_EQ(psp[1], 0x20);
  EXPECT_EQ(psp[0x80], 8);
  EXPECT_EQ(std::string((const char *)psp + 0x81, 8), " 1 2 3 4");
  EXPECT_EQ(psp[0x89], 0x0D);
  EXPECT_EQ(0, memcmp(psp + 0x0A, &pc.memory[0x22 * 4], 12))
      << "the vectors of INT 22h, 23h and 24h at 0Ah";
  EXPECT_EQ(psp[2] | psp[3] << 8, 0xA000) << "the top of 640 KB";
}

TEST(ModelState, SavedAndLoaded) {
  Machine a;
  a.dac[20][0] = 11;
  a.font[100] = 0x5A;
  a.CellCharacter(3, 4) = 'k';
  a.cursorRow = 7;
  a.cursorColumn = 40;
  a.SetCursorShape(2, 3);
  std::string path = "/tmp/klvt-state-test-" + std::to_string(getpid());
  ASSERT_TRUE(SaveMachineState(a, path));
  Machine b;
  ASSERT_TRUE(LoadMachineState(b, path));
  EXPECT_EQ(b.dac[20][0], 11);
  EXPECT_EQ(b.font[100], 0x5A);
  EXPECT_EQ(b.CellCharacter(3, 4), 'k');
  EXPECT_EQ(b.cursorRow, 7);
  EXPECT_EQ(b.cursorColumn, 40);
  EXPECT_EQ(b.cursorFirst, 2);
  a.memory[BiosData] = 0x11;
  a.memory[BiosData + 0xFF] = 0x77; // the BIOS data area's 256 bytes
  a.allocationStrategy = 0x0102;
  a.SetFreeParagraphs(0x1234);
  ASSERT_TRUE(SaveMachineState(a, path));
  ASSERT_TRUE(LoadMachineState(b, path));
  EXPECT_EQ(b.allocationStrategy, 0x0102);
  EXPECT_EQ(b.freeParagraphs, 0x1234);
  EXPECT_EQ(b.memory[BiosData], 0x11);
  EXPECT_EQ(b.memory[BiosData + 0xFF], 0x77);
  for (bool emulation : {false, true}) {
    a.cursorEmulation = emulation;
    ASSERT_TRUE(SaveMachineState(a, path));
    ASSERT_TRUE(LoadMachineState(b, path));
    EXPECT_EQ(b.cursorEmulation, emulation);
  }
  std::ofstream(path) << "garbage";
  Machine c;
  EXPECT_FALSE(LoadMachineState(c, path));
  EXPECT_EQ(c.dac[20][0], 42) << "a bad file changes nothing";
  unlink(path.c_str());
}

TEST_F(ModelFiles, CreateNewRefusesATakenName) {
  Regs c = Path(0x5B00, "new.tmp");
  ASSERT_FALSE(c.carry);
  Io(0x3E00, c.ax, 0);
  Regs again = Path(0x5B00, "new.tmp");
  EXPECT_TRUE(again.carry);
  EXPECT_EQ(again.ax, 80) << "file exists";
}

// What DOSBox does with the names a user may type, as its drive shows.
TEST_F(ModelFiles, NamesAsDosTakesThem) {
  Io(0x3E00, Path(0x3C00, "A b.pl").ax, 0);
  EXPECT_EQ(access((std::string(dir) + "/Ab.pl").c_str(), F_OK), 0)
      << "blanks are left out";
  Regs o = Path(0x3D00, "ab.PL");
  EXPECT_FALSE(o.carry) << "capitals and small letters alike";
  Io(0x3E00, o.ax, 0);
  EXPECT_EQ(Path(0x5B00, "AB.pl").ax, 80);
  Regs plus = Path(0x3C00, "a+$#'~.pl");
  EXPECT_FALSE(plus.carry) << "signs that DOS takes in a name";
  Io(0x3E00, plus.ax, 0);
  static const struct {
    const char *name;
    uint16_t error;
  } refused[] = {{"a.b.pl", 3}, {" a.pl", 2},  {"[.pl", 3}, {"a=b.pl", 3},
                 {"a;b.pl", 3}, {"nul.pl", 5}, {"CON", 5},  {"Aux.txt", 5}};
  for (const auto &c : refused) {
    Regs r = Path(0x3C00, c.name);
    EXPECT_TRUE(r.carry) << c.name;
    EXPECT_EQ(r.ax, c.error) << c.name;
    EXPECT_TRUE(Path(0x4100, c.name).carry) << c.name;
  }
  strcpy(reinterpret_cast<char *>(&pc.memory[0x30000]), "ab.pl");
  strcpy(reinterpret_cast<char *>(&pc.memory[0x30100]), "nul.pl");
  Regs r = Ax(0x5600);
  r.ds = r.es = 0x3000;
  r.dx = 0;
  r.di = 0x100;
  Interrupt21(pc, r);
  EXPECT_TRUE(r.carry) << "no file takes a device's name";
  EXPECT_FALSE(Path(0x4100, "aB.pL").carry);
  EXPECT_TRUE(Path(0x3D00, "ab.pl").carry) << "deleted";
}

// DOS's folders: "\\" or "/" between them, C: the machine's directory,
// which ".." never leaves.
TEST_F(ModelFiles, FoldersAsDosHasThem) {
  mkdir((std::string(dir) + "/sub").c_str(), 0755);
  static const struct {
    const char *name, *file; // file: where it lands, or null for refused
  } cases[] = {{"sub\\a.pl", "sub/a.pl"}, {"c:\\SUB/b.pl", "sub/b.pl"},
               {"sub\\..\\c.pl", "c.pl"}, {".\\d.pl", "d.pl"},
               {"C:e.pl", "e.pl"},        {"..\\x.pl", nullptr},
               {"../x.pl", nullptr},      {"sub/../../x.pl", nullptr},
               {"d:x.pl", nullptr},       {"sub\\", nullptr}};
  for (const auto &c : cases) {
    Regs r = Path(0x3C00, c.name);
    EXPECT_EQ(r.carry, c.file == nullptr) << c.name;
    if (!c.file) {
      EXPECT_EQ(r.ax, 3) << c.name;
      continue;
    }
    Io(0x3E00, r.ax, 0);
    EXPECT_EQ(access((std::string(dir) + "/" + c.file).c_str(), F_OK), 0)
        << c.name;
  }
  std::string parent = std::string(dir) + "/../x.pl";
  EXPECT_NE(access(parent.c_str(), F_OK), 0) << "nothing outside";
}

TEST_F(ModelFiles, ADirectoryIsNoFile) {
  mkdir((std::string(dir) + "/sub.pl").c_str(), 0755);
  Regs o = Path(0x3D00, "sub.pl");
  EXPECT_TRUE(o.carry);
  EXPECT_EQ(o.ax, 5);
}

TEST_F(ModelFiles, AReadOnlyDirectoryRefusesNewNames) {
  Regs c = Path(0x3C00, "old.pl");
  Io(0x3E00, c.ax, 0);
  pc.directoryReadOnly = true;
  EXPECT_EQ(Path(0x3C00, "a.pl").ax, 5);
  EXPECT_EQ(Path(0x5B00, "a.pl").ax, 5);
  EXPECT_EQ(Path(0x4100, "old.pl").ax, 5);
  Regs o = Path(0x3D00, "old.pl");
  EXPECT_FALSE(o.carry) << "reading is allowed";
}

// Only a full disk is a short count: any other failure of the host's
// write is an error the program hears of.
TEST_F(ModelFiles, AWriteThatFailsOtherwiseIsAnError) {
  Regs c = Path(0x3C00, "a.pl");
  ASSERT_FALSE(c.carry);
  close(pc.files[c.ax]); // the host's file is gone under the handle
  Regs w = Io(0x4000, c.ax, 6);
  EXPECT_TRUE(w.carry);
  EXPECT_NE(w.ax, 0);
  pc.files.clear();
}

TEST_F(ModelFiles, AFullDiskWritesWhatFitsAndSaysHowMuch) {
  Regs c = Path(0x3C00, "a.pl");
  pc.diskFreeBytes = 4;
  Regs w = Io(0x4000, c.ax, 6);
  EXPECT_FALSE(w.carry) << "DOS tells a full disk by the count";
  EXPECT_EQ(w.ax, 4);
  EXPECT_EQ(Io(0x4000, c.ax, 6).ax, 0);
}
