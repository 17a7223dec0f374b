// Terminator's config (~/.config/terminator/config, ConfigObj): top
// sections [global_config], [keybindings], [profiles], [layouts] and
// [plugins], each profile a [[name]] under [profiles], with palette =
// "#..:#.." (the sixteen), background_color, foreground_color and the
// cursor's colours; every other setting is left alone. The collection's
// files are a profile alone, to paste under [profiles]. A config holds
// several profiles: --scheme names one, else [[default]] is read, as
// Terminator starts with it.
//
// Terminator 2 keeps the cursor as cursor_bg_color and cursor_fg_color
// (its text), shown only with cursor_color_default = False; older ones
// had cursor_color. With use_theme_colors = True it shows GTK's
// foreground and background instead of the profile's.
#include "color_text.h"
#include "format.h"
#include "gtk_color.h"
#include "text_lines.h"

#include <map>

// Splits a Terminator config into profiles line by line, picks one and turns its settings into a
// Palette; the other direction prints a Palette as a config with a single profile. Reading goes in
// two stages: Profiles checks the shape of the whole text and keeps the raw values of each
// profile, then Read looks up the few keys it needs in the one that Chosen returns. Colours are
// thus parsed for the chosen profile alone, and a bad colour in another one does no harm. Each
// value carries its line number, so that errors found in the second stage can still point into the
// text.
static const char *const TopSections[] = {"global_config", "keybindings",
                                          "profiles", "layouts", "plugins"};

struct Value {
  std::string text;
  int line;
  // Tells an empty "" from a bare #rrggbb, whose text is also empty because the '#' began a
  // comment; ColorOf needs the difference.
  bool quoted;
};
struct Profile {
  std::string name;
  std::map<std::string, Value> values;
};

static bool KeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_';
}

// "[name]", "[[name]]", ...: the depth, 0 for a line that is none.
static int Header(const std::string &s, std::string *name) {
  // For "[[default]]" depth is 2 and close is 9: two ']' must stand there, and then the end or a
  // comment. "[[a]" has only one, so it gives 0, and Profiles goes on to refuse it as a setting.
  size_t depth = 0;
  while (depth < s.size() && s[depth] == '[')
    depth++;
  size_t close = s.find(']', depth);
  if (depth == 0 || close == std::string::npos ||
      s.compare(close, depth, std::string(depth, ']')) != 0 ||
      !(close + depth == s.size() || Trim(s.substr(close + depth))[0] == '#'))
    return 0;
  *name = Trim(s.substr(depth, close - depth));
  // Quotes around a name are dropped, so [['my one']] is found by --scheme as my one. The size
  // check keeps a lone quote from counting as both ends.
  if (name->size() >= 2 && (name->front() == '"' || name->front() == '\'') &&
      name->back() == name->front())
    *name = name->substr(1, name->size() - 2);
  return int(depth);
}

// A value as ConfigObj reads it: quoted, or up to a "#" comment.
static Value ValueOf(const std::string &raw, int line) {
  std::string s = Trim(raw);
  if (!s.empty() && (s[0] == '"' || s[0] == '\'')) {
    // The first matching quote ends the value, with no escapes: '#fff' # note gives #fff, the
    // later '#' being a comment.
    size_t end = s.find(s[0], 1);
    if (end == std::string::npos)
      throw BadInput("a quoted value must end with its quote", line);
    std::string rest = Trim(s.substr(end + 1));
    if (!rest.empty() && rest[0] != '#')
      throw BadInput("expected a comment or nothing after the quoted value",
                     line);
    return {s.substr(1, end - 1), line, true};
  }
  return {Trim(s.substr(0, s.find('#'))), line, false};
}

// The profiles of the file, in its order.
static std::vector<Profile> Profiles(const std::string &text) {
  std::vector<Profile> profiles;
  // Stays empty until a [section] is met, which is how a pasted profile without [profiles] above
  // it is recognised.
  std::string top;
  bool inProfile = false;
  for (const Line &l : SplitLines(text)) {
    std::string s = Trim(l.text);
    if (s.empty() || s[0] == '#')
      continue;
    std::string name;
    int depth = Header(s, &name);
    if (depth == 1) {
      bool known = false;
      for (const char *t : TopSections)
        known = known || name == t;
      if (!known)
        throw BadInput("[" + name + "] is no section of Terminator's config",
                       l.number);
      top = name, inProfile = false;
      continue;
    }
    if (depth == 2) {
      // [[name]] also occurs under other sections such as [layouts]; there it opens no profile,
      // and its settings are dropped.
      inProfile = top.empty() || top == "profiles";
      if (inProfile)
        profiles.push_back({name, {}});
      continue;
    }
    // Settings of a deeper section must not land in the profile above it, so collecting stops
    // until the next [[name]] under [profiles].
    if (depth > 2) {
      inProfile = false;
      continue;
    }
    size_t eq = s.find('=');
    std::string key = Trim(s.substr(0, eq));
    bool shaped = eq != std::string::npos && !key.empty();
    for (char c : key)
      shaped = shaped && KeyChar(c);
    if (!shaped)
      throw BadInput("expected 'key = value' or a [section], as Terminator's "
                     "config has",
                     l.number);
    if (top.empty() && !inProfile)
      throw BadInput("expected a [section] or a [[profile]] first", l.number);
    // Parsed even where the result is dropped, so an unclosed quote is refused in every section.
    Value v = ValueOf(s.substr(eq + 1), l.number);
    if (inProfile)
      profiles.back().values[key] = v;
  }
  if (profiles.empty())
    throw BadInput("no [[profile]] under [profiles]");
  return profiles;
}

