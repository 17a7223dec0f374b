// Another program run for klvt-convert (gsettings, xrdb, tmux), by its
// argument list and never through a shell, so that no palette or path is
// ever read as a command.
#pragma once
#include <string>
#include <vector>

struct ProgramResult {
  bool started = false; // false: not found or not runnable (why says)
  int status = -1;      // its exit code; -1 when it was killed
  std::string out, err; // what it wrote, each cut at 1 MiB
  std::string why;
};

ProgramResult RunProgram(const std::vector<std::string> &args);
// Whether a program of this name is on PATH.
bool ProgramFound(const std::string &name);
