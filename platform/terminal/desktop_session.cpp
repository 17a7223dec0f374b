// The desktop's session with the terminal. The program polls the keyboard
// in a loop and gives its time slice back between empty polls; there the
// screen changes go to the terminal and klvt blocks on it, so an idle
// editor costs no CPU.
#include "desktop_session.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include "console_restore.h"
#include "glyph_match.h"
#include "last_words.h"
#include "linux_console.h"
#include "note_lines.h"
#include "palette_codes.h"
#include "pc_keys.h"
#include "screen_update.h"
#include "services.h"
#include "terminal_abilities.h"
#include "terminal_input.h"
#include "terminal_palette.h"
#include "terminal_queries.h"
#include "tty.h"
#include "window_size.h"

namespace {
// The alternate screen and no autowrap. The screen is cleared before it is
// left, as ShutDown clears it on DOS: a terminal without the alternate
// screen (GNU screen by default) would keep the desktop on show. The
// terminal's own cursor shape comes back with the cursor.
const char EnterScreen[] = "\033[?1049h\033[?7l\033[0m\033[2J";
const char LeaveScreen[] =
    "\033[0m\033[2J\033[H\033[0 q\033[?25h\033[?7h\033[?1049l";
// How the keys are asked for once the start-up queries have told whether
// the terminal speaks the kitty keyboard protocol: there its own flags,
// pushed on the alternate screen's stack; elsewhere xterm's
// modifyOtherKeys, which reports Alt with a key as "CSI 27 ; 3 ; key ~"
// where it would otherwise send ESC and the key, the same bytes as Esc then
// the key (kitty logs a parse error for it).
const char KittyKeysOn[] = "\033[>26u";
const char KittyKeysOff[] = "\033[<u";
const char OtherKeysOn[] = "\033[>4;2m";
const char OtherKeysOff[] = "\033[>4m";
// The longest window request: a terminal's size is two 16-bit numbers.
const char LongestSizeRequest[] = "\033[8;65535;65535t";
// The terminal's own cursor colour back: as it told it, then OSC 112.
const char LongestCursorReset[] = "\033]12;rgb:ff/ff/ff\033\\\033]112\033\\";
constexpr size_t Longer(size_t a, size_t b) {
  return a > b ? a : b;
}
// What SetWaysOut builds must fit where the signal handlers find it.
static_assert(Longer(sizeof KittyKeysOff, sizeof OtherKeysOff) +
                      sizeof LeaveScreen + sizeof LongestSizeRequest +
                      sizeof LongestCursorReset - 4 <=
                  TtyTextMax,
              "the way out of the desktop is longer than the tty keeps");
static_assert(Longer(sizeof KittyKeysOn, sizeof OtherKeysOn) +
                      sizeof EnterScreen + sizeof LongestSizeRequest - 3 <=
                  TtyTextMax,
              "the way back to the desktop is longer than the tty keeps");
enum : uint8_t { DosWriteFunction = 0x40, DosExitFunction = 0x4C };
// The terminals of old, which is what one that does not tell its size is
// taken for.
enum : int { OldTerminalRows = 24 };
// How long a terminal is given to grow its window on request before klvt
// says that it waits.
enum : int { GrowWaitMs = 500 };
// Ctrl-Z as the keyboard gives it: the control character and Z's scan code.
enum : uint16_t { CtrlZKey = 0x2C1A };

// The desktop as this terminal runs it: the modelled PC, what the terminal
// shows of it and what klvt asked of the terminal, to give back.
struct SessionState {
  Machine *pc = nullptr;
  PaletteLink palette;
  TerminalInput input;
  std::vector<InputEvent> keys; // parsed, not yet given to the PC
  ShownScreen shown;
  uint32_t characters[256];
  bool tooSmall = false;
  LastWords lastWords;
  bool keysAsked = false; // the key reports of KittyKeysOn or OtherKeysOn
  // Where the terminal takes a cursor colour, what ends its OSC; nullptr
  // where klvt leaves the cursor's colour alone. The colour the terminal
  // told it had at start, as OSC 12 sets it; empty if it told none.
  const char *cursorTint = nullptr;
  std::string cursorFound;
  // The size asked for (xterm's window request "CSI 8 ; rows ; columns t")
  // on a terminal smaller than 80 x 25, and its size then; 0: not asked.
  int askedColumns = 0, askedRows = 0, oldColumns = 0, oldRows = 0;
  bool grown = false; // the terminal is the size asked for
  int bellsRung = 0;  // of the PC's bells, those the terminal has rung
  // On the Linux console Alt is read as the console's shift state: -1 where
  // it does not tell, else whether Alt was held at the last look.
  int altHeld = -1;
  // The console shows the program's font itself, each cell written as its
  // font position; where it refuses (fontRefused says why), the glyphs
  // are matched to characters as in any terminal.
  bool consoleFont = false;
  std::string fontRefused;
  // By PC colour: written to a file while it held the VGA default that
  // stands in for a colour the terminal did not report.
  bool savedStandIn[16] = {};
} Session;

volatile sig_atomic_t Resized = 0;

// A resize while the screen is being written still gets its redraw: the
// wait after the write ends at once.
void OnResize(int) {
  Resized = 1;
  TtyWake();
}

// A terminal that does not tell its size (a serial line, whose size the
// tty leaves at 0 x 0) is taken for the 80 x 24 of the terminals of old,
// not for one too small to draw in: that would leave its screen blank.
bool Fits(int *columns, int *rows) {
  if (!TtySize(columns, rows)) {
    *columns = ScreenColumns;
    *rows = OldTerminalRows;
  }
  return SizeFits(*columns, *rows);
}

// What leaves the desktop's screen and what enters it again after a stop:
// the key reports off and on, and a window grown to 80 x 25 back to its
// old size and grown again.
void SetWaysOut() {
  std::string off, on;
  if (Session.keysAsked) {
    off = Session.input.kitty ? KittyKeysOff : OtherKeysOff;
    on = Session.input.kitty ? KittyKeysOn : OtherKeysOn;
  }
  std::string shrink, grow;
  if (Session.grown) {
    shrink = SizeRequest(Session.oldColumns, Session.oldRows);
    grow = SizeRequest(Session.askedColumns, Session.askedRows);
  }
  std::string cursor =
      Session.cursorTint
          ? Session.cursorFound + OscResetCursorColor(Session.cursorTint)
          : "";
  if (!TtySetRestoreText(off + LeaveScreen + cursor + shrink) ||
      !TtySetResumeText(EnterScreen + on + grow))
    throw std::length_error("the ways out of the desktop do not fit the tty");
}

// The terminal's screen is to be drawn anew, the cursor's colour too: a
// stop gave the terminal its own back.
void ForgetShown() {
  bool linuxConsole = Session.shown.linuxConsole;
  Session.shown = ShownScreen();
  Session.shown.linuxConsole = linuxConsole;
  Session.shown.cursorTint = Session.cursorTint;
  Session.shown.underlines = getenv("MLTERM") == nullptr; // mlterm draws none
}

// The terminal's cursor takes the colour of the cell under it where the
// terminal takes OSC 12 (the Linux console draws its cursor so itself);
// GNU screen keeps OSC 12 to itself, and passed through it would colour
// the cursor of every window of the terminal outside.
const char *CursorTintFor(const PaletteLink &link) {
  bool takes =
      link.dialect == PaletteLink::Osc4 || link.dialect == PaletteLink::Konsole;
  return takes && !link.inScreen ? link.oscEnd : nullptr;
}

// Takes the terminal's size as it is now: whether the desktop fits, and
// how many of its rows show.
void TakeSize() {
  int columns = 0, rows = 0;
  Session.tooSmall = !Fits(&columns, &rows);
  Session.shown.rows = rows < ScreenRows ? rows : ScreenRows;
  bool grown = Session.askedColumns != 0 && columns == Session.askedColumns &&
               rows == Session.askedRows;
  if (grown != Session.grown) {
    Session.grown = grown;
    SetWaysOut();
  }
}

// A terminal that honours the window request gives the desktop its 80
// columns and 25 rows. The multiplexers are left alone (their windows
// are not the terminal's), and so is kitty, which does not resize and
// logs the request as an error. True when klvt asked.
bool AskForSize() {
  int columns = 0, rows = 0, toColumns = 0, toRows = 0;
  if (!TtySize(&columns, &rows) ||
      !GrowTarget(columns, rows, &toColumns, &toRows) || Session.input.kitty ||
      getenv("TMUX") || getenv("STY"))
    return false;
  Session.oldColumns = columns;
  Session.oldRows = rows;
  Session.askedColumns = toColumns;
  Session.askedRows = toRows;
  TtyWrite(SizeRequest(toColumns, toRows));
  return true;
}

std::string Size(int columns, int rows) {
  return std::to_string(columns) + " x " + std::to_string(rows);
}

std::string TooSmallText(int columns, int rows) {
  return "klvt needs a terminal of at least " +
         Size(MinimumColumns, MinimumRows) + "; this one is " +
         Size(columns, rows);
}

// The message drawn on the screen, a line to a row from the top left,
// with no cursor standing after it.
std::string TooSmallScreen(int columns, int rows, const std::string &hint) {
  std::string out = "\033[0m\033[2J\033[?25l";
  std::vector<std::string> lines = TooSmallLines(columns, rows, hint);
  for (size_t i = 0; i < lines.size(); i++)
    out += "\033[" + std::to_string(i + 1) + ";1H" + lines[i];
  return out;
}

// A terminal reports a quick tap of Alt as a press and a release that come
// a moment apart, and on the modelled clock that moment can fall between
// two looks at the shift flags, where no PC user's finger is that fast: a
// press released sooner than ShortestAltPress stays down for a tap.
enum : uint32_t { ShortestAltPress = 50000 };

void ReleaseAltPress(Machine &pc) {
  bool held = pc.memory[BiosData + ShiftFlagsByte] & AltDownBit;
  if (held && pc.altTapEnd == 0 && pc.clock - pc.altDownAt < ShortestAltPress)
    TapAlt(pc);
  else
    ReleaseAlt(pc);
}

// kitty reports the release of every key, and the key that ends the
// desktop or stops it (y, Ctrl-C, Ctrl-Z, and Ctrl itself) is often let go
// after the program is done with it but before kitty has read that the
// reports are off: those releases would reach the shell as text
// ("^[[121;1:3u" at its prompt). So the reports go off first, with a DA1
// request after them, and what comes before its answer is klvt's.
void KeysOff() {
  if (!Session.keysAsked || !Session.input.kitty)
    return;
  Session.keysAsked = false;
  SetWaysOut();
  TtyWrite(std::string(KittyKeysOff) + DeviceAttributesRequest);
  QueryAnswers answer(true, false); // counts that one DA1 reply
  std::vector<InputEvent> other;
  AwaitAnswers(Session.input, answer, &other);
  for (const InputEvent &e : other)
    if (e.IsReply())
      CheckReply(Session.palette, e); // the colours asked back may still answer
}

void KeysOn() {
  if (Session.keysAsked)
    return;
  Session.keysAsked = true;
  SetWaysOut();
  TtyWrite(Session.input.kitty ? KittyKeysOn : OtherKeysOn);
}

// The colours set since the last frame, before the terminal goes back to
// the shell: the answers to the queries that ask them back (and to those
// still out) are waited for, else they would come to the shell as typed
// text ("^[]4;rgb:ffff/1414/1414^[\^[[?1;2c" after a Ctrl-C that ended
// Enter Values).
void SendLastColors() {
  SendColorsChecked(Session.palette);
}

// Ctrl-Z stops klvt as it stops every full-screen program, also where a
// text field waits: the terminal, the cursor and the main screen go back
// to the shell, and fg brings the desktop back as it was, drawn anew.
void Suspend() {
  SendLastColors();
  KeysOff();
  TtySuspend();
  KeysOn();
}

// The BIOS buffer holds one key fewer than its slots. A PC's keyboard
// gives keys as fast as fingers type, which the program keeps up with;
// the terminal hands over at once what a paste or a slow link brings, or
// what was typed while the program was busy. A key that finds the buffer
// full waits here for the program to make room, and is not lost.
bool BufferFull(const Machine &pc) {
  return KeyBufferWords(pc).size() + 1 >=
         size_t(KeyBufferEnd - KeyBufferStart) / 2;
}

// Ctrl-Break empties the BIOS buffer: the keys still waiting before it
// would have gone with it, and it does not wait behind them.
void DropKeysBeforeBreak() {
  auto last = Session.keys.end();
  for (auto k = Session.keys.begin(); k != Session.keys.end(); ++k)
    if (k->kind == InputEvent::Break)
      last = k;
  if (last == Session.keys.end())
    return;
  auto typedKey = [](const InputEvent &k) {
    return k.kind == InputEvent::Key && k.code != CtrlZKey;
  };
  Session.keys.erase(std::remove_if(Session.keys.begin(), last, typedKey),
                     last);
}

// Hands the typed keys to the modelled keyboard, as the keyboard
// controller would: a key into the BIOS buffer, Alt down or up, a tap of
// Alt, Ctrl-Break; replies that come late are dropped here. While the
// terminal is too small to show the desktop, keys would act unseen: only
// Ctrl-Break, Ctrl-Z and Alt's release get through. Keys that came with a
// Ctrl-Z were typed before the stop: they are dropped with it.
//
// A tap of Alt (F10, or an Alt that the terminal reports only as a press
// and a release) holds Alt down for a moment of the modelled clock. What
// was typed after the tap waits for its end: the program, seeing Alt
// still down, would take those keys as typed with Alt held and lose them,
// as a PC loses them when a finger really is on Alt.
void DeliverKeys() {
  Machine &pc = *Session.pc;
  DropKeysBeforeBreak();
  bool stop = false;
  size_t done = 0;
  for (; done < Session.keys.size() && pc.altTapEnd == 0; done++) {
    const InputEvent &k = Session.keys[done];
    if (k.kind == InputEvent::Key && k.code == CtrlZKey) {
      stop = true;
      done = Session.keys.size();
      break;
    }
    if (Session.tooSmall && !TakenWhileTooSmall(k))
      continue;
    if (k.kind == InputEvent::Key && BufferFull(pc))
      break;
    switch (k.kind) {
    case InputEvent::Key:
      TypeKey(pc, k.code);
      break;
    case InputEvent::AltPulse:
      TapAlt(pc);
      break;
    case InputEvent::AltDown:
      PressAlt(pc);
      break;
    case InputEvent::AltUp:
      ReleaseAltPress(pc);
      break;
    case InputEvent::Break:
      PressCtrlBreak(pc);
      break;
    default:
      CheckReply(Session.palette, k); // asked back after the first colour set
      break;
    }
  }
  Session.keys.erase(Session.keys.begin(), Session.keys.begin() + long(done));
  if (stop)
    Suspend();
}

// On the Linux console Alt is a held key, as on the PC: its press and
// release come from the console's shift state. Keys read in the same look
// were typed with Alt held: a press goes before them, a release after.
void LookAtAlt(bool before) {
  if (Session.altHeld < 0)
    return;
  int held = ConsoleAltHeld();
  if (held < 0 || held == Session.altHeld || bool(held) != before)
    return;
  Session.altHeld = held;
  Session.keys.push_back({held ? InputEvent::AltDown : InputEvent::AltUp});
}

// The console tells no change of its shift state: while Alt is read from
// it, a wait for input looks at it every ShiftStatePollMs, and ends early
// only for input, a change of Alt, or a wake-up (a resize, a stop and go
// on), so the screen is not drawn again for nothing.
int ReadInput(char *buffer, size_t size, int timeoutMs) {
  if (Session.altHeld < 0)
    return TtyRead(buffer, size, timeoutMs);
  long end = MonotonicMs() + timeoutMs;
  for (;;) {
    long start = MonotonicMs();
    int wait = ShiftStatePollMs;
    if (timeoutMs >= 0 && end - start < wait)
      wait = end - start > 0 ? int(end - start) : 0;
    int n = TtyRead(buffer, size, wait);
    if (n != 0 || Resized || MonotonicMs() - start < wait ||
        ConsoleAltHeld() != Session.altHeld ||
        (timeoutMs >= 0 && MonotonicMs() >= end))
      return n;
  }
}

// Reads what the terminal has sent within timeoutMs (0: only what is
// there); true when that gave keys. A lost terminal ends klvt. A wait cut
// short (a resize, a stop and go on) is no time-out: an ESC still waits
// for the rest of its sequence.
bool TakeInput(int timeoutMs) {
  char buffer[256];
  long end = MonotonicMs() + timeoutMs;
  int n = ReadInput(buffer, sizeof buffer, timeoutMs);
  if (n < 0)
    TtyLost();
  LookAtAlt(true);
  if (n > 0)
    Session.input.Feed(buffer, size_t(n), &Session.keys);
  else if (timeoutMs > 0 && MonotonicMs() >= end)
    Session.input.Flush(&Session.keys);
  LookAtAlt(false);
  bool any = !Session.keys.empty();
  DeliverKeys();
  return any;
}

// The PC's speaker is the terminal's bell: the console rings it for a
// character 7 (Ctrl-G typed into a name, and that name shown again).
void RingBells(std::string *out) {
  for (; Session.bellsRung < Session.pc->bells; Session.bellsRung++)
    *out += '\a';
}

// The terminal's screen is no longer known (cleared, resized, written on
// by the shell): every cell is drawn anew, in the same dialect.
// On fbcon a palette set shows once the cells are drawn again: the
// desktop's, and those of a console larger than it, which are erased
// (in colour 0, the palette's background) beside and below it.
std::string Repaint() {
  if (!Session.palette.repaint)
    return "";
  Session.palette.repaint = false;
  ForgetShown();
  std::string out = "\033[0m";
  for (int row = 1; row <= ScreenRows; row++)
    out += "\033[" + std::to_string(row) + ";" +
           std::to_string(ScreenColumns + 1) + "H\033[K";
  return out + "\033[" + std::to_string(ScreenRows + 1) + ";1H\033[J";
}

// Writes the colour and screen changes.
void Flush() {
  SendColors(Session.palette);
  std::string out = Repaint();
  RingBells(&out);
  bool resumed = TtyTakeResumed(); // taken either way: one redraw for both
  if (Resized || resumed) {
    Resized = 0;
    ForgetShown();
    TakeSize();
    int columns = 0, rows = 0;
    if (Session.tooSmall && TtySize(&columns, &rows))
      out += TooSmallScreen(columns, rows, "");
    else
      out += "\033[0m\033[2J";
  }
  if (!Session.tooSmall)
    UpdateScreen(*Session.pc, Session.characters, Session.shown, &out);
  TtyWrite(out);
}

// Every keyboard call takes what the terminal has sent. The screen goes to
// the terminal only when the program says it has nothing to do until input
// comes (it gives its time slice back, or reads a key that is not there)
// and no key is on its way: what it shows then is a frame. On the way
// there its writes move the cursor about, which a terminal, slower than
// the VGA, would show.
void OnKeyboardPoll(bool waitingForKey) {
  Session.lastWords.Mark();
  bool input = TakeInput(0);
  if (!waitingForKey || input || KeyboardBusy(*Session.pc))
    return;
  Flush();
  // Nothing will change until the terminal sends something. An ESC on its
  // own waits only as long as a sequence would take to follow.
  while (!TakeInput(Session.input.Pending() ? EscTimeoutMs : -1))
    Flush(); // a resize or a stop and go on wants the screen drawn anew
}

// The program's own waits take real time; keys typed meanwhile are kept.
// What the screen shows meanwhile does not change, but a resize or a stop
// and go on during the wait is drawn at once, not when it ends.
void OnWait(uint32_t microseconds) {
  Flush();
  long end = MonotonicMs() + long(microseconds / 1000);
  for (long left = end - MonotonicMs(); left > 0; left = end - MonotonicMs()) {
    TakeInput(int(left));
    Flush();
  }
}

// The terminal's cursor colour goes back on every way out as the terminal
// told it, and then as the terminal's own (OSC 112): st 0.9 and
// rxvt-unicode take OSC 12 but not OSC 112, and would keep the colour of
// klvt's last cursor.
void TakeCursorColor(const QueryAnswers &answers) {
  if (!answers.answeredDynamic[2])
    return;
  char s[32];
  snprintf(s, sizeof s, "\033]12;rgb:%02x/%02x/%02x%s", answers.dynamic[2][0],
           answers.dynamic[2][1], answers.dynamic[2][2], Session.cursorTint);
  Session.cursorFound = s;
  SetWaysOut();
}

// All that klvt asks the terminal at start, in one wait: whether it speaks
// the kitty keyboard protocol (it answers the flags query before the DA1
// request; others answer only DA1), and its sixteen colours. Keys typed
// meanwhile are kept for the program.
void AskAtStart(Machine &pc) {
  bool colors = CanAskColors(Session.palette);
  QueryAnswers answers(true, colors);
  if (Session.cursorTint)
    answers.AskCursor();
  AskTerminal(Session.input, answers, &Session.keys);
  Session.input.kitty = answers.kitty;
  TakeCursorColor(answers);
  if (colors)
    TakeTerminalColors(pc, Session.palette, answers);
}

// On a Linux console the program's font is the console's while the
// desktop shows, and the user's comes back on every way out.
void TakeConsoleFont() {
  if (!Session.palette.console || !ConsoleSaveFont(&Session.fontRefused))
    return;
  Session.consoleFont = true;
  for (int code = 0; code < 256; code++)
    Session.characters[code] = ConsoleGlyph(uint8_t(code));
  TtySetGiveBack(ConsoleGiveBack, ConsoleTakeAgain);
}

void ShowFont(Machine &pc) {
  if (Session.consoleFont && !ConsoleLoadFont(pc.font, &Session.fontRefused)) {
    Session.consoleFont = false;
    ForgetShown();
  }
  if (!Session.consoleFont)
    MatchFont(pc.font, Session.characters);
}

// The desktop shows the VGA defaults for the colours the terminal did not
// report; the terminal keeps showing its own, which klvt never changes
// unless the user does. What the user takes away of the defaults is only
// a palette file written with them: the program writes nothing else.
void NoteStandIns() {
  for (int c = 0; c < TextColors; c++)
    if (!Session.palette.reported[c] && !Session.palette.written[c])
      Session.savedStandIn[c] = true;
}

// After the desktop, that file is what the note is about.
std::string StandInNote() {
  bool kept[16];
  bool any = false;
  for (int c = 0; c < TextColors; c++) {
    kept[c] = !Session.savedStandIn[c];
    any |= Session.savedStandIn[c];
  }
  if (!any)
    return "";
  return NoteLines("the terminal did not report " + ColorRanges(kept) +
                   "; saved as the VGA defaults");
}

// Reads what the terminal sends within timeoutMs (-1: until it sends
// something or a signal wakes klvt): true when that is Esc or Ctrl-C.
// Ctrl-Z stops klvt as it does anywhere; other keys would act unseen.
bool GivesUp(int timeoutMs) {
  char buffer[256];
  int n = TtyRead(buffer, sizeof buffer,
                  Session.input.Pending() ? EscTimeoutMs : timeoutMs);
  if (n < 0)
    TtyLost();
  std::vector<InputEvent> typed;
  if (n > 0)
    Session.input.Feed(buffer, size_t(n), &typed);
  else if (Session.input.Pending())
    Session.input.Flush(&typed);
  for (const InputEvent &e : typed) {
    if (e.kind == InputEvent::Break ||
        (e.kind == InputEvent::Key && e.code == EscKey))
      return true;
    if (e.kind == InputEvent::Key && e.code == CtrlZKey)
      TtySuspend();
  }
  return false;
}

// kitty itself, not one of the other terminals that speak its keyboard
// protocol (foot, WezTerm): its TERM, or the variable it sets.
bool InKitty() {
  const char *term = getenv("TERM");
  return getenv("KITTY_WINDOW_ID") ||
         (term && strncmp(term, "xterm-kitty", 11) == 0);
}

// A first run in a window too small for the desktop waits for it to grow,
// saying so and how, instead of ending at once: a terminal's default
// window is often smaller (kitty's 71 x 20 on a 1280 x 800 screen). A
// terminal asked to grow is given a moment first. Esc or Ctrl-C gives up
// (false). The wait is on the terminal, which a resize wakes: it costs no
// CPU.
bool AwaitSize(bool asked) {
  long told = MonotonicMs() + (asked ? GrowWaitMs : 0);
  bool shown = false;
  int columns = 0, rows = 0;
  while (!Fits(&columns, &rows)) {
    long left = told - MonotonicMs();
    bool resumed = TtyTakeResumed();
    if (left <= 0 && (!shown || Resized || resumed)) {
      Resized = 0;
      TtyWrite(TooSmallScreen(columns, rows,
                              GrowHint(InKitty(), getenv("TMUX") != nullptr)));
      shown = true;
    }
    if (GivesUp(left > 0 ? int(left) : -1))
      return false;
    Session.keys.clear(); // typed while the window was too small
  }
  Resized |= shown; // the message is cleared away
  return true;
}

int RunOnScreen(Machine &pc) {
  Session.pc = &pc;
  Session.bellsRung = pc.bells;
  LinkPalette(pc, Session.palette);
  Session.shown.linuxConsole =
      Session.palette.dialect == PaletteLink::LinuxConsole;
  Session.altHeld = ConsoleAltHeld();
  pc.stopWhenScriptEnds = false;
  pc.onKeyboardPoll = OnKeyboardPoll;
  pc.onWait = OnWait;
  pc.onDosCall = [](uint8_t function) {
    if (function == DosWriteFunction)
      NoteStandIns();
    if (function != DosExitFunction)
      Session.lastWords.Mark();
  };
  pc.onTextWrite = [](uint16_t offset) { Session.lastWords.Written(offset); };
  pc.onFontChange = [&pc] { ShowFont(pc); };
  TakeConsoleFont();
  if (!Session.consoleFont)
    MatchFont(pc.font, Session.characters);
  signal(SIGWINCH, OnResize);

  Session.cursorTint = CursorTintFor(Session.palette);
  ForgetShown();
  TtyRaw(false);
  SetWaysOut();
  TtyWrite(EnterScreen);
  AskAtStart(pc);
  if (!AwaitSize(AskForSize())) {
    TtyRestore();
    int columns = 0, rows = 0;
    Fits(&columns, &rows);
    fprintf(stderr, "%s\n", TooSmallText(columns, rows).c_str());
    return 1;
  }
  KeysOn();
  TakeSize();
  int code = RunProgram(pc);
  std::string bells; // of the writes after the last frame
  RingBells(&bells);
  TtyWrite(bells);
  SendLastColors();
  KeysOff();
  TtyRestore();
  // Only ShutDown ends with 0, and it clears the screen.
  std::string lastWords =
      pc.ended && code != 0 ? Session.lastWords.Text(pc) : "";
  if (!lastWords.empty())
    fprintf(stderr, "%s\n", lastWords.c_str());
  fputs(StandInNote().c_str(), stderr);
  if (!Session.fontRefused.empty())
    fprintf(stderr,
            "klvt: the Linux console does not take klvt's font (%s); its "
            "pieces are shown with the console's own characters\n",
            Session.fontRefused.c_str());
  if (Session.palette.verdict == PaletteLink::Ignores)
    fprintf(stderr, "klvt: %s\n",
            Session.palette.refused.empty() ? ColorsIgnored
                                            : Session.palette.refused.c_str());
  return code;
}
} // namespace

