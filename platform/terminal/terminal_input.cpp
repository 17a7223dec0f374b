// Parsing terminal input: legacy key sequences (xterm, VTE, tmux, screen,
// the Linux console), xterm's modifyOtherKeys, the kitty keyboard
// protocol's CSI u events and UTF-8 text, into what the PC keyboard BIOS
// would report; and the replies to klvt's queries.
#include "terminal_input.h"

#include <cstdlib>

#include "hex.h"
#include "machine.h"
#include "pc_keys.h"

namespace {
// Kitty's numbers for the keys without a character.
enum {
  KittyLeftAlt = 57443,
  KittyRightAlt = 57449,
  KittyKeypadZero = 57399,
  KittyKeypadDelete = 57426,
  KittyPrivateFirst = 57344,
};

// Ctrl with a key: the BIOS gives the key's scan code and the control
// character, which is the key's character less 40h (a letter, or one of
// \ ] ^ _); Ctrl-H, Ctrl-I and Ctrl-M are Backspace, Tab and Enter.
uint16_t ControlKey(uint8_t c) {
  switch (c) {
  case 0x08:
  case 0x7F:
    return BackspaceKey;
  case 0x09:
    return TabKey;
  case 0x0D:
    return EnterKey;
  }
  if ((c >= 1 && c <= 26) || (c >= 0x1C && c <= 0x1F))
    return uint16_t(UsScanCodeOf(uint8_t(c | 0x40)) << 8 | c);
  return 0;
}

// Parameters of a CSI sequence: fields split by ';', sub-fields by ':'.
struct Params {
  int value[4][3] = {};
  bool given[4][3] = {};
  int Get(int field, int sub, int otherwise) const {
    return field < 4 && sub < 3 && given[field][sub] ? value[field][sub]
                                                     : otherwise;
  }
};

Params ParseParams(const std::string &s) {
  Params p;
  int field = 0, sub = 0;
  for (char c : s) {
    if (c == ';') {
      field++, sub = 0;
    } else if (c == ':') {
      sub++;
    } else if (c >= '0' && c <= '9' && field < 4 && sub < 3) {
      p.given[field][sub] = true;
      p.value[field][sub] = (p.value[field][sub] * 10 + (c - '0')) % 1000000;
    }
  }
  return p;
}

uint16_t TildeKey(int n) {
  switch (n) {
  case 1:
  case 7:
    return HomeKey;
  case 2:
    return InsertKey;
  case 3:
    return DeleteKey;
  case 4:
  case 8:
    return EndKey;
  case 5:
    return PageUpKey;
  case 6:
    return PageDownKey;
  case 11:
  case 12:
  case 13:
  case 14:
  case 15:
    return FunctionKey(n - 10);
  case 17:
  case 18:
  case 19:
  case 20:
  case 21:
    return FunctionKey(n - 11);
  }
  return 0;
}

uint16_t LetterKey(char final) {
  switch (final) {
  case 'A':
    return UpKey;
  case 'B':
    return DownKey;
  case 'C':
    return RightKey;
  case 'D':
    return LeftKey;
  case 'H':
    return HomeKey;
  case 'F':
    return EndKey;
  case 'P':
    return FunctionKey(1);
  case 'Q':
    return FunctionKey(2);
  case 'R':
    return FunctionKey(3);
  case 'S':
    return FunctionKey(4);
  }
  return 0;
}

// Kitty's key numbers for the keypad, in its order from KP_0.
uint16_t KeypadKey(int n) {
  static const uint16_t keys[] = {
      '0',     '1',       '2',         '3',     '4',     '5',       '6',
      '7',     '8',       '9',         '.',     '/',     '*',       '-',
      '+',     EnterKey,  '=',         0,       LeftKey, RightKey,  UpKey,
      DownKey, PageUpKey, PageDownKey, HomeKey, EndKey,  InsertKey, DeleteKey};
  uint16_t k = keys[n - KittyKeypadZero];
  return k < 0x100 ? UsCharacterKey(uint8_t(k)) : k;
}
} // namespace

int ComponentLevel(const std::string &hex) {
  long value = HexValue(hex);
  if (hex.empty() || hex.size() > 4 || value < 0)
    return -1;
  long top = (1L << (4 * hex.size())) - 1;
  return int((value * 255 + top / 2) / top);
}

void TerminalInput::Feed(const char *bytes, size_t count,
                         std::vector<InputEvent> *out) {
  for (size_t i = 0; i < count; i++)
    Byte(uint8_t(bytes[i]), out);
}

