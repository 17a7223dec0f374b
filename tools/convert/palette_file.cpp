// Reading and writing whole files.
#include "palette_file.h"

#include "palette.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string ReadInputFile(const std::string &path) {
  int fd = path == "-" ? 0 : open(path.c_str(), O_RDONLY);
  if (fd < 0)
    throw BadInput(strerror(errno));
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

bool WriteFileAtomically(const std::string &path, const std::string &bytes,
                         std::string *error, bool replace,
                         const struct stat *like) {
  std::string temp = path + ".XXXXXX";
  int fd = mkstemp(&temp[0]);
  if (fd < 0) {
    *error = std::string("cannot create a file beside it: ") + strerror(errno);
    return false;
  }
  // A new file gets the usual permissions, not mkstemp's private ones; a
  // file that stands for another keeps its permissions and owner.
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
