// The modelled keyboard as hardware, through its register-level entries:
// the 15-key BIOS buffer, Alt in the shift flags, the Ctrl-Break flag, and
// the key script as a timeline on the clock that the program's waits,
// polls and idle calls move.
#include "machine.h"

#include <gtest/gtest.h>

static Regs Ax(uint16_t ax) {
  Regs r;
  r.ax = ax;
  return r;
}

static std::deque<KeyEvent> Script(const std::string &text) {
  std::deque<KeyEvent> out;
  std::string error;
  EXPECT_TRUE(ParseKeyScript(text, &out, &error)) << error;
  return out;
}

static bool KeyWaiting(Machine &pc) {
  Regs r = Ax(0x0100);
  Interrupt16(pc, r);
  return !r.zero;
}

static uint8_t ShiftFlags(Machine &pc) {
  Regs r = Ax(0x0200);
  Interrupt16(pc, r);
  return r.al();
}

static uint16_t ReadKey(Machine &pc) {
  Regs r = Ax(0x0000);
  Interrupt16(pc, r);
  return r.ax;
}

static void Idle(Machine &pc) {
  Regs r = Ax(0x1680);
  Interrupt2F(pc, r);
}

static void Wait(Machine &pc, uint32_t microseconds) {
  Regs r = Ax(0x8600);
  r.cx = uint16_t(microseconds >> 16);
  r.dx = uint16_t(microseconds);
  Interrupt15(pc, r);
}

static Machine WithScript(const std::string &keys) {
  Machine pc;
  pc.script = Script(keys);
  BeginKeyScript(pc);
  return pc;
}

TEST(ModelKeyboard, KeysComeAtTheirTimesAndStayUntilRead) {
  Machine pc = WithScript("\"ab\"");
  EXPECT_FALSE(KeyWaiting(pc)) << "nothing is typed at once";
  Idle(pc);
  EXPECT_EQ(pc.clock, KeyStepTime) << "the idle call sleeps until the key";
  EXPECT_TRUE(KeyWaiting(pc));
  EXPECT_TRUE(KeyWaiting(pc)) << "the key stays in the buffer";
  EXPECT_EQ(ReadKey(pc), 'a');
  EXPECT_FALSE(KeyWaiting(pc));
  EXPECT_EQ(ReadKey(pc), 'b') << "a read sleeps until the next key";
  EXPECT_EQ(pc.clock, 2u * KeyStepTime);
  EXPECT_FALSE(pc.ended);
  Idle(pc);
  EXPECT_TRUE(pc.stopped) << "sleeping with nothing more to come";
}

TEST(ModelKeyboard, FifteenKeysFitAndTheSixteenthIsLost) {
  Machine pc = WithScript("\"abcdefghijklmnop\"");
  Wait(pc, 30000000); // the program looks away while all 16 are typed
  std::vector<uint16_t> expected;
  for (char c = 'a'; c <= 'o'; c++)
    expected.push_back(uint16_t(c));
  KeyWaiting(pc);
  EXPECT_EQ(KeyBufferWords(pc), expected);
  EXPECT_EQ(pc.lostKeys, 1);
  ReadKey(pc);
  TypeKey(pc, 'q');
  EXPECT_EQ(KeyBufferWords(pc).back(), 'q') << "a read makes room again";
}

// A word of the buffer is two bytes: an odd head or tail, as a program
// might leave them, counts as the buffer's start.
TEST(ModelKeyboard, AnOddBufferPointerCountsAsTheStart) {
  Machine pc;
  for (uint16_t which : {KeyBufferHead, KeyBufferTail}) {
    pc.memory[BiosData + which] = uint8_t(KeyBufferStart + 3);
    pc.memory[BiosData + which + 1] = 0;
  }
  TypeKey(pc, 0x1E61);
  EXPECT_EQ(pc.memory[BiosData + KeyBufferStart], 0x61);
  EXPECT_EQ(pc.memory[BiosData + KeyBufferStart + 1], 0x1E);
  EXPECT_EQ(KeyBufferWords(pc), std::vector<uint16_t>{0x1E61});
}

// Where an IBM PC's BIOS keeps the keyboard: the shift flags at 40:17h
// (Alt is bit 3), the buffer's head and tail at 40:1Ah and 40:1Ch, its
// words from 40:1Eh to 40:3Dh (their bounds again at 40:80h and 40:82h),
// and the Ctrl-Break flag in bit 7 of 40:71h.
TEST(ModelKeyboard, TheBiosDataAreaAsAnIbmPcKeepsIt) {
  Machine pc;
  pc.stopWhenScriptEnds = false;
  uint8_t *bios = &pc.memory[0x400];
  PressAlt(pc);
  EXPECT_EQ(bios[0x17], 0x08);
  ReleaseAlt(pc);
  TypeKey(pc, 0x1E61);
  EXPECT_EQ(bios[0x1A] | bios[0x1B] << 8, 0x1E);
  EXPECT_EQ(bios[0x1C] | bios[0x1D] << 8, 0x20);
  EXPECT_EQ(bios[0x1E] | bios[0x1F] << 8, 0x1E61);
  EXPECT_EQ(bios[0x80] | bios[0x81] << 8, 0x1E) << "the buffer's start";
  EXPECT_EQ(bios[0x82] | bios[0x83] << 8, 0x3E) << "and its end";
  EXPECT_EQ(bios[0x71], 0);
  PressCtrlBreak(pc);
  EXPECT_EQ(bios[0x71], 0x80);
}

