// The PC's key words and the US keyboard's layout (see pc_keys.h).
#include "pc_keys.h"

// Holds the key tables and searches them to turn a character into its scan code, its shifted form
// or a whole key word. A character key's scan code comes from its place in its row, so the order
// within a row matters, and plain and shifted must pair up index by index.
const NamedKey NamedKeys[] = {
    {"Up", UpKey},          {"Down", DownKey},
    {"Left", LeftKey},      {"Right", RightKey},
    {"Home", HomeKey},      {"End", EndKey},
    {"PgUp", PageUpKey},    {"PgDn", PageDownKey},
    {"Ins", InsertKey},     {"Del", DeleteKey},
    {"Tab", TabKey},        {"Enter", EnterKey},
    {"Esc", EscKey},        {"Backspace", BackspaceKey},
    {"F1", FunctionKey(1)}, {"F2", FunctionKey(2)},
    {"F3", FunctionKey(3)}, {"F4", FunctionKey(4)},
    {"F5", FunctionKey(5)}, {"F6", FunctionKey(6)},
    {"F7", FunctionKey(7)}, {"F8", FunctionKey(8)},
    {"F9", FunctionKey(9)}, {"F10", F10Key},
};
const int NamedKeyCount = sizeof NamedKeys / sizeof NamedKeys[0];

const UsKeyRow UsKeyRows[UsKeyRowCount] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

uint8_t UsScanCodeOf(uint8_t c) {
  if (c == ' ')
    return UsSpaceScan;
  // 'D' is at index 2 of the row starting at 0x1E, which gives 0x20.
  for (const UsKeyRow &row : UsKeyRows)
    for (int i = 0; row.plain[i]; i++)
      if (uint8_t(row.plain[i]) == c || uint8_t(row.shifted[i]) == c)
        return uint8_t(row.firstScan + i);
  return 0;
}

uint8_t UsShiftedOf(uint8_t c) {
  for (const UsKeyRow &row : UsKeyRows)
    for (int i = 0; row.plain[i]; i++)
      if (uint8_t(row.plain[i]) == c)
        return uint8_t(row.shifted[i]);
  return c;
}

uint16_t UsCharacterKey(uint8_t c) {
  // A character on no key gets scan code 0, so its word is the character code alone.
  return uint16_t(UsScanCodeOf(c) << 8 | c);
}
