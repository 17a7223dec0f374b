// The PC keyboard as its BIOS reports keys: the key words (scan code << 8
// | character code) of the keys that type no character of their own, and
// where the US keyboard has its character keys, whose scan codes come
// with the characters. The terminal home, the key scripts, the page
// (keys.js) and the tmux walk all type keys by these; the page's and the
// walk's copies are written by klvt-keytables, and a test checks them.
#pragma once
#include <cstdint>

enum : uint16_t {
  EscKey = 0x011B,
  BackspaceKey = 0x0E08,
  TabKey = 0x0F09,
  EnterKey = 0x1C0D,
  UpKey = 0x4800,
  DownKey = 0x5000,
  LeftKey = 0x4B00,
  RightKey = 0x4D00,
  HomeKey = 0x4700,
  EndKey = 0x4F00,
  PageUpKey = 0x4900,
  PageDownKey = 0x5100,
  InsertKey = 0x5200,
  DeleteKey = 0x5300,
};

// F1 to F10 have the scan codes 3Bh to 44h and no character.
constexpr uint16_t FunctionKey(int n) {
  return uint16_t((0x3A + n) << 8);
}
enum : uint16_t { F10Key = FunctionKey(10) };

// The keys above under the names key scripts give them.
struct NamedKey {
  const char *name;
  uint16_t word;
};
extern const NamedKey NamedKeys[];
extern const int NamedKeyCount;

// A row of the US keyboard's character keys: the scan code of its first
// key and what each key types, unshifted and shifted.
struct UsKeyRow {
  uint8_t firstScan;
  const char *plain;
  const char *shifted;
};
enum { UsKeyRowCount = 4, UsSpaceScan = 0x39 };
extern const UsKeyRow UsKeyRows[UsKeyRowCount];

// The scan code of the US key that types c, shifted or not; 0 for none.
uint8_t UsScanCodeOf(uint8_t c);
// What Shift makes of the US key that types c unshifted; c for others.
uint8_t UsShiftedOf(uint8_t c);
// The key word typing c on the US keyboard gives.
uint16_t UsCharacterKey(uint8_t c);
