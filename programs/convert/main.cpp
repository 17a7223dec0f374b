// klvt-convert: KLVT's palettes to and from the terminals' own formats,
// and the live terminal's palette read, set and given back.
#include "config_block.h"
#include "contrast.h"
#include "format.h"
#include "keep.h"
#include "live_terminal.h"
#include "machine.h"
#include "palette_file.h"
#include "palette_name.h"
#include "terminal_palette.h"
#include "text_lines.h"
#include "tty.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Turns one command line into one action on a palette: reading it from a file or the live
// terminal, then writing it out, setting it on the terminal or keeping it. main collects the
// options in a Request and refuses combinations that make no sense before Run is called. Run
// settles what needs no file first, then checks names and formats, and then loads the palette and
// hands it to the action. Helpers that can fail print their message through Fail and pass the exit
// code up, so control always comes back to main after Run, where the terminal is restored.
static const char Usage[] =
    "usage: klvt-convert FILE --to FORMAT      write FILE in FORMAT to "
    "standard output\n"
    "       klvt-convert FILE --name NAME      write FILE as the palette "
    "file NAME.pl\n"
    "       klvt-convert FILE --into CONFIG    keep FILE's colours in a "
    "terminal's\n"
    "                                          configuration file CONFIG\n"
    "       klvt-convert FILE --contrast       show how each colour reads on "
    "each other\n"
    "       klvt-convert --apply FILE          set the terminal's colours "
    "from FILE\n"
    "       klvt-convert --capture NAME        read the terminal's colours "
    "into NAME.pl\n"
    "       klvt-convert --capture NAME --to FORMAT  write them, named NAME, "
    "in FORMAT\n"
    "                                          to standard output\n"
    "       klvt-convert --reset               give the terminal back its own "
    "colours\n"
    "       klvt-convert [FILE] --keep         keep FILE's colours (without "
    "FILE, the\n"
    "                                          terminal's own) for the "
    "terminal's new\n"
    "                                          windows; --keep --undo puts "
    "back what\n"
    "                                          was there\n"
    "\n"
    "FILE is a palette in any format below (\"-\" is standard input); its "
    "format is\n"
    "found from its structure, or named with --from FORMAT. --variant light "
    "reads a\n"
    "file's light colours where it keeps dark and light ones; --scheme NAME "
    "picks\n"
    "one scheme of a file that holds several. A theme missing colours "
    "takes\n"
    "the terminal's own defaults for them, unless --strict refuses it. A NAME "
    "has\n"
    "at most 8 characters, as in the editor; NAME.pl is written in the "
    "current\n"
    "directory, and an existing one only replaced with --force.\n"
    "--into keeps the colours between two marked lines of CONFIG "
    "(kitty.conf,\n"
    "alacritty.toml or .yml, foot.ini, .Xresources; in Windows Terminal's\n"
    "settings.json a scheme), its format found from its name or contents "
    "or\n"
    "named with --to; the file before stays as CONFIG~.\n"
    "Besides the sixteen, --apply sets the background, foreground, cursor "
    "and\n"
    "selection colours a theme has where the terminal takes them (OSC 10, "
    "11,\n"
    "12, 17, 19), --capture reads those the terminal reports and --reset "
    "gives\n"
    "them back too.\n"
    "--keep finds the terminal it runs in (in tmux or GNU screen, the one\n"
    "they run in), or --terminal NAME names it; it writes the terminal's own\n"
    "settings (its file, X resources, dconf), every other setting kept.\n"
    "Exit codes: 0 done, 1 no terminal or a file not written, 2 bad "
    "input.\n"
    "\n"
    "Formats (.pl in PC colour order, 1 = blue; all others ANSI, 1 = red):\n";

// NameMax counts characters, not bytes, since names are cut by FirstCharacters. The exit codes are
// the ones the usage text promises, so scripts may depend on them.
enum { NameMax = 8, ExitFailed = 1, ExitBadInput = 2 };

