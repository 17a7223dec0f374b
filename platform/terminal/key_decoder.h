// Terminal input as the PC keyboard would have given it: BIOS key words
// (scan code << 8 | character code), the Alt key as a held state, and
// Ctrl-C as Ctrl-Break. Also picks out the terminal's replies to the
// keyboard-protocol query (kitty's "CSI ? flags u") and to DA1.
//
// Two ways Alt arrives: with the kitty keyboard protocol the Alt keys
// report press and release (AltDown, AltUp); elsewhere F10, or Alt with a
// key (ESC prefix), stands for one press and release (AltPulse). A lone ESC
// is the Esc key only once no more bytes follow it in EscTimeoutMs; the
// caller waits that long and then calls Flush.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TerminalKey {
  enum Kind {
    Key,             // code is the BIOS key word
    AltPulse,        // one press and release of Alt
    AltDown,         // an Alt key went down (kitty protocol)
    AltUp,           // the last Alt key held came up (kitty protocol)
    Break,           // Ctrl-C: the PC's Ctrl-Break
    KeyboardFlags,   // the terminal speaks the kitty protocol
    DeviceAttributes // the DA1 reply
  } kind;
  uint16_t code;
  bool operator==(const TerminalKey &o) const {
    return kind == o.kind && code == o.code;
  }
};

enum { EscTimeoutMs = 40 };

class KeyDecoder {
public:
  void Feed(const char *bytes, size_t count, std::vector<TerminalKey> *out);
  // True while an ESC waits to show whether it begins a sequence.
  bool Pending() const { return state_ != Ground && state_ != Utf8; }
  // No more bytes came: what is pending counts as typed keys.
  void Flush(std::vector<TerminalKey> *out);
  // The kitty protocol is on: Alt+key stands for nothing but the Alt state
  // the terminal reports, and F10 is the F10 key.
  bool kitty = false;

private:
  void Byte(uint8_t b, std::vector<TerminalKey> *out);
  void Plain(uint8_t b, std::vector<TerminalKey> *out);
  void Csi(std::vector<TerminalKey> *out);
  void KittyKey(int key, int modifiers, int event, int text,
                std::vector<TerminalKey> *out);
  void Ss3(uint8_t final, std::vector<TerminalKey> *out);
  void Unicode(uint32_t cp, std::vector<TerminalKey> *out);
  void KeyWithModifiers(uint16_t word, int modifiers, int event,
                        std::vector<TerminalKey> *out);

  enum {
    Ground,
    Escape,
    CsiBody,
    Ss3Body,
    LinuxFunction,
    Utf8
  } state_ = Ground;
  enum { SequenceMax = 48 };
  std::string sequence_; // CSI parameters, intermediates and final
  uint32_t utf8_ = 0;    // the code point being decoded
  int utf8Left_ = 0;     // continuation bytes still to come
  bool altKeys_[2] = {}; // left and right Alt, as the kitty protocol tells
};
