// Terminal input parsed into what the PC keyboard gives and into the
// replies to klvt's queries: one table of the bytes real terminals send,
// legacy and with the kitty protocol.
#include "terminal_input.h"

#include <gtest/gtest.h>

namespace {
using K = InputEvent;
// A key as the BIOS gives it: the scan code in the high byte, the character in the low one. The
// letter a is 1E61, an arrow such as 4800 has no character, and a character the keyboard has no
// key for, such as 0084, has scan code 0.
K Key(uint16_t code) {
  K k{K::Key};
  k.code = code;
  return k;
}
// The index shares the field that holds a key's code, so a reply for colour 1 and a key of code
// 0001 differ by kind alone. The tables use names such as NoIndex or CursorIndex for colours
// outside the numbered ones.
K Color(uint16_t index, uint8_t red, uint8_t green, uint8_t blue) {
  K k{K::ColorReply};
  k.code = index;
  k.rgb[0] = red, k.rgb[1] = green, k.rgb[2] = blue;
  return k;
}
K Flags(uint16_t flags) {
  K k{K::KeyboardFlags};
  k.code = flags;
  return k;
}
// Events that are told by their kind alone. A pulse is a whole press of Alt where the terminal
// reports no release; down and up are the two halves where the kitty protocol reports both.
const K Pulse{K::AltPulse}, Down{K::AltDown}, Up{K::AltUp}, Break{K::Break},
    Da1{K::DeviceAttributes};

struct Case {
  const char *name;
  bool kitty;
  // Made from string literals, which end at the first zero byte, so a case cannot contain a NUL.
  std::string input;
  std::vector<K> keys; // after the input and, where it waits, the time-out
};

// The events are compared as text so that a failure prints both lists in a readable form. Kind,
// code and all three colour bytes go in, so a difference in one of them fails the test: a key a
// ends in 1E61:000000.
std::string Show(const std::vector<K> &keys) {
  std::string s;
  char one[32];
  for (const K &k : keys) {
    snprintf(one, sizeof one, "%d:%04X:%02X%02X%02X ", int(k.kind), k.code,
             k.rgb[0], k.rgb[1], k.rgb[2]);
    s += one;
  }
  return s;
}

// Plays the terminal's side: the input arrives in pieces of step bytes, the last one shorter where
// it does not divide evenly. Five bytes by two come as 2, 2 and 1. The parser is new for each
// call, so no state passes from one case or step to the next.
std::vector<K> Decode(const Case &k, size_t step) {
  TerminalInput d;
  d.kitty = k.kitty;
  std::vector<K> out;
  for (size_t at = 0; at < k.input.size(); at += step)
    d.Feed(k.input.data() + at, std::min(step, k.input.size() - at), &out);
  // Stands for time-outs running out after the last byte. One may not be enough, since an ESC
  // after a reply waits for a second, so it goes on until the parser waits for nothing.
  while (d.Pending())
    d.Flush(&out);
  return out;
}
} // namespace

