// Writing to the controlling terminal: all of it while the terminal only
// makes klvt wait, and an end once the terminal is gone. Each case runs in
// a session of its own whose controlling terminal is a fresh pty.
#include "tty.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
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
