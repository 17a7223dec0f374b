// klvt on a Linux terminal (placeholder until the terminal layer lands).
#include "services.h"
#include <cstdio>
int main(int argc, char **argv) {
  Machine pc;
  for (int k = 1; k < argc; k++) {
    if (k > 1)
      pc.commandTail += ' ';
    pc.commandTail += argv[k];
  }
  int code = RunProgram(pc);
  fputs(ScreenText(pc).c_str(), stdout);
  return code;
}