// Hands its code straight back, so that a caller can report and leave in one statement: return
// Fail(...), or *code = Fail(...) where the function itself returns a bool or a pointer.
static int Fail(int code, const std::string &message) {
  fprintf(stderr, "klvt-convert: %s\n", message.c_str());
  return code;
}

// The stream depends on who asked: standard output for --help, standard error when the command
// line was refused, so that a redirected palette is not mixed with help.
static void PrintUsage(FILE *to) {
  fputs(Usage, to);
  for (int i = 0; i < FormatCount; i++)
    fprintf(to, "  %-17s %-10s %s\n", Formats[i]->name, Directions(*Formats[i]),
            Formats[i]->about);
}

static std::string FormatNames() {
  std::string names;
  for (int i = 0; i < FormatCount; i++)
    names += std::string(i ? ", " : "") + Formats[i]->name;
  return names;
}

// Whether DOS finds a file of this name, so that the editor's Load takes
// it; the editor's Save never writes one with a wildcard, and a "\\"
// would name a folder.
static bool DosTakes(const std::string &name) {
  // The name is tested with its extension, as the file will carry it. The characters listed here
  // are ruled out first, whatever DosTakesName says of them.
  return name.find_first_of("\\*?") == std::string::npos &&
         DosTakesName(name + ".pl");
}

// A palette name as the editor's Save takes it: at most 8 characters,
// and here the name of a file too. An "@" would end the name early when
// the file is loaded, a "/" would name another directory, and an empty
// name makes the file ".pl".
static bool PaletteNameOf(const std::string &given, std::string *name,
                          std::string *error) {
  if (given.empty()) {
    *error = "a palette name needs at least one character";
    return false;
  }
  // This comes before the cut below, which counts characters and so needs well-formed UTF-8.
  if (!IsUtf8(given)) {
    *error = "a palette name must be UTF-8 text";
    return false;
  }
  // The whole given name is searched, not the part that survives the cut: "abcdefghij/k" is
  // refused although its first 8 characters hold no "/". The cast matters where char is signed: a
  // UTF-8 byte such as 0xC3 would be -61 there and pass for a control character.
  for (char c : given)
    if (c == '@' || c == '/' || static_cast<unsigned char>(c) < 0x20 ||
        c == 0x7F) {
      *error = "a palette name cannot hold \"@\", \"/\" or control "
               "characters: " +
               given;
      return false;
    }
  *name = FirstCharacters(given, NameMax);
  // Checked on the cut name, because that is the one the file gets. *name is already filled when
  // this fails, so callers must go by the return value.
  if (!DosTakes(*name)) {
    *error = "DOS, and so the editor's Load, takes no file of the name " +
             *name +
             " (a leading blank, a dot, one of \\\",;=[]|<>:*? or a "
             "device's name)";
    return false;
  }
  // A cut name is a notice, not an error: the caller goes on with *name and must not use the given
  // name any more.
  if (*name != given)
    fprintf(stderr,
            "klvt-convert: the name is cut to 8 characters, as the editor "
            "takes it: %s\n",
            name->c_str());
  // The palette keeps its name with the blanks; the file name alone loses them. Refused and
  // WritePl both build their path with PlFileStem, so they mean the same file as this message.
  if (PlFileStem(*name) != *name)
    fprintf(stderr,
            "klvt-convert: the file is %s.pl: DOS leaves blanks out of a "
            "file's name, as the editor's Save does\n",
            PlFileStem(*name).c_str());
  return true;
}

// The name a file without one stands for: its own name, without the
// folders and the extension.
static std::string StemOf(const std::string &path) {
  // Standard input has no name to offer, so the palette stays unnamed.
  if (path == "-")
    return "";
  // Without a "/" find_last_of gives npos, and npos + 1 wraps to 0, which takes the whole path.
  std::string base = path.substr(path.find_last_of('/') + 1);
  // The first dot ends the name, so "themes/nord.conf.bak" gives "nord". A dot in front is part of
  // the name: ".Xresources" stays whole rather than becoming empty. Without a dot, substr up to
  // npos keeps everything.
  size_t dot = base.find('.');
  return dot == 0 ? base : base.substr(0, dot);
}

