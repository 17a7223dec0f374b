// GNOME Terminal's profiles as `dconf dump /org/gnome/terminal/legacy/
// profiles:/` prints them (and `dconf load` takes them back): a section
// for each profile (of one profile, "[/]"), with palette=['rgb(r,g,b)',
// ...] of sixteen, visible-name, and the named colours, each used only
// where its switch says so, as GNOME Terminal does: background-color and
// foreground-color with use-theme-colors=false, cursor-background-color
// and cursor-foreground-color with cursor-colors-set=true, highlight-...
// with highlight-colors-set=true, bold-color with
// bold-color-same-as-fg=false. Of several profiles, the default one or
// the one --scheme names. We write one profile, "[/]", with its switches;
// a pair GNOME Terminal uses whole (background and foreground, cursor,
// highlight) that a theme gives one colour of is written with the
// colour the terminal would show for the other.
#include "dconf_values.h"
#include "format.h"
#include "gtk_color.h"
#include "text_lines.h"
#include "vte_pairs.h"

#include <map>

static std::string ColorName(int c) {
  return "palette colour " + std::to_string(c);
}

struct NamedKey {
  NamedColor color;
  const char *key, *use;
  bool usedWhen; // the switch's value that puts the colour to use
};
static const NamedKey NamedKeys[] = {
    {BackgroundColor, "background-color", "use-theme-colors", false},
    {ForegroundColor, "foreground-color", "use-theme-colors", false},
    {CursorColor, "cursor-background-color", "cursor-colors-set", true},
    {CursorTextColor, "cursor-foreground-color", "cursor-colors-set", true},
    {SelectionBackgroundColor, "highlight-background-color",
     "highlight-colors-set", true},
    {SelectionForegroundColor, "highlight-foreground-color",
     "highlight-colors-set", true},
    {BoldColor, "bold-color", "bold-color-same-as-fg", false},
};
// GNOME Terminal's own values of the switches.
static bool SwitchDefault(const std::string &use) {
  return use == "use-theme-colors" || use == "bold-color-same-as-fg";
}

// A profile: its section's keys.
using Keys = std::map<std::string, IniEntry>;

// The profile meant: the only one, the one named, or the default.
static const Keys &ProfileOf(const std::map<std::string, Keys> &profiles,
                             const std::vector<IniEntry> &entries,
                             const ReadOptions &options) {
  auto name = [](const Keys &k) {
    auto v = k.find("visible-name");
    return v == k.end() ? std::string()
                        : DconfString(v->second.value, v->second.line);
  };
  std::string names;
  for (const auto &p : profiles)
    names += (names.empty() ? "" : ", ") + name(p.second);
  if (!options.scheme.empty()) {
    for (const auto &p : profiles)
      if (name(p.second) == options.scheme)
        return p.second;
    throw BadValue("no profile is named " + Quoted(options.scheme) +
                   "; the file's: " + names);
  }
  if (profiles.size() == 1)
    return profiles.begin()->second;
  for (const IniEntry &e : entries)
    if (e.section == "/" && e.key == "default") {
      std::string id = DconfString(e.value, e.line);
      for (const auto &p : profiles)
        if (p.first == ":" + id || p.first == "/:" + id + "/" ||
            p.first == ":" + id + "/")
          return p.second;
      throw BadValue("the default profile " + Quoted(id) +
                         " is not in the "
                         "file",
                     e.line);
    }
  throw BadValue("the file holds " + std::to_string(profiles.size()) +
                 " profiles and names no default: choose one with --scheme (" +
                 names + ")");
}

static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *) {
  std::vector<IniEntry> entries = ReadIni(text);
  std::map<std::string, Keys> sections, profiles;
  for (const IniEntry &e : entries)
    sections[e.section][e.key] = e;
  // Other programs' key files have a "palette" too (Terminator's,
  // ghostty's): a profile's is a GVariant list.
  for (const auto &s : sections) {
    auto palette = s.second.find("palette");
    std::string value =
        palette == s.second.end() ? "" : Trim(palette->second.value);
    if (StartsWith(value, "[") || StartsWith(value, "@as "))
      profiles.insert(s);
  }
  if (profiles.empty())
    throw BadInput("a GNOME Terminal profile has palette=['rgb(r,g,b)', ...]");
  const Keys &keys = ProfileOf(profiles, entries, options);
  const IniEntry &palette = keys.at("palette");
  std::vector<std::string> colors = DconfStrings(palette.value, palette.line);
  if (colors.size() != PaletteColors)
    throw BadValue("palette has " + std::to_string(colors.size()) +
                       " colours, not 16",
                   palette.line);
  Palette p;
  for (int c = 0; c < PaletteColors; c++) {
    p.ansi[c] = ReadGtkColor(colors[size_t(c)], palette.line);
    set[c] = true;
  }
  auto name = keys.find("visible-name");
  if (name != keys.end())
    p.name = DconfString(name->second.value, name->second.line);
  for (const NamedKey &k : NamedKeys) {
    auto use = keys.find(k.use);
    bool on = use == keys.end()
                  ? SwitchDefault(k.use)
                  : DconfBool(use->second.value, use->second.line);
    auto v = keys.find(k.key);
    if (on != k.usedWhen || v == keys.end())
      continue;
    p.Give(k.color, ReadGtkColor(DconfString(v->second.value, v->second.line),
                                 v->second.line));
  }
  return p;
}

static std::string Key(const char *key, const Color &c) {
  return std::string(key) + "=" + DconfQuoted(GtkRgb(c)) + "\n";
}

static std::string Write(const Palette &p) {
  std::string out = "# A GNOME Terminal profile: dconf load "
                    "/org/gnome/terminal/legacy/profiles:/:ID/ < this file\n"
                    "[/]\n";
  out += "visible-name=" + DconfQuoted(OneLine(p.name)) + "\npalette=[";
  for (int c = 0; c < PaletteColors; c++)
    out += (c ? ", " : "") + DconfQuoted(GtkRgb(p.ansi[c]));
  out += "]\n";
  bool colors = p.has[BackgroundColor] || p.has[ForegroundColor];
  out += std::string("use-theme-colors=") + (colors ? "false" : "true") + "\n";
  if (colors) {
    out += Key("background-color",
               PairColor(p, BackgroundColor, BackgroundColor, 0));
    out += Key("foreground-color",
               PairColor(p, ForegroundColor, ForegroundColor, 7));
  }
  if (p.has[CursorColor] || p.has[CursorTextColor]) {
    out += "cursor-colors-set=true\n";
    out += Key("cursor-background-color",
               PairColor(p, CursorColor, ForegroundColor, 7));
    out += Key("cursor-foreground-color",
               PairColor(p, CursorTextColor, BackgroundColor, 0));
  }
  if (p.has[SelectionBackgroundColor] || p.has[SelectionForegroundColor]) {
    out += "highlight-colors-set=true\n";
    out += Key("highlight-background-color",
               PairColor(p, SelectionBackgroundColor, ForegroundColor, 7));
    out += Key("highlight-foreground-color",
               PairColor(p, SelectionForegroundColor, BackgroundColor, 0));
  }
  if (p.has[BoldColor])
    out +=
        "bold-color-same-as-fg=false\n" + Key("bold-color", p.named[BoldColor]);
  return out;
}

extern const Format GnomeTerminalFormat = {
    "gnome-terminal",
    "GNOME Terminal's profiles as dconf dump prints them: palette=[...]",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".dconf",
    BackgroundAndForeground | CursorColors | SelectionColors | Named(BoldColor),
    NoNamedColors,
    HoldsSchemes};
