// The terminal's modes after the desktop, on every way out of it: what
// klvt turned off or on for the desktop (autowrap, the cursor, the
// alternate screen, reverse video for the bell) is as a terminal starts,
// and the colours are the default ones, whether the user ended it, the
// program ended itself or a signal ended klvt.
#include "desktop_session.h"
#include "fake_terminal.h"
#include "services.h"
#include "tty.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The desktop in a child on a pty of 80 x 25 as an xterm, on a disk with
// that much room (-1: the host's), saving into a folder of its own.
pid_t DesktopOnPty(int *master, int64_t diskFreeBytes,
                   const std::string &folder) {
  *master = posix_openpt(O_RDWR | O_NOCTTY);
  if (*master < 0 || grantpt(*master) != 0 || unlockpt(*master) != 0)
    return -1;
  winsize size = {25, 80, 0, 0};
  ioctl(*master, TIOCSWINSZ, &size);
  std::string slave = ptsname(*master);
  pid_t child = fork();
  if (child == 0) {
    close(*master);
    int tty = setsid() < 0 ? -1 : open(slave.c_str(), O_RDWR);
    int errors = open("/dev/null", O_WRONLY);
    if (tty < 0 || errors < 0 || dup2(tty, 0) < 0 || dup2(errors, 2) < 0)
      _exit(90);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("TMUX");
    unsetenv("STY");
    unsetenv("KITTY_WINDOW_ID");
    alarm(30);
    Machine pc;
    pc.diskFreeBytes = diskFreeBytes;
    pc.directory = folder;
    _exit(RunDesktop(pc));
  }
  return child;
}

// The terminal on the master side: it keeps what klvt wrote and answers
// each device attributes request as xterm does, so that klvt waits for no
// query; the colours it leaves unanswered.
class Terminal : public FakeTerminal {
public:
  explicit Terminal(int master) : FakeTerminal(master), master_(master) {}
  ~Terminal() override { close(master_); }
  using FakeTerminal::Await;
  bool Await(const std::string &text, size_t mark) {
    return Await(text, mark, 5000);
  }
  // Everything, up to the pty's end.
  const std::string &All() {
    Await("\xff never sent", 0, 5000);
    return shown_;
  }
  const std::string &Shown() const { return shown_; }
  void Type(const std::string &bytes) { Send(bytes); }

private:
  void Answer() override {
    for (size_t at;
         (at = shown_.find("\033[c", answered_)) != std::string::npos;) {
      Send("\033[?64;1;2;6;9;15;16;17;18;21;22;28c");
      answered_ = at + 1;
    }
  }
  int master_;
};

// The DEC private modes as the bytes leave them ("CSI ? Pm h" sets, "l"
// resets), and the last SGR.
struct Modes {
  std::map<int, bool> set;
  std::string lastSgr;
  explicit Modes(const std::string &bytes) {
    for (size_t at = bytes.find("\033["); at != std::string::npos;
         at = bytes.find("\033[", at + 1)) {
      bool dec = at + 2 < bytes.size() && bytes[at + 2] == '?';
      size_t from = at + 2 + (dec ? 1 : 0);
      size_t end = bytes.find_first_not_of("0123456789;", from);
      if (end == std::string::npos)
        break;
      std::string params = bytes.substr(from, end - from);
      if (!dec && bytes[end] == 'm')
        lastSgr = params;
      if (!dec || (bytes[end] != 'h' && bytes[end] != 'l'))
        continue;
      for (size_t p = 0; p <= params.size();) {
        size_t semi = params.find(';', p);
        if (semi == std::string::npos)
          semi = params.size();
        set[atoi(params.substr(p, semi - p).c_str())] = bytes[end] == 'h';
        p = semi + 1;
      }
    }
  }
};

// The modes klvt changes, as a terminal starts (xterm's and VT100's
// defaults): autowrap on, the cursor shown, the normal screen, normal
// video.
const std::map<int, bool> AsATerminalStarts = {
    {7, true}, {25, true}, {1049, false}, {5, false}};

void ExpectAsFound(const std::string &bytes, const std::string &way) {
  Modes modes(bytes);
  EXPECT_FALSE(modes.set.empty()) << way << ": no desktop";
  for (const auto &m : modes.set) {
    auto start = AsATerminalStarts.find(m.first);
    ASSERT_NE(start, AsATerminalStarts.end())
        << way << ": mode " << m.first << " is not known here";
    EXPECT_EQ(m.second, start->second) << way << ": mode " << m.first;
  }
  EXPECT_EQ(modes.lastSgr, "0") << way << ": the colours are not reset";
}
} // namespace

TEST(WaysOut, EveryWayLeavesTheTerminalsModesAsFound) {
  const struct {
    const char *way;
    const char *keys; // typed once the desktop shows, or nullptr
    int signo;        // sent then, or 0
    int64_t diskFreeBytes;
    const char *prompt; // awaited, then y typed; or nullptr
    int code;           // the exit code, or for a signal the signal's
  } ways[] = {
      {"Esc y", "\033", 0, -1, "Do you really want to exit", 0},
      {"Ctrl-C", "\x03", 0, -1, nullptr, 255},
      {"a full disk", "\033[21~\033[B\rabc\r", 0, 10, nullptr, 101},
      {"SIGTERM", nullptr, SIGTERM, -1, nullptr, SIGTERM},
      {"SIGHUP", nullptr, SIGHUP, -1, nullptr, SIGHUP},
  };
  for (const auto &w : ways) {
    char folder[] = "/tmp/klvt-ways-out-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    int master;
    pid_t child = DesktopOnPty(&master, w.diskFreeBytes, folder);
    ASSERT_GT(child, 0);
    Terminal terminal(master);
    EXPECT_TRUE(terminal.Await("KALEIDOVANTIS VGA V1.2", 0)) << w.way;
    size_t mark = terminal.Mark();
    Modes desktop(terminal.Shown());
    EXPECT_TRUE(desktop.set.count(7) && !desktop.set[7])
        << w.way << ": the desktop draws with autowrap";
    if (w.keys)
      terminal.Type(w.keys);
    if (w.signo)
      kill(child, w.signo);
    if (w.prompt) {
      EXPECT_TRUE(terminal.Await(w.prompt, mark)) << w.way;
      terminal.Type("y");
    }
    ExpectAsFound(terminal.All(), w.way);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (w.signo)
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == w.code) << w.way;
    else
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == w.code)
          << w.way << ": " << status;
    std::filesystem::remove_all(folder);
  }
}
