// Reading OSC 4 colour replies and DA1 replies out of the terminal's input.
#include "color_replies.h"

#include "palette_codes.h"

#include "base/text.h"

// Runs terminal input through a state machine one byte at a time, gathering the body of an OSC or
// CSI sequence and acting on it only at its end. A finished OSC may store a colour; a finished CSI
// may count a DA1 reply, which later OSCs without an index rely on. State and partial text outlive
// a Feed call, so a reply may be split between reads.
int ComponentLevel(const std::string &hex) {
  if (hex.empty() || hex.size() > 4)
    return -1;
  long value = 0;
  for (char c : hex) {
    int d = HexDigitValue(c);
    if (d < 0)
      return -1;
    value = value * 16 + d;
  }
  long top = (1L << (4 * hex.size())) - 1;
  // Adding half of top rounds to nearest: "8" has top 15, so (2040 + 7) / 15 gives 136.
  return int((value * 255 + top / 2) / top);
}

void ColorReplies::Feed(const char *bytes, size_t count) {
  for (size_t i = 0; i < count; i++)
    Byte(uint8_t(bytes[i]));
}

// A sequence that grows past any reply we wait for is garbage: drop it and
// look for the next ESC.
void ColorReplies::Byte(uint8_t b) {
  switch (state_) {
  case Ground:
    if (b == 0x1B)
      state_ = Escape;
    return;
  case Escape:
    sequence_.clear();
    state_ = b == ']' ? Osc : b == '[' ? Csi : b == 0x1B ? Escape : Ground;
    return;
  case Osc:
    if (b == 0x07) {
      EndOsc();
      state_ = Ground;
    } else if (b == 0x1B) {
      state_ = OscEscape;
    } else if (sequence_.size() < SequenceMax) {
      sequence_ += char(b);
    } else {
      state_ = Skip;
    }
    return;
  case OscEscape:
    if (b == '\\') {
      EndOsc();
      state_ = Ground;
    } else {
      state_ = Escape; // an unterminated OSC: the ESC starts something new
      // The byte is handled again as the one after ESC, so a '[' here still opens a CSI.
      Byte(b);
    }
    return;
  case Csi:
    if (b >= 0x40 && b <= 0x7E) {
      // EndCsi looks for the final 'c', so it must be stored first.
      sequence_ += char(b);
      EndCsi();
      state_ = Ground;
    } else if (b == 0x1B) {
      state_ = Escape;
    } else if (sequence_.size() < SequenceMax) {
      sequence_ += char(b);
    } else {
      state_ = Skip;
    }
    return;
  case Skip:
    if (b == 0x1B)
      state_ = Escape;
    return;
  }
}

// "4;n;rgb:R/G/B" or "4;rgb:R/G/B".
void ColorReplies::EndOsc() {
  const std::string &s = sequence_;
  if (s.compare(0, 2, "4;") != 0)
    return;
  size_t at = 2;
  int index = -1;
  if (s.compare(at, 4, "rgb:") != 0) {
    size_t semicolon = s.find(';', at);
    // One to three digits only, which also keeps index from overflowing.
    if (semicolon == std::string::npos || semicolon == at || semicolon > at + 3)
      return;
    index = 0;
    for (size_t i = at; i < semicolon; i++) {
      if (s[i] < '0' || s[i] > '9')
        return;
      index = index * 10 + (s[i] - '0');
    }
    at = semicolon + 1;
    if (s.compare(at, 4, "rgb:") != 0)
      return;
  }
  at += 4;
  int levels[3];
  for (int k = 0; k < 3; k++) {
    size_t end = k < 2 ? s.find('/', at) : s.size();
    if (end == std::string::npos)
      return;
    levels[k] = ComponentLevel(s.substr(at, end - at));
    if (levels[k] < 0)
      return;
    at = end + 1;
  }
  // After two DA1 replies, an answer without an index is for colour 2.
  if (index < 0)
    index = pairsAnswered_;
  // An index as high as 999 can get here.
  if (index >= queries_ || index >= TextColors)
    return;
  answered[index] = true;
  for (int k = 0; k < 3; k++)
    level[index][k] = DacLevelOf(uint8_t(levels[k]));
}

// DA1 reply: "?...c".
void ColorReplies::EndCsi() {
  if (!sequence_.empty() && sequence_[0] == '?' && sequence_.back() == 'c')
    pairsAnswered_++;
}
