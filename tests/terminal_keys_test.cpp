// Terminal input decoded into what the PC keyboard gives: one table of the
// bytes real terminals send, legacy and with the kitty protocol.
#include "key_decoder.h"

#include <gtest/gtest.h>

namespace {
using K = TerminalKey;
// The high byte is the scan code and the low byte the character, so 2D78 is scan code 2D with the
// letter x.
K Key(uint16_t code) {
  return {K::Key, code};
}
// These events carry no key word, so code is 0 and has to be 0 in the decoder's output too, since
// Show prints it for them as well. A keyboard flags reply does use code, for the flags.
const K Pulse = {K::AltPulse, 0}, Down = {K::AltDown, 0}, Up = {K::AltUp, 0},
        Break = {K::Break, 0}, Da1 = {K::DeviceAttributes, 0};

struct Case {
  const char *name;
  bool kitty;
  std::string input;
  std::vector<K> keys; // after the input and, where it waits, the time-out
};

// Events are compared as text, so a failure lists both sequences; each one is its kind and four
// hex digits.
std::string Show(const std::vector<K> &keys) {
  std::string s;
  // An entry with a one-digit kind takes eight bytes with its closing zero, for example a digit, a
  // colon, 1E61 and a space.
  char one[16];
  for (const K &k : keys) {
    snprintf(one, sizeof one, "%d:%04X ", int(k.kind), k.code);
    s += one;
  }
  return s;
}

// A new decoder for each call starts without a held Alt or a half-read sequence. The pieces follow
// each other without a time-out, so a cut inside a sequence must not change the keys.
std::vector<K> Decode(const Case &k, size_t step) {
  KeyDecoder d;
  d.kitty = k.kitty;
  std::vector<K> out;
  for (size_t at = 0; at < k.input.size(); at += step)
    d.Feed(k.input.data() + at, std::min(step, k.input.size() - at), &out);
  // One time-out has to settle whatever still waits, since Flush is not repeated: a lone ESC
  // becomes Esc, and ESC [ becomes a single Alt press.
  if (d.Pending())
    d.Flush(&out);
  return out;
}
} // namespace