// What the command line asked for. An empty string means the option was not given, which main's
// checks rely on; action holds the option's word without its dashes, and Run compares against
// those words.
struct Request {
  std::string file, from, to, name, into, action;
  bool force = false;
  std::string terminal; // --keep --terminal NAME
  bool undo = false;    // --keep --undo
  ReadOptions read;
};

static std::string FormatList(const std::vector<const Format *> &formats) {
  std::string names;
  for (const Format *f : formats)
    names += std::string(names.empty() ? "" : ", ") + f->name;
  return names;
}

// Fills *p and returns true, or prints the reason, sets *code and returns false. *code is left
// untouched on success.
static bool Load(const Request &r, Palette *p, int *code) {
  std::string bytes;
  try {
    bytes = ReadInputFile(r.file);
  } catch (const BadInput &e) {
    *code = Fail(ExitBadInput, r.file + ": " + e.what());
    return false;
  }
  // With --from, main has already checked that this format exists and can be read. Without it, the
  // result is replaced by the detected format before it is used.
  const Format *format = FormatNamed(r.from);
  // Every reader refuses an empty file; their sixteen reasons would only
  // hide the one that matters.
  if (r.from.empty() && bytes.empty()) {
    *code = Fail(ExitBadInput, r.file + ": the file is empty");
    return false;
  }
  if (r.from.empty()) {
    // The read options go into the detection too, not just into the final read. More than one
    // match is not an error: the first choice is used and the others are named in a notice.
    Detection d = DetectFormat(bytes, r.read);
    if (!d.format) {
      *code = Fail(ExitBadInput,
                   r.file + ": not a palette in a format klvt-convert knows (" +
                       d.refusals + "); name one with --from");
      return false;
    }
    format = d.format;
    if (!d.also.empty())
      fprintf(stderr,
              "klvt-convert: %s: read as %s (it reads as %s too; "
              "--from names the format)\n",
              r.file.c_str(), format->name, FormatList(d.also).c_str());
  }
  std::vector<std::string> notes;
  try {
    *p = ReadPalette(*format, bytes, r.read, &notes);
  } catch (const std::exception &e) {
    // What a library throws besides its parse errors is bad input too.
    auto bad = dynamic_cast<const BadInput *>(&e);
    // A reader that knows the line gets it into the message, as in "theme.toml:12: ..."; a line of
    // 0 stands for none and leaves the file name alone.
    std::string where = r.file;
    if (bad && bad->line > 0)
      where += ":" + std::to_string(bad->line);
    *code = Fail(ExitBadInput,
                 where + ": " + e.what() + " (read as " + format->name + ")");
    return false;
  }
  for (const std::string &note : notes)
    fprintf(stderr, "klvt-convert: %s: %s\n", r.file.c_str(), note.c_str());
  // A name found inside the file wins over the file's own name.
  if (p->name.empty())
    p->name = StemOf(r.file);
  return true;
}

// True means stop, with *code set and the message printed. Callers ask this before they load a
// file or query the terminal, so that no work is done for a file that may not be written.
static bool Refused(const std::string &name, bool force, int *code) {
  // lstat looks at the link itself, so a symbolic link counts as existing even when its target is
  // gone.
  struct stat st;
  std::string path = PlFileStem(name) + ".pl";
  if (force || lstat(path.c_str(), &st) != 0)
    return false;
  *code = Fail(ExitFailed, path + " exists; --force replaces it");
  return true;
}

static int WritePl(const Palette &p, const std::string &name, bool force) {
  extern const Format PlFormat;
  // The copy takes the new name, so the caller's palette keeps its own. The name inside is the
  // full one, while the path uses the stem without blanks.
  Palette named = p;
  named.name = name;
  std::string path = PlFileStem(name) + ".pl", error;
  if (!WriteFileAtomically(path, PlFormat.write(named), &error, force))
    return Fail(ExitFailed, path + ": not written: " + error);
  return 0;
}

