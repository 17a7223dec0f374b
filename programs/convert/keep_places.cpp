// Each terminal's place for its colours, as its own documentation and
// files name it (Debian 12's versions), and the procedure that writes a
// palette there. Only the keys a palette sets are written; every other
// setting stays as the user has it.
#include "keep_places.h"

#include "color_text.h"
#include "config_block.h"
#include "format.h"
#include "ini_keys.h"
#include "palette_file.h"
#include "run_program.h"
#include "text_lines.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

// The name colour schemes and profiles klvt-convert writes are kept
// under, where a terminal takes them by name.
static const char SchemeName[] = "KLVT";

static std::string Home() {
  const char *home = getenv("HOME");
  return home ? home : "";
}

// An XDG base folder: the variable where it holds an absolute path, else
// the usual one under HOME.
static std::string XdgFolder(const char *variable, const char *usual) {
  const char *v = getenv(variable);
  return v && v[0] == '/' ? v : Home() + "/" + usual;
}
static std::string ConfigHome() {
  return XdgFolder("XDG_CONFIG_HOME", ".config");
}
static std::string DataHome() {
  return XdgFolder("XDG_DATA_HOME", ".local/share");
}

static bool Exists(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The colour a palette gives a name, and whether it gives one. The
// background and foreground are always there: without them a .pl's
// colours 0 and 7, as the DOS screen shows them.
static bool NamedOf(const Palette &p, NamedColor n, Color *c) {
  if (p.has[n])
    *c = p.named[n];
  else if (n == BackgroundColor)
    *c = p.ansi[0];
  else if (n == ForegroundColor)
    *c = p.ansi[7];
  else
    return false;
  return true;
}
static std::string Hex(const Palette &p, NamedColor n) {
  Color c;
  NamedOf(p, n, &c);
  return HashColor(c);
}

// The --into procedure for the file, and its CONFIG~, which that
// procedure writes too.
static bool IntoPlan(const Palette &p, const std::string &path,
                     const char *format, KeepPlan *plan, std::string *error) {
  PlannedFile backup, config;
  if (!ReadConfigFile(path + "~", &backup.before, error) ||
      !ReadConfigFile(path, &config.before, error))
    return false;
  backup.recordOnly = true;
  Palette kept = ForFormat(*FormatNamed(format), p, &plan->notes);
  config.write = [kept, path, format](std::string *why, std::string *note) {
    return KeepInConfig(kept, path, format, why, note);
  };
  plan->files.push_back(backup);
  plan->files.push_back(config);
  return true;
}

static bool KittyPlan(const Palette &p, KeepPlan *plan, std::string *error) {
  const char *dir = getenv("KITTY_CONFIG_DIRECTORY");
  std::string path =
      (dir && dir[0] == '/' ? std::string(dir) : ConfigHome() + "/kitty") +
      "/kitty.conf";
  return IntoPlan(p, path, "kitty", plan, error);
}

// alacritty 0.13 and later read TOML, before that YAML: the file the
// user has, else the one the installed alacritty reads.
static bool AlacrittyPlan(const Palette &p, KeepPlan *plan,
                          std::string *error) {
  std::string base = ConfigHome() + "/alacritty/alacritty";
  bool toml = Exists(base + ".toml");
  if (!toml && !Exists(base + ".yml")) {
    ProgramResult r = RunProgram({"alacritty", "--version"});
    int major = 0, minor = 0;
    toml = r.started &&
           sscanf(r.out.c_str(), "alacritty %d.%d", &major, &minor) == 2 &&
           (major > 0 || minor >= 13);
  }
  return toml ? IntoPlan(p, base + ".toml", "alacritty", plan, error)
              : IntoPlan(p, base + ".yml", "alacritty-yaml", plan, error);
}

static bool FootPlan(const Palette &p, KeepPlan *plan, std::string *error) {
  return IntoPlan(p, ConfigHome() + "/foot/foot.ini", "foot", plan, error);
}

// X resources: the sixteen as --into keeps them (*color0 to *color15),
// and the terminal's own names for the others, by its class so that no
// other program's background changes. Then xrdb -merge, so that the next
// window has them without a new X login.
struct XNames {
  const char *background, *foreground, *cursor, *bold;
};

static bool XresourcesPlan(const Palette &p, const XNames &names,
                           KeepPlan *plan, std::string *error) {
  std::string path = Home() + "/.Xresources";
  std::vector<IniKey> keys = {{names.background, Hex(p, BackgroundColor)},
                              {names.foreground, Hex(p, ForegroundColor)}};
  if (p.has[CursorColor])
    keys.push_back({names.cursor, Hex(p, CursorColor)});
  if (p.has[BoldColor] && names.bold)
    keys.push_back({names.bold, Hex(p, BoldColor)});
  IniStyle style;
  style.separator = ": ";
  Palette kept = ForFormat(*FormatNamed("xresources"), p, &plan->notes);
  if (!PlanFile(
          plan, path,
          [&](const std::string &text) {
            return WithIniKeys(
                WithBlock(text, *FormatNamed("xresources"), kept), {}, keys,
                style);
          },
          error))
    return false;
  if (!getenv("DISPLAY") || !ProgramFound("xrdb")) {
    plan->notes.push_back(
        std::string(getenv("DISPLAY") ? "xrdb is not installed"
                                      : "there is no X display") +
        ": new windows show the palette after the next X login, or after "
        "xrdb -merge ~/.Xresources");
    return true;
  }
  plan->after.push_back({"xrdb", "-merge", path});
  plan->afterFailed = "the X server did not take ~/.Xresources: new "
                      "windows show the palette after the next X login, or "
                      "after xrdb -merge ~/.Xresources";
  return true;
}

static bool XtermPlan(const Palette &p, KeepPlan *plan, std::string *error) {
  return XresourcesPlan(p,
                        {"XTerm*background", "XTerm*foreground",
                         "XTerm*cursorColor", "XTerm*colorBD"},
                        plan, error);
}
static bool UrxvtPlan(const Palette &p, KeepPlan *plan, std::string *error) {
  return XresourcesPlan(p,
                        {"URxvt*background", "URxvt*foreground",
                         "URxvt*cursorColor", "URxvt*colorBD"},
                        plan, error);
}
static bool ZuttyPlan(const Palette &p, KeepPlan *plan, std::string *error) {
  return XresourcesPlan(p, {"Zutty.bg", "Zutty.fg", "Zutty.cr", nullptr}, plan,
                        error);
}

// st reads its colours from config.h when it is built: the lines to put
// there, in the layout of st 0.9's config.def.h.
static bool StPlan(const Palette &p, KeepPlan *plan, std::string *) {
  std::string out = "static const char *colorname[] = {\n";
  for (int c = 0; c < PaletteColors; c++)
    out += "\t\"" + HashColor(p.ansi[c]) + "\",\n";
  Color cursor, reverse;
  if (!NamedOf(p, CursorColor, &cursor))
    NamedOf(p, ForegroundColor, &cursor);
  if (!NamedOf(p, CursorTextColor, &reverse))
    NamedOf(p, BackgroundColor, &reverse);
  out += "\t[255] = 0,\n\t\"" + HashColor(cursor) + "\", /* 256: cursor */\n";
  out += "\t\"" + HashColor(reverse) + "\", /* 257: reverse cursor */\n";
  out += "\t\"" + Hex(p, ForegroundColor) + "\", /* 258: foreground */\n";
  out += "\t\"" + Hex(p, BackgroundColor) + "\", /* 259: background */\n";
  out += "};\nunsigned int defaultfg = 258;\nunsigned int defaultbg = 259;\n"
         "unsigned int defaultcs = 256;\nstatic unsigned int defaultrcs = "
         "257;\n";
  plan->print = out;
  plan->notes.push_back("st takes its colours only when it is built: put "
                        "these lines in its config.h in place of its own and "
                        "build it again; nothing else is changed");
  return true;
}

// A Konsole scheme file of the palette, as qtermwidget reads it too.
static bool SchemePlan(const Palette &p, const std::string &path,
                       KeepPlan *plan, std::string *error) {
  const Format &konsole = *FormatNamed("konsole");
  Palette kept = ForFormat(konsole, p, &plan->notes);
  if (kept.name.empty())
    kept.name = SchemeName;
  std::string scheme = konsole.write(kept);
  return PlanFile(
      plan, path, [&](const std::string &) { return scheme; }, error);
}

// Konsole: the scheme, and the default profile's ColorScheme. Where the
// user has no default profile of their own, one that changes nothing but
// the scheme becomes it (Konsole's built-in profile beneath it).
static bool KonsolePlan(const Palette &p, KeepPlan *plan, std::string *error) {
  std::string dir = DataHome() + "/konsole/";
  if (!SchemePlan(p, dir + SchemeName + ".colorscheme", plan, error))
    return false;
  std::string rc = ConfigHome() + "/konsolerc";
  FileState rcState;
  if (!ReadConfigFile(rc, &rcState, error))
    return false;
  bool named;
  std::string profile =
      IniValue(rcState.bytes, {"Desktop Entry"}, "DefaultProfile", &named);
  if (!named || profile.empty() || profile.find('/') != std::string::npos) {
    profile = std::string(SchemeName) + ".profile";
    if (!PlanFile(
            plan, rc,
            [&](const std::string &text) {
              return WithIniKeys(text, {"Desktop Entry"},
                                 {{"DefaultProfile", profile}});
            },
            error))
      return false;
  }
  std::string system = "/usr/share/konsole/" + profile;
  return PlanFile(
      plan, dir + profile,
      [&](const std::string &text) {
        std::string base = text;
        // A profile of Konsole's own that the user has not changed yet
        // is theirs once changed, as Konsole's settings make it.
        if (base.empty() && Exists(system))
          base = ReadInputFile(system);
        if (base.empty())
          base = WithIniKeys("", {"General"},
                             {{"Name", SchemeName}, {"Parent", "FALLBACK/"}});
        return WithIniKeys(base, {"Appearance"}, {{"ColorScheme", SchemeName}});
      },
      error);
}

static std::string Joined(const Palette &p, const char *separator) {
  std::string s;
  for (int c = 0; c < PaletteColors; c++)
    s += (c ? separator : "") + HashColor(p.ansi[c]);
  return s;
}

// xfce4-terminal 1.0: terminalrc's [Configuration], which it watches, so
// that running windows change too.
static bool XfcePlan(const Palette &p, KeepPlan *plan, std::string *error) {
  std::vector<IniKey> keys = {{"ColorUseTheme", "FALSE"},
                              {"ColorForeground", Hex(p, ForegroundColor)},
                              {"ColorBackground", Hex(p, BackgroundColor)},
                              {"ColorPalette", Joined(p, ";")}};
  if (p.has[CursorColor]) {
    keys.push_back({"ColorCursorUseDefault", "FALSE"});
    keys.push_back({"ColorCursor", Hex(p, CursorColor)});
    Color text;
    if (NamedOf(p, CursorTextColor, &text))
      keys.push_back({"ColorCursorForeground", HashColor(text)});
  }
  if (p.has[SelectionBackgroundColor]) {
    keys.push_back({"ColorSelectionUseDefault", "FALSE"});
    keys.push_back(
        {"ColorSelectionBackground", Hex(p, SelectionBackgroundColor)});
    Color text;
    if (NamedOf(p, SelectionForegroundColor, &text))
      keys.push_back({"ColorSelection", HashColor(text)});
  }
  if (p.has[BoldColor]) {
    keys.push_back({"ColorBoldUseDefault", "FALSE"});
    keys.push_back({"ColorBold", Hex(p, BoldColor)});
  }
  return PlanFile(
      plan, ConfigHome() + "/xfce4/terminal/terminalrc",
      [&](const std::string &text) {
        return WithIniKeys(text, {"Configuration"}, keys);
      },
      error);
}

// Terminator: its ConfigObj file's default profile.
static bool TerminatorPlan(const Palette &p, KeepPlan *plan,
                           std::string *error) {
  auto quoted = [](const std::string &s) { return "\"" + s + "\""; };
  std::vector<IniKey> keys = {
      {"use_theme_colors", "False"},
      {"background_color", quoted(Hex(p, BackgroundColor))},
      {"foreground_color", quoted(Hex(p, ForegroundColor))},
      {"palette", quoted(Joined(p, ":"))}};
  if (p.has[CursorColor]) {
    keys.push_back({"cursor_color_default", "False"});
    keys.push_back({"cursor_bg_color", quoted(Hex(p, CursorColor))});
    Color text;
    if (NamedOf(p, CursorTextColor, &text))
      keys.push_back({"cursor_fg_color", quoted(HashColor(text))});
  }
  IniStyle style;
  style.separator = " = ";
  style.nestedIndent = "  ";
  return PlanFile(
      plan, ConfigHome() + "/terminator/config",
      [&](const std::string &text) {
        return WithIniKeys(text, {"profiles", "default"}, keys, style);
      },
      error);
}

// LXTerminal 0.4: [general]; a file of its own begins as the one it
// installs, since LXTerminal reads no other once the user has one.
static bool LxterminalPlan(const Palette &p, KeepPlan *plan,
                           std::string *error) {
  std::vector<IniKey> keys = {{"bgcolor", Hex(p, BackgroundColor)},
                              {"fgcolor", Hex(p, ForegroundColor)}};
  for (int c = 0; c < PaletteColors; c++)
    keys.push_back(
        {"palette_color_" + std::to_string(c), HashColor(p.ansi[c])});
  keys.push_back({"color_preset", "Custom"});
  std::string path = ConfigHome() + "/lxterminal/lxterminal.conf";
  std::string system = "/usr/share/lxterminal/lxterminal.conf";
  bool fresh = !Exists(path);
  return PlanFile(
      plan, path,
      [&](const std::string &text) {
        std::string base = text;
        if (fresh && Exists(system))
          base = ReadInputFile(system);
        return WithIniKeys(base, {"general"}, keys);
      },
      error);
}

// sakura 3.8 keeps, per colour set, a foreground, background and cursor;
// its sixteen are one of its own palettes, chosen by name.
static bool SakuraPlan(const Palette &p, KeepPlan *plan, std::string *error) {
  std::vector<IniKey> keys = {{"colorset1_fore", Hex(p, ForegroundColor)},
                              {"colorset1_back", Hex(p, BackgroundColor)},
                              {"last_colorset", "1"}};
  if (p.has[CursorColor])
    keys.push_back({"colorset1_curs", Hex(p, CursorColor)});
  plan->notes.push_back(
      "sakura keeps no sixteen colours of a user's own, only one of its "
      "palettes by name: the background and foreground are kept, the "
      "sixteen stay sakura's (klvt-convert --apply sets them in a window)");
  return PlanFile(
      plan, ConfigHome() + "/sakura/sakura.conf",
      [&](const std::string &text) {
        return WithIniKeys(text, {"sakura"}, keys);
      },
      error);
}

// mlterm: ~/.mlterm/color names colours 0 to 7 black to white and 8 to
// 15 with "hl_" before; ~/.mlterm/main holds the others.
static bool MltermPlan(const Palette &p, KeepPlan *plan, std::string *error) {
  static const char *const Names[8] = {"black", "red",     "green", "yellow",
                                       "blue",  "magenta", "cyan",  "white"};
  std::vector<IniKey> colors, main = {{"fg_color", Hex(p, ForegroundColor)},
                                      {"bg_color", Hex(p, BackgroundColor)}};
  for (int c = 0; c < PaletteColors; c++)
    colors.push_back(
        {std::string(c < 8 ? "" : "hl_") + Names[c & 7], HashColor(p.ansi[c])});
  if (p.has[CursorColor])
    main.push_back({"cursor_bg_color", Hex(p, CursorColor)});
  if (p.has[CursorTextColor])
    main.push_back({"cursor_fg_color", Hex(p, CursorTextColor)});
  if (p.has[BoldColor])
    main.push_back({"bd_color", Hex(p, BoldColor)});
  std::string dir = Home() + "/.mlterm/";
  return PlanFile(
             plan, dir + "color",
             [&](const std::string &t) { return WithIniKeys(t, {}, colors); },
             error) &&
         PlanFile(
             plan, dir + "main",
             [&](const std::string &t) { return WithIniKeys(t, {}, main); },
             error);
}

// qterminal: a Konsole scheme among its own, and its colorScheme.
static bool QterminalPlan(const Palette &p, KeepPlan *plan,
                          std::string *error) {
  std::string dir = ConfigHome() + "/qterminal.org/";
  plan->notes.push_back("qterminal writes its settings as it ends: close "
                        "its windows before keeping, or it puts its own "
                        "colorScheme back");
  return SchemePlan(p, dir + "color-schemes/" + SchemeName + ".colorscheme",
                    plan, error) &&
         PlanFile(
             plan, dir + "qterminal.ini",
             [&](const std::string &text) {
               return WithIniKeys(text, {"General"},
                                  {{"colorScheme", SchemeName}});
             },
             error);
}

// GNOME Terminal and Tilix: the default profile in dconf, through
// gsettings, which checks each value against the schema.
struct ProfileSchema {
  const char *list, *profile, *path, *boldSet;
  bool boldSetMeansSame; // GNOME's key says "same as foreground"
};

static std::string GvariantString(const std::string &s) {
  return "'" + s + "'";
}

static bool DconfPlan(const Palette &p, const ProfileSchema &s, KeepPlan *plan,
                      std::string *error) {
  std::string id;
  bool ignored;
  if (!ReadSetting(s.list, "default", &id, &ignored, error))
    return false;
  if (id.size() < 3 || id.front() != '\'' || id.back() != '\'' ||
      id.find_first_of("/' ", 1) != id.size() - 1) {
    *error = std::string(s.list) + " default is not a profile's id: " + id;
    return false;
  }
  std::string schema =
      std::string(s.profile) + ":" + s.path + id.substr(1, id.size() - 2) + "/";
  std::string palette = "[";
  for (int c = 0; c < PaletteColors; c++)
    palette += (c ? ", " : "") + GvariantString(HashColor(p.ansi[c]));
  palette += "]";
  std::vector<std::pair<std::string, std::string>> keys = {
      {"use-theme-colors", "false"},
      {"background-color", GvariantString(Hex(p, BackgroundColor))},
      {"foreground-color", GvariantString(Hex(p, ForegroundColor))},
      {"palette", palette}};
  if (p.has[CursorColor]) {
    Color text;
    if (!NamedOf(p, CursorTextColor, &text))
      NamedOf(p, BackgroundColor, &text);
    keys.push_back({"cursor-colors-set", "true"});
    keys.push_back(
        {"cursor-background-color", GvariantString(Hex(p, CursorColor))});
    keys.push_back(
        {"cursor-foreground-color", GvariantString(HashColor(text))});
  }
  if (p.has[SelectionBackgroundColor]) {
    Color text;
    if (!NamedOf(p, SelectionForegroundColor, &text))
      NamedOf(p, ForegroundColor, &text);
    keys.push_back({"highlight-colors-set", "true"});
    keys.push_back({"highlight-background-color",
                    GvariantString(Hex(p, SelectionBackgroundColor))});
    keys.push_back(
        {"highlight-foreground-color", GvariantString(HashColor(text))});
  }
  if (p.has[BoldColor]) {
    keys.push_back({s.boldSet, s.boldSetMeansSame ? "false" : "true"});
    keys.push_back({"bold-color", GvariantString(Hex(p, BoldColor))});
  }
  for (const auto &k : keys)
    if (!PlanSetting(plan, schema, k.first, k.second, error))
      return false;
  return true;
}

static bool GnomePlan(const Palette &p, KeepPlan *plan, std::string *error) {
  return DconfPlan(
      p,
      {"org.gnome.Terminal.ProfilesList", "org.gnome.Terminal.Legacy.Profile",
       "/org/gnome/terminal/legacy/profiles:/:", "bold-color-same-as-fg", true},
      plan, error);
}
static bool TilixPlan(const Palette &p, KeepPlan *plan, std::string *error) {
  return DconfPlan(p,
                   {"com.gexperts.Tilix.ProfilesList",
                    "com.gexperts.Tilix.Profile",
                    "/com/gexperts/Tilix/profiles/", "bold-color-set", false},
                   plan, error);
}

static const char NewWindows[] = "new windows show it";
static const char RunningToo[] = "its running windows show it at once, new "
                                 "ones too";

// The X server keeps what xrdb gave it; the file's own lines are all
// xrdb would take again.
static const char XServerKeeps[] =
    "the X server keeps the kept colours for new windows until the next X "
    "login";

extern const KeepPlace KeepPlaces[] = {
    {"kitty", "kitty", NewWindows, nullptr, KittyPlan},
    {"alacritty", "alacritty", RunningToo, nullptr, AlacrittyPlan},
    {"foot", "foot footclient", NewWindows, nullptr, FootPlan},
    {"xterm", "xterm", NewWindows, XServerKeeps, XtermPlan},
    {"urxvt", "urxvt rxvt-unicode urxvtd", NewWindows, XServerKeeps, UrxvtPlan},
    {"zutty", "zutty", NewWindows, XServerKeeps, ZuttyPlan},
    {"st", "st stterm", "once st is built again with them", nullptr, StPlan},
    {"konsole", "konsole", NewWindows, nullptr, KonsolePlan},
    {"gnome-terminal", "gnome-terminal- gnome-terminal", RunningToo, nullptr,
     GnomePlan},
    {"tilix", "tilix", RunningToo, nullptr, TilixPlan},
    {"xfce4-terminal", "xfce4-terminal", RunningToo, nullptr, XfcePlan},
    {"terminator", "terminator", NewWindows, nullptr, TerminatorPlan},
    {"lxterminal", "lxterminal", NewWindows, nullptr, LxterminalPlan},
    {"sakura", "sakura", NewWindows, nullptr, SakuraPlan},
    {"mlterm", "mlterm", NewWindows, nullptr, MltermPlan},
    {"qterminal", "qterminal", NewWindows, nullptr, QterminalPlan},
};
extern const int KeepPlaceCount = sizeof KeepPlaces / sizeof KeepPlaces[0];

const KeepPlace *KeepPlaceNamed(const std::string &name) {
  for (int i = 0; i < KeepPlaceCount; i++)
    if (name == KeepPlaces[i].name)
      return &KeepPlaces[i];
  return nullptr;
}

std::string KeepPlaceNames() {
  std::string names;
  for (int i = 0; i < KeepPlaceCount; i++)
    names += std::string(i ? ", " : "") + KeepPlaces[i].name;
  return names;
}
