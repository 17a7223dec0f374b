// Finding one's way through settings.json by hand: a JSON library would
// give back the values but not the comments, the order and the blanks
// the user keeps, so the text is walked, and only the scheme's own bytes
// are replaced or added.
#include "settings_scheme.h"

#include "format.h"

#include <cctype>
#include <cstring>
#include <nlohmann/json.hpp>

extern const Format WindowsTerminalFormat;

namespace {

// Lists and objects deeper than this are no settings a person wrote, and
// would take the stack.
enum { DepthMax = 200 };

struct Walk {
  const std::string &text;
  size_t at = 0;
  int depth = 0;

  int Line() const {
    int line = 1;
    for (size_t i = 0; i < at && i < text.size(); i++)
      line += text[i] == '\n';
    return line;
  }
  [[noreturn]] void Fail(const std::string &what) const {
    throw BadInput("settings.json: " + what, Line());
  }
  // Blanks and the comments Windows Terminal allows.
  void Space() {
    while (at < text.size()) {
      if (isspace(static_cast<unsigned char>(text[at]))) {
        at++;
      } else if (text.compare(at, 2, "//") == 0) {
        at = text.find('\n', at);
        at = at == std::string::npos ? text.size() : at;
      } else if (text.compare(at, 2, "/*") == 0) {
        size_t end = text.find("*/", at + 2);
        if (end == std::string::npos)
          Fail("a comment that never ends");
        at = end + 2;
      } else {
        return;
      }
    }
  }
  char Peek() {
    Space();
    return at < text.size() ? text[at] : '\0';
  }
  void Expect(char c) {
    if (Peek() != c)
      Fail(std::string("expected '") + c + "'");
    at++;
  }
  // A string's text, its escapes read by the JSON library.
  std::string String() {
    size_t start = at;
    Expect('"');
    while (at < text.size() && text[at] != '"')
      at += text[at] == '\\' ? 2u : 1u;
    if (at >= text.size())
      Fail("a string that never ends");
    at++;
    try {
      return nlohmann::json::parse(text.substr(start, at - start))
          .get<std::string>();
    } catch (const nlohmann::json::exception &) {
      Fail("a string that is no JSON string");
    }
  }
  // Any value, skipped.
  void Value() {
    char c = Peek();
    if (c == '"') {
      String();
    } else if (c == '{' || c == '[') {
      char close = c == '{' ? '}' : ']';
      if (++depth > DepthMax)
        Fail("lists and objects nested too deep");
      at++;
      while (Peek() != close) {
        if (c == '{') {
          String();
          Expect(':');
        }
        Value();
        if (Peek() == ',')
          at++;
        else if (Peek() != close)
          Fail(std::string("expected ',' or '") + close + "'");
      }
      at++;
      depth--;
    } else {
      size_t start = at;
      while (at < text.size() && !strchr(",]}/ \t\r\n", text[at]))
        at++;
      if (at == start)
        Fail("expected a value");
    }
  }
  // The column the walk stands in, in bytes.
  size_t Column(size_t where) const {
    if (where == 0)
      return 0;
    size_t eol = text.rfind('\n', where - 1);
    return eol == std::string::npos ? where : where - eol - 1;
  }
};

// The scheme's JSON with every line after the first indented to stand at
// the column given.
std::string SchemeText(const Palette &p, size_t column) {
  std::string json = WindowsTerminalFormat.write(p), out;
  while (!json.empty() && json.back() == '\n')
    json.pop_back();
  for (char c : json) {
    out += c;
    if (c == '\n')
      out += std::string(column, ' ');
  }
  return out;
}

// The name of the object that starts at the walk, and the walk past it.
std::string NameOfObject(Walk &w) {
  std::string name;
  w.Expect('{');
  while (w.Peek() != '}') {
    std::string key = w.String();
    w.Expect(':');
    if (key == "name" && w.Peek() == '"')
      name = w.String();
    else
      w.Value();
    if (w.Peek() == ',')
      w.at++;
    else if (w.Peek() != '}')
      w.Fail("expected ',' or '}'");
  }
  w.at++;
  return name;
}

// Puts the scheme into the "schemes" list that starts at the walk.
std::string IntoList(Walk &w, const Palette &p) {
  const std::string &text = w.text;
  size_t open = w.at;
  w.Expect('[');
  size_t lastEnd = std::string::npos, lastStart = 0;
  while (w.Peek() != ']') {
    size_t start = w.at;
    if (w.Peek() == '{' && NameOfObject(w) == p.name)
      return text.substr(0, start) + SchemeText(p, w.Column(start)) +
             text.substr(w.at);
    if (text[start] != '{')
      w.Value();
    lastStart = start, lastEnd = w.at;
    if (w.Peek() == ',')
      w.at++;
    else if (w.Peek() != ']')
      w.Fail("expected ',' or ']'");
  }
  if (lastEnd == std::string::npos) {
    size_t column = w.Column(open) + 4;
    return text.substr(0, open + 1) + "\n" + std::string(column, ' ') +
           SchemeText(p, column) + "\n" + std::string(column - 4, ' ') +
           text.substr(w.at);
  }
  size_t column = w.Column(lastStart);
  return text.substr(0, lastEnd) + ",\n" + std::string(column, ' ') +
         SchemeText(p, column) + text.substr(lastEnd);
}

} // namespace

static std::string Composed(const std::string &settings, const Palette &p) {
  Walk w{settings};
  if (w.Peek() == '\0')
    return "{\n    \"schemes\": [\n        " + SchemeText(p, 8) +
           "\n    ]\n}\n";
  w.Expect('{');
  size_t open = w.at;
  while (w.Peek() != '}') {
    std::string key = w.String();
    w.Expect(':');
    if (key == "schemes") {
      if (w.Peek() != '[')
        w.Fail("\"schemes\" is no list");
      return IntoList(w, p);
    }
    w.Value();
    if (w.Peek() == ',')
      w.at++;
    else if (w.Peek() != '}')
      w.Fail("expected ',' or '}'");
  }
  // No list yet: one at the top of the settings.
  bool empty =
      w.at == open || settings.find_first_not_of(" \t\r\n", open) == w.at;
  return settings.substr(0, open) + "\n    \"schemes\": [\n        " +
         SchemeText(p, 8) + "\n    ]" + (empty ? "\n" : ",") +
         settings.substr(open);
}

// Whether text parses as JSON with comments; trailing commas, which
// Windows Terminal takes, this library does not.
static bool Parses(const std::string &text, nlohmann::json *out) {
  *out = nlohmann::json::parse(text, nullptr, false, true);
  return !out->is_discarded();
}

std::string WithScheme(const std::string &settings, const Palette &p) {
  std::string text = Composed(settings, p);
  nlohmann::json before, after;
  if (Parses(settings, &before) ||
      settings.find_first_not_of(" \t\r\n") == std::string::npos) {
    if (!Parses(text, &after) || !after.contains("schemes"))
      throw BadInput("settings.json: the scheme did not go in cleanly");
    bool found = false;
    for (const auto &scheme : after["schemes"])
      found =
          found || (scheme.is_object() && scheme.value("name", "") == p.name);
    if (!found)
      throw BadInput("settings.json: the scheme did not go in cleanly");
  }
  return text;
}