// A reply ("CSI ?", an OSC with text) is on its way and will end by
// itself; only the start of a sequence may be a key waiting for company.
bool TerminalInput::Pending() const {
  switch (state_) {
  case Escape:
  case Ss3Body:
  case LinuxFunction:
    return true;
  case CsiBody:
    return sequence_.empty() || sequence_[0] != '?';
  case OscBody:
    return sequence_.empty();
  case OscEscape:
    return true;
  default:
    return false;
  }
}

static void PushKey(uint16_t word, std::vector<InputEvent> *out) {
  InputEvent e{InputEvent::Key};
  e.code = word;
  out->push_back(e);
}

static void Push(InputEvent::Kind kind, std::vector<InputEvent> *out) {
  out->push_back(InputEvent{kind});
}

void TerminalInput::Flush(std::vector<InputEvent> *out) {
  if (!Pending())
    return;
  if (replyFollows_ && state_ != OscEscape) {
    replyFollows_ = false; // one more time-out for the next reply
    return;
  }
  if (state_ == OscEscape) {
    // rxvt-unicode's lone ESC, or an ST split by the pause: a backslash
    // still to come is the rest of it.
    EndOsc(out);
    state_ = StTail;
    return;
  }
  TypeWaiting(out);
}

// No terminal pauses inside a key's sequence, so what waits at the time-out
// was typed: Esc, and each character after it (a paste, or an Esc that a
// multiplexer joined with the keys typed soon after it).
void TerminalInput::TypeWaiting(std::vector<InputEvent> *out) {
  PushKey(EscKey, out);
  switch (state_) {
  case CsiBody:
    PushKey(UsCharacterKey('['), out);
    if (!overlong_)
      for (char c : sequence_)
        PushKey(UsCharacterKey(uint8_t(c)), out);
    break;
  case LinuxFunction:
    PushKey(UsCharacterKey('['), out);
    PushKey(UsCharacterKey('['), out);
    break;
  case Ss3Body:
    PushKey(UsCharacterKey('O'), out);
    break;
  case OscBody:
    PushKey(UsCharacterKey(']'), out);
    break;
  default:
    break;
  }
  state_ = Ground;
}

void TerminalInput::Byte(uint8_t b, std::vector<InputEvent> *out) {
  switch (state_) {
  case Ground:
    replyFollows_ &= b == 0x1B;
    Plain(b, out);
    return;
  case StTail:
    state_ = Ground;
    if (b != '\\')
      Byte(b, out);
    return;
  case Escape:
    sequence_.clear();
    overlong_ = false;
    replyFollows_ &= b == '[' || b == ']';
    if (b == '[') {
      state_ = CsiBody;
    } else if (b == 'O') {
      state_ = Ss3Body;
    } else if (b == ']') {
      state_ = OscBody;
    } else if (b == 0x1B) {
      PushKey(EscKey, out);
    } else {
      PushKey(EscKey, out);
      state_ = Ground;
      Plain(b, out);
    }
    return;
  case CsiBody:
    if (sequence_.empty() && b == '[') {
      state_ = LinuxFunction;
    } else if (b >= 0x40 && b <= 0x7E) {
      sequence_ += char(b);
      state_ = Ground;
      if (!overlong_)
        Csi(out);
    } else {
      Gather(b, out);
    }
    return;
  case Ss3Body:
    state_ = Ground;
    if (uint16_t k = LetterKey(char(b)))
      KeyWithModifiers(k, 1, 1, out);
    return;
  case LinuxFunction:
    state_ = Ground;
    if (b >= 'A' && b <= 'E')
      KeyWithModifiers(FunctionKey(b - 'A' + 1), 1, 1, out);
    return;
  case OscBody:
    // Ended by BEL, by ST, or by an ESC that begins the next sequence:
    // rxvt-unicode ends its replies to a query ended by ST with the ESC of
    // ST alone. No reply holds other control characters: one of those
    // means the OSC was cut off, and the byte is taken afresh.
    if (b == 0x07) {
      EndOsc(out);
    } else if (b == 0x1B) {
      state_ = OscEscape;
    } else {
      Gather(b, out);
    }
    return;
  case OscEscape:
    EndOsc(out);
    if (b == 0x1B) {
      state_ = Escape; // rxvt-unicode: the lone ESC was the end
    } else if (b != '\\') {
      state_ = Escape; // the ESC begins what comes next
      Byte(b, out);
    }
    return;
  case MouseReport:
    if (--mouseLeft_ == 0)
      state_ = Ground;
    return;
  case Utf8:
    if ((b & 0xC0) != 0x80) {
      state_ = Ground;
      Plain(b, out);
      return;
    }
    utf8_ = utf8_ << 6 | (b & 0x3F);
    if (--utf8Left_ == 0) {
      state_ = Ground;
      Unicode(utf8_, out);
    }
    return;
  }
}

