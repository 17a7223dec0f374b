// The key reader and the line-input field, driven by key scripts: the
// KeyCodes, Alt as a held state, and the field's limits and editing.
#include "program.h"

#include "tui/tui.h"

#include <gtest/gtest.h>

// The bodies run by RunBody capture nothing, so what they read comes back through these two. Codes
// keeps its entries from one test to the next, hence the clear before each run that fills it.
static std::vector<std::string> Codes;
static std::string Typed;

// A failed ASSERT leaves only this helper: the calling test goes on with whatever script was
// parsed.
static void Prepare(Machine &pc, const std::string &keys) {
  std::string error;
  ASSERT_TRUE(ParseKeyScript(keys, &pc.script, &error)) << error;
}

// Reads KeyCodes, skipping empty ones, until the run stops.
static void ReadAll() {
  KeyCode key;
  // The loop has no exit of its own: the run ends inside NextKeyCode, so that last call adds no
  // entry.
  for (;;) {
    NextKeyCode(key);
    Codes.push_back(std::string(key.ch, key.len));
  }
}

TEST(ReadKeyCode, KeyCodesOfTheKeysTheEditorTests) {
  Machine pc;
  Prepare(pc, "Enter Esc Tab Backspace \"Yy\" Up Down Left Right F1 Home");
  Codes.clear();
  EXPECT_EQ(RunBody(pc, ReadAll), 124);
  // A key with a character gives it and "n"; one without gives its scan code as a character and
  // "e". Up is 4800h, and 48h is 'H', hence "He".
  EXPECT_EQ(Codes,
            (std::vector<std::string>{"\rn", "\x1bn", "\tn", "\bn", "Yn", "yn",
                                      "He", "Pe", "Ke", "Me", ";e", "Ge"}));
}

TEST(ReadKeyCode, NothingWaitingIsTheEmptyCode) {
  Machine pc;
  pc.stopWhenScriptEnds = false;
  RunBody(pc, [] {
    KeyCode key;
    // Filled beforehand, so that a call which left the key untouched would fail the test.
    key.Set("xx");
    ReadKeyCode(key);
    Typed = std::string(key.ch, key.len);
  });
  EXPECT_EQ(Typed, "");
}

TEST(ReadKeyCode, AltHeldWinsAndTheWaitingKeyIsLost) {
  Machine pc;
  Prepare(pc, "AltDown \"a\" AltUp \"b\"");
  Codes.clear();
  RunBody(pc, ReadAll);
  // While Alt is held, the "a" that arrives is read in the same call and
  // lost; every call reports Alt until it is released.
  ASSERT_GE(Codes.size(), 3u);
  EXPECT_EQ(Codes.front(), " ALT");
  EXPECT_EQ(Codes.back(), "bn");
  for (size_t i = 0; i + 1 < Codes.size(); i++)
    EXPECT_EQ(Codes[i], " ALT") << i;
}

TEST(WaitAltRelease, ReturnsOnlyAfterTheRelease) {
  Machine pc;
  Prepare(pc, "AltDown \"x\" \"y\" AltUp \"z\"");
  Codes.clear();
  RunBody(pc, [] {
    KeyCode key;
    NextKeyCode(key);
    Codes.push_back(std::string(key.ch, key.len));
    // The first code read was Alt's, so the wait starts with Alt down; the marker after it shows
    // where it returned among the keys.
    WaitAltRelease();
    Codes.push_back("released");
    ReadAll();
  });
  // The wait reads no key: what was typed meanwhile is read afterwards.
  EXPECT_EQ(Codes,
            (std::vector<std::string>{" ALT", "released", "xn", "yn", "zn"}));
}

TEST(WaitAnyKey, AnyKeyOrAltEndsTheWait) {
  for (const char *keys : {"Up", "\"q\"", "Alt", "Esc"}) {
    Machine pc;
    Prepare(pc, keys);
    int code = RunBody(pc, WaitAnyKey);
    EXPECT_EQ(code, 0) << keys;
    // The machine counts cells from 0, so this is column 2, row 2 on the screen.
    EXPECT_EQ(pc.cursorColumn, 1) << "parked";
    EXPECT_EQ(pc.cursorRow, 1);
  }
}

struct InputCase {
  const char *keys;
  const char *result;
  const char *field; // the eight cells from column 10
  int cursorColumn;  // 1-based
};

// Column 10, row 4 counted from 1 are cells 9 to 16 of row 3 in the machine. Typed changes only if
// InputLine returns.
static void InputEight() {
  LongText text;
  InputLine(10, 4, 8, text);
  Typed = std::string(text.ch, text.len);
}

TEST(InputLine, Editing) {
  // Letters past the eighth are dropped, and the cursor then stands at 10 + 8 = 18, just after the
  // field. A key without a character enters the first byte of its code, 'H' for Up. Esc returns
  // 1Bh alone, though the typed text stays on the screen.
  const InputCase cases[] = {
      {"\"abcdefghij\" Enter", "abcdefgh", "abcdefgh", 18},
      {"Enter", "", "        ", 10},
      {"\"ab\" Backspace \"c\" Enter", "ac", "ac      ", 12},
      {"\"abc\" Esc", "\x1b", "abc     ", 13},
      {"Up Enter", "H", "H       ", 11},
      {"Backspace Enter", "", "        ", 10},
      {"\"a\" Backspace Backspace \"b\" Enter", "b", "b       ", 11},
      {"\"abcdefgh\" Backspace \"Z\" Enter", "abcdefgZ", "abcdefgZ", 18},
      {"F1 Left Enter", ";K", ";K      ", 12},
  };
  for (const InputCase &k : cases) {
    Machine pc;
    for (int c = 9; c < 17; c++)
      pc.CellCharacter(c, 3) = '.';
    pc.CellCharacter(9, 3) = ' ';
    for (int c = 10; c < 17; c++)
      pc.CellCharacter(c, 3) = ' ';
    Prepare(pc, k.keys);
    Typed = "?";
    EXPECT_EQ(RunBody(pc,
                      [] {
                        ConsoleGoTo(10, 4);
                        InputEight();
                      }),
              0)
        << k.keys;
    EXPECT_EQ(Typed, k.result) << k.keys;
    std::string field;
    for (int c = 9; c < 17; c++)
      field += char(pc.CellCharacter(c, 3));
    EXPECT_EQ(field, k.field) << k.keys;
    EXPECT_EQ(pc.cursorColumn + 1, k.cursorColumn) << k.keys;
  }
}

// Each read under Alt gives " ALT", whose first character is a blank: "ab" and six blanks fill the
// eight cells, and the x keys are lost.
TEST(InputLine, HoldingAltFillsTheFieldWithBlanks) {
  Machine pc;
  for (int c = 9; c < 20; c++)
    pc.CellCharacter(c, 3) = '.';
  Prepare(pc, "\"ab\" AltDown \"x\" \"x\" \"x\" \"x\" \"x\" \"x\" \"x\" AltUp "
              "Enter");
  RunBody(pc, InputEight);
  EXPECT_EQ(Typed, "ab      ");
  std::string field;
  for (int c = 9; c < 20; c++)
    field += char(pc.CellCharacter(c, 3));
  EXPECT_EQ(field, "ab      ...") << "nothing beyond the field";
}

TEST(InputLine, ControlCharactersAreTakenAndEchoedByTheConsole) {
  Machine pc;
  Prepare(pc, "Key:2207 Enter");
  RunBody(pc, InputEight);
  EXPECT_EQ(Typed, "\a");
  EXPECT_EQ(pc.bells, 1) << "character 7 rings instead of showing";
}