// The format --to names, checked for the action; nullptr with *code set
// when it cannot be written there.
static const Format *WrittenFormat(const Request &r, int *code) {
  const Format *to = FormatNamed(r.to);
  if (!to) {
    *code = Fail(ExitBadInput,
                 "no format " + r.to + " (formats: " + FormatNames() + ")");
    return nullptr;
  }
  // A format without a write function can only be read. This must be ruled out here, because
  // WriteOut calls the pointer without a test.
  if (!to->write) {
    *code = Fail(ExitBadInput, r.to + " is only read: its colours do not "
                                      "come back from a palette");
    return nullptr;
  }
  if (r.action == "into" && !IsIntoFormat(*to)) {
    *code = Fail(ExitBadInput, "--into keeps a palette in the configuration "
                               "of " +
                                   IntoFormatNames() + ", not " + r.to);
    return nullptr;
  }
  return to;
}

// Writes the palette in a format to standard output, with the notes of
// what the format must have or keeps none of.
static int WriteOut(const Format &to, const Palette &p) {
  // Notes go to standard error, so that standard output holds nothing but the palette and can be
  // redirected to a file. fwrite takes the length from the string, so a zero byte would not end
  // the output early.
  std::vector<std::string> notes;
  std::string out = to.write(ForFormat(to, p, &notes));
  for (const std::string &note : notes)
    fprintf(stderr, "klvt-convert: %s\n", note.c_str());
  fwrite(out.data(), 1, out.size(), stdout);
  return fflush(stdout) == 0 ? 0
                             : Fail(ExitFailed, "standard output: not written");
}

// With --to the name is the theme's, in a file that has room for all of
// it: only a .pl's is cut to 8 characters and checked against DOS.
static int Capture(const Request &r) {
  std::string name, error, what;
  int code;
  // code has no value yet; WrittenFormat sets it whenever it returns nullptr, and the test below
  // leaves with it in just that case.
  const Format *to = r.to.empty() ? nullptr : WrittenFormat(r, &code);
  if (!r.to.empty() && !to)
    return code;
  if (to && r.name.empty())
    return Fail(ExitBadInput, "a palette name needs at least one character");
  if (to && !IsUtf8(r.name))
    return Fail(ExitBadInput, "a palette name must be UTF-8 text");
  // what is the wording for the messages further down: the output's format with --to, the file's
  // name without it.
  if (to)
    name = r.name, what = "the " + std::string(to->name) + " output";
  else if (!PaletteNameOf(r.name, &name, &error))
    return Fail(ExitBadInput, error);
  else
    what = PlFileStem(name) + ".pl";
  // Nothing on disk is replaced when the output goes to standard output, so this concerns the .pl
  // alone.
  if (!to && Refused(name, r.force, &code))
    return code;
  Palette p;
  bool reported[PaletteColors];
  std::string silence;
  if (!CaptureTerminal(&p, reported, &silence))
    return Fail(ExitFailed, "there is no terminal to read colours from");
  bool any = false;
  // One reported colour is enough to go on. If 3 of the sixteen are missing, the palette is still
  // written, with the VGA defaults in their places and a notice naming them.
  for (bool told : reported)
    any = any || told;
  // The tail of silence from "; showing" on is dropped, since it does not fit a run that writes
  // nothing. Where that text is absent, find gives npos and substr keeps the whole string.
  if (!any)
    return Fail(ExitFailed, "the terminal reported none of its colours (" +
                                silence.substr(0, silence.find("; showing")) +
                                "); " + what + " not written");
  p.name = name;
  code = to ? WriteOut(*to, p) : WritePl(p, name, r.force);
  // The notice speaks of what the output holds, so it is printed only after the writing succeeded.
  std::string missing = ColorRanges(reported);
  if (code == 0 && !missing.empty())
    fprintf(stderr,
            "klvt-convert: the terminal did not report %s; %s holds the "
            "VGA defaults for them\n",
            missing.c_str(), what.c_str());
  return code;
}

