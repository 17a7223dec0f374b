// The controlling terminal: writing all of it while the terminal only
// makes klvt wait, and an end once the terminal is gone; a wait cut short
// when a signal asks for it; and job control as a shell does it (stops,
// bg, fg, kill of a stopped job). Each case runs in a session of its own
// whose controlling terminal is a fresh pty.
#include "tty.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {
// The pty's master side, its slave's name in *slave.
int OpenPty(std::string *slave) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
    return -1;
  *slave = ptsname(master);
  return master;
}

// In a child: a new session whose controlling terminal is slave.
void TakeAsTerminal(const std::string &slave) {
  if (setsid() < 0 || open(slave.c_str(), O_RDWR) < 0)
    _exit(90);
}

// How a child ended: its exit code, or 100 and the signal.
int Ending(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// True when fd reaches its end within ms.
bool EndsWithin(int fd, int ms) {
  pollfd p = {fd, POLLIN, 0};
  char c;
  return poll(&p, 1, ms) == 1 && read(fd, &c, 1) == 0;
}
} // namespace

// A terminal that takes no more for now (a non-blocking tty whose buffer
// is full, as a slow link leaves it): klvt waits for room, and every byte
// arrives.
TEST(TerminalTty, AFullTerminalIsWaitedFor) {
  std::string slave;
  int master = OpenPty(&slave);
  ASSERT_GE(master, 0);
  int ended[2];
  ASSERT_EQ(pipe(ended), 0);
  const size_t size = 256 * 1024; // many times what a pty holds
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(master);
    close(ended[0]);
    TakeAsTerminal(slave);
    int next = dup(0); // the number TtyOpen's descriptor gets
    close(next);
    if (!TtyOpen())
      _exit(91);
    fcntl(next, F_SETFL, fcntl(next, F_GETFL) | O_NONBLOCK);
    TtyWrite(std::string(size, 'x'));
    _exit(0);
  }
  close(ended[1]);
  // While nobody reads, the writer can only wait: one that gave up would
  // have ended by now.
  EXPECT_FALSE(EndsWithin(ended[0], 300)) << "the writer did not wait";
  size_t got = 0;
  char buffer[4096];
  while (got < size) {
    pollfd p = {master, POLLIN, 0};
    if (poll(&p, 1, 5000) != 1)
      break;
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0)
      break;
    got += size_t(n);
  }
  EXPECT_EQ(got, size);
  EXPECT_EQ(Ending(child), 0);
  close(ended[0]);
  close(master);
}

// The terminal's other end closed (a terminal window shut, an ssh link
// cut) while klvt, raw, goes on writing, with no hang-up signal to tell
// it: the first write that fails ends it as a lost terminal does, with
// exit code 1, instead of drawing into nothing for ever (SIGALRM).
TEST(TerminalTty, AWriteToATerminalThatIsGoneEndsKlvt) {
  std::string slave;
  int master = OpenPty(&slave);
  ASSERT_GE(master, 0);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t leader = fork();
  ASSERT_GE(leader, 0);
  if (leader == 0) {
    // The session's leader takes the hang-up signal; the writer, not a
    // leader, gets none.
    close(master);
    close(ready[0]);
    TakeAsTerminal(slave);
    signal(SIGHUP, SIG_IGN);
    pid_t writer = fork();
    if (writer == 0) {
      signal(SIGHUP, SIG_DFL);
      if (!TtyOpen())
        _exit(91);
      TtyRaw(false);
      TtyWrite("ready");
      close(ready[1]);
      alarm(60); // one that carried on as if all were well ends here
      for (;;)
        TtyWrite("\033[Hdrawing");
    }
    close(ready[1]);
    _exit(Ending(writer));
  }
  close(ready[1]);
  ASSERT_TRUE(EndsWithin(ready[0], 30000));
  close(master);
  EXPECT_EQ(Ending(leader), 1);
  close(ready[0]);
}

// A wake-up (what a resize's signal handler asks for) that came while klvt
// was busy writing ends its next wait at once: the redraw it asks for is
// not left until the next key. It is used up by that wait.
TEST(TerminalTty, AWakeUpBeforeTheWaitEndsIt) {
  std::string slave;
  int master = OpenPty(&slave);
  ASSERT_GE(master, 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(master);
    TakeAsTerminal(slave);
    if (!TtyOpen())
      _exit(91);
    char buffer[16];
    TtyWake();
    long start = MonotonicMs();
    if (TtyRead(buffer, sizeof buffer, 5000) != 0)
      _exit(92);
    if (MonotonicMs() - start > 1000)
      _exit(93); // the wake-up was lost
    start = MonotonicMs();
    if (TtyRead(buffer, sizeof buffer, 200) != 0)
      _exit(94);
    _exit(MonotonicMs() - start >= 190 ? 0 : 95);
  }
  EXPECT_EQ(Ending(child), 0);
  close(master);
}