static std::string NamesOf(const std::vector<Profile> &profiles) {
  std::string names;
  for (const Profile &p : profiles)
    names += (names.empty() ? "'" : ", '") + p.name + "'";
  return names;
}

// The result refers into the caller's vector, which must outlive it and must not be empty. A
// scheme asked for by name has to exist, even "default"; with none asked for, a sole profile is
// taken whatever its name, and several without a [[default]] are refused.
static const Profile &Chosen(const std::vector<Profile> &profiles,
                             const ReadOptions &options,
                             std::vector<std::string> *notes) {
  std::string wanted = options.scheme.empty() ? "default" : options.scheme;
  for (const Profile &p : profiles)
    if (p.name == wanted) {
      if (profiles.size() > 1)
        notes->push_back("read the profile '" + p.name + "' of " +
                         std::to_string(profiles.size()) + ": " +
                         NamesOf(profiles));
      return p;
    }
  if (!options.scheme.empty())
    throw BadValue("no profile '" + options.scheme + "': the config has " +
                   NamesOf(profiles));
  if (profiles.size() > 1)
    throw BadValue(std::to_string(profiles.size()) + " profiles (" +
                   NamesOf(profiles) +
                   ") and no [[default]]: name one with --scheme");
  return profiles[0];
}

static Color ColorOf(const Value &v) {
  if (!v.quoted && v.text.empty())
    throw BadValue("a colour must be quoted: a '#' that is not starts a "
                   "comment",
                   v.line);
  return ReadGtkColor(v.text, v.line);
}

static std::string ColorName(int c) {
  return "palette's colour " + std::to_string(c);
}

static void ReadPaletteValue(const Value &v, Palette *p,
                             bool set[PaletteColors]) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    size_t end = v.text.find(':', at);
    // At the last part end is npos, and the huge count is cut to the rest of the string. A
    // trailing ':' adds an empty part, so sixteen colours and a final colon count as 17 and are
    // refused.
    parts.push_back(Trim(v.text.substr(at, end - at)));
    if (end == std::string::npos)
      break;
    at = end + 1;
  }
  if (parts.size() != PaletteColors)
    throw BadValue("palette must hold 16 colours separated by ':', found " +
                       std::to_string(parts.size()),
                   v.line);
  for (int c = 0; c < PaletteColors; c++) {
    p->ansi[c] = ReadGtkColor(parts[size_t(c)], v.line);
    set[c] = true;
  }
}

// False when the key is absent, so each caller's test also settles the default: without
// use_theme_colors the profile's own colours are read, and without cursor_color_default the
// cursor_bg_color and cursor_fg_color are not.
static bool Says(const Profile &profile, const char *key, const char *what) {
  auto found = profile.values.find(key);
  return found != profile.values.end() &&
         EqualsIgnoringCase(found->second.text, what);
}

static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  std::vector<Profile> profiles = Profiles(text);
  const Profile &profile = Chosen(profiles, options, notes);
  Palette p;
  // The name "default" is not carried over as a palette name; SectionName turns an empty name back
  // into [[default]] on writing.
  if (profile.name != "default")
    p.name = profile.name;
  auto give = [&profile, &p](const char *key, NamedColor n) {
    auto found = profile.values.find(key);
    if (found != profile.values.end())
      p.Give(n, ColorOf(found->second));
  };
  // Without a palette line no entry of set is touched, which leaves the sixteen colours unmarked
  // for the caller.
  auto palette = profile.values.find("palette");
  if (palette != profile.values.end())
    ReadPaletteValue(palette->second, &p, set);
  if (!Says(profile, "use_theme_colors", "True")) {
    give("background_color", BackgroundColor);
    give("foreground_color", ForegroundColor);
  }
  give("cursor_color", CursorColor);
  if (Says(profile, "cursor_color_default", "False")) {
    give("cursor_bg_color", CursorColor);
    give("cursor_fg_color", CursorTextColor);
  }
  return p;
}

// A profile's name as a section header takes it.
static std::string SectionName(const std::string &name) {
  std::string out = OneLine(name);
  // Header ends a name at the first ']', so a bracket within it would break the line: "a [b]" is
  // written as "a (b)".
  for (char &c : out)
    c = c == '[' ? '(' : c == ']' ? ')' : c;
  out = Trim(out);
  return out.empty() ? "default" : out;
}

static std::string Write(const Palette &p) {
  std::string out = "[profiles]\n  [[" + SectionName(p.name) + "]]\n";
  // The quotes are needed, since a bare '#' would start a comment and leave the value empty.
  out += "    palette = \"";
  for (int c = 0; c < PaletteColors; c++)
    out += (c ? ":" : "") + HashColor(p.ansi[c]);
  out += "\"\n";
  auto line = [&out, &p](const char *key, NamedColor n) {
    if (p.has[n])
      out +=
          std::string("    ") + key + " = \"" + HashColor(p.named[n]) + "\"\n";
  };
  line("background_color", BackgroundColor);
  line("foreground_color", ForegroundColor);
  // Without this setting the two cursor keys below would have no effect, in Terminator or in Read.
  if (p.has[CursorColor] || p.has[CursorTextColor])
    out += "    cursor_color_default = False\n";
  line("cursor_bg_color", CursorColor);
  line("cursor_fg_color", CursorTextColor);
  return out;
}

// The extern is needed because a const at namespace scope is otherwise local to its source file.
// HoldsSchemes goes with Read's use of options.scheme.
extern const Format TerminatorFormat = {
    "terminator",
    "Terminator's config: a [[profile]]'s palette = \"#..:#..\", ...",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    "",
    BackgroundAndForeground | CursorColors,
    NoNamedColors,
    HoldsSchemes};
