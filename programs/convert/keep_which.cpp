// Telling the terminal from the environment and /proc.
#include "keep_which.h"

#include "run_program.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

static bool Set(const char *name) {
  const char *v = getenv(name);
  return v && v[0];
}

// The place of a process name, as /proc's comm gives it (cut to 15
// characters).
static const KeepPlace *PlaceOfProcess(const std::string &comm) {
  for (int i = 0; i < KeepPlaceCount; i++) {
    std::istringstream names(KeepPlaces[i].processes);
    std::string name;
    while (names >> name)
      if (comm == name)
        return &KeepPlaces[i];
  }
  return nullptr;
}

static std::string Comm(long pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(f, name);
  return name;
}

static long ParentOf(long pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(f)),
                   std::istreambuf_iterator<char>());
  // The name in parentheses may hold blanks and parentheses itself.
  size_t close = stat.rfind(')');
  if (close == std::string::npos)
    return 0;
  std::istringstream rest(stat.substr(close + 1));
  std::string state;
  long parent = 0;
  rest >> state >> parent;
  return parent;
}

// The first terminal among pid and the processes above it; *seen gets
// their names, for a message.
static const KeepPlace *PlaceAbove(long pid, std::string *seen) {
  for (int depth = 0; pid > 1 && depth < 64; depth++) {
    std::string comm = Comm(pid);
    if (const KeepPlace *p = PlaceOfProcess(comm))
      return p;
    *seen += (seen->empty() ? "" : ", ") + comm;
    pid = ParentOf(pid);
  }
  return nullptr;
}

// tmux's client: the process of the client attached most recently,
// which runs in the terminal the user sees.
static long TmuxClient() {
  ProgramResult r =
      RunProgram({"tmux", "display-message", "-p", "#{client_pid}"});
  return r.started && r.status == 0 ? atol(r.out.c_str()) : 0;
}

// GNU screen's server is the process STY begins with ("pid.name").
static long ScreenClient() {
  const char *sty = getenv("STY");
  long server = sty ? atol(sty) : 0;
  if (server <= 0)
    return 0;
  // The client that started the session is the server's parent while
  // it stays attached.
  long parent = ParentOf(server);
  return Comm(parent) == "screen" ? parent : 0;
}

const KeepPlace *TerminalInUse(std::string *why) {
  std::string seen;
  const char *multiplexer = Set("TMUX")  ? "tmux"
                            : Set("STY") ? "GNU screen"
                                         : nullptr;
  if (multiplexer) {
    // What the multiplexer's server was started with says nothing of the
    // terminal the user sees now.
    long client = Set("TMUX") ? TmuxClient() : ScreenClient();
    const KeepPlace *p =
        client > 0 ? PlaceAbove(ParentOf(client), &seen) : nullptr;
    if (!p)
      *why = std::string("inside ") + multiplexer +
             ", the terminal it runs in could not be found" +
             (seen.empty() ? "" : " (processes: " + seen + ")");
    return p;
  }
  if (Set("KITTY_WINDOW_ID"))
    return KeepPlaceNamed("kitty");
  if (Set("ALACRITTY_WINDOW_ID") || Set("ALACRITTY_SOCKET") ||
      Set("ALACRITTY_LOG"))
    return KeepPlaceNamed("alacritty");
  if (Set("KONSOLE_VERSION"))
    return KeepPlaceNamed("konsole");
  // VTE's terminals, xterm and the rest set nothing that names them
  // alone: the processes above say which.
  if (const KeepPlace *p = PlaceAbove(getppid(), &seen))
    return p;
  if (Set("XTERM_VERSION"))
    return KeepPlaceNamed("xterm");
  *why = "cannot tell which terminal this is (processes above: " +
         (seen.empty() ? std::string("none") : seen) + ")";
  return nullptr;
}