// An OSC that ended whole: an answer, or something to drop. One cut off
// by a new sequence fails the reply's syntax and is dropped too.
void TerminalInput::EndOsc(std::vector<InputEvent> *out) {
  state_ = Ground;
  replyFollows_ = true;
  if (!overlong_)
    Osc(out);
}

// A byte inside a CSI or OSC that does not end it. A control byte means
// the sequence was broken off: drop it, and take the byte afresh.
void TerminalInput::Gather(uint8_t b, std::vector<InputEvent> *out) {
  if (b < 0x20) {
    state_ = Ground;
    Plain(b, out);
  } else if (sequence_.size() < SequenceMax) {
    sequence_ += char(b);
  } else {
    overlong_ = true;
  }
}

void TerminalInput::Plain(uint8_t b, std::vector<InputEvent> *out) {
  if (b == 0x1B) {
    state_ = Escape;
  } else if (b == 0x03) {
    Push(InputEvent::Break, out);
  } else if (b >= 0x20 && b < 0x7F) {
    PushKey(UsCharacterKey(b), out);
  } else if (b < 0x20 || b == 0x7F) {
    if (uint16_t k = ControlKey(b))
      PushKey(k, out);
  } else if (b >= 0xC2 && b <= 0xF4) {
    state_ = Utf8;
    utf8Left_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    utf8_ = b & (0x3F >> utf8Left_);
  }
}

void TerminalInput::Unicode(uint32_t cp, std::vector<InputEvent> *out) {
  if (uint8_t c = Cp437Of(cp))
    PushKey(c < 0x80 ? UsCharacterKey(c) : uint16_t(c), out);
}

// Left Alt, right Alt and, with the kitty protocol, F10 each hold Alt;
// the PC sees one Alt held while any of them is down.
void TerminalInput::HoldAlt(int which, bool down,
                            std::vector<InputEvent> *out) {
  bool wasHeld = altKeys_[0] || altKeys_[1] || altKeys_[2];
  altKeys_[which] = down;
  bool held = altKeys_[0] || altKeys_[1] || altKeys_[2];
  if (held != wasHeld)
    Push(held ? InputEvent::AltDown : InputEvent::AltUp, out);
}

// modifiers as CSI sends them: 1 + shift 1, alt 2, ctrl 4; event 1 press,
// 2 repeat, 3 release. A key typed with Alt held is lost on the PC, which
// reads only the held Alt: without the kitty protocol the terminal's Alt
// modifier is the only sign of that Alt, so it stands for one press.
void TerminalInput::KeyWithModifiers(uint16_t word, int modifiers, int event,
                                     std::vector<InputEvent> *out) {
  if (word == F10Key && kitty) {
    if (event != 2)
      HoldAlt(2, event != 3, out);
    return;
  }
  if (event == 3)
    return;
  int bits = modifiers > 0 ? modifiers - 1 : 0;
  if (word == F10Key || (bits & 2)) {
    if (!kitty)
      Push(InputEvent::AltPulse, out);
    return;
  }
  PushKey(word, out);
}

void TerminalInput::Csi(std::vector<InputEvent> *out) {
  char final = sequence_.back();
  std::string body = sequence_.substr(0, sequence_.size() - 1);
  if (!body.empty() && body[0] == '?') {
    replyFollows_ = true;
    if (final == 'u') {
      InputEvent e{InputEvent::KeyboardFlags};
      e.code = uint16_t(atoi(body.c_str() + 1));
      out->push_back(e);
    } else if (final == 'c') {
      Push(InputEvent::DeviceAttributes, out);
    }
    return;
  }
  if (!body.empty() && (body[0] < '0' || body[0] > ';'))
    return; // other private replies and mouse reports
  if (body.empty() && final == 'M') {
    // A click where an earlier program left the mouse on (klvt never turns
    // it on): xterm's first report form carries its button and place as
    // three bytes that would otherwise be typed.
    state_ = MouseReport;
    mouseLeft_ = 3;
    return;
  }
  Params p = ParseParams(body);
  int modifiers = p.Get(1, 0, 1), event = p.Get(1, 1, 1);
  if (final == '~' && p.Get(0, 0, 0) == 27) {
    // xterm's modifyOtherKeys: CSI 27 ; modifiers ; character ~
    int c = p.Get(2, 0, 0);
    ModifiedKey(c, modifiers, 1, c, out);
    return;
  }
  if (final == '~') {
    if (uint16_t k = TildeKey(p.Get(0, 0, 0)))
      KeyWithModifiers(k, modifiers, event, out);
    return;
  }
  if (final != 'u') {
    // A cursor position report looks like F3 with modifiers; it only comes
    // when asked for, and klvt never asks.
    if (uint16_t k = LetterKey(final))
      KeyWithModifiers(k, modifiers, event, out);
    return;
  }
  ModifiedKey(p.Get(0, 0, 0), modifiers, event, p.Get(2, 0, 0), out);
}