// A modifier number is 1 plus Shift 1, Alt 2 and Ctrl 4: in 27;7;120 the 7 is Alt with Ctrl, which
// gives an Alt pulse, and in 27;5;99 the 5 is Ctrl with c, which gives a break. In the kitty cases
// a number after the colon is the event: 2 a repeat, 3 a release. A repeated letter is typed
// again, a repeated Alt adds nothing, and with two Alt sources held the last release gives the up.
TEST(TerminalInput, Table) {
  // Colour parts of one to four digits are scaled to a byte: f is FF, 8 is 88, 800 is 80 and 5151
  // is 51. In the mouse report of a blank, 9 and %, the bytes less 32 are button 0, column 25 and
  // row 5. Those three bytes are taken as they come, so even an ESC among them starts nothing.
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
      {"Esc Esc", false, "\033\033", {Key(0x011B), Key(0x011B)}},
      {"Esc then Enter", false, "\033\r", {Key(0x011B), Key(0x1C0D)}},
      {"ESC and a letter are Esc and the letter: multiplexers join them",
       false,
       "\033yx",
       {Key(0x011B), Key(0x1579), Key(0x2D78)}},
      {"xterm's modifyOtherKeys: Alt with a key is one Alt press",
       false,
       "\033[27;3;120~\033[27;7;120~",
       {Pulse, Pulse}},
      {"xterm's modifyOtherKeys: shifted, Ctrl and Ctrl-C keys",
       false,
       "\033[27;2;65~\033[27;2;124~\033[27;5;97~\033[27;5;99~",
       {Key(0x1E41), Key(0x2B7C), Key(0x1E01), Break}},
      {"an arrow with Alt is one Alt press",
       false,
       "\033[1;3A\033[1;4B",
       {Pulse, Pulse}},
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
      {"DA1 and keyboard flags",
       false,
       "\033[?64;1;2;6;9;15;16;17;18;21;22;28c\033[?1;2c\033[?62;c\033[?0u"
       "\033[?15u",
       {Da1, Da1, Da1, Flags(0), Flags(15)}},
      {"colour replies: xterm BEL, kitty ST, tmux without index",
       false,
       "\033]4;1;rgb:cdcd/0000/0000\a\033]4;12;rgb:ffff/5151/0000\033\\"
       "\033]4;rgb:ff/51/00\033\\",
       {Color(1, 0xCD, 0, 0), Color(12, 0xFF, 0x51, 0),
        Color(NoIndex, 0xFF, 0x51, 0)}},
      {"colour replies: one to four digits",
       false,
       "\033]4;2;rgb:f/8/0\a\033]4;5;rgb:fff/800/001\a\033]4;3;rgb:aa/55/04\a",
       {Color(2, 0xFF, 0x88, 0), Color(5, 0xFF, 0x80, 0),
        Color(3, 0xAA, 0x55, 0x04)}},
      {"the default foreground and background (Konsole)",
       false,
       "\033]10;rgb:fcfc/fcfc/fcfc\a\033]11;rgb:2323/2626/2727\a",
       {Color(ForegroundIndex, 0xFC, 0xFC, 0xFC),
        Color(BackgroundIndex, 0x23, 0x26, 0x27)}},
      {"the cursor and the selection's colours (xterm)",
       false,
       "\033]12;rgb:1111/2222/3333\a\033]17;rgb:4444/5555/6666\033\\"
       "\033]19;rgb:77/88/99\a",
       {Color(CursorIndex, 0x11, 0x22, 0x33),
        Color(SelectionBackgroundIndex, 0x44, 0x55, 0x66),
        Color(SelectionForegroundIndex, 0x77, 0x88, 0x99)}},
      {"the cursor's colour (st, rxvt-unicode)",
       false,
       "\033]12;rgb:1111/2222/3333\a",
       {Color(CursorIndex, 0x11, 0x22, 0x33)}},
      {"replies that are no colours are dropped, and never keys",
       false,
       "\033]52;c;aGk=\a\033]13;rgb:1111/2222/3333\a\033]1;rgb:1/2/3\a"
       "\033]11;?\a\033]4;6;rgb:12345/0/0\a"
       "\033]4;7;rgb:gg/00/00\a\033]4;8;rgb:00/00\a\033]4;9;rgb:0/0/0\033\\"
       "\033]4;9;rgb:" +
           std::string(200, 'f') + "\a\033]10;?\a\033[>1;10;0c",
       {Color(9, 0, 0, 0)}},
      {"rxvt-unicode: a reply ended by a lone ESC, then the next reply",
       false,
       "\033]4;0;rgb:0000/0000/0000\033\033[?1;2c"
       "\033]4;1;rgb:cdcd/0000/0000\033\033]4;2;rgb:0000/cdcd/0000\033"
       "\033[?1;2c",
       {Color(0, 0, 0, 0), Da1, Color(1, 0xCD, 0, 0), Color(2, 0, 0xCD, 0),
        Da1}},
      {"rxvt-unicode: a lone ESC, then a key",
       false,
       "\033]4;1;rgb:0000/0000/ffff\033\033[Ay",
       {Color(1, 0, 0, 0xFF), Key(0x4800), Key(0x1579)}},
      {"rxvt-unicode: a lone ESC with nothing after it ends the reply",
       false,
       "\033]4;1;rgb:0000/0000/ffff\033",
       {Color(1, 0, 0, 0xFF)}},
      {"mlterm: ST, and its DA1",
       false,
       "\033]4;1;rgb:cdcd/0000/0000\033\\"
       "\033[?63;1;2;3;4;6;7;15;18;22;29c",
       {Color(1, 0xCD, 0, 0), Da1}},
      {"Esc typed after a reply is still Esc",
       false,
       "\033]4;1;rgb:0000/0000/ffff\a\033",
       {Color(1, 0, 0, 0xFF), Key(0x011B)}},
      {"a terminal that answers no colour: DA1 alone (st, GNU screen)",
       false,
       "\033[?6c\033[?1;2c",
       {Da1, Da1}},
      {"an OSC cut off by a new sequence or a control key",
       false,
       "\033]4;1;rgb:ff/ff\033[A\033]4;2;\r",
       {Key(0x4800), Key(0x1C0D)}},
      {"a reply between keys",
       false,
       "y\033]4;1;rgb:00/00/ff\033\\n\033[?1;2cY",
       {Key(0x1579), Color(1, 0, 0, 0xFF), Key(0x316E), Da1, Key(0x1559)}},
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
      {"kitty: F10 holds Alt until it is released",
       true,
       "\033[21~\033[21;1:2~\033[21;1:3~",
       {Down, Up}},
      {"kitty: F10 and Alt held together are one Alt",
       true,
       "\033[57443;3u\033[21;3~\033[57443;3:3u\033[21;1:3~",
       {Down, Up}},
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
      {"kitty: an ESC byte is Esc", true, "\033x", {Key(0x011B), Key(0x2D78)}},
      // Clicks where an earlier program left xterm's mouse reports on
      // (CSI ? 1000 h): press and release at column 25, row 5, in the
      // first form (button, column and row as 32 plus the number, the
      // last two counting from 1), then in the 1015 and 1006 forms.
      {"mouse reports are no keys",
       false,
       "\033[M 9%\033[M#9%a\033[0;25;5M\033[<0;25;5M\033[<0;25;5mb",
       {Key(0x1E61), Key(0x3062)}},
      // Where an earlier program left bracketed paste or focus reports on:
      // the pasted text is typed, the marks around it and the focus
      // reports are no keys.
      {"bracketed paste and focus reports",
       false,
       "\033[200~ab\033[201~\033[I\033[O",
       {Key(0x1E61), Key(0x3062)}},
      {"mouse: a report's bytes may look like ESC or a letter",
       false,
       "\033[M\033\033\033\033[Mbq\xff"
       "c",
       {Key(0x2E63)}},
  };
  // The same events must come out however the reads cut the input. By 1, each sequence is cut
  // between all its bytes; by 100, most cases arrive whole, though the reply with 200 digits still
  // comes in pieces.
  for (const Case &k : cases)
    for (size_t step : {100u, 1u, 2u, 5u}) {
      std::vector<K> got = Decode(k, step);
      EXPECT_EQ(Show(got), Show(k.keys)) << k.name << " by " << step;
    }
}

