// The desktop's session with the terminal. The program polls the keyboard
// in a loop; each poll flushes the screen changes, and a poll that follows
// another with nothing changed and nothing to deliver blocks on the
// terminal, so an idle editor costs no CPU.
#include "desktop_session.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "glyph_match.h"
#include "key_decoder.h"
#include "screen_update.h"
#include "services.h"
#include "terminal_palette.h"
#include "tty.h"

namespace {
// The editor's key loop polls twice a round (key waiting, shift flags):
// only a second poll in a row with nothing new means it waits for input.
enum { IdlePollsBeforeWaiting = 2 };

// Besides the alternate screen and no autowrap: xterm's metaSendsEscape
// (saved and given back), so that Alt with a letter arrives as ESC and the
// letter, as other terminals send it, not as an 8-bit character.
const char EnterScreen[] =
    "\033[?1049h\033[?7l\033[?1036s\033[?1036h\033[0m\033[2J";
const char LeaveScreen[] = "\033[0m\033[?25h\033[?7h\033[?1036r\033[?1049l";
const char KeyboardQuery[] = "\033[?u\033[c";
// Report event types, all keys as escapes, and the text a key types.
const char KeyboardPush[] = "\033[>26u";
const char KeyboardPop[] = "\033[<u";

struct Session {
  Machine *pc = nullptr;
  PaletteLink palette;
  KeyDecoder decoder;
  std::vector<TerminalKey> keys; // decoded, not yet given to the PC
  ShownScreen shown;
  uint32_t characters[256];
  int idlePolls = 0;
  bool tooSmall = false;
} S;

volatile sig_atomic_t Resized = 0;

void OnResize(int) {
  Resized = 1;
}

bool Fits(int *columns, int *rows) {
  return TtySize(columns, rows) && *columns >= ScreenColumns &&
         *rows >= ScreenRows;
}

std::string TooSmallText(int columns, int rows) {
  char s[96];
  snprintf(s, sizeof s,
           "klvt needs a terminal of at least %d x %d; this one is %d x %d",
           ScreenColumns, ScreenRows, columns, rows);
  return s;
}

// Hands the decoded input to the modelled keyboard, as the keyboard
// controller would: a key into the BIOS buffer (lost when it is full), Alt
// down or up, a tap of Alt, Ctrl-Break. While the terminal is too small to
// show the desktop, keys would act unseen: only Ctrl-Break gets through.
void DeliverKeys() {
  Machine &pc = *S.pc;
  for (const TerminalKey &k : S.keys) {
    if (S.tooSmall && k.kind != TerminalKey::Break)
      continue;
    switch (k.kind) {
    case TerminalKey::Key:
      TypeKey(pc, k.code);
      break;
    case TerminalKey::AltPulse:
      TapAlt(pc);
      break;
    case TerminalKey::AltDown:
      PressAlt(pc);
      break;
    case TerminalKey::AltUp:
      ReleaseAlt(pc);
      break;
    case TerminalKey::Break:
      PressCtrlBreak(pc);
      break;
    case TerminalKey::KeyboardFlags:
    case TerminalKey::DeviceAttributes:
      break;
    }
  }
  S.keys.clear();
}

// Reads what the terminal has sent within timeoutMs (0: only what is
// there); true when that gave keys. A lost terminal ends klvt.
bool TakeInput(int timeoutMs) {
  char buffer[256];
  int n = TtyRead(buffer, sizeof buffer, timeoutMs);
  if (n < 0) {
    TtyRestore();
    exit(1);
  }
  if (n > 0)
    S.decoder.Feed(buffer, size_t(n), &S.keys);
  else if (timeoutMs > 0 && S.decoder.Pending())
    S.decoder.Flush(&S.keys);
  bool any = !S.keys.empty();
  DeliverKeys();
  return any;
}

// Writes the screen changes; true when there were any.
bool Flush() {
  std::string out;
  if (Resized || TtyTakeResumed()) {
    Resized = 0;
    int columns = 0, rows = 0;
    S.tooSmall = !Fits(&columns, &rows);
    out += "\033[0m\033[2J";
    S.shown = ShownScreen();
    if (S.tooSmall)
      out += "\033[H" + TooSmallText(columns, rows);
  }
  if (!S.tooSmall)
    UpdateScreen(*S.pc, S.characters, S.shown, &out);
  TtyWrite(out);
  return !out.empty();
}

void OnKeyboardPoll(bool) {
  bool changed = Flush();
  bool input = TakeInput(0);
  if (changed || input || KeyboardBusy(*S.pc)) {
    S.idlePolls = 0;
    return;
  }
  if (++S.idlePolls < IdlePollsBeforeWaiting)
    return;
  // Nothing will change until the terminal sends something. An ESC on its
  // own waits only as long as a sequence would take to follow.
  while (!TakeInput(S.decoder.Pending() ? EscTimeoutMs : -1))
    Flush(); // a resize or a stop and go on wants the screen drawn anew
  S.idlePolls = 0;
}

// The program's own waits take real time; keys typed meanwhile are kept.
void OnWait(uint32_t microseconds) {
  Flush();
  long end = MonotonicMs() + long(microseconds / 1000);
  for (long left = end - MonotonicMs(); left > 0; left = end - MonotonicMs())
    TakeInput(int(left));
}

// Whether the terminal speaks the kitty keyboard protocol: it answers the
// flags query before the DA1 request; others answer only DA1.
bool AskKeyboardProtocol() {
  TtyWrite(KeyboardQuery);
  KeyDecoder replies;
  std::vector<TerminalKey> got;
  bool kitty = false, answered = false;
  long deadline = MonotonicMs() + ReplyTimeoutMs;
  char buffer[256];
  for (long left = ReplyTimeoutMs; !answered && left > 0;
       left = deadline - MonotonicMs()) {
    int n = TtyRead(buffer, sizeof buffer, int(left));
    if (n < 0)
      break;
    replies.Feed(buffer, size_t(n), &got);
    for (const TerminalKey &k : got) {
      kitty |= k.kind == TerminalKey::KeyboardFlags;
      answered |= k.kind == TerminalKey::DeviceAttributes;
      if (k.kind != TerminalKey::KeyboardFlags &&
          k.kind != TerminalKey::DeviceAttributes)
        S.keys.push_back(k); // typed ahead: the program gets them later
    }
    got.clear();
  }
  return kitty;
}

int RunOnScreen(Machine &pc) {
  S.pc = &pc;
  LinkPalette(pc, S.palette);
  pc.stopWhenScriptEnds = false;
  pc.onKeyboardPoll = OnKeyboardPoll;
  pc.onWait = OnWait;
  pc.onFontChange = [&pc] { MatchFont(pc.font, S.characters); };
  MatchFont(pc.font, S.characters);
  signal(SIGWINCH, OnResize);

  TtyRaw(false);
  TtySetRestoreText(LeaveScreen);
  TtySetResumeText(EnterScreen);
  TtyWrite(EnterScreen);
  S.decoder.kitty = AskKeyboardProtocol();
  if (S.decoder.kitty) {
    TtySetRestoreText(std::string(KeyboardPop) + LeaveScreen);
    TtySetResumeText(std::string(EnterScreen) + KeyboardPush);
    TtyWrite(KeyboardPush);
  }
  int code = RunProgram(pc);
  TtyRestore();
  if (!S.palette.silence.empty())
    fprintf(stderr, "klvt: %s\n", S.palette.silence.c_str());
  return code;
}
} // namespace

int RunDesktop(Machine &pc) {
  if (!TtyOpen()) {
    fprintf(stderr, "klvt: the desktop needs a terminal\n");
    return 1;
  }
  int columns = 0, rows = 0;
  if (TtySize(&columns, &rows) && !Fits(&columns, &rows)) {
    fprintf(stderr, "%s\n", TooSmallText(columns, rows).c_str());
    return 1;
  }
  try {
    return RunOnScreen(pc);
  } catch (const std::exception &e) {
    TtyRestore();
    fprintf(stderr, "klvt: %s\n", e.what());
  }
  return 70;
}