// --keep without a file keeps the colours the terminal shows now.
static int KeepLive(const std::string &terminal) {
  Palette p;
  bool reported[PaletteColors];
  std::string silence;
  if (!CaptureTerminal(&p, reported, &silence))
    return Fail(ExitFailed, "there is no terminal to read colours from; "
                            "nothing kept");
  bool any = false;
  // The same threshold as in Capture: a palette made up of nothing but defaults must not be kept
  // as if it were the user's.
  for (bool r : reported)
    any = any || r;
  if (!any)
    return Fail(ExitFailed, "the terminal reported none of its colours; "
                            "nothing kept");
  std::string missing = ColorRanges(reported);
  if (!missing.empty())
    fprintf(stderr,
            "klvt-convert: the terminal did not report %s; the VGA "
            "defaults are kept for them\n",
            missing.c_str());
  return KeepPalette(p, terminal);
}

static int Run(const Request &r) {
  // A keep with a file does not leave here; it goes on to Load and reaches KeepPalette further
  // down. Undo and a live keep have no file to load.
  if (r.action == "keep" && (r.undo || r.file.empty()))
    return r.undo ? UndoKeep(r.terminal) : KeepLive(r.terminal);
  if (r.action == "capture")
    return Capture(r);
  std::string why;
  if (r.action == "reset")
    return ResetTerminal(&why) ? 0 : Fail(ExitFailed, why + "; nothing reset");
  std::string name, error;
  int code;
  // Name, existing file and output format are all checked before Load, so a command that cannot
  // finish fails before its input is read, standard input included.
  if (r.action == "name" && !PaletteNameOf(r.name, &name, &error))
    return Fail(ExitBadInput, error);
  if (r.action == "name" && Refused(name, r.force, &code))
    return code;
  const Format *to = nullptr;
  // For --into the format is optional. When given, it is checked here, but r.to itself is what
  // KeepInConfig receives; when empty, the format is left for KeepInConfig to find.
  if (r.action == "to" || (r.action == "into" && !r.to.empty())) {
    to = WrittenFormat(r, &code);
    if (!to)
      return code;
  }
  Palette p;
  if (!Load(r, &p, &code))
    return code;
  if (r.action == "apply")
    return ApplyToTerminal(p, &why) ? 0
                                    : Fail(ExitFailed, why + "; nothing set");
  if (r.action == "contrast") {
    // The table is told whether standard output is a terminal. ferror is asked as well as fflush,
    // because a write that failed earlier, while the buffer was being emptied, can leave nothing
    // for the last flush to fail on.
    fputs(ContrastTable(p, isatty(1)).c_str(), stdout);
    return fflush(stdout) == 0 && !ferror(stdout)
               ? 0
               : Fail(ExitFailed, "standard output: not written");
  }
  if (r.action == "name")
    return WritePl(p, name, r.force);
  if (r.action == "keep")
    return KeepPalette(p, r.terminal);
  if (r.action == "into") {
    std::string note;
    if (!KeepInConfig(p, r.into, r.to, &error, &note))
      return Fail(ExitFailed, error);
    if (!note.empty())
      fprintf(stderr, "klvt-convert: %s\n", note.c_str());
    return 0;
  }
  // Every other action has returned by now, so this is "to", for which WrittenFormat has given a
  // format that can be written.
  return WriteOut(*to, p);
}

