// JSON through nlohmann/json, which skips comments itself; the trailing
// commas it does not take are blanked first, so that every byte, and so
// every line an error names, keeps its place.
#include "json_file.h"

#include "color_text.h"
#include "format.h"
#include "text_lines.h"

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
// blank. A comma after no value is left for the parser to report.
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

// The JSON of json, which is text or text blanked in places: errors on
// the lines of text.
static nlohmann::json Parsed(const std::string &json, bool comments,
                             const std::string &text) {
  try {
    return nlohmann::json::parse(json, nullptr, true, comments);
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

nlohmann::json LoadJson(const std::string &text) {
  return Parsed(WithoutTrailingCommas(text), true, text);
}

nlohmann::json LoadStrictJson(const std::string &text) {
  return Parsed(text, false, text);
}

int LineOfMember(const std::string &text, const std::string &key,
                 const std::string &value) {
  std::string quotedKey = nlohmann::json(key).dump();
  std::string quotedValue = nlohmann::json(value).dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
  for (size_t at = text.find(quotedKey); at != std::string::npos;
       at = text.find(quotedKey, at + 1)) {
    size_t colon = SkipBlanks(text, at + quotedKey.size());
    if (colon >= text.size() || text[colon] != ':')
      continue;
    size_t start = SkipBlanks(text, colon + 1);
    if (text.compare(start, quotedValue.size(), quotedValue) == 0)
      return LineAt(text, start);
  }
  return 0;
}

bool JsonColor(const nlohmann::json &object, const std::string &key,
               const std::string &text, Color *out) {
  auto value = object.find(key);
  if (value == object.end())
    return false;
  if (!value->is_string())
    throw BadValue("\"" + key + "\" must be a string");
  std::string spelled = value->get<std::string>();
  int line = LineOfMember(text, key, spelled);
  try {
    *out = ReadColor(spelled, HashHex, line);
  } catch (const BadInput &e) {
    throw BadValue("\"" + key + "\": " + e.what(), line);
  }
  return true;
}

void ReadJsonNamed(const nlohmann::json &object,
                   const std::vector<JsonNamedKey> &keys,
                   const std::string &text, Palette *p) {
  for (const JsonNamedKey &named : keys) {
    Color color;
    if (JsonColor(object, named.key, text, &color))
      p->Give(named.color, color);
  }
}

std::string FlatJsonTheme(const Palette &p, std::string (*keyOf)(int),
                          const std::vector<JsonNamedKey> &keys) {
  nlohmann::ordered_json theme;
  theme["name"] = p.name;
  for (int c = 0; c < PaletteColors; c++)
    theme[keyOf(c)] = HashColor(p.ansi[c]);
  for (const JsonNamedKey &named : keys)
    if (p.has[named.color])
      theme[named.key] = HashColor(p.named[named.color]);
  return JsonText(theme);
}

std::string JsonText(const nlohmann::ordered_json &object) {
  return object.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) +
         "\n";
}
