// How much work KLVT.COM does, counted in emulated instructions: the whole
// run of each command-line command, the desktop's start-up, one bar step,
// the steps of the menu bar and a Save and a Load of a palette file; and how
// deep its stack goes, against the stack that klvt.ld gives it.
// Usage: klvt-com-count KLVT.COM KLVT.map
#include "emulator.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

struct Count {
  uint64_t instructions = 0;
  int code = -1;
};

// The deepest stack of all runs, as the lowest stack byte that is no
// longer the harness's fill.
uint32_t StackBottom = 0xFFFFFFFF, StackTop = 0, BssEnd = 0;

void NoteStack(Machine &pc) {
  const uint8_t *segment = &pc.memory[uint32_t(ProgramSegment) << 4];
  uint32_t at = BssEnd;
  while (at < StackTop && segment[at] == UntouchedByte)
    at++;
  if (at < StackBottom)
    StackBottom = at;
}

Count Measure(const char *com, const std::string &tail, const std::string &keys,
              const std::string &dir = ".") {
  Machine pc;
  pc.commandTail = tail;
  pc.directory = dir;
  std::string error;
  if (!ParseKeyScript(keys, &pc.script, &error)) {
    fprintf(stderr, "klvt-com-count: %s\n", error.c_str());
    exit(2);
  }
  ComRun run = RunCom(pc, com);
  if (!run.failure.empty()) {
    fprintf(stderr, "klvt-com-count: '%s' '%s': %s\n", tail.c_str(),
            keys.c_str(), run.failure.c_str());
    exit(1);
  }
  NoteStack(pc);
  return {run.instructions, run.code};
}

// The value of a symbol in the linker's map: "  0x00003710  __stack_top = .".
uint32_t MapSymbol(const std::string &map, const std::string &name) {
  std::istringstream lines(map);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string value, symbol;
    if (words >> value >> symbol && symbol == name)
      return uint32_t(strtoul(value.c_str(), nullptr, 16));
  }
  fprintf(stderr, "klvt-com-count: no %s in the map\n", name.c_str());
  exit(2);
}

void Report(const char *what, uint64_t instructions) {
  printf("%-34s %10llu instructions\n", what,
         static_cast<unsigned long long>(instructions));
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: klvt-com-count KLVT.COM KLVT.map\n");
    return 2;
  }
  std::ifstream in(argv[2]);
  std::stringstream map;
  map << in.rdbuf();
  StackTop = MapSymbol(map.str(), "__stack_top");
  BssEnd = MapSymbol(map.str(), "__bss_end");

  Report("KLVT status", Measure(argv[1], "status", "").instructions);
  Report("KLVT ?", Measure(argv[1], "?", "").instructions);
  Report("KLVT 4 63 0 0", Measure(argv[1], "4 63 0 0", "").instructions);
  Report("KLVT default", Measure(argv[1], "default", "").instructions);

  // The desktop waits for keys when it is there; a run that waits ends in
  // a stop for want of them.
  Count start = Measure(argv[1], "", "");
  if (start.code == 124) {
    Report("desktop start-up to the first key", start.instructions);
    Count chooser = Measure(argv[1], "", "Tab");
    Count step = Measure(argv[1], "", "Tab Right");
    Report("one bar step (Right in the bar editor)",
           step.instructions - chooser.instructions);
    Count open = Measure(argv[1], "", "Alt");
    Count down = Measure(argv[1], "", "Alt Down");
    Count right = Measure(argv[1], "", "Alt Right");
    Count close = Measure(argv[1], "", "Alt Esc");
    Report("opening the menu bar (Alt)",
           open.instructions - start.instructions);
    Report("one item down in a menu (Down)",
           down.instructions - open.instructions);
    Report("the next menu (Right)", right.instructions - open.instructions);
    Report("closing the menu (Esc)", close.instructions - open.instructions);
    // The file's part of each command: the same keys with Esc for Enter
    // ask for the name but touch no file.
    char dir[] = "/tmp/klvt-com-count-XXXXXX";
    if (!mkdtemp(dir)) {
      perror("mkdtemp");
      return 1;
    }
    const std::string save = "Alt Down Enter \"abc\" ";
    const std::string load = "Alt Enter \"abc\" ";
    Count saved = Measure(argv[1], "", save + "Enter", dir);
    Count asked = Measure(argv[1], "", save + "Esc", dir);
    Report("Save of abc.pl, the file's part",
           saved.instructions - asked.instructions);
    Count loaded = Measure(argv[1], "", load + "Enter", dir);
    asked = Measure(argv[1], "", load + "Esc", dir);
    Report("Load of abc.pl, the file's part",
           loaded.instructions - asked.instructions);
    std::string file = std::string(dir) + "/abc.pl";
    remove(file.c_str());
    rmdir(dir);
  } else {
    printf("desktop: not built yet (KLVT without arguments ends at once)\n");
  }
  printf("stack: %u of %u bytes used\n", StackTop - StackBottom,
         StackTop - BssEnd);
  return 0;
}