int main(int argc, char **argv) {
  Request r;
  int actions = 0;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    // An empty value names nothing; only a palette name has a message of
    // its own for that.
    auto value = [&](std::string *out, bool mayBeEmpty = false) {
      // Takes the next argument and moves i past it, whatever it looks like: "--name --force"
      // makes "--force" the name. With mayBeEmpty an empty name gets through to the palette name
      // checks, which have a clearer message.
      if (i + 1 >= argc || (!mayBeEmpty && argv[i + 1][0] == 0))
        return false;
      *out = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--help" || a == "-h") {
      PrintUsage(stdout);
      return 0;
    } else if (a == "--from") {
      ok = value(&r.from);
      if (ok && !FormatNamed(r.from))
        return Fail(ExitBadInput, "no format " + r.from +
                                      " (formats: " + FormatNames() + ")");
      if (ok && !FormatNamed(r.from)->read)
        return Fail(ExitBadInput, r.from + " is only written: --from names "
                                           "the format of a file to read");
    } else if (a == "--variant") {
      std::string variant;
      ok = value(&variant);
      if (ok && variant != "dark" && variant != "light")
        return Fail(ExitBadInput,
                    "--variant takes dark or light, not " + variant);
      r.read.light = variant == "light";
      // Recorded for "dark" too, which leaves light as it was by default; without it main could
      // not tell that --variant was given with no file to read.
      r.read.variantAsked = true;
    } else if (a == "--scheme") {
      ok = value(&r.read.scheme);
    } else if (a == "--strict") {
      r.read.strict = true;
    } else if (a == "--to") {
      // A second --to would silently replace the first, so it is refused. actions cannot catch
      // this, as --to is counted once after the loop.
      if (!r.to.empty())
        return Fail(ExitBadInput, "one --to at a time; see --help");
      ok = value(&r.to);
    } else if (a == "--into") {
      // Each option that names an action overwrites r.action and adds to actions. Two of them, or
      // the same one twice, make the count 2, and the check after the loop refuses the command.
      ok = value(&r.into), r.action = "into", actions++;
    } else if (a == "--force") {
      r.force = true;
    } else if (a == "--name") {
      ok = value(&r.name, true), r.action = "name", actions++;
    } else if (a == "--capture") {
      ok = value(&r.name, true), r.action = "capture", actions++;
    } else if (a == "--apply") {
      // The value goes to a local first, so that a file named earlier can still be seen in r.file
      // and refused. A file named after --apply is refused by the last branch.
      std::string file;
      ok = value(&file), r.action = "apply", actions++;
      if (ok && !r.file.empty())
        return Fail(ExitBadInput, "one file at a time; see --help");
      r.file = file;
    } else if (a == "--contrast") {
      r.action = "contrast", actions++;
    } else if (a == "--reset") {
      r.action = "reset", actions++;
    } else if (a == "--keep") {
      r.action = "keep", actions++;
    } else if (a == "--undo") {
      r.undo = true;
    } else if (a == "--terminal") {
      // The name is not checked here; it goes with the request to KeepPalette, KeepLive or
      // UndoKeep.
      ok = value(&r.terminal);
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" has size 1 and passes on to be taken as the file, standard input.
      return Fail(ExitBadInput, "unknown option " + a + "; see --help");
    } else if (r.file.empty()) {
      r.file = a;
    } else {
      return Fail(ExitBadInput, "one file at a time; see --help");
    }
    if (!ok)
      return Fail(ExitBadInput, a + " needs a value; see --help");
  }
  // --to is the action on its own, and names the format with --into and
  // --capture.
  if (!r.to.empty() && r.action.empty())
    r.action = "to", actions++;
  bool needsFile = r.action == "to" || r.action == "name" ||
                   r.action == "contrast" || r.action == "apply" ||
                   r.action == "into";
  // --force has a meaning only where a .pl is written, so "--capture NAME --to FORMAT --force" is
  // refused: its output goes to standard output.
  bool writesPl = r.action == "name" || (r.action == "capture" && r.to.empty());
  // --keep takes a file or, without one, the terminal's own colours.
  if (actions != 1 || (needsFile && r.file.empty()) ||
      (!needsFile && r.action != "keep" && !r.file.empty()) ||
      ((!r.from.empty() || r.read.variantAsked || !r.read.scheme.empty()) &&
       r.file.empty()) ||
      (!r.to.empty() && r.action != "to" && r.action != "into" &&
       r.action != "capture") ||
      (r.force && !writesPl) ||
      ((r.undo || !r.terminal.empty()) && r.action != "keep") ||
      (r.undo && !r.file.empty())) {
    // Reached by, for example, no action or several, a missing or needless file, reading options
    // without a file, or --undo without --keep. Run relies on these checks and does not repeat
    // them.
    PrintUsage(stderr);
    return ExitBadInput;
  }
  int code = Run(r);
  // Run returns its code instead of exiting, so this is reached after failures too. The returns
  // further up happen before Run has had a chance to open the terminal.
  TtyRestore();
  return code;
}
