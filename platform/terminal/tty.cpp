// The controlling terminal and its settings. The signal handler may only
// use what is safe in a handler: write, poll, tcsetattr, signal and raise.
#include "tty.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// The controlling terminal: its settings, found and ours, and what the
// ways out of klvt and back into it write and call.
static struct {
  int fd = -1;
  bool raw = false;             // the terminal is in our settings now
  termios saved;                // the settings to give back
  termios ours;                 // the settings while raw
  char restoreText[TtyTextMax]; // written before the settings are given back
  size_t restoreLength = 0;
  char resumeText[TtyTextMax]; // written when the job goes on after a stop
  size_t resumeLength = 0;
  volatile sig_atomic_t resumed = 0;
  volatile sig_atomic_t away = 0; // stopped by SIGTSTP, not yet back
  void (*giveBack)() = nullptr;   // what else a way out gives back
  void (*takeAgain)() = nullptr;  // and going on takes again
  bool handlersSet = false;
  // A signal that wants klvt's attention writes a byte here, so a wait on
  // the terminal that began after the signal was handled ends at once too.
  int wake[2] = {-1, -1};
} Terminal;

// All of it, or false when the terminal is gone (EIO after a hang-up). A
// terminal that takes no more for now is waited for, not given up on.
static bool WriteAll(int fd, const char *bytes, size_t count) {
  while (count > 0) {
    ssize_t n = write(fd, bytes, count);
    if (n > 0) {
      bytes += n;
      count -= size_t(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p = {fd, POLLOUT, 0};
      if (poll(&p, 1, -1) < 0 && errno != EINTR)
        return false;
    } else if (n == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

// A signal handled meanwhile (SIGCONT after a stop for SIGTTOU) cuts a
// change of the settings short: it is made again, or klvt would go on in
// the shell's settings.
static void SetAttributes(const termios &settings) {
  while (tcsetattr(Terminal.fd, TCSADRAIN, &settings) != 0 && errno == EINTR) {}
}

static void GiveBack() {
  if (Terminal.fd < 0)
    return;
  WriteAll(Terminal.fd, Terminal.restoreText, Terminal.restoreLength);
  Terminal.restoreLength = 0;
  if (Terminal.giveBack)
    Terminal.giveBack();
  if (Terminal.raw)
    SetAttributes(Terminal.saved);
  Terminal.raw = false;
}

static void OnSignal(int signo) {
  GiveBack();
  signal(signo, SIG_DFL);
  raise(signo);
}

static void Handle(int signo, void (*handler)(int)) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signo, &action, nullptr);
}

// What klvt takes of the terminal's settings: no echo, no line editing,
// bytes as they come.
static termios RawOf(const termios &found, bool keepSignals) {
  termios raw = found;
  raw.c_iflag &= ~tcflag_t(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_lflag &= ~tcflag_t(ECHO | ICANON | IEXTEN);
  if (!keepSignals)
    raw.c_lflag &= ~tcflag_t(ISIG);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

void TtyWake() {
  int savedErrno = errno;
  if (Terminal.wake[1] >= 0) {
    char b = 1;
    ssize_t n = write(Terminal.wake[1], &b, 1);
    (void)n; // a full pipe has a wake-up in it already
  }
  errno = savedErrno;
}

// A stopped job gives the terminal back as on any way out, and takes it
// again when it goes on. The shell may have changed the settings while
// the job was stopped (stty): those are what the next way out gives back.
// Until the desktop's screen is back, a signal that ends klvt (kill %1
// sends SIGTERM and SIGCONT) must not write the way out onto the shell's
// screen. Continued in the background (bg), klvt waits stopped for fg
// before it reads the settings to give back: in the background it would
// read those of the shell's line editor, which has the terminal then.
// Emptying the input stops a background job as a change of the settings
// does (SIGTTOU), and what was typed while klvt was stopped was the
// shell's anyway.
static void OnStop(int) {
  int savedErrno = errno;
  bool wasRaw = Terminal.raw;
  bool keepSignals = Terminal.ours.c_lflag & ISIG;
  size_t restoreLength = Terminal.restoreLength;
  GiveBack();
  Terminal.away = 1;
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP); // the job stops here until it is continued
  Handle(SIGTSTP, OnStop);
  while (tcflush(Terminal.fd, TCIFLUSH) != 0 && errno == EINTR) {}
  if (wasRaw) {
    if (tcgetattr(Terminal.fd, &Terminal.saved) == 0)
      Terminal.ours = RawOf(Terminal.saved, keepSignals);
    SetAttributes(Terminal.ours);
    Terminal.raw = true;
  }
  // The screen and the way off it change together.
  sigset_t ending, old;
  sigemptyset(&ending);
  for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
    sigaddset(&ending, signo);
  sigprocmask(SIG_BLOCK, &ending, &old);
  if (Terminal.takeAgain)
    Terminal.takeAgain();
  WriteAll(Terminal.fd, Terminal.resumeText, Terminal.resumeLength);
  Terminal.restoreLength = restoreLength;
  Terminal.away = 0;
  sigprocmask(SIG_SETMASK, &old, nullptr);
  Terminal.resumed = 1;
  TtyWake();
  errno = savedErrno;
}

// Stopped by a signal klvt cannot catch (SIGSTOP, a debugger), klvt gave
// nothing back, and the shell has since put the terminal in its own
// settings: going on, klvt takes its own again, and the screen, which the
// shell wrote on, is drawn anew.
static void OnContinue(int) {
  int savedErrno = errno;
  if (Terminal.raw && !Terminal.away) {
    SetAttributes(Terminal.ours);
    Terminal.resumed = 1;
    TtyWake();
  }
  errno = savedErrno;
}

static void SetHandlers() {
  if (Terminal.handlersSet)
    return;
  Terminal.handlersSet = true;
  for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
    Handle(signo, OnSignal);
  Handle(SIGTSTP, OnStop);
  Handle(SIGCONT, OnContinue);
}

static void OnForeground(int) {}

// A background job that changed the terminal's settings would be stopped
// by the kernel (SIGTTOU), and a stopped job takes no signal but SIGKILL
// until it goes on: told to end, it would wait for fg first. So klvt waits
// for the foreground without touching the terminal, before it has set a
// handler, and a signal that ends it ends it at once. A shell's fg sends
// SIGCONT only to a stopped job (bash does not to a running one), so klvt
// also looks again ten times a second. True when it had to wait.
static bool AwaitForeground() {
  if (TtyInForeground())
    return false;
  termios found;
  if (tcgetattr(Terminal.fd, &found) == 0 && !(found.c_lflag & TOSTOP)) {
    const char note[] = "klvt: waiting to be brought to the foreground\n";
    WriteAll(2, note, sizeof note - 1);
  }
  struct sigaction action, saved;
  memset(&action, 0, sizeof action);
  action.sa_handler = OnForeground;
  sigemptyset(&action.sa_mask);
  sigaction(SIGCONT, &action, &saved);
  sigset_t cont, old;
  sigemptyset(&cont);
  sigaddset(&cont, SIGCONT);
  sigprocmask(SIG_BLOCK, &cont, &old);
  sigset_t waiting = old;
  sigdelset(&waiting, SIGCONT);
  const timespec look = {0, 100 * 1000 * 1000};
  while (!TtyInForeground())
    ppoll(nullptr, 0, &look, &waiting);
  sigprocmask(SIG_SETMASK, &old, nullptr);
  sigaction(SIGCONT, &saved, nullptr);
  return true;
}

bool TtyOpen() {
  if (Terminal.fd < 0)
    Terminal.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (Terminal.fd >= 0 && Terminal.wake[0] < 0 &&
      pipe2(Terminal.wake, O_CLOEXEC | O_NONBLOCK) != 0)
    Terminal.wake[0] = Terminal.wake[1] = -1;
  return Terminal.fd >= 0;
}

bool TtyIsOpen() {
  return Terminal.fd >= 0;
}

bool TtyInForeground() {
  return Terminal.fd >= 0 && tcgetpgrp(Terminal.fd) == getpgrp();
}

void TtyWrite(const std::string &bytes) {
  if (Terminal.fd >= 0 && !WriteAll(Terminal.fd, bytes.data(), bytes.size()))
    TtyLost();
}

void TtyLost() {
  GiveBack();
  exit(1);
}

void TtyRaw(bool keepSignals) {
  if (Terminal.fd < 0 || Terminal.raw)
    return;
  // The settings to give back are the foreground's: while klvt waited in
  // the background the shell's line editor had the terminal in its own.
  // What was typed before klvt had the terminal was meant for the shell.
  if (AwaitForeground())
    TtyDiscardInput();
  if (tcgetattr(Terminal.fd, &Terminal.saved) != 0)
    return;
  SetHandlers();
  Terminal.ours = RawOf(Terminal.saved, keepSignals);
  Terminal.raw = true;
  SetAttributes(Terminal.ours);
}

bool TtyIsRaw() {
  return Terminal.raw;
}

// The handlers write these texts: while one changes, the signals that
// would write it wait, so none writes half of an old and half of a new one.
static bool Keep(const std::string &bytes, char *text, size_t *length) {
  if (bytes.size() > TtyTextMax)
    return false;
  sigset_t held, old;
  sigemptyset(&held);
  for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP})
    sigaddset(&held, signo);
  sigprocmask(SIG_BLOCK, &held, &old);
  memcpy(text, bytes.data(), bytes.size());
  *length = bytes.size();
  sigprocmask(SIG_SETMASK, &old, nullptr);
  return true;
}

bool TtySetRestoreText(const std::string &bytes) {
  return Keep(bytes, Terminal.restoreText, &Terminal.restoreLength);
}

bool TtySetResumeText(const std::string &bytes) {
  return Keep(bytes, Terminal.resumeText, &Terminal.resumeLength);
}

void TtySuspend() {
  if (Terminal.handlersSet)
    raise(SIGTSTP);
}

bool TtyTakeResumed() {
  bool resumed = Terminal.resumed != 0;
  Terminal.resumed = 0;
  return resumed;
}

void TtyRestore() {
  GiveBack();
}

void TtySetGiveBack(void (*giveBack)(), void (*takeAgain)()) {
  Terminal.giveBack = giveBack;
  Terminal.takeAgain = takeAgain;
}

void TtyDiscardInput() {
  if (Terminal.fd >= 0)
    tcflush(Terminal.fd, TCIFLUSH);
}

int TtyRead(char *buffer, size_t size, int timeoutMs) {
  if (Terminal.fd < 0)
    return -1;
  pollfd p[2] = {{Terminal.fd, POLLIN, 0}, {Terminal.wake[0], POLLIN, 0}};
  int ready = poll(p, Terminal.wake[0] >= 0 ? 2 : 1, timeoutMs);
  if (ready < 0)
    return errno == EINTR ? 0 : -1;
  if (ready == 0)
    return 0;
  if (p[1].revents & POLLIN) {
    char drain[64];
    while (read(Terminal.wake[0], drain, sizeof drain) > 0) {}
    if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR)))
      return 0;
  }
  ssize_t n = read(Terminal.fd, buffer, size);
  if (n < 0)
    return errno == EINTR || errno == EAGAIN ? 0 : -1;
  return n == 0 ? -1 : int(n);
}

int TtyIoctl(unsigned long request, void *arg) {
  if (Terminal.fd < 0) {
    errno = EBADF;
    return -1;
  }
  return ioctl(Terminal.fd, request, arg);
}

bool TtySize(int *columns, int *rows) {
  winsize size;
  if (Terminal.fd < 0 || ioctl(Terminal.fd, TIOCGWINSZ, &size) != 0 ||
      size.ws_col == 0)
    return false;
  *columns = size.ws_col;
  *rows = size.ws_row;
  return true;
}

long MonotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return long(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