TEST(ModelKeyboard, AnAltTapIsDownForItsTimeWhetherSeenOrNot) {
  Machine pc = WithScript("Alt Tab");
  EXPECT_EQ(ShiftFlags(pc) & AltDownBit, 0);
  Idle(pc);
  EXPECT_EQ(ShiftFlags(pc) & AltDownBit, AltDownBit);
  EXPECT_EQ(pc.memory[BiosData + ShiftFlagsByte] & AltDownBit, AltDownBit)
      << "in the BIOS data at 40:17h";
  EXPECT_EQ(ShiftFlags(pc) & AltDownBit, AltDownBit) << "seen once, still down";
  Idle(pc);
  EXPECT_EQ(pc.clock, KeyStepTime + AltTapTime);
  EXPECT_EQ(ShiftFlags(pc) & AltDownBit, 0) << "up after its time";
  EXPECT_EQ(ReadKey(pc), 0x0F09);

  Machine away = WithScript("Alt");
  Wait(away, 5000000);
  EXPECT_EQ(ShiftFlags(away) & AltDownBit, 0)
      << "a tap within a wait is never seen";
}

TEST(ModelKeyboard, ATapFromTheTerminalIsDownAtOnceForItsTime) {
  Machine pc;
  pc.stopWhenScriptEnds = false;
  uint64_t tapped = pc.clock;
  TapAlt(pc);
  EXPECT_EQ(ShiftFlags(pc) & AltDownBit, AltDownBit);
  Idle(pc);
  EXPECT_EQ(pc.clock, tapped + AltTapTime);
  EXPECT_EQ(ShiftFlags(pc) & AltDownBit, 0) << "up after its time";
}

TEST(ModelKeyboard, AnAltThatGoesUpTheMomentItWentDownIsATap) {
  Machine pc;
  pc.stopWhenScriptEnds = false;
  PressAlt(pc);
  ReleaseAlt(pc); // both in one read from a terminal
  EXPECT_EQ(ShiftFlags(pc) & AltDownBit, AltDownBit) << "the program sees it";
  Idle(pc);
  EXPECT_EQ(ShiftFlags(pc) & AltDownBit, 0);
  PressAlt(pc);
  ShiftFlags(pc);
  ReleaseAlt(pc);
  EXPECT_EQ(ShiftFlags(pc) & AltDownBit, 0)
      << "up at once once it has been down";
}

TEST(ModelKeyboard, AltHeldForGoodStopsTheRunWhateverWaits) {
  Machine pc = WithScript("AltDown Up");
  Idle(pc);
  EXPECT_EQ(ShiftFlags(pc) & AltDownBit, AltDownBit);
  Idle(pc);
  EXPECT_EQ(KeyBufferWords(pc), std::vector<uint16_t>{0x4800});
  EXPECT_FALSE(pc.ended);
  Idle(pc);
  EXPECT_TRUE(pc.stopped) << "Alt stays down and nothing more comes";
}

TEST(ModelKeyboard, BreakEmptiesTheBufferRaisesTheFlagAndQueuesAnEmptyKey) {
  Machine pc = WithScript("\"ab\" Break");
  Wait(pc, 10000000);
  KeyWaiting(pc);
  EXPECT_EQ(KeyBufferWords(pc), std::vector<uint16_t>{0x0000});
  EXPECT_EQ(pc.memory[BiosData + BreakFlagByte] & BreakBit, BreakBit);
  EXPECT_EQ(ReadKey(pc), 0);
  EXPECT_EQ(pc.memory[BiosData + BreakFlagByte] & BreakBit, BreakBit)
      << "only a program clears it";
}

TEST(ModelKeyboard, AReadWithNothingToComeStops) {
  Machine pc;
  ReadKey(pc);
  EXPECT_TRUE(pc.stopped);
}

TEST(ModelKeyboard, PollingAloneStopsOnceNothingHappensForLong) {
  Machine pc = WithScript("Up");
  int polls = 0;
  while (!pc.ended && polls < 100000) {
    if (KeyWaiting(pc))
      ReadKey(pc);
    polls++;
  }
  EXPECT_TRUE(pc.stopped);
  EXPECT_GE(pc.clock, KeyStepTime + SpinStopTime);
  EXPECT_LE(pc.clock, KeyStepTime + SpinStopTime + 2 * PollTime);
}

TEST(ModelKeyboard, WithoutTheIdleCallAlStaysAndNothingSleeps) {
  Machine pc = WithScript("Up");
  pc.idleCallSupported = false;
  Regs r = Ax(0x1680);
  Interrupt2F(pc, r);
  EXPECT_EQ(r.ax, 0x1680);
  EXPECT_EQ(pc.clock, 0u);
  EXPECT_TRUE(WaitForKeyboard(pc)) << "a halted CPU sleeps until the key";
  EXPECT_EQ(pc.clock, KeyStepTime);
}
