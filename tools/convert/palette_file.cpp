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

bool WriteFileAtomically(const std::string &path, const std::string &bytes,
                         std::string *error) {
  std::string temp = path + ".XXXXXX";
  int fd = mkstemp(&temp[0]);
  if (fd < 0) {
    *error = std::string("cannot create a file beside it: ") + strerror(errno);
    return false;
  }
  // A file the editor creates gets the usual permissions, not mkstemp's
  // private ones.
  mode_t mask = umask(0);
  umask(mask);
  bool ok =
      fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  int e = errno;
  ok = close(fd) == 0 && ok;
  if (ok && rename(temp.c_str(), path.c_str()) != 0)
    ok = false, e = errno;
  if (!ok) {
    unlink(temp.c_str());
    *error = strerror(e);
  }
  return ok;
}
