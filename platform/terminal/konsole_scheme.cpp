// Colour scheme files for Konsole, written and read back by klvt.
#include "konsole_scheme.h"
#include "konsole_colors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char *const Names[2] = {"klvt-a", "klvt-b"};

const char *Env(const char *name) {
  const char *value = getenv(name);
  return value && *value ? value : nullptr;
}

std::string Folder() {
  if (const char *data = Env("XDG_DATA_HOME"))
    return std::string(data) + "/konsole";
  if (const char *home = Env("HOME"))
    return std::string(home) + "/.local/share/konsole";
  return "";
}

std::string TextOf(const std::string &path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return in ? text.str() : "";
}

// The user's folder first, then the system's, as Konsole looks for its
// profiles and schemes.
std::string FindData(const std::string &file) {
  std::string path = Folder() + "/" + file;
  if (!Folder().empty() && access(path.c_str(), R_OK) == 0)
    return path;
  const char *dirs = Env("XDG_DATA_DIRS");
  std::string list = dirs ? dirs : "/usr/local/share:/usr/share";
  for (size_t at = 0; at <= list.size();) {
    size_t colon = list.find(':', at);
    if (colon == std::string::npos)
      colon = list.size();
    path = list.substr(at, colon - at) + "/konsole/" + file;
    if (colon > at && access(path.c_str(), R_OK) == 0)
      return path;
    at = colon + 1;
  }
  return "";
}

// One value of an INI text; empty when it is not there.
std::string IniValue(const std::string &text, const std::string &section,
                     const std::string &key) {
  std::istringstream in(text);
  std::string line, at;
  while (std::getline(in, line)) {
    if (line.size() > 2 && line[0] == '[' && line.back() == ']')
      at = line.substr(1, line.size() - 2);
    else if (at == section && line.compare(0, key.size() + 1, key + "=") == 0)
      return line.substr(key.size() + 1);
  }
  return "";
}

std::string ConfigFile() {
  if (const char *config = Env("XDG_CONFIG_HOME"))
    return std::string(config) + "/konsolerc";
  if (const char *home = Env("HOME"))
    return std::string(home) + "/.config/konsolerc";
  return "";
}

std::string PathOf(int name) {
  return Folder() + "/" + Names[name] + ".colorscheme";
}

std::string Entry(const std::string &section, const uint8_t rgb[3]) {
  return KonsoleEntry(section, rgb[0], rgb[1], rgb[2]);
}

// The file of one of the two names, when klvt wrote it; with its time.
bool Load(int name, KonsoleScheme *scheme, timespec *written) {
  struct stat st;
  if (stat(PathOf(name).c_str(), &st) != 0)
    return false;
  *written = st.st_mtim;
  return ParseKonsoleScheme(TextOf(PathOf(name)), scheme);
}

bool Later(const timespec &a, const timespec &b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Which name this session shows (-1: neither), and which is the older.
void Look(int *shown, int *older) {
  KonsoleScheme s[2];
  timespec t[2] = {};
  bool there[2];
  for (int n = 0; n < 2; n++)
    there[n] = Load(n, &s[n], &t[n]);
  *older = !there[0] ? 0 : !there[1] ? 1 : Later(t[0], t[1]) ? 1 : 0;
  *shown = -1;
  for (int n = 0; n < 2; n++)
    if (there[n] && s[n].session == KonsoleSession() &&
        (*shown < 0 || Later(t[n], t[*shown])))
      *shown = n;
}

bool MakeFolder(const std::string &path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
      return false;
    if (slash == std::string::npos)
      return true;
  }
}
} // namespace

// A terminal started from Konsole inherits its variables, and would take
// the profile escape for something else (xterm's OSC 50 sets the font):
// where /proc tells, the process that started this terminal session must
// be Konsole, or one of the programs that embed its terminal.
static bool SessionStartedByKonsole() {
  std::string stat = TextOf("/proc/" + std::to_string(getsid(0)) + "/stat");
  size_t paren = stat.rfind(')');
  int parent = 0;
  if (paren == std::string::npos ||
      sscanf(stat.c_str() + paren + 1, " %*c %d", &parent) != 1)
    return true;
  std::string comm = TextOf("/proc/" + std::to_string(parent) + "/comm");
  for (const char *host : {"konsole", "yakuake", "dolphin", "kate", "kdevelop"})
    if (comm == std::string(host) + "\n")
      return true;
  return comm.empty();
}