// A lone ESC may be the Esc key or the start of a sequence. The parser reports nothing yet and
// says through Pending that a time-out is needed to decide.
TEST(TerminalInput, EscWaitsForWhatFollows) {
  TerminalInput d;
  std::vector<K> out;
  d.Feed("\033", 1, &out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.Pending());
  // The rest arrives before any time-out, so the three bytes together are the down arrow, and no
  // Esc key comes before it.
  d.Feed("[B", 2, &out);
  EXPECT_FALSE(d.Pending());
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].code, 0x5000);
}

// Replies split across reads by a pause (ssh, a busy terminal): once a
// reply has begun the pause may outlast the Esc time-out, and right after
// one ended it may take one time-out; the rest still makes the replies,
// never keys.
TEST(TerminalInput, AReplySplitByAPauseStaysAReply) {
  // The ways a colour reply can end or name its colour, each followed by a DA1 reply, so that the
  // pause also falls between two replies and inside the second.
  const struct {
    const char *name;
    std::string bytes;
    std::vector<K> replies;
  } formats[] = {
      {"BEL",
       "\033]4;1;rgb:ffff/0000/0000\a\033[?1;2c",
       {Color(1, 0xFF, 0, 0), Da1}},
      {"ST",
       "\033]4;1;rgb:ff/00/00\033\\\033[?62;c",
       {Color(1, 0xFF, 0, 0), Da1}},
      {"lone ESC",
       "\033]4;1;rgb:ffff/0000/0000\033\033[?1;2c",
       {Color(1, 0xFF, 0, 0), Da1}},
      {"without index",
       "\033]4;rgb:ffff/0000/0000\033\\\033[?1;2c",
       {Color(NoIndex, 0xFF, 0, 0), Da1}},
  };
  for (const auto &f : formats)
    for (size_t split = 3; split < f.bytes.size(); split++) {
      TerminalInput d;
      std::vector<K> out;
      d.Feed(f.bytes.data(), split, &out);
      // One time-out and no more, unlike the loop below. Where the split falls just after the
      // second reply's ESC, a further time-out would make that ESC a key, and the rest would be
      // read as typed text.
      if (d.Pending())
        d.Flush(&out);
      d.Feed(f.bytes.data() + split, f.bytes.size() - split, &out);
      // Drains what still waits at the end, so a leftover that turned into a key would show in the
      // comparison.
      while (d.Pending())
        d.Flush(&out);
      EXPECT_EQ(Show(out), Show(f.replies)) << f.name << " split at " << split;
    }
}

