// A Windows Terminal colour scheme: the JSON object that settings.json
// keeps in its "schemes" list, with "name", the colours "black" to
// "white" (magenta is "purple") and "brightBlack" to "brightWhite", and
// "background", "foreground", "cursorColor" and "selectionBackground",
// all as "#rrggbb". A whole settings.json (or Windows Terminal's own
// defaults.json) is read too: the scheme --scheme names, else the one its
// default profile shows. Comments and trailing commas are read as Windows
// Terminal reads them.
#include "ansi_keys.h"
#include "color_text.h"
#include "format.h"
#include "json_file.h"
#include "text_lines.h"

static std::string KeyOf(int c) {
  return CamelAnsiKey(c, "purple");
}

static std::string ColorName(int c) {
  return "\"" + KeyOf(c) + "\"";
}

// The scheme's keys of the named colours; Windows Terminal has no cursor
// text, selection text or bold colour in a scheme.
static const std::vector<JsonNamedKey> NamedKeys = {
    {BackgroundColor, "background"},
    {ForegroundColor, "foreground"},
    {CursorColor, "cursorColor"},
    {SelectionBackgroundColor, "selectionBackground"}};

static const nlohmann::json *Member(const nlohmann::json &object,
                                    const char *key) {
  if (!object.is_object())
    return nullptr;
  auto at = object.find(key);
  return at == object.end() ? nullptr : &*at;
}

static std::string TextOf(const nlohmann::json *value) {
  return value && value->is_string() ? value->get<std::string>() : "";
}

static std::string NameOf(const nlohmann::json &scheme) {
  return TextOf(Member(scheme, "name"));
}

static std::string NamesOf(const nlohmann::json &schemes) {
  std::string names;
  for (const nlohmann::json &s : schemes)
    names += (names.empty() ? "" : ", ") + Quoted(NameOf(s));
  return names;
}

// A GUID as the settings write it, "{...}", in either case.
static bool SameGuid(const std::string &a, const std::string &b) {
  return !a.empty() && EqualsIgnoringCase(a, b);
}

// The profile "defaultProfile" names, by GUID or by name; where it names
// none (or is not there), the first profile, as Windows Terminal takes it.
// "profiles" is a list, or an object with the "list" and "defaults".
static const nlohmann::json *DefaultProfile(const nlohmann::json &settings) {
  const nlohmann::json *profiles = Member(settings, "profiles");
  if (profiles && profiles->is_object())
    profiles = Member(*profiles, "list");
  if (!profiles || !profiles->is_array() || profiles->empty())
    return nullptr;
  std::string wanted = TextOf(Member(settings, "defaultProfile"));
  for (const nlohmann::json &profile : *profiles) {
    bool byGuid = StartsWith(wanted, "{") &&
                  SameGuid(TextOf(Member(profile, "guid")), wanted);
    if (byGuid ||
        (!wanted.empty() && TextOf(Member(profile, "name")) == wanted))
      return &profile;
  }
  return &(*profiles)[0];
}

// The "colorScheme" the default profile shows: its own, else the one of
// "profiles"."defaults"; nullptr where neither names one.
static const nlohmann::json *
DefaultColorScheme(const nlohmann::json &settings) {
  const nlohmann::json *profile = DefaultProfile(settings);
  if (const nlohmann::json *own =
          profile ? Member(*profile, "colorScheme") : nullptr)
    return own;
  const nlohmann::json *profiles = Member(settings, "profiles");
  const nlohmann::json *defaults =
      profiles ? Member(*profiles, "defaults") : nullptr;
  return defaults ? Member(*defaults, "colorScheme") : nullptr;
}

static const nlohmann::json *SchemeNamed(const nlohmann::json &schemes,
                                         const std::string &name) {
  for (const nlohmann::json &s : schemes)
    if (NameOf(s) == name)
      return &s;
  return nullptr;
}

// The scheme --scheme names, in a settings file or as a scheme alone.
static const nlohmann::json &AskedScheme(const nlohmann::json &schemes,
                                         const ReadOptions &options) {
  if (options.variantAsked)
    throw BadInput("--scheme names the scheme: --variant does not apply");
  if (const nlohmann::json *s = SchemeNamed(schemes, options.scheme))
    return *s;
  throw BadValue("no scheme " + Quoted(options.scheme) + " here; the file's " +
                 (schemes.size() == 1 ? "scheme is " : "schemes are ") +
                 NamesOf(schemes));
}

