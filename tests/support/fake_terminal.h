// A terminal of the tests' own on the master side of the pty klvt runs
// on: it keeps what klvt writes and answers it as it comes, as the
// terminal it stands for does.
#pragma once
#include "tty.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <string>
#include <unistd.h>

class FakeTerminal {
public:
  explicit FakeTerminal(int master) : master_(master) {}
  virtual ~FakeTerminal() = default;
  // Reads and answers until what was written since mark holds text, or ms
  // have passed.
  bool Await(const std::string &text, size_t mark, int ms) {
    for (long end = MonotonicMs() + ms; MonotonicMs() < end;) {
      if (shown_.find(text, mark) != std::string::npos)
        return true;
      pollfd p = {master_, POLLIN, 0};
      if (poll(&p, 1, 50) != 1)
        continue;
      char buffer[4096];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0)
        return false;
      shown_.append(buffer, size_t(n));
      Answer();
    }
    return false;
  }
  bool Await(const std::string &text) { return Await(text, 0, 10000); }
  size_t Mark() const { return shown_.size(); }
  std::string Since(size_t mark) const { return shown_.substr(mark); }

protected:
  void Send(const std::string &bytes) {
    if (write(master_, bytes.data(), bytes.size()) < 0)
      ADD_FAILURE() << "the pty took no input";
  }
  // Answers what came since answered_.
  virtual void Answer() = 0;
  std::string shown_;
  size_t answered_ = 0;

private:
  int master_;
};