// The Esc time-out in each state where the parser waits: what came before
// it is what the user typed, key by key, and what comes after it is read
// afresh; a reply or a character on its way waits for its rest. Key words
// as the PC keyboard BIOS gives them: Esc 011B, [ 1A5B, ] 1B5D, O 184F,
// 1 0231, 2 0332, ; 273B, < 333C, A 1E41, a 1E61, F1 3B00.
TEST(TerminalInput, TimeOutInEachWaitingState) {
  // The cases fall into two groups. Where the bytes could have been typed, the time-out gives them
  // out as keys, and the next byte starts afresh: after ESC O, a P is the letter 1950 and not F1.
  // Where they can only be a reply or part of a character, the time-out gives out no key, and the
  // rest completes it: C3 and then A4 still make the one character 84h.
  const struct {
    const char *name;
    std::string before, after; // the bytes before and after the time-out
    std::vector<K> keys;
  } cases[] = {
      {"ESC", "\033", "a", {Key(0x011B), Key(0x1E61)}},
      {"ESC [", "\033[", "A", {Key(0x011B), Key(0x1A5B), Key(0x1E41)}},
      {"ESC [ [, the Linux console's F1 to F5",
       "\033[[",
       "A",
       {Key(0x011B), Key(0x1A5B), Key(0x1A5B), Key(0x1E41)}},
      {"ESC O, SS3", "\033O", "P", {Key(0x011B), Key(0x184F), Key(0x1950)}},
      {"ESC ]", "\033]", "a", {Key(0x011B), Key(0x1B5D), Key(0x1E61)}},
      {"CSI with parameters",
       "\033[1;",
       "2",
       {Key(0x011B), Key(0x1A5B), Key(0x0231), Key(0x273B), Key(0x0332)}},
      {"CSI with a private marker",
       "\033[<1",
       "a",
       {Key(0x011B), Key(0x1A5B), Key(0x333C), Key(0x0231), Key(0x1E61)}},
      {"ESC after a reply waits one time-out more for the next reply",
       "\033]4;1;rgb:ff/00/00\a\033",
       "[?1;2c",
       {Color(1, 0xFF, 0, 0), Da1}},
      {"DA1 on its way", "\033[?1;", "2c", {Da1}},
      {"an OSC reply on its way",
       "\033]4;1;rgb:ff/0",
       "0/00\a",
       {Color(1, 0xFF, 0, 0)}},
      {"an ESC in an OSC reply: ST split by the pause",
       "\033]4;1;rgb:ff/00/00\033",
       "\\a",
       {Color(1, 0xFF, 0, 0), Key(0x1E61)}},
      {"a UTF-8 character split by the pause", "\xc3", "\xa4", {Key(0x0084)}},
      {"F1 whole", "\033[[A", "", {Key(0x3B00)}},
  };
  for (const auto &k : cases) {
    TerminalInput d;
    std::vector<K> out;
    d.Feed(k.before.data(), k.before.size(), &out);
    // Called without asking Pending first. In the last case F1 is already complete, so this also
    // checks that a time-out with nothing waiting adds no event.
    d.Flush(&out);
    d.Feed(k.after.data(), k.after.size(), &out);
    // Needed for cases whose second part leaves the parser waiting; the events must be complete
    // before they are compared.
    while (d.Pending())
      d.Flush(&out);
    EXPECT_EQ(Show(out), Show(k.keys)) << k.name;
  }
}
