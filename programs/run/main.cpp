// klvt-run: the program on the modelled PC, headless, for tests and
// scripts; with --com, KLVT.COM itself on the same PC, in an x86 emulator. The
// machine can be carried from one run to the next in a state file, driven by a
// key script, and shown afterwards as text, cells, DAC values and a picture.
#include "emulator.h"
#include "glyph_match.h"
#include "render.h"
#include "services.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The text rows as the terminal home shows them: the program's own pieces
// as their shapes, not as the code page 437 letters their codes have.
static std::string ScreenShapes(Machine &pc) {
  uint32_t characters[256];
  MatchFont(pc.font, characters);
  uint32_t shown[ScreenRows][ScreenColumns];
  JoinLines(pc, characters, shown);
  std::string out;
  for (int row = 0; row < ScreenRows; row++) {
    for (int col = 0; col < ScreenColumns; col++)
      AppendUtf8(out, shown[row][col]);
    out += '\n';
  }
  return out;
}

static const char Usage[] =
    "usage: klvt-run [options] [--] [program arguments]\n"
    "Runs KLVT on a modelled PC with a VGA, without a screen.\n"
    "\n"
    "  --com FILE             run FILE (KLVT.COM) on the modelled PC in an "
    "x86\n"
    "                         emulator instead of the program built in; every\n"
    "                         other option is the same\n"
    "  --state FILE           load the machine from FILE before the run if it\n"
    "                         exists (screen, cursor, DAC, font) and save it\n"
    "                         there after the run\n"
    "  --dir DIR              the current directory for files (default .)\n"
    "  --free-memory N        free DOS memory in paragraphs of 16 bytes\n"
    "  --keys SCRIPT          what the user types, one step every 1.5 s of\n"
    "                         the time the program spends (its waits, its\n"
    "                         keyboard calls, its idle calls, which sleep\n"
    "                         until the next step): Up Down Left Right Home\n"
    "                         End PgUp PgDn Ins Del Tab Enter Esc Backspace\n"
    "                         Space F1..F9, Alt (a tap: down for 0.75 s),\n"
    "                         F10 (that tap, as in klvt and the web page;\n"
    "                         Key:4400 is the PC's F10 key), AltDown, AltUp,\n"
    "                         Break (Ctrl-Break), \"text\"\n"
    "                         (typed characters, UTF-8 as code page 437),\n"
    "                         Key:HHHH (a BIOS key word);\n"
    "                         the BIOS buffer holds 15 keys, one more is lost\n"
    "  --screen               print the 25 text rows after the run, each\n"
    "                         cell as the character a terminal draws for\n"
    "                         the glyph the font holds (UTF-8)\n"
    "  --cells                print the rows with each cell's attribute\n"
    "  --dac                  print the 16 text colours' DAC values,\n"
    "                         one 'n r g b' line each\n"
    "  --png FILE             write the screen as the VGA shows it to FILE,\n"
    "                         a 720x400 PNG (9x16 dots a cell, DAC colours,\n"
    "                         the shown font, the cursor)\n"
    "  --help                 this text\n"
    "\n"
    "When the script is used up and the program waits, whatever it waits\n"
    "on, the run stops there, the dumps are made and klvt-run exits with\n"
    "124; when the program calls a BIOS or DOS function that the modelled\n"
    "PC does not know (or KLVT.COM goes wrong in the emulator), klvt-run\n"
    "says which and exits with 70; otherwise it exits with the program's\n"
    "exit code.\n";

static int Fail(const std::string &message) {
  fprintf(stderr, "klvt-run: %s\n", message.c_str());
  return 2;
}

// A state file or a .COM is read whole: a directory, a FIFO or a device
// would fail half-way, never end (/dev/zero) or wait for a writer forever.
// A path with nothing there yet (a state file to be made) is none of them.
static bool OtherThanAFile(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// The picture may go to a pipe or a device, but a FIFO that nobody reads
// would hold klvt-run forever in its open. The descriptor is kept open so
// the reader is still there when the picture is written.
static int OpenReader(const std::string &path, std::string *error) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode))
    return -1;
  int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd < 0)
    *error = errno == ENXIO ? "cannot write " + path + ": nothing reads it"
                            : "cannot write " + path + ": " + strerror(errno);
  return fd;
}

