// The PC's key words and the US keyboard's scan codes against the IBM
// PC/AT keyboard's scan code set 1, as its technical reference lists them.
#include "pc_keys.h"

#include <cstring>

#include <gtest/gtest.h>

TEST(PcKeys, TheKeyWordsAreTheBiosOnes) {
  // Each word holds the scan code in its high byte and the character in its low byte: Enter's
  // 0x1C0D is scan code 1C with carriage return 0D. Keys that type no character, such as Up at
  // 0x4800, have a zero low byte.
  static const NamedKey Expected[] = {
      {"Esc", 0x011B},   {"Backspace", 0x0E08}, {"Tab", 0x0F09},
      {"Enter", 0x1C0D}, {"Up", 0x4800},        {"Down", 0x5000},
      {"Left", 0x4B00},  {"Right", 0x4D00},     {"Home", 0x4700},
      {"End", 0x4F00},   {"PgUp", 0x4900},      {"PgDn", 0x5100},
      {"Ins", 0x5200},   {"Del", 0x5300},       {"F1", 0x3B00},
      {"F9", 0x4300},    {"F10", 0x4400}};
  for (const NamedKey &want : Expected) {
    int found = -1;
    // Entries are matched by name, so the table's order is free, and a name in it that is not
    // expected here goes unnoticed.
    for (int i = 0; i < NamedKeyCount; i++)
      if (strcmp(NamedKeys[i].name, want.name) == 0)
        found = i;
    // The assertion ends the test here, so a missing name never indexes the table with -1.
    ASSERT_GE(found, 0) << want.name;
    EXPECT_EQ(NamedKeys[found].word, want.word) << want.name;
  }
}

TEST(PcKeys, EachCharacterHasTheScanCodeOfItsKey) {
  static const struct {
    char plain, shifted;
    uint8_t scan;
  } Keys[] = {{'1', '!', 0x02}, {'0', ')', 0x0B},  {'=', '+', 0x0D},
              {'q', 'Q', 0x10}, {']', '}', 0x1B},  {'a', 'A', 0x1E},
              {'`', '~', 0x29}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C},
              {'m', 'M', 0x32}, {'/', '?', 0x35},  {'\'', '"', 0x28}};
  for (const auto &k : Keys) {
    EXPECT_EQ(UsScanCodeOf(uint8_t(k.plain)), k.scan) << k.plain;
    EXPECT_EQ(UsScanCodeOf(uint8_t(k.shifted)), k.scan) << k.shifted;
    EXPECT_EQ(UsShiftedOf(uint8_t(k.plain)), uint8_t(k.shifted)) << k.plain;
    // A character that is already shifted must come back unchanged.
    EXPECT_EQ(UsShiftedOf(uint8_t(k.shifted)), uint8_t(k.shifted));
  }
  // The same layout as the named keys: scan code 39 above the blank's own code, 20.
  EXPECT_EQ(UsCharacterKey(' '), 0x3920);
  EXPECT_EQ(UsScanCodeOf(0x81), 0); // no US key types it
}