namespace {
// What a shell does for a job: the session's leader, with slave as its
// terminal, runs job in a process group of its own in the foreground,
// and when the job stops takes the terminal back and does then(job's pid,
// the terminal). The child's exit code is how the job ended (Ending).
pid_t RunJob(int master, const std::string &slave, void (*job)(),
             void (*then)(pid_t, int)) {
  pid_t shell = fork();
  if (shell != 0)
    return shell;
  close(master);
  TakeAsTerminal(slave);
  alarm(20);                // a job that hangs ends with its shell
  signal(SIGTTOU, SIG_IGN); // as shells do, to hand the terminal about
  int fd = open(slave.c_str(), O_RDWR);
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    tcsetpgrp(fd, getpgrp());
    signal(SIGTTOU, SIG_DFL);
    alarm(20);
    job();
    _exit(0);
  }
  setpgid(pid, pid);
  int status = 0;
  if (waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status))
    _exit(80);
  tcsetpgrp(fd, getpgrp());
  then(pid, fd);
  _exit(Ending(pid));
}

// All the master side shows until every end of the slave is closed.
std::string ReadAll(int master) {
  std::string got;
  char buffer[256];
  for (;;) {
    pollfd p = {master, POLLIN, 0};
    if (poll(&p, 1, 10000) != 1)
      break;
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0)
      break;
    got.append(buffer, size_t(n));
  }
  return got;
}

void SetLineFlags(int terminal, tcflag_t on, tcflag_t off) {
  termios settings;
  tcgetattr(terminal, &settings);
  settings.c_lflag = (settings.c_lflag | on) & ~off;
  tcsetattr(terminal, TCSANOW, &settings);
}

// The job run on a pty of its own as above: how its shell ended (-1: no
// pty or no shell), and in *shown what the terminal was sent.
int JobEnding(void (*job)(), void (*then)(pid_t, int), std::string *shown) {
  std::string slave;
  int master = OpenPty(&slave);
  if (master < 0)
    return -1;
  pid_t shell = RunJob(master, slave, job, then);
  *shown = shell < 0 ? "" : ReadAll(master);
  close(master);
  return shell < 0 ? -1 : Ending(shell);
}

void StopAtOnce() {
  if (!TtyOpen() || !TtySetRestoreText("<out>") || !TtySetResumeText("<in>"))
    _exit(91);
  TtyRaw(false);
  TtyWrite("ready");
  TtySuspend();
  TtyWrite("resumed");
  pause();
}
} // namespace

// "kill %1" on the stopped desktop: SIGTERM and SIGCONT. The terminal was
// given back at the stop, and the shell has it: klvt ends without writing
// the way out of its screen again, which would clear the shell's screen
// (and pop keyboard modes the shell's terminal may hold).
TEST(TerminalTty, EndedWhileStoppedLeavesTheShellsScreen) {
  std::string shown;
  EXPECT_EQ(JobEnding(
                StopAtOnce,
                [](pid_t job, int) {
                  kill(job, SIGTERM);
                  kill(job, SIGCONT);
                },
                &shown),
            100 + SIGTERM);
  EXPECT_EQ(shown, "ready<out>");
}

namespace {
// Stopped by SIGSTOP, which klvt cannot catch: the shell puts the
// terminal back into its own settings, then fg.
void StopUnseen() {
  if (!TtyOpen())
    _exit(91);
  TtyRaw(false);
  TtyTakeResumed();
  kill(getpid(), SIGSTOP);
  termios now;
  int terminal = open("/dev/tty", O_RDWR);
  if (tcgetattr(terminal, &now) != 0)
    _exit(92);
  if (now.c_lflag & (ICANON | ECHO))
    _exit(93); // the shell's settings, under the desktop
  if (!TtyTakeResumed())
    _exit(94); // the screen the shell wrote on is not drawn anew
  _exit(0);
}
} // namespace

TEST(TerminalTty, GoingOnAfterAnUnseenStopTakesTheTerminalAgain) {
  std::string shown;
  EXPECT_EQ(JobEnding(
                StopUnseen,
                [](pid_t job, int terminal) {
                  SetLineFlags(terminal, ICANON | ECHO, 0);
                  tcsetpgrp(terminal, job);
                  kill(job, SIGCONT);
                },
                &shown),
            0);
}

namespace {
// Stopped, then bg and fg: the shell's line editor has the terminal in its
// own settings while klvt goes on in the background, and fg puts back the
// settings it runs commands in.
void StopThenBackground() {
  if (!TtyOpen())
    _exit(91);
  TtyRaw(false);
  TtySuspend();
  int terminal = open("/dev/tty", O_RDWR);
  termios now;
  if (tcgetattr(terminal, &now) != 0)
    _exit(92);
  if (now.c_lflag & (ICANON | ECHO))
    _exit(93); // the desktop went on in the shell's settings
  TtyRestore();
  if (tcgetattr(terminal, &now) != 0)
    _exit(92);
  if ((now.c_lflag & (ICANON | ECHO)) != (ICANON | ECHO))
    _exit(94); // the line editor's settings given back for the shell's
  _exit(0);
}
} // namespace

TEST(TerminalTty, BackgroundThenForegroundTakesTheTerminalAgain) {
  std::string shown;
  EXPECT_EQ(JobEnding(
                StopThenBackground,
                [](pid_t job, int terminal) {
                  SetLineFlags(terminal, 0, ICANON | ECHO); // the line editor
                  kill(job, SIGCONT);                       // bg
                  int status = 0;
                  if (waitpid(job, &status, WUNTRACED) != job ||
                      !WIFSTOPPED(status))
                    _exit(81); // a background job must not take the terminal
                  SetLineFlags(terminal, ICANON | ECHO, 0); // fg: the shell's
                  tcsetpgrp(terminal, job);
                  kill(job, SIGCONT);
                },
                &shown),
            0);
}
