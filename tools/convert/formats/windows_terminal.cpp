// A Windows Terminal colour scheme: the JSON object that settings.json
// keeps in its "schemes" list, with "name", the colours "black" to
// "white" (magenta is "purple") and "brightBlack" to "brightWhite" as
// "#rrggbb". A whole settings.json is read too: its one scheme, or the
// one its default profile names. Comments and trailing commas are read
// as Windows Terminal reads them. A scheme also needs "background" and
// "foreground": we write colours 0 and 7, the colours of a VGA text
// screen as it starts.
#include "color_text.h"
#include "format.h"
#include "text_lines.h"

#include <nlohmann/json.hpp>

static std::string KeyOf(int c) {
  static const char *const names[8] = {"black", "red",    "green", "yellow",
                                       "blue",  "purple", "cyan",  "white"};
  std::string name = names[c & 7];
  if (c < 8)
    return name;
  name[0] = char(name[0] - 'a' + 'A');
  return "bright" + name;
}

static std::string ColorName(int c) {
  return "\"" + KeyOf(c) + "\"";
}

// JSON has lines, but the parser tells a byte offset.
static int LineAt(const std::string &text, size_t byte) {
  int line = 1;
  for (size_t i = 0; i < byte && i < text.size(); i++)
    line += text[i] == '\n';
  return line;
}

// Where the blanks and comments from at end.
static size_t SkipBlanks(const std::string &t, size_t at) {
  while (at < t.size()) {
    if (t[at] == ' ' || t[at] == '\t' || t[at] == '\n' || t[at] == '\r') {
      at++;
    } else if (t.compare(at, 2, "//") == 0) {
      at = t.find('\n', at);
    } else if (t.compare(at, 2, "/*") == 0) {
      size_t end = t.find("*/", at + 2);
      at = end == std::string::npos ? t.size() : end + 2;
    } else {
      break;
    }
  }
  return std::min(at, t.size());
}

// The text with each comma between a value and a "]" or "}" made a
// blank, so that the parser (which skips comments itself) sees JSON and
// every byte keeps its place. A comma after no value is left for the
// parser to report.
static std::string WithoutTrailingCommas(const std::string &text) {
  std::string t = text;
  char last = 0; // the last byte of JSON before here, blanks and comments aside
  for (size_t at = 0; at < t.size(); at++) {
    if (t[at] == '"') {
      for (at++; at < t.size() && t[at] != '"'; at++)
        at += t[at] == '\\';
      last = '"';
    } else if (t.compare(at, 2, "//") == 0 || t.compare(at, 2, "/*") == 0) {
      at = SkipBlanks(t, at) - 1;
    } else if (t[at] == ',') {
      size_t next = SkipBlanks(t, at + 1);
      bool afterValue =
          last && last != ',' && last != '[' && last != '{' && last != ':';
      if (afterValue && next < t.size() && (t[next] == ']' || t[next] == '}'))
        t[at] = ' ';
      else
        last = ',';
    } else if (t[at] != ' ' && t[at] != '\t' && t[at] != '\n' &&
               t[at] != '\r') {
      last = t[at];
    }
  }
  return t;
}

static nlohmann::json Parse(const std::string &text) {
  try {
    return nlohmann::json::parse(WithoutTrailingCommas(text), nullptr, true,
                                 true);
  } catch (const nlohmann::json::parse_error &e) {
    std::string what = e.what();
    size_t colon = what.rfind(": ");
    throw BadInput(colon == std::string::npos ? what : what.substr(colon + 2),
                   LineAt(text, e.byte ? e.byte - 1 : 0));
  } catch (const nlohmann::json::exception &e) {
    // A number too large for any type comes as out_of_range, not as a
    // parse error.
    std::string what = e.what();
    throw BadInput(what.substr(what.find(']') + 2));
  }
}

static std::string NameOf(const nlohmann::json &scheme) {
  auto name = scheme.find("name");
  return name != scheme.end() && name->is_string() ? name->get<std::string>()
                                                   : "";
}

// The scheme the default profile names: "colorScheme" is a name, or in
// newer versions {"dark": name, "light": name}.
static std::string DefaultScheme(const nlohmann::json &settings, bool light) {
  const nlohmann::json *at = &settings;
  for (const char *key : {"profiles", "defaults", "colorScheme"}) {
    if (!at->is_object() || !at->contains(key))
      return "";
    at = &(*at)[key];
  }
  if (at->is_object() && at->contains(light ? "light" : "dark"))
    at = &(*at)[light ? "light" : "dark"];
  return at->is_string() ? at->get<std::string>() : "";
}

static nlohmann::json SchemeOf(const nlohmann::json &settings, bool light,
                               std::vector<std::string> *notes) {
  const nlohmann::json &schemes = settings["schemes"];
  if (!schemes.is_array())
    throw BadValue("\"schemes\" must be a list of schemes");
  if (schemes.size() == 1 && schemes[0].is_object())
    return schemes[0];
  std::string wanted = DefaultScheme(settings, light), names;
  for (const nlohmann::json &s : schemes) {
    if (!s.is_object())
      throw BadValue("\"schemes\" must hold objects { \"name\": ... }");
    if (!wanted.empty() && NameOf(s) == wanted) {
      notes->push_back("read the scheme \"" + OneLine(wanted) +
                       "\", the default profile's");
      return s;
    }
    names += (names.empty() ? "" : ", ") + Quoted(NameOf(s));
  }
  throw BadValue("a settings file of " + std::to_string(schemes.size()) +
                 " schemes (" + names +
                 ") whose default profile names none of them: give one "
                 "object of its \"schemes\" list");
}

static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  nlohmann::json scheme = Parse(text);
  if (!scheme.is_object())
    throw BadInput("a scheme must be a JSON object { \"name\": ... }");
  if (scheme.contains("schemes"))
    scheme = SchemeOf(scheme, options.light, notes);
  Palette p;
  if (scheme.contains("name")) {
    if (!scheme["name"].is_string())
      throw BadInput("\"name\" must be a string");
    p.name = scheme["name"].get<std::string>();
  }
  for (int c = 0; c < PaletteColors; c++) {
    auto value = scheme.find(KeyOf(c));
    if (value == scheme.end())
      continue;
    if (!value->is_string())
      throw BadValue("\"" + KeyOf(c) + "\" must be a string");
    try {
      p.ansi[c] = ReadColor(value->get<std::string>(), HashHex, 0);
    } catch (const BadInput &e) {
      throw BadValue("\"" + KeyOf(c) + "\": " + e.what());
    }
    set[c] = true;
  }
  return p;
}

static std::string Write(const Palette &p) {
  nlohmann::ordered_json scheme;
  scheme["name"] = p.name;
  scheme["background"] = HashColor(p.ansi[0]);
  scheme["foreground"] = HashColor(p.ansi[7]);
  for (int c = 0; c < PaletteColors; c++)
    scheme[KeyOf(c)] = HashColor(p.ansi[c]);
  // A name that is no UTF-8 (a .pl's bytes) becomes U+FFFD, not an error.
  return scheme.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) +
         "\n";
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
    NoNamedColors,
    NoNamedColors,
    HoldsVariants};
