// Reading and writing whole files.
#include "palette_file.h"

#include "palette.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

enum { FifoWaitMs = 5000 };

// A FIFO that nobody writes to would hold a blocking open forever. It is
// opened without waiting, then given a few seconds for its writer's first
// bytes (or its close); then reads block again, as on any file.
static void WaitForWriter(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode))
    return;
  struct pollfd p = {fd, POLLIN, 0};
  int n;
  while ((n = poll(&p, 1, FifoWaitMs)) < 0 && errno == EINTR)
    ;
  if (n == 0) {
    close(fd);
    throw BadInput("a FIFO that nothing wrote to in 5 s");
  }
}

std::string ReadInputFile(const std::string &path) {
  int fd = path == "-" ? 0 : open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0)
    throw BadInput(strerror(errno));
  if (fd != 0) {
    WaitForWriter(fd);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      int e = errno;
      if (fd != 0)
        close(fd);
      throw BadInput(strerror(e));
    }
    if (n == 0)
      break;
    bytes.append(buffer, size_t(n));
    if (bytes.size() > InputMax) {
      if (fd != 0)
        close(fd);
      throw BadInput("larger than 1 MiB: no palette file is that large");
    }
  }
  if (fd != 0)
    close(fd);
  return bytes;
}

static bool WriteAll(int fd, const std::string &bytes) {
  for (size_t at = 0; at < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    at += size_t(n);
  }
  return true;
}

// Puts the finished temporary file at path: a rename, or where path must
// not be replaced a hard link, which fails on a file that exists.
static bool Place(const std::string &temp, const std::string &path,
                  bool replace) {
  if (replace)
    return rename(temp.c_str(), path.c_str()) == 0;
  if (link(temp.c_str(), path.c_str()) == 0) {
    unlink(temp.c_str());
    return true;
  }
  if (errno == EEXIST)
    return false;
  // A file system without hard links: look, then rename.
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return rename(temp.c_str(), path.c_str()) == 0;
}

// The temporary file's name, as the editor's Save makes it: KLVTnnnn.TMP
// in the directory of path, an 8.3 name no palette file has.
static std::string TempPath(const std::string &path, int number) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  char name[24];
  snprintf(name, sizeof name, "KLVT%04d.TMP", number);
  return dir + name;
}

// Creates the temporary file, new, counting up past names that are
// taken; -1 with errno set, or *error when every name is taken.
static int CreateTemp(const std::string &path, std::string *temp,
                      std::string *error) {
  for (int n = 0; n < TempTries; n++) {
    *temp = TempPath(path, n);
    int fd = open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) {
      if (fd < 0)
        *error =
            std::string("cannot create a file beside it: ") + strerror(errno);
      return fd;
    }
  }
  *error = "cannot create a file beside it: " + TempPath("", 0) + " to " +
           TempPath("", TempTries - 1) + " are all taken";
  return -1;
}

bool WriteFileAtomically(const std::string &path, const std::string &bytes,
                         std::string *error, bool replace,
                         const struct stat *like) {
  std::string temp;
  int fd = CreateTemp(path, &temp, error);
  if (fd < 0)
    return false;
  // A new file gets the usual permissions, not the temporary's private
  // ones; a file that stands for another keeps its permissions and owner.
  mode_t mask = umask(0);
  umask(mask);
  mode_t mode = like ? like->st_mode & 07777 : 0666 & ~mask;
  // Only root may give a file away; anyone else's file is theirs already.
  if (like && fchown(fd, like->st_uid, like->st_gid) != 0)
    errno = 0;
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  int e = errno;
  ok = close(fd) == 0 && ok;
  if (ok && !Place(temp, path, replace))
    ok = false, e = errno;
  if (!ok) {
    unlink(temp.c_str());
    *error = e == EEXIST ? "it exists (--force replaces it)" : strerror(e);
  }
  return ok;
}
