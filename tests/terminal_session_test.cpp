// What the desktop session shows the user itself: the message while the
// terminal is too small; what TERM and the locale let it draw; the key it
// stops on; what it leaves in the terminal's input when it ends.
#include "desktop_session.h"
#include "fake_terminal.h"
#include "services.h"
#include "terminal_abilities.h"
#include "terminal_input.h"
#include "tty.h"
#include "window_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

TEST(TooSmall, TheMessageFitsEveryWidth) {
  for (int columns = 20; columns < 80; columns++)
    for (int rows : {5, 24}) {
      std::vector<std::string> lines = TooSmallLines(columns, rows, "");
      std::string whole;
      for (const std::string &line : lines) {
        EXPECT_LE(line.size(), size_t(columns)) << columns << ": " << line;
        whole += (whole.empty() ? "" : " ") + line;
      }
      EXPECT_EQ(whole, "klvt needs a terminal of at least 80 x 21; this one "
                       "is " +
                           std::to_string(columns) + " x " +
                           std::to_string(rows))
          << columns;
    }
  EXPECT_EQ(TooSmallLines(20, 5, ""),
            (std::vector<std::string>{"klvt needs a", "terminal of at least",
                                      "80 x 21; this one is", "20 x 5"}));
  EXPECT_EQ(TooSmallLines(79, 25, "").size(), 1u);
}

// While a first run waits for the window to grow, the hint says how,
// from a line of its own; kitty's default window on a 1280 x 800 screen,
// qterminal's, and a tmux pane.
TEST(TooSmall, TheHintStartsALineOfItsOwn) {
  EXPECT_EQ(TooSmallLines(71, 20, GrowHint(true, false)),
            (std::vector<std::string>{
                "klvt needs a terminal of at least 80 x 21; this one is 71 x "
                "20",
                "Ctrl+Shift+F10 maximises kitty's window; Esc gives up."}));
  EXPECT_EQ(TooSmallLines(58, 15, GrowHint(false, false)),
            (std::vector<std::string>{
                "klvt needs a terminal of at least 80 x 21; this one is",
                "58 x 15", "Make the window larger; Esc gives up."}));
  EXPECT_EQ(TooSmallLines(40, 10, GrowHint(false, true)),
            (std::vector<std::string>{"klvt needs a terminal of at least",
                                      "80 x 21; this one is 40 x 10",
                                      "tmux's prefix key and z zoom the pane;",
                                      "Esc gives up."}));
}

TEST(TooSmall, ATinyTerminalGetsWhatFits) {
  std::vector<std::string> lines = TooSmallLines(5, 2, "");
  EXPECT_EQ(lines, (std::vector<std::string>{"klvt", "needs"}));
}

TEST(TerminalAbilities, TermAndLocale) {
  EXPECT_TRUE(TermIsDumb(nullptr));
  EXPECT_TRUE(TermIsDumb(""));
  EXPECT_TRUE(TermIsDumb("dumb"));
  EXPECT_FALSE(TermIsDumb("xterm-256color"));
  EXPECT_FALSE(TermIsDumb("linux"));
  const struct {
    const char *lcAll, *lcCtype, *lang;
    bool utf8;
  } cases[] = {
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "en_US.utf8", true},
      {"", "", "de_DE.UTF-8", true},
      {nullptr, "C.UTF-8", "C", true},
      {"C", nullptr, "C.UTF-8", false}, // LC_ALL wins
      {nullptr, nullptr, "de_DE.ISO-8859-1", false},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, nullptr, nullptr, false},
      {"", "", "", false},
  };
  for (const auto &k : cases)
    EXPECT_EQ(LocaleIsUtf8(k.lcAll, k.lcCtype, k.lang), k.utf8)
        << (k.lang ? k.lang : "-");
}

// The session stops on the key word the PC's BIOS gives for Ctrl-Z:
// character 1Ah with the scan code of Z, 2Ch. It comes as the byte 1Ah
// with the terminal's signals off, and as "CSI 122 ; 5 u" (z with Ctrl)
// under the kitty keyboard protocol.
TEST(Suspend, CtrlZArrivesAsThePcsKeyWord) {
  const struct {
    bool kitty;
    const char *bytes;
  } cases[] = {{false, "\x1a"}, {true, "\033[122;5u"}, {true, "\x1a"}};
  for (const auto &k : cases) {
    TerminalInput input;
    input.kitty = k.kitty;
    std::vector<InputEvent> events;
    input.Feed(k.bytes, strlen(k.bytes), &events);
    ASSERT_EQ(events.size(), 1u) << k.bytes + 1;
    EXPECT_EQ(events[0].kind, InputEvent::Key);
    EXPECT_EQ(events[0].code, 0x2C1A) << k.bytes + 1;
  }
}