// A release of Alt lost while the terminal was too small (Alt held down
// to drag the window smaller, as window managers have it) would leave Alt
// held for the program once the desktop shows again.
bool TakenWhileTooSmall(const InputEvent &e) {
  switch (e.kind) {
  case InputEvent::Key:
  case InputEvent::AltPulse:
  case InputEvent::AltDown:
    return false;
  default:
    return true;
  }
}

// Word by word, a size never broken; a word longer than the width is cut.
// The hint starts a line of its own.
std::vector<std::string> TooSmallLines(int columns, int rows,
                                       const std::string &hint) {
  std::vector<std::string> words = {
      "klvt", "needs", "a",     "terminal",
      "of",   "at",    "least", Size(MinimumColumns, MinimumRows) + ";",
      "this", "one",   "is",    Size(columns, rows)};
  if (!hint.empty())
    words.push_back("\n");
  for (size_t at = 0; at < hint.size();) {
    size_t end = std::min(hint.find(' ', at), hint.size());
    words.push_back(hint.substr(at, end - at));
    at = end + 1;
  }
  size_t width = columns > 0 ? size_t(columns) : 1;
  std::vector<std::string> lines(1);
  for (const std::string &word : words) {
    std::string &line = lines.back();
    if (word == "\n")
      lines.push_back("");
    else if (line.empty())
      line = word.substr(0, width);
    else if (line.size() + 1 + word.size() <= width)
      line += " " + word;
    else
      lines.push_back(word.substr(0, width));
  }
  if (rows > 0 && lines.size() > size_t(rows))
    lines.resize(size_t(rows));
  return lines;
}

int RunDesktop(Machine &pc) {
  if (!TtyOpen()) {
    fprintf(stderr, "klvt: the desktop needs a terminal\n");
    return 1;
  }
  std::string refusal = DesktopRefusal();
  if (!refusal.empty()) {
    fprintf(stderr, "klvt: %s\n", refusal.c_str());
    return 1;
  }
  // Where nobody can make the window larger (input from a file, a pipe,
  // a script), waiting would be for ever.
  int columns = 0, rows = 0;
  if (!Fits(&columns, &rows) && !isatty(STDIN_FILENO)) {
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