// The scheme the default profile shows: "colorScheme" is a name, or
// {"dark": name, "light": name} (--variant picks; dark unless asked),
// and where no profile names one, Windows Terminal's own "Campbell".
static const nlohmann::json &DefaultScheme(const nlohmann::json &settings,
                                           const nlohmann::json &schemes,
                                           const ReadOptions &options,
                                           std::vector<std::string> *notes) {
  const nlohmann::json *named = DefaultColorScheme(settings);
  bool pair = named && named->is_object() &&
              (named->contains("dark") || named->contains("light"));
  if (options.variantAsked && !pair)
    throw BadInput("the default profile's \"colorScheme\" is one scheme, no "
                   "\"dark\" and \"light\" pair: --variant does not apply");
  if (pair)
    named = Member(*named, options.light ? "light" : "dark");
  std::string wanted = TextOf(named);
  if (named && !named->is_string())
    throw BadValue("the default profile's \"colorScheme\" must be a name, or "
                   "{\"dark\": name, \"light\": name}");
  if (const nlohmann::json *s =
          SchemeNamed(schemes, wanted.empty() ? "Campbell" : wanted)) {
    notes->push_back(
        wanted.empty()
            ? "read the scheme \"Campbell\": the default profile names none, "
              "and Windows Terminal shows that one"
            : "read the scheme \"" + OneLine(wanted) +
                  "\", the default profile's" +
                  (pair ? options.light ? " light one" : " dark one" : ""));
    return *s;
  }
  if (schemes.size() == 1 && !pair) {
    if (!wanted.empty())
      notes->push_back("read the file's one scheme; the default profile "
                       "shows \"" +
                       OneLine(wanted) + "\", which the file does not hold");
    return schemes[0];
  }
  if (wanted.empty())
    throw BadValue("a settings file of " + std::to_string(schemes.size()) +
                   " schemes (" + NamesOf(schemes) +
                   ") whose default profile names none of them: --scheme "
                   "NAME picks one");
  throw BadValue("the default profile's scheme " + Quoted(wanted) +
                 " is not among the file's schemes (" + NamesOf(schemes) +
                 "): --scheme NAME picks one");
}

static nlohmann::json SchemeOf(const nlohmann::json &settings,
                               const ReadOptions &options,
                               std::vector<std::string> *notes) {
  const nlohmann::json &schemes = settings["schemes"];
  if (!schemes.is_array() || schemes.empty())
    throw BadValue("\"schemes\" must be a list of schemes");
  for (const nlohmann::json &s : schemes)
    if (!s.is_object())
      throw BadValue("\"schemes\" must hold objects { \"name\": ... }");
  if (!options.scheme.empty())
    return AskedScheme(schemes, options);
  return DefaultScheme(settings, schemes, options, notes);
}

// Keys a VHS theme has and a Windows Terminal scheme does not: a file
// with them is VHS's, also where its other keys are the same.
static bool HasVhsKeys(const nlohmann::json &scheme) {
  for (const char *key :
       {"magenta", "brightMagenta", "cursor", "cursorAccent", "selection"})
    if (scheme.contains(key))
      return true;
  return false;
}

static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  nlohmann::json scheme = LoadJson(text);
  if (!scheme.is_object())
    throw BadInput("a scheme must be a JSON object { \"name\": ... }");
  if (scheme.contains("schemes")) {
    scheme = SchemeOf(scheme, options, notes);
  } else {
    if (options.variantAsked)
      throw BadInput("a scheme alone keeps no dark and light colours: "
                     "--variant does not apply");
    if (!options.scheme.empty())
      AskedScheme(nlohmann::json::array({scheme}), options);
  }
  if (options.detecting && HasVhsKeys(scheme))
    throw BadInput("keys of a VHS theme (\"cursor\", \"selection\", "
                   "\"magenta\"), not of a Windows Terminal scheme");
  Palette p;
  if (scheme.contains("name")) {
    if (!scheme["name"].is_string())
      throw BadInput("\"name\" must be a string");
    p.name = scheme["name"].get<std::string>();
  }
  for (int c = 0; c < PaletteColors; c++)
    set[c] = JsonColor(scheme, KeyOf(c), text, &p.ansi[c]);
  ReadJsonNamed(scheme, NamedKeys, text, &p);
  return p;
}

static std::string Write(const Palette &p) {
  return FlatJsonTheme(p, KeyOf, NamedKeys);
}

// Windows Terminal's own colours, its "Campbell" scheme, as its
// documentation gives them.
static const Defaults CampbellDefaults = {
    "Windows Terminal's (Campbell)",
    {"0c0c0c", "c50f1f", "13a10e", "c19c00", "0037da", "881798", "3a96dd",
     "cccccc", "767676", "e74856", "16c60c", "f9f1a5", "3b78ff", "b4009e",
     "61d6d6", "f2f2f2"}};

extern const Format WindowsTerminalFormat = {
    "windows-terminal",
    "Windows Terminal's scheme or settings.json",
    Read,
    Write,
    true,
    ColorName,
    &CampbellDefaults,
    ".json",
    BackgroundAndForeground | Named(CursorColor) |
        Named(SelectionBackgroundColor),
    BackgroundAndForeground,
    HoldsVariants | HoldsSchemes};