// CSI key ; modifiers:event ; text u, and modifyOtherKeys' keys. The Alt
// keys are tracked by their own press and release, not by the modifier
// bits.
void TerminalInput::ModifiedKey(int key, int modifiers, int event, int text,
                                std::vector<InputEvent> *out) {
  if (key == KittyLeftAlt || key == KittyRightAlt) {
    if (event != 2)
      HoldAlt(key == KittyRightAlt, event != 3, out);
    return;
  }
  if (event == 3)
    return;
  int bits = modifiers > 0 ? modifiers - 1 : 0;
  if ((bits & 4) && !(bits & 2) && key < 0x80) {
    uint8_t c = uint8_t(key);
    if (c == 'c' || c == 'C')
      Push(InputEvent::Break, out);
    else if (c >= 'a' && c <= 'z')
      KeyWithModifiers(ControlKey(uint8_t(c - 'a' + 1)), 1, 1, out);
    return;
  }
  uint16_t word = 0;
  if (key == 27)
    word = EscKey;
  else if (key == 13)
    word = EnterKey;
  else if (key == 9)
    word = TabKey;
  else if (key == 127 || key == 8)
    word = BackspaceKey;
  else if (key >= KittyKeypadZero && key <= KittyKeypadDelete)
    word = KeypadKey(key);
  else if (key >= KittyPrivateFirst)
    return; // other modifiers, lock keys, media keys
  else if (text > 0) {
    // The text the key typed, from the terminal's layout.
    uint8_t c = Cp437Of(uint32_t(text));
    if (!c)
      return;
    uint8_t base = key < 0x80 ? uint8_t(key) : 0;
    word = c < 0x80 ? UsCharacterKey(c) : uint16_t(UsScanCodeOf(base) << 8 | c);
  } else if (key >= 0x20 && key < 0x7F) {
    word =
        UsCharacterKey((bits & 1) ? UsShiftedOf(uint8_t(key)) : uint8_t(key));
  } else if (uint8_t c = Cp437Of(uint32_t(key))) {
    word = c;
  }
  if (word)
    KeyWithModifiers(word, modifiers, event, out);
}

// "4;n;rgb:R/G/B" or, from tmux 3.3a, "4;rgb:R/G/B"; "10;rgb:R/G/B" and the
// same of 11, 12, 17 and 19. Other OSC replies are dropped.
void TerminalInput::Osc(std::vector<InputEvent> *out) {
  const std::string &s = sequence_;
  size_t at = 2;
  InputEvent e{InputEvent::ColorReply};
  e.code = NoIndex;
  if (s.size() > 3 && s[0] == '1' &&
      std::string("01279").find(s[1]) != std::string::npos && s[2] == ';') {
    e.code = uint16_t(DynamicIndex + (s[1] - '0'));
    at = 3;
    if (s.compare(at, 4, "rgb:") != 0)
      return;
  } else if (s.compare(0, 2, "4;") != 0) {
    return;
  } else if (s.compare(at, 4, "rgb:") != 0) {
    size_t semicolon = s.find(';', at);
    if (semicolon == std::string::npos || semicolon == at || semicolon > at + 3)
      return;
    e.code = 0;
    for (size_t i = at; i < semicolon; i++) {
      if (s[i] < '0' || s[i] > '9')
        return;
      e.code = uint16_t(e.code * 10 + (s[i] - '0'));
    }
    at = semicolon + 1;
    if (s.compare(at, 4, "rgb:") != 0)
      return;
  }
  at += 4;
  for (int k = 0; k < 3; k++) {
    size_t end = k < 2 ? s.find('/', at) : s.size();
    if (end == std::string::npos)
      return;
    int level = ComponentLevel(s.substr(at, end - at));
    if (level < 0)
      return;
    e.rgb[k] = uint8_t(level);
    at = end + 1;
  }
  out->push_back(e);
}
