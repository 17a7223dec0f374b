// Running a program with fork and execvp, its output read through pipes.
#include "run_program.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Finds a program on PATH, runs it in a child process and collects its output and exit code.
// RunProgram asks ProgramFound before it makes pipes and forks. The parent then empties both
// output pipes through Drain, which closes them at their ends, and only afterwards waits for the
// child, since a child stuck on a full pipe would never exit.
enum { OutputMax = 1 << 20 };

bool ProgramFound(const std::string &name) {
  const char *path = getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  // The bound is <= so that a trailing colon still gives its empty entry, the current directory:
  // "/bin:" has size 5, and the second pass starts at 5.
  for (size_t at = 0; at <= dirs.size();) {
    size_t colon = dirs.find(':', at);
    if (colon == std::string::npos)
      colon = dirs.size();
    std::string dir = dirs.substr(at, colon - at);
    std::string file = (dir.empty() ? "." : dir) + "/" + name;
    struct stat st;
    if (stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(file.c_str(), X_OK) == 0)
      return true;
    at = colon + 1;
  }
  return false;
}

// Reads both pipes to their ends, so that neither side waits on a full one.
static void Drain(int out, int err, ProgramResult *r) {
  struct pollfd p[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string *to[2] = {&r->out, &r->err};
  int open = 2;
  while (open > 0) {
    if (poll(p, 2, -1) < 0) {
      if (errno == EINTR)
        continue;
      break;
    }
    for (int i = 0; i < 2; i++) {
      if (p[i].fd < 0 || !p[i].revents)
        continue;
      char buffer[4096];
      ssize_t n = read(p[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0) {
        close(p[i].fd);
        p[i].fd = -1;
        // Past OutputMax the bytes are still read but dropped, or the child would block on a full
        // pipe.
        open--;
      } else if (to[i]->size() < OutputMax) {
        to[i]->append(buffer, size_t(n));
      }
    }
  }
}

ProgramResult RunProgram(const std::vector<std::string> &args) {
  ProgramResult r;
  if (!ProgramFound(args[0])) {
    r.why = args[0] + " is not installed (not found on PATH)";
    return r;
  }
  int out[2], err[2], failed[2];
  // Close-on-exec makes the third pipe a signal: a successful exec closes it empty, a failed one
  // leaves errno in it.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 ||
      pipe2(failed, O_CLOEXEC) != 0) {
    r.why = std::string("cannot run ") + args[0] + ": " + strerror(errno);
    return r;
  }
  std::vector<char *> argv;
  for (const std::string &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    execvp(argv[0], argv.data());
    int e = errno;
    ssize_t ignored = write(failed[1], &e, sizeof e);
    (void)ignored;
    // _exit skips the parent's exit handlers and its copied stdio buffers.
    _exit(127);
  }
  // While the parent held these write ends, its reads would never see the end.
  close(out[1]);
  close(err[1]);
  close(failed[1]);
  if (pid < 0) {
    r.why = std::string("cannot run ") + args[0] + ": " + strerror(errno);
    close(out[0]);
    close(err[0]);
    close(failed[0]);
    return r;
  }
  Drain(out[0], err[0], &r);
  int e = 0;
  bool execFailed = read(failed[0], &e, sizeof e) == sizeof e;
  close(failed[0]);
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    ;
  if (execFailed) {
    r.why = std::string("cannot run ") + args[0] + ": " + strerror(e);
    return r;
  }
  r.started = true;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