TEST(KeyDecoder, Table) {
  // The same bytes can mean different things by mode. ESC before a letter is a legacy Alt press
  // that swallows the letter, so ESC f x gives Pulse and x, but with kitty set ESC x gives
  // nothing. F10 is Pulse in legacy mode and the key 4400 with kitty, where its release is
  // dropped.
  const Case cases[] = {
      {"arrows, CSI and SS3",
       false,
       "\033[A\033[B\033[D\033[C\033OA\033OD",
       {Key(0x4800), Key(0x5000), Key(0x4B00), Key(0x4D00), Key(0x4800),
        Key(0x4B00)}},
      {"arrows with modifiers",
       false,
       "\033[1;5A\033[1;2B",
       {Key(0x4800), Key(0x5000)}},
      {"Tab Enter Backspace",
       false,
       "\t\r\x7f\b",
       {Key(0x0F09), Key(0x1C0D), Key(0x0E08), Key(0x0E08)}},
      {"printable keys with scan codes",
       false,
       "aZ5 !~/",
       {Key(0x1E61), Key(0x2C5A), Key(0x0635), Key(0x3920), Key(0x0221),
        Key(0x297E), Key(0x352F)}},
      {"a lone Esc after the time-out", false, "\033", {Key(0x011B)}},
      {"Esc Esc", false, "\033\033", {Key(0x011B), Key(0x011B)}},
      {"Esc then Enter", false, "\033\r", {Key(0x011B), Key(0x1C0D)}},
      {"Alt+letter is one Alt press", false, "\033fx", {Pulse, Key(0x2D78)}},
      {"Alt+[ after the time-out", false, "\033[", {Pulse}},
      {"F10 is one Alt press", false, "\033[21~", {Pulse}},
      {"F1-F4 SS3, F5-F9 tilde",
       false,
       "\033OP\033OQ\033OR\033OS\033[15~\033[17~\033[18~\033[19~\033[20~",
       {Key(0x3B00), Key(0x3C00), Key(0x3D00), Key(0x3E00), Key(0x3F00),
        Key(0x4000), Key(0x4100), Key(0x4200), Key(0x4300)}},
      {"Linux console F1 and F5",
       false,
       "\033[[A\033[[E",
       {Key(0x3B00), Key(0x3F00)}},
      {"editing keys",
       false,
       "\033[H\033[F\033[1~\033[4~\033[2~\033[3~\033[5~\033[6~",
       {Key(0x4700), Key(0x4F00), Key(0x4700), Key(0x4F00), Key(0x5200),
        Key(0x5300), Key(0x4900), Key(0x5100)}},
      {"Ctrl-C is Ctrl-Break", false, "\x03", {Break}},
      {"Ctrl letters", false, "\x01\x1a", {Key(0x1E01), Key(0x2C1A)}},
      {"UTF-8 of code page 437",
       false,
       "\xc3\xa4\xc3\x9f\xe2\x82\xac",
       {Key(0x0084), Key(0x00E1)}},
      {"replies", false, "\033[?1;2c\033[?0u", {Da1, {K::KeyboardFlags, 0}}},
      {"mouse and unknown sequences are dropped",
       false,
       "\033[<0;3;4M\033[99~\033[12;1Zq",
       {Key(0x1071)}},
      {"a broken sequence gives way to the next key",
       false,
       "\033[12\ra",
       {Key(0x1C0D), Key(0x1E61)}},

      {"kitty: Alt press and release",
       true,
       "\033[57443;3u\033[57443;3:2u\033[57443;1:3u",
       {Down, Up}},
      {"kitty: older release marker",
       true,
       "\033[57443;3u\033[57443;3:3u",
       {Down, Up}},
      {"kitty: both Alt keys",
       true,
       "\033[57443;3u\033[57449;3u\033[57443;3:3u\033[57449;1:3u",
       {Down, Up}},
      {"kitty: Alt+x is only the held Alt",
       true,
       "\033[57443;3u\033[120;3u\033[120;3:3u\033[57443;1:3u",
       {Down, Up}},
      {"kitty: Esc needs no time-out", true, "\033[27u", {Key(0x011B)}},
      {"kitty: F10 is F10", true, "\033[21~\033[21;1:3~", {Key(0x4400)}},
      {"kitty: Enter Tab Backspace, releases dropped",
       true,
       "\033[13u\033[13;1:3u\033[9u\033[127u\033[127;1:3u",
       {Key(0x1C0D), Key(0x0F09), Key(0x0E08)}},
      {"kitty: letters, shift, text",
       true,
       "\033[97u\033[97;2u\033[49;2u\033[49;2;33u\033[97;1:2u",
       {Key(0x1E61), Key(0x1E41), Key(0x0221), Key(0x0221), Key(0x1E61)}},
      {"kitty: text in code page 437", true, "\033[228;1;228u", {Key(0x0084)}},
      {"kitty: arrows with event types",
       true,
       "\033[A\033[1;1:3A\033[1;1:2B",
       {Key(0x4800), Key(0x5000)}},
      {"kitty: Ctrl-C, Ctrl-A, shift key",
       true,
       "\033[99;5u\033[97;5u\033[57441;2u",
       {Break, Key(0x1E01)}},
      {"kitty: keypad",
       true,
       "\033[57400u\033[57414u\033[57419u",
       {Key(0x0231), Key(0x1C0D), Key(0x4800)}},
      {"kitty: ESC prefix means nothing", true, "\033x", {}},
  };
  // A step of 100 passes each of these inputs whole; 1 cuts between all bytes, and 2 and 5 move
  // the cuts within the sequences.
  for (const Case &k : cases)
    for (size_t step : {100, 1, 2, 5}) {
      std::vector<K> got = Decode(k, step);
      // EXPECT lets the other cases and steps run on after a failure, and the step in the message
      // tells a wrong table entry from a fault at a cut.
      EXPECT_EQ(Show(got), Show(k.keys)) << k.name << " by " << step;
    }
}

// The ESC must be held until more bytes or a time-out decide it. Here the rest of the arrow comes
// first, so one key results and no Esc.
TEST(KeyDecoder, EscWaitsForWhatFollows) {
  KeyDecoder d;
  std::vector<K> out;
  d.Feed("\033", 1, &out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.Pending());
  d.Feed("[B", 2, &out);
  EXPECT_FALSE(d.Pending());
  // The size is asserted first because out[0] may not be read from an empty vector.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].code, 0x5000);
}
