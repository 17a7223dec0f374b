// klvt: the program on a modelled PC whose text colours are this
// terminal's palette. With arguments it runs one command and prints what
// the command wrote; without, it shows the desktop full-screen.
#include "services.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "command_output.h"
#include "desktop_session.h"
#include "note_lines.h"
#include "terminal_palette.h"
#include "tty.h"

// The command line leaves the user's screen alone: what the command wrote
// goes to stdout as lines, like any other command's output. A colour set
// with no terminal to show it, or in a terminal that answers with other
// colours than it was sent, is a failure, not a success.
static int RunCommandLine(Machine &pc) {
  PaletteLink link;
  LinkPalette(pc, link);
  CheckSets(link);
  int code = RunProgram(pc);
  SendColorsChecked(link);
  TtyRestore();
  // Output that could not be written (a full disk, a closed pipe's EPIPE
  // with SIGPIPE ignored) is a failure, as for any command.
  fputs(WrittenRows(pc).c_str(), stdout);
  if (fflush(stdout) != 0 || ferror(stdout)) {
    fprintf(stderr, "klvt: cannot write the output: %s\n", strerror(errno));
    return code != 0 ? code : 1;
  }
  fputs(link.silence.empty() ? "" : NoteLines(link.silence).c_str(), stderr);
  if (!link.lost.empty()) {
    fprintf(stderr, "klvt: %s; nothing was set\n", link.lost.c_str());
    return code != 0 ? code : 1;
  }
  if (link.verdict == PaletteLink::Ignores) {
    fprintf(stderr, "klvt: %s\n",
            link.refused.empty() ? ColorsIgnored : link.refused.c_str());
    return code != 0 ? code : 1;
  }
  return code;
}

int main(int argc, char **argv) {
  Machine pc;
  for (int k = 1; k < argc; k++) {
    if (k > 1)
      pc.commandTail += ' ';
    pc.commandTail += argv[k];
  }
  // DOS hands a program only the first CommandTailMax bytes of its command
  // line, and so does the modelled PC: the choice between the command line
  // and the desktop is made on what the program will see, or a line of
  // blanks and a word past the cut would run the desktop as a command.
  if (pc.commandTail.size() > CommandTailMax) {
    pc.commandTail.resize(CommandTailMax);
    fprintf(stderr,
            "klvt: the command line is cut to its first %d characters, as "
            "DOS passes it on\n",
            int(CommandTailMax));
  }
  TtyOpen();
  atexit(TtyRestore);
  // The program counts words, not argv entries: "klvt ''" has none.
  bool words = pc.commandTail.find_first_not_of(" \t") != std::string::npos;
  return words ? RunCommandLine(pc) : RunDesktop(pc);
}
