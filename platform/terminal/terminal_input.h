// Everything the terminal sends klvt, read by one parser: the keys, as the
// PC keyboard would have given them (BIOS key words, Alt as a held state,
// Ctrl-C as Ctrl-Break), and the replies to klvt's own queries (the
// keyboard-protocol flags, DA1, the OSC 4, 10 and 11 colours). A reply is
// never a key, whenever it comes: one that arrives after klvt stopped
// waiting for it is still recognised, and dropped by whoever no longer
// wants it.
//
// How Alt arrives: with the kitty keyboard protocol the Alt keys report
// press and release (AltDown, AltUp), and so does F10. Elsewhere F10, or a key
// the terminal reports with the Alt modifier (xterm's modifyOtherKeys "CSI 27 ;
// 3 ; 120
// ~", an arrow "CSI 1 ; 3 A"), stands for one press and release of Alt
// (AltPulse). An ESC followed by a character is Esc and that character:
// tmux and GNU screen join an Esc and the key typed soon after it into one
// unit, so "ESC y" cannot tell Alt+y from Esc then y, and Esc then y must
// stay what it is.
//
// A lone ESC is the Esc key only once nothing has followed it within
// EscTimeoutMs; the caller waits that long and then calls Flush. What waits
// then (ESC, ESC [, ESC [ [, ESC O, ESC ], a CSI cut short) was typed: Esc
// and each character after it. A reply or a UTF-8 character on its way
// waits for its rest.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct InputEvent {
  enum Kind {
    Key,              // code is the BIOS key word
    AltPulse,         // one press and release of Alt
    AltDown,          // Alt went down (kitty protocol)
    AltUp,            // the last Alt held came up (kitty protocol)
    Break,            // Ctrl-C: the PC's Ctrl-Break
    KeyboardFlags,    // reply: the terminal speaks the kitty protocol
    DeviceAttributes, // reply to DA1
    ColorReply        // reply to an OSC 4, 10, 11 or 12 query
  } kind;
  uint16_t code = 0;   // Key: the key word; ColorReply: ANSI index, NoIndex,
                       // ForegroundIndex or BackgroundIndex
  uint8_t rgb[3] = {}; // ColorReply: 8-bit red, green, blue
  bool operator==(const InputEvent &o) const {
    return kind == o.kind && code == o.code && rgb[0] == o.rgb[0] &&
           rgb[1] == o.rgb[1] && rgb[2] == o.rgb[2];
  }
  bool IsReply() const { return kind >= KeyboardFlags; }
};

enum : uint16_t {
  NoIndex = 0xFFFF,        // tmux 3.3a answers OSC 4 without one
  ForegroundIndex = 0x100, // the reply to OSC 10: the default foreground
  BackgroundIndex = 0x101, // to OSC 11: the default background
  CursorIndex = 0x102,     // to OSC 12: the cursor's colour
};
enum { EscTimeoutMs = 40 };

class TerminalInput {
public:
  void Feed(const char *bytes, size_t count, std::vector<InputEvent> *out);
  // True while an ESC waits to show whether it begins a sequence.
  bool Pending() const;
  // Nothing more came in time: what is pending counts as typed keys.
  void Flush(std::vector<InputEvent> *out);
  // The kitty protocol is on: Alt comes as press and release events.
  bool kitty = false;

private:
  void Byte(uint8_t b, std::vector<InputEvent> *out);
  void Plain(uint8_t b, std::vector<InputEvent> *out);
  void TypeWaiting(std::vector<InputEvent> *out);
  void Gather(uint8_t b, std::vector<InputEvent> *out);
  void Csi(std::vector<InputEvent> *out);
  void Osc(std::vector<InputEvent> *out);
  void EndOsc(std::vector<InputEvent> *out);
  void ModifiedKey(int key, int modifiers, int event, int text,
                   std::vector<InputEvent> *out);
  void Unicode(uint32_t cp, std::vector<InputEvent> *out);
  void KeyWithModifiers(uint16_t word, int modifiers, int event,
                        std::vector<InputEvent> *out);
  void HoldAlt(int which, bool down, std::vector<InputEvent> *out);

  enum {
    Ground,
    Escape,
    CsiBody,
    Ss3Body,
    LinuxFunction,
    OscBody,
    OscEscape,
    StTail, // an OSC taken as ended at an ESC: drop the backslash of ST
    Utf8,
    MouseReport // the three bytes after "CSI M": button, column, row
  } state_ = Ground;
  enum { SequenceMax = 64 };
  std::string sequence_;  // CSI parameters and final, or the OSC's text
  bool overlong_ = false; // the sequence outgrew SequenceMax: drop it
  // A reply has just ended, and an ESC right after it most likely begins
  // the next one (queries go out in a row): it gets one time-out more
  // before it counts as the Esc key.
  bool replyFollows_ = false;
  uint32_t utf8_ = 0; // the code point being decoded
  int utf8Left_ = 0;  // continuation bytes still to come
  int mouseLeft_ = 0; // bytes of a mouse report still to come
  bool altKeys_[3] =
      {}; // left Alt, right Alt, F10, as the kitty protocol tells
};

// The 8-bit level of a colour component written with 1 to 4 hex digits;
// -1 when the text is no such component.
int ComponentLevel(const std::string &hex);