bool InKonsole() {
  return (Env("KONSOLE_VERSION") || Env("KONSOLE_DBUS_SESSION")) &&
         !Env("TMUX") && !Env("STY") && SessionStartedByKonsole();
}

std::string KonsoleSession() {
  const char *service = Env("KONSOLE_DBUS_SERVICE");
  const char *session = Env("KONSOLE_DBUS_SESSION");
  return std::string(service ? service : "") + (session ? session : "");
}

// Konsole shows bold text in the intense colours of the default ones: the
// same as the plain ones here, as klvt leaves them alone.
std::string KonsoleSchemeText(const KonsoleScheme &scheme) {
  std::string out;
  out += Entry("Background", scheme.background);
  out += Entry("BackgroundIntense", scheme.background);
  out += Entry("Foreground", scheme.foreground);
  out += Entry("ForegroundIntense", scheme.foreground);
  for (int c = 0; c < 8; c++) {
    out += Entry(KonsoleSectionOf(c), scheme.rgb[c]);
    out += Entry(KonsoleSectionOf(c + 8), scheme.rgb[c + 8]);
  }
  return out + "[General]\nDescription=klvt\nKlvtSession=" + scheme.session +
         "\n";
}

bool ParseKonsoleScheme(const std::string &text, KonsoleScheme *scheme) {
  std::istringstream in(text);
  std::string line, section;
  int found = 0; // one bit per entry klvt writes
  while (std::getline(in, line)) {
    if (line.size() > 2 && line[0] == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos)
      continue;
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (section == "General" && key == "KlvtSession")
      scheme->session = value;
    if (key != "Color")
      continue;
    uint8_t *rgb = nullptr;
    int bit = -1;
    if (section == "Foreground")
      rgb = scheme->foreground, bit = 16;
    else if (section == "Background")
      rgb = scheme->background, bit = 17;
    int ansi = KonsoleAnsiOfSection(section);
    if (ansi >= 0)
      rgb = scheme->rgb[ansi], bit = ansi;
    if (rgb && ReadKonsoleLevels(value, rgb))
      found |= 1 << bit;
  }
  return found == (1 << 18) - 1;
}

// Konsole's own profile, which it opens with unless told otherwise, shows
// Breeze.
bool ProfileKonsoleScheme(KonsoleScheme *scheme) {
  std::string profile =
      IniValue(TextOf(ConfigFile()), "Desktop Entry", "DefaultProfile");
  std::string name;
  if (!profile.empty()) {
    std::string path = FindData(profile);
    name =
        path.empty() ? "" : IniValue(TextOf(path), "Appearance", "ColorScheme");
  }
  std::string path =
      FindData((name.empty() ? "Breeze" : name) + ".colorscheme");
  KonsoleScheme read;
  if (path.empty() || !ParseKonsoleScheme(TextOf(path), &read))
    return false;
  read.session.clear();
  *scheme = read;
  return true;
}

bool CurrentKonsoleScheme(KonsoleScheme *scheme) {
  int shown, older;
  Look(&shown, &older);
  timespec t;
  return shown >= 0 && Load(shown, scheme, &t);
}

// The file is written beside its place and renamed into it, so that
// Konsole never reads half a scheme.
std::string ShowKonsoleScheme(const KonsoleScheme &scheme, std::string *why) {
  std::string folder = Folder();
  if (folder.empty()) {
    *why = "neither XDG_DATA_HOME nor HOME is set, so there is no place for "
           "Konsole's colour scheme";
    return "";
  }
  int shown, older;
  Look(&shown, &older);
  int name = shown >= 0 ? 1 - shown : older;
  std::string path = PathOf(name), part = path + ".part";
  KonsoleScheme mine = scheme;
  mine.session = KonsoleSession();
  std::string text = KonsoleSchemeText(mine);
  FILE *f = MakeFolder(folder) ? fopen(part.c_str(), "w") : nullptr;
  bool written = f && fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f && fclose(f) != 0)
    written = false;
  if (!written || rename(part.c_str(), path.c_str()) != 0) {
    *why = "Konsole's colour scheme " + path + " could not be written (" +
           strerror(errno) + ")";
    remove(part.c_str());
    return "";
  }
  return std::string("\033]50;ColorScheme=") + Names[name] + "\a";
}