// While the terminal is too small, what would act unseen is dropped: keys
// and presses of Alt. A release of Alt held before (kitty reports it, and
// window managers resize a window with Alt held) still reaches the PC, or
// Alt would stay down once the desktop shows again; so do Ctrl-Break and
// the replies to klvt's own queries, which are no keys.
TEST(TooSmall, OnlyWhatWouldActUnseenIsDropped) {
  const struct {
    InputEvent::Kind kind;
    bool taken;
  } cases[] = {
      {InputEvent::Key, false},
      {InputEvent::AltPulse, false},
      {InputEvent::AltDown, false},
      {InputEvent::AltUp, true},
      {InputEvent::Break, true},
      {InputEvent::ColorReply, true},
      {InputEvent::DeviceAttributes, true},
  };
  for (const auto &k : cases)
    EXPECT_EQ(TakenWhileTooSmall(InputEvent{k.kind}), k.taken) << k.kind;
}

namespace {
// How the desktop is started on its pty: the window's size, where its
// standard input and error go.
struct PtyStart {
  unsigned short columns = 80, rows = 25;
  bool inputFromTty = true;     // else from /dev/null
  const char *errors = nullptr; // a file for standard error, or none
};

// The desktop on a pty as TERM names it, on a disk with that much room
// (-1: as much as the host's). The child's exit code is the desktop's, or
// 92 when something waits in the tty's input once the desktop has ended:
// what the shell would read next.
pid_t DesktopOnPty(const char *term, int *master, int64_t diskFreeBytes = -1,
                   const PtyStart &start = PtyStart()) {
  *master = posix_openpt(O_RDWR | O_NOCTTY);
  if (*master < 0 || grantpt(*master) != 0 || unlockpt(*master) != 0)
    return -1;
  winsize size = {start.rows, start.columns, 0, 0};
  ioctl(*master, TIOCSWINSZ, &size);
  std::string slave = ptsname(*master);
  pid_t child = fork();
  if (child == 0) {
    close(*master);
    int tty = setsid() < 0 ? -1 : open(slave.c_str(), O_RDWR);
    int input = start.inputFromTty ? tty : open("/dev/null", O_RDONLY);
    int errors = start.errors
                     ? open(start.errors, O_WRONLY | O_CREAT | O_TRUNC, 0600)
                     : 2;
    if (tty < 0 || input < 0 || errors < 0 || dup2(input, 0) < 0 ||
        dup2(errors, 2) < 0)
      _exit(90);
    setenv("TERM", term, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("TMUX");
    unsetenv("STY");
    unsetenv("KITTY_WINDOW_ID");
    alarm(30);
    Machine pc;
    pc.diskFreeBytes = diskFreeBytes;
    int code = RunDesktop(pc);
    tty = open("/dev/tty", O_RDWR | O_NONBLOCK);
    termios bytes;
    tcgetattr(tty, &bytes);
    bytes.c_lflag &= ~tcflag_t(ICANON);
    tcsetattr(tty, TCSANOW, &bytes);
    pollfd p = {tty, POLLIN, 0};
    _exit(poll(&p, 1, 300) == 0 ? code : 92);
  }
  return child;
}

int ExitCode(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

// A kitty: it answers the keyboard query and every DA1 request as kitty
// does, types keys in the kitty protocol, and when the key reports go off
// it sends at once the release of the key last typed, as kitty does for a
// key let go just before it read that the reports are off.
class FakeKitty : public FakeTerminal {
public:
  using FakeTerminal::FakeTerminal;
  void Type(const std::string &press, const std::string &release) {
    release_ = release;
    Send(press);
  }

private:
  // Each request once, in the order klvt sent them.
  void Answer() override {
    const std::pair<const char *, int> requests[] = {
        {"\033[?u", 0}, {"\033[c", 1}, {"\033[<u", 2}};
    for (;;) {
      size_t first = std::string::npos;
      int which = -1;
      for (const auto &r : requests) {
        size_t at = shown_.find(r.first, answered_);
        if (at < first)
          first = at, which = r.second;
      }
      if (which < 0)
        return;
      answered_ = first + 1;
      if (which == 0)
        Send("\033[?0u");
      else if (which == 1)
        Send("\033[?62;c");
      else
        Send(release_);
    }
  }
  std::string release_;
};
} // namespace

// The desktop in kitty, ended with Esc and y: the release of y that kitty
// sent before it read that the key reports are off is klvt's, and never
// reaches the shell's prompt as "^[[121;1:3u".
TEST(KittyKeys, TheLastKeysReleaseStaysWithKlvt) {
  int master;
  pid_t child = DesktopOnPty("xterm-kitty", &master);
  ASSERT_GT(child, 0);
  FakeKitty kitty(master);
  EXPECT_TRUE(kitty.Await("KALEIDOVANTIS VGA V1.2"));
  kitty.Type("\033[27u", "\033[27;1:3u"); // Esc
  EXPECT_TRUE(kitty.Await("Do you really want to exit"));
  kitty.Type("\033[121u", "\033[121;1:3u"); // y
  kitty.Await("\033[?1049l");
  EXPECT_EQ(ExitCode(child), 0) << "92: the release reached the shell";
  close(master);
}

namespace {
// An xterm: it answers every DA1 request, every OSC 4 query (with the
// colour last set) and the cursor colour's query as xterm does.
class FakeXterm : public FakeTerminal {
public:
  using FakeTerminal::FakeTerminal;
  void Type(const std::string &bytes) { Send(bytes); }

private:
  // The requests in the order klvt sent them; an OSC still on its way
  // waits for its end.
  void Answer() override {
    for (;;) {
      size_t da = shown_.find("\033[c", answered_);
      size_t osc = shown_.find("\033]4;", answered_);
      size_t cursor = shown_.find("\033]12;?\033\\", answered_);
      if (cursor < da && cursor < osc) {
        Type("\033]12;rgb:1212/3434/5656\033\\");
        answered_ = cursor + 1;
        continue;
      }
      if (da != std::string::npos && da < osc) {
        Type("\033[?64;1;2;6;9;15;16;17;18;21;22;28c");
        answered_ = da + 1;
        continue;
      }
      size_t st = shown_.find("\033\\", osc);
      if (osc == std::string::npos || st == std::string::npos)
        return;
      std::string body = shown_.substr(osc + 4, st - osc - 4);
      answered_ = st;
      size_t semicolon = body.find(';');
      int index = atoi(body.c_str()) & 15;
      std::string value = body.substr(semicolon + 1);
      if (value != "?")
        colors_[index] = value;
      else
        Type("\033]4;" + std::to_string(index) + ";" +
             (colors_[index].empty() ? "rgb:aa/aa/aa" : colors_[index]) +
             "\033\\");
    }
  }
  // Black, and every other colour grey, until klvt sets it.
  std::string colors_[16] = {"rgb:00/00/00"};
};

// The desktop drawn, then F10: the Palette menu.
void OpenPaletteMenu(FakeXterm &xterm) {
  EXPECT_TRUE(xterm.Await("KALEIDOVANTIS VGA V1.2"));
  xterm.Type("\033[21~"); // F10
  EXPECT_TRUE(xterm.Await(" Load "));
}

// Then Down, Enter: Save's prompt for a name.
void OpenSavePrompt(FakeXterm &xterm) {
  OpenPaletteMenu(xterm);
  xterm.Type("\033[B\r");
  EXPECT_TRUE(xterm.Await("Please enter name for palette:"));
}

} // namespace

// On the PC a Ctrl-G typed into a name beeps, as the console rings the
// bell for character 7 instead of showing it; in a terminal it is the
// terminal's bell (BEL, which xterm's OSC never uses: klvt ends an OSC
// with ST there).
TEST(Bell, CtrlGInANameRingsTheTerminalsBell) {
  int master;
  pid_t child = DesktopOnPty("xterm-256color", &master);
  ASSERT_GT(child, 0);
  FakeXterm xterm(master);
  OpenSavePrompt(xterm);
  size_t mark = xterm.Mark();
  EXPECT_FALSE(xterm.Await("\a", 0, 300)) << "a bell before the key";
  xterm.Type("\x07");
  EXPECT_TRUE(xterm.Await("\a", mark, 5000)) << "no bell for Ctrl-G";
  xterm.Type("\033"); // the prompt ends; Esc then asks
  usleep(200000);
  xterm.Type("\033");
  EXPECT_TRUE(xterm.Await("Do you really want to exit", mark, 5000));
  xterm.Type("y");
  xterm.Await("\033[?1049l", mark, 5000);
  EXPECT_EQ(ExitCode(child), 0);
  close(master);
}

// Every bell the PC rings the terminal rings, also those of the last
// writes before the program ends: a name typed with Ctrl-G rings as it is
// typed, as the information panel shows it and as Save says it writes
// it; then the full disk ends the program.
TEST(Bell, AsManyAsThePcRingsUpToTheEnd) {
  Machine pc;
  pc.diskFreeBytes = 10;
  std::string error;
  ASSERT_TRUE(
      ParseKeyScript("Alt Down Enter Key:2207 Enter", &pc.script, &error));
  ASSERT_EQ(RunProgram(pc), 101);
  ASSERT_GE(pc.bells, 3);

  int master;
  pid_t child = DesktopOnPty("xterm-256color", &master, 10);
  ASSERT_GT(child, 0);
  FakeXterm xterm(master);
  OpenSavePrompt(xterm);
  size_t mark = xterm.Mark();
  xterm.Type("\x07");
  EXPECT_TRUE(xterm.Await("\a", mark, 5000));
  xterm.Type("\r");
  EXPECT_TRUE(xterm.Await("\033[?1049l", mark, 5000));
  EXPECT_EQ(ExitCode(child), 101);
  std::string shown = xterm.Since(0);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\a'), pc.bells);
  close(master);
}

// A Ctrl-C while Enter Values waits for the blue value is noticed once
// the value is taken: the colour is set and the program ends before klvt
// has sent it. klvt sends it on the way out and asks it back, as after
// every set; the terminal's answers must not wait for the shell.
TEST(LastColors, TheAnswersToTheirQueriesStayWithKlvt) {
  int master;
  pid_t child = DesktopOnPty("xterm-256color", &master);
  ASSERT_GT(child, 0);
  FakeXterm xterm(master);
  OpenPaletteMenu(xterm);
  size_t mark = xterm.Mark();
  xterm.Type("\033[C"); // Right: the Color menu
  EXPECT_TRUE(xterm.Await("Enter Values", mark, 5000));
  mark = xterm.Mark();
  xterm.Type("\033[B\033[B\r"); // Down, Down, Enter: Enter Values
  EXPECT_TRUE(xterm.Await("\033[?25h", mark, 5000)) << "the red field";
  // Red and green, each followed by the cursor in the next field, and
  // blue typed to the field's end: there the key word 0 that Ctrl-Break
  // puts into the BIOS buffer is not written either, so Enter is what
  // writes next.
  const std::pair<const char *, const char *> values[] = {
      {"10\r", "\033[11;66H"}, {"20\r", "\033[15;66H"}, {"03", "3"}};
  for (const auto &v : values) {
    mark = xterm.Mark();
    xterm.Type(v.first);
    EXPECT_TRUE(xterm.Await(v.second, mark, 5000)) << v.first;
  }
  xterm.Type("\x03"); // Ctrl-C
  usleep(200000);
  mark = xterm.Mark();
  xterm.Type("\r");
  EXPECT_TRUE(xterm.Await("\033]4;0;rgb:28/51/0c", mark, 5000))
      << "colour 0 set on the way out: 10, 20, 3 as 8-bit levels";
  xterm.Await("\033[?1049l", mark, 5000);
  EXPECT_EQ(ExitCode(child), 255) << "92: an answer reached the shell";
  close(master);
}

// The VGA draws its cursor in the colour of the cell under it; a terminal
// in a colour of its own, which is the terminal's again on every way out:
// as it told it at start (st and rxvt-unicode take no OSC 112), then OSC
// 112. Esc and y, Ctrl-C, and the signals that end klvt.
TEST(CursorColor, TheTerminalsOwnComesBackOnEveryWayOut) {
  const struct {
    const char *way;
    const char *keys; // typed, or nullptr
    int signo;        // sent, or 0
  } ways[] = {
      {"Esc y", "\033", 0},
      {"Ctrl-C", "\x03", 0},
      {"SIGTERM", nullptr, SIGTERM},
      {"SIGHUP", nullptr, SIGHUP},
  };
  for (const auto &w : ways) {
    int master;
    pid_t child = DesktopOnPty("xterm-256color", &master);
    ASSERT_GT(child, 0);
    FakeXterm xterm(master);
    OpenSavePrompt(xterm); // the cursor shows in the name field
    EXPECT_TRUE(xterm.Await("\033]12;rgb:", 0, 5000)) << w.way;
    xterm.Type("\033"); // the prompt ends
    usleep(200000);
    size_t mark = xterm.Mark();
    if (w.keys)
      xterm.Type(w.keys);
    if (w.signo)
      kill(child, w.signo);
    if (w.keys && w.keys[0] == '\033') {
      EXPECT_TRUE(xterm.Await("Do you really want to exit", mark, 5000));
      xterm.Type("y");
    }
    EXPECT_TRUE(
        xterm.Await("\033]12;rgb:12/34/56\033\\\033]112;\033\\", mark, 5000))
        << w.way;
    std::string after = xterm.Since(mark);
    EXPECT_EQ(after.find("\033]12;", after.find("\033]112")), std::string::npos)
        << w.way << ": a cursor colour after the terminal's own";
    ExitCode(child);
    close(master);
  }
}

// A window of at least 80 x 21 opens the desktop; one smaller than 80 x 25
// is asked to grow to 80 x 25, keeping what it has more of.
TEST(WindowSize, WhatOpensAndWhatIsAskedFor) {
  const struct {
    int columns, rows;
    bool fits, asks;
    int toColumns, toRows;
  } cases[] = {
      {80, 25, true, false, 80, 25},   {80, 24, true, true, 80, 25},
      {80, 23, true, true, 80, 25},    {80, 21, true, true, 80, 25},
      {80, 20, false, true, 80, 25},   {79, 25, false, true, 80, 25},
      {71, 20, false, true, 80, 25},   {58, 15, false, true, 80, 25},
      {132, 43, true, false, 132, 43}, {132, 20, false, true, 132, 25},
      {60, 50, false, true, 80, 50},
  };
  for (const auto &k : cases) {
    int columns = 0, rows = 0;
    EXPECT_EQ(SizeFits(k.columns, k.rows), k.fits)
        << k.columns << "x" << k.rows;
    EXPECT_EQ(GrowTarget(k.columns, k.rows, &columns, &rows), k.asks)
        << k.columns << "x" << k.rows;
    EXPECT_EQ(columns, k.toColumns) << k.columns << "x" << k.rows;
    EXPECT_EQ(rows, k.toRows) << k.columns << "x" << k.rows;
  }
  EXPECT_EQ(SizeRequest(80, 25), "\033[8;25;80t");
}

namespace {
std::string FileText(const std::string &path) {
  std::string text;
  FILE *f = fopen(path.c_str(), "r");
  for (int c; f && (c = fgetc(f)) != EOF;)
    text += char(c);
  if (f)
    fclose(f);
  return text;
}

void Resize(int master, unsigned short columns, unsigned short rows) {
  winsize size = {rows, columns, 0, 0};
  ioctl(master, TIOCSWINSZ, &size); // the kernel tells klvt (SIGWINCH)
}
} // namespace

// kitty's default window on a 1280 x 800 screen: klvt asks it to grow, and
// where it does not, says why it waits and how to make it larger; the
// desktop opens as soon as it is, and at the end the window is asked back
// to its own size.
TEST(WindowSize, AFirstRunWaitsForTheWindowToGrow) {
  int master;
  PtyStart start;
  start.columns = 71, start.rows = 20;
  pid_t child = DesktopOnPty("xterm-256color", &master, -1, start);
  ASSERT_GT(child, 0);
  FakeXterm xterm(master);
  EXPECT_TRUE(xterm.Await("\033[8;25;80t")) << "no request to grow";
  EXPECT_TRUE(xterm.Await("klvt needs a terminal of at least 80 x 21; this "
                          "one is 71 x 20"));
  EXPECT_TRUE(xterm.Await("Make the window larger; Esc gives up."));
  EXPECT_TRUE(xterm.Await("\033[?25l\033[1;1Hklvt needs"))
      << "a cursor standing after the message";
  EXPECT_EQ(xterm.Since(0).find("KALEIDOVANTIS"), std::string::npos);
  size_t mark = xterm.Mark();
  Resize(master, 75, 22); // still too narrow: said again
  EXPECT_TRUE(xterm.Await("this one is 75 x 22", mark, 5000));
  xterm.Type("\033[B"); // a key meanwhile acts on nothing
  Resize(master, 80, 25);
  EXPECT_TRUE(xterm.Await("KALEIDOVANTIS VGA V1.2", mark, 5000));
  EXPECT_TRUE(xterm.Await("Color Number:  0 /  0h", mark, 5000));
  xterm.Type("\033");
  EXPECT_TRUE(xterm.Await("Do you really want to exit", mark, 5000));
  xterm.Type("y");
  EXPECT_TRUE(xterm.Await("\033[8;20;71t", mark, 5000))
      << "the window not asked back to its own size";
  EXPECT_EQ(ExitCode(child), 0);
  close(master);
}

// Esc or Ctrl-C gives up the wait: exit 1, and why on standard error, as
// where nobody can make the window larger, which ends at once.
TEST(WindowSize, EscOrCtrlCGivesUp) {
  char errors[] = "/tmp/klvt-size-XXXXXX";
  int fd = mkstemp(errors);
  ASSERT_GE(fd, 0);
  close(fd);
  const struct {
    const char *way;
    const char *keys;
    bool inputFromTty;
  } ways[] = {
      {"Esc", "\033", true},
      {"Ctrl-C", "\x03", true},
      {"input from /dev/null", "", false},
  };
  for (const auto &w : ways) {
    int master;
    PtyStart start;
    start.columns = 58, start.rows = 15;
    start.inputFromTty = w.inputFromTty;
    start.errors = errors;
    pid_t child = DesktopOnPty("xterm-kitty", &master, -1, start);
    ASSERT_GT(child, 0);
    FakeKitty kitty(master);
    if (w.inputFromTty) {
      EXPECT_TRUE(kitty.Await("Ctrl+Shift+F10 maximises kitty's window"))
          << w.way;
      kitty.Type(w.keys, "");
    }
    EXPECT_EQ(ExitCode(child), 1) << w.way;
    EXPECT_EQ(FileText(errors), "klvt needs a terminal of at least 80 x 21; "
                                "this one is 58 x 15\n")
        << w.way;
    EXPECT_EQ(kitty.Since(0).find("\033[8;"), std::string::npos)
        << w.way << ": kitty takes no window request";
    close(master);
  }
  unlink(errors);
}

namespace {
// A terminal that answers no colour query, only DA1 (GNU screen, tmux
// 3.3a for colours no program set, qterminal).
class FakeSilent : public FakeTerminal {
public:
  using FakeTerminal::FakeTerminal;
  void Type(const std::string &bytes) { Send(bytes); }

private:
  void Answer() override {
    for (size_t da;
         (da = shown_.find("\033[c", answered_)) != std::string::npos;) {
      Send("\033[?1;2c");
      answered_ = da + 1;
    }
  }
};
} // namespace

// The desktop shows the VGA defaults for colours the terminal did not
// report, and the terminal its own: after the desktop that is worth a
// note only where a Save wrote those defaults into a file. A colour the
// user set before the Save is the user's, not a default.
TEST(StandInNote, SaidOnlyWhereASaveWroteTheDefaults) {
  char folder[] = "/tmp/klvt-note-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  std::string errors = std::string(folder) + "/errors";
  const struct {
    const char *what;
    std::vector<std::string> keys; // each waited for a moment after
    const char *note;
  } cases[] = {
      {"no Save", {}, ""},
      {"a Save",
       {"\033[21~", "\033[B\r", "n\r"},
       "klvt: the terminal did not report colours 0-15; saved as the VGA "
       "defaults\n"},
      {"colour 0 set, then a Save",
       {"\t", "\033[C", "\t", "\033[21~", "\033[B\r", "n\r"},
       "klvt: the terminal did not report colours 1-15; saved as the VGA "
       "defaults\n"},
  };
  for (const auto &k : cases) {
    int master;
    PtyStart start;
    start.errors = errors.c_str();
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    ASSERT_EQ(chdir(folder), 0);
    pid_t child = DesktopOnPty("xterm-256color", &master, -1, start);
    ASSERT_EQ(chdir(here), 0);
    ASSERT_GT(child, 0);
    FakeSilent terminal(master);
    EXPECT_TRUE(terminal.Await("KALEIDOVANTIS VGA V1.2")) << k.what;
    for (const std::string &key : k.keys) {
      terminal.Type(key);
      terminal.Await("\a", terminal.Mark(), 300); // a moment
    }
    terminal.Type("\033");
    EXPECT_TRUE(terminal.Await("Do you really want to exit")) << k.what;
    terminal.Type("y");
    EXPECT_EQ(ExitCode(child), 0) << k.what;
    EXPECT_EQ(FileText(errors), k.note) << k.what;
    close(master);
  }
  std::filesystem::remove_all(folder);
}
