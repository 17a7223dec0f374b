// The text screen and keyboard toolkit: the desktop's colours, the screen
// primitives and frames, the key reader and the line-input field.
#pragma once
#include "runtime/console.h"
#include "vga/glyph_codes.h"

// The desktop's text colours; every desktop text is written in them unless
// a caller names others.
struct UiColorPair {
  u8 foreground, background;
};
extern UiColorPair UiColors;

// Where the cursor waits for keys: its cell holds a glyph drawn in the
// background colour, so the parked cursor does not show.
enum { CursorParkColumn = 2, CursorParkRow = 2 };

void ParkCursor();
void WriteAt(u8 column, u8 row, u8 background, u8 foreground, Span text);
// WriteAt in UiColors, as nearly every desktop text is written.
void WriteUi(u8 column, u8 row, Span text);
void WriteAttributed(u8 column, u8 row, u8 background, u8 foreground,
                     Span text);
void WriteRepeated(u8 column, u8 row, u8 count, u8 background, u8 foreground,
                   Span text);
void ClearArea(u8 column, u8 row, u8 width, u8 height, u8 background);
void DrawBox(u8 column, u8 row, u8 width, u8 height, u8 background,
             u8 foreground);
void DrawRails(u8 column, u8 row, u8 width, u8 height, u8 background,
               u8 foreground);
void PutCharAttr(u8 character, u8 page, u8 attribute);

// KeyCode: a character and "n" for a character key, the scan code's
// character and "e" for an extended key, " ALT" while Alt is held, empty
// when nothing happened.
typedef Text<4> KeyCode;

// The KeyCodes the program looks for. The cursor keys are extended keys:
// "H", "P", "M" and "K" are their scan codes 48h, 50h, 4Dh and 4Bh.
constexpr Span KeyUp = "He";
constexpr Span KeyDown = "Pe";
constexpr Span KeyRight = "Me";
constexpr Span KeyLeft = "Ke";
constexpr Span KeyEnter = "\rn";
constexpr Span KeyEsc = "\x1bn";
constexpr Span KeyTab = "\tn";
constexpr Span KeyBackspace = "\bn";
constexpr Span KeyCapitalY = "Yn";
constexpr Span KeySmallY = "yn";
constexpr Span KeyAlt = " ALT";

void ReadKeyCode(KeyCode &key);
// ReadKeyCode until it gives something, idling in between.
void NextKeyCode(KeyCode &key);
void WaitAltRelease();
void WaitAnyKey();
// The typed text, or InputCancelled when Esc ended the input.
void InputLine(u8 column, u8 row, u8 maxLength, LongText &text);
constexpr Span InputCancelled = "\x1b"; // the one character 27

inline bool IsCharacterKey(const KeyCode &k) {
  return k.len == 2 && k.ch[1] == 'n';
}
inline bool IsExtendedKey(const KeyCode &k) {
  return k.len == 2 && k.ch[1] == 'e';
}