int main(int argc, char **argv) {
  Machine pc;
  std::string state, keys, png, com;
  bool screen = false, cells = false, dac = false;
  int i = 1;
  for (; i < argc; i++) {
    std::string a = argv[i];
    auto value = [&](std::string *out) {
      if (i + 1 >= argc)
        return false;
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--") {
      i++;
      break;
    } else if (a == "--help") {
      fputs(Usage, stdout);
      return 0;
    } else if (a == "--com") {
      if (!value(&com) || com.empty())
        return Fail("--com needs a file");
    } else if (a == "--state") {
      if (!value(&state) || state.empty())
        return Fail("--state needs a file");
    } else if (a == "--dir") {
      if (!value(&pc.directory) || pc.directory.empty())
        return Fail("--dir needs a directory");
    } else if (a == "--free-memory") {
      char *end;
      if (!value(&v) || v.empty() || v[0] < '0' || v[0] > '9')
        return Fail("--free-memory needs a number of paragraphs");
      unsigned long n = strtoul(v.c_str(), &end, 10);
      if (*end != 0)
        return Fail("--free-memory needs a number of paragraphs");
      pc.SetFreeParagraphs(uint32_t(n > 0xFFFF ? 0xFFFF : n));
    } else if (a == "--keys") {
      if (!value(&keys))
        return Fail("--keys needs a script");
    } else if (a == "--png") {
      if (!value(&png) || png.empty())
        return Fail("--png needs a file");
    } else if (a == "--screen") {
      screen = true;
    } else if (a == "--cells") {
      cells = true;
    } else if (a == "--dac") {
      dac = true;
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      return Fail("unknown option " + a + " (see --help)");
    } else {
      break;
    }
  }
  for (int k = i; k < argc; k++) {
    if (k > i)
      pc.commandTail += ' ';
    pc.commandTail += argv[k];
  }
  std::string error;
  if (!ParseKeyScript(keys, &pc.script, &error))
    return Fail(error);
  if (!com.empty() && OtherThanAFile(com))
    return Fail(com + " is not a file");
  if (!state.empty() && OtherThanAFile(state))
    return Fail("the state file " + state + " is not a file");
  struct stat dir;
  if (stat(pc.directory.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode))
    return Fail("--dir " + pc.directory + " is not a directory");
  int reader = png.empty() ? -1 : OpenReader(png, &error);
  if (!error.empty())
    return Fail(error);
  if (!state.empty() && access(state.c_str(), F_OK) == 0 &&
      !LoadMachineState(pc, state))
    return Fail("cannot read the state file " + state);

  int code;
  if (com.empty()) {
    code = RunProgram(pc);
    if (code == RunFault) {
      fprintf(stderr, "klvt-run: %s\n", pc.fault.c_str());
      code = 70;
    }
  } else {
    ComRun run = RunCom(pc, com);
    code = run.code;
    if (!run.failure.empty()) {
      fprintf(stderr, "klvt-run: %s: %s\n", com.c_str(), run.failure.c_str());
      code = 70;
    }
  }

  if (!state.empty() && !SaveMachineState(pc, state))
    return Fail("cannot write the state file " + state);
  bool drawn = png.empty() || WritePng(RenderScreen(pc), png);
  if (reader >= 0)
    close(reader);
  if (!drawn)
    return Fail("cannot write " + png);
  if (screen)
    fputs(ScreenShapes(pc).c_str(), stdout);
  if (cells)
    fputs(ScreenCells(pc).c_str(), stdout);
  if (dac)
    fputs(DacText(pc).c_str(), stdout);
  // Dumps that never arrived are no success, however the program ended.
  if (fflush(stdout) != 0 || ferror(stdout))
    return Fail(std::string("cannot write the output: ") + strerror(errno));
  return code;
}
