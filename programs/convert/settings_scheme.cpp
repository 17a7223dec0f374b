// Finding one's way through settings.json by hand: a JSON library would
// give back the values but not the comments, the order and the blanks
// the user keeps, so the text is walked, and only the values of the
// scheme's keys are replaced, or the keys and the scheme added, in the
// file's own line ends.
#include "settings_scheme.h"

#include "format.h"
#include "json_file.h"
#include "text_lines.h"

#include <algorithm>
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

  int Line() const { return LineAt(text, at); }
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

// The line end the file uses: its first line's.
std::string LineEndOf(const std::string &text) {
  size_t nl = text.find('\n');
  return nl != std::string::npos && nl > 0 && text[nl - 1] == '\r' ? "\r\n"
                                                                   : "\n";
}

// Text of the writer's, with its line ends the file's.
std::string WithLineEnds(const std::string &text, const std::string &eol) {
  std::string out;
  for (char c : text)
    out += c == '\n' ? eol : std::string(1, c);
  return out;
}

// The scheme's JSON with every line after the first indented to stand at
// the column given.
std::string SchemeText(const Palette &p, size_t column,
                       const std::string &eol) {
  std::string json = WindowsTerminalFormat.write(p), out;
  while (!json.empty() && json.back() == '\n')
    json.pop_back();
  for (char c : json) {
    out += c == '\n' ? eol : std::string(1, c);
    if (c == '\n')
      out += std::string(column, ' ');
  }
  return out;
}

// A key of an object and where its value stands.
struct Member {
  std::string key;
  size_t keyAt, valueAt, valueEnd;
};

// The members of the object that starts at the walk, and the walk past it.
std::vector<Member> MembersOf(Walk &w) {
  std::vector<Member> members;
  w.Expect('{');
  while (w.Peek() != '}') {
    Member m;
    m.keyAt = w.at;
    m.key = w.String();
    w.Expect(':');
    w.Peek();
    m.valueAt = w.at;
    w.Value();
    m.valueEnd = w.at;
    members.push_back(m);
    if (w.Peek() == ',')
      w.at++;
    else if (w.Peek() != '}')
      w.Fail("expected ',' or '}'");
  }
  w.at++;
  return members;
}

std::string NameOf(const std::string &text,
                   const std::vector<Member> &members) {
  for (const Member &m : members)
    if (m.key == "name" && text[m.valueAt] == '"') {
      Walk value{text, m.valueAt};
      return value.String();
    }
  return "";
}

// The keys and values of the writer's scheme for a palette, in its order.
nlohmann::ordered_json WrittenScheme(const Palette &p) {
  return nlohmann::ordered_json::parse(WindowsTerminalFormat.write(p));
}

// The key the writer gives a named colour.
std::string KeyOfNamed(NamedColor n) {
  Palette with;
  with.Give(n, Color());
  nlohmann::ordered_json plain = WrittenScheme(Palette()),
                         named = WrittenScheme(with);
  for (const auto &item : named.items())
    if (!plain.contains(item.key()))
      return item.key();
  return "";
}

// The palette as the scheme gets it: the named colours the file's scheme
// must have and the palette lacks taken from colours 0 and 7, unless the
// scheme it replaces has them (old holds its keys), which then stay.
Palette ForScheme(const Palette &p, const std::vector<Member> &old,
                  std::vector<std::string> *notes) {
  Palette asked = p;
  bool kept[NamedColors] = {};
  for (int n = 0; n < NamedColors; n++) {
    if (!(WindowsTerminalFormat.needs & Named(NamedColor(n))) || p.has[n])
      continue;
    std::string key = KeyOfNamed(NamedColor(n));
    for (const Member &m : old)
      kept[n] = kept[n] || m.key == key;
    if (kept[n])
      asked.Give(NamedColor(n), Color());
  }
  Palette out = ForFormat(WindowsTerminalFormat, asked, notes);
  for (int n = 0; n < NamedColors; n++)
    out.has[n] = out.has[n] && !kept[n];
  return out;
}

// The scheme that stands in text from start to end replaced: the value of
// each key the palette's scheme has replaced, its other keys added after
// the last, every other byte (the keys klvt-convert does not write, the
// comments) kept.
std::string Merged(const std::string &text, size_t start, size_t end,
                   const std::vector<Member> &old, const Palette &p,
                   const std::string &eol, std::vector<std::string> *notes) {
  nlohmann::ordered_json scheme = WrittenScheme(ForScheme(p, old, notes));
  struct Change {
    size_t at, end;
    std::string value;
  };
  std::vector<Change> changes;
  std::string added;
  const Member &last = old.back();
  Walk w{text};
  size_t lineStart = last.keyAt - w.Column(last.keyAt);
  bool ownLine = text.find_first_not_of(" \t", lineStart) == last.keyAt;
  size_t indent = ownLine ? w.Column(last.keyAt) : w.Column(start) + 4;
  for (const auto &item : scheme.items()) {
    std::string value = item.value().dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    bool there = false;
    for (const Member &m : old)
      if (m.key == item.key()) {
        there = true;
        changes.push_back({m.valueAt, m.valueEnd, value});
      }
    if (!there)
      added += "," + eol + std::string(indent, ' ') +
               nlohmann::json(item.key()).dump() + ": " + value;
  }
  // From the last byte to the first, so that each change leaves the
  // places of those still to come: the added keys after the last value.
  std::string object = text.substr(start, end - start);
  object.insert(last.valueEnd - start, added);
  std::sort(changes.begin(), changes.end(),
            [](const Change &a, const Change &b) { return a.at > b.at; });
  for (const Change &c : changes)
    object.replace(c.at - start, c.end - c.at, c.value);
  return object;
}

// Puts the scheme into the "schemes" list that starts at the walk.
std::string IntoList(Walk &w, const Palette &p, const std::string &eol,
                     std::vector<std::string> *notes) {
  const std::string &text = w.text;
  size_t open = w.at;
  w.Expect('[');
  size_t lastEnd = std::string::npos, lastStart = 0;
  while (w.Peek() != ']') {
    size_t start = w.at;
    if (w.Peek() == '{') {
      std::vector<Member> members = MembersOf(w);
      if (!members.empty() && NameOf(text, members) == p.name)
        return text.substr(0, start) +
               Merged(text, start, w.at, members, p, eol, notes) +
               text.substr(w.at);
    } else {
      w.Value();
    }
    lastStart = start, lastEnd = w.at;
    if (w.Peek() == ',')
      w.at++;
    else if (w.Peek() != ']')
      w.Fail("expected ',' or ']'");
  }
  Palette scheme = ForFormat(WindowsTerminalFormat, p, notes);
  if (lastEnd == std::string::npos) {
    size_t column = w.Column(open) + 4;
    return text.substr(0, open + 1) + eol + std::string(column, ' ') +
           SchemeText(scheme, column, eol) + eol +
           std::string(column - 4, ' ') + text.substr(w.at);
  }
  size_t column = w.Column(lastStart);
  return text.substr(0, lastEnd) + "," + eol + std::string(column, ' ') +
         SchemeText(scheme, column, eol) + text.substr(lastEnd);
}

} // namespace

static std::string Composed(const std::string &settings, const Palette &p,
                            std::vector<std::string> *notes) {
  Walk w{settings};
  std::string eol = LineEndOf(settings);
  if (w.Peek() == '\0')
    return WithLineEnds("{\n    \"schemes\": [\n        ", eol) +
           SchemeText(ForFormat(WindowsTerminalFormat, p, notes), 8, eol) +
           WithLineEnds("\n    ]\n}\n", eol);
  w.Expect('{');
  size_t open = w.at;
  while (w.Peek() != '}') {
    size_t keyAt = w.at;
    std::string key = w.String();
    // VS Code's settings.json has the same name, and a "schemes" list
    // would do nothing there but sit among the user's settings.
    if (StartsWith(key, "workbench.") || StartsWith(key, "editor.")) {
      w.at = keyAt;
      w.Fail(Quoted(key) +
             " is VS Code's: this is VS Code's settings, and --into keeps "
             "schemes in Windows Terminal's (--to vscode writes VS Code's "
             "colours)");
    }
    w.Expect(':');
    if (key == "schemes") {
      if (w.Peek() != '[')
        w.Fail("\"schemes\" is no list");
      return IntoList(w, p, eol, notes);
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
  return settings.substr(0, open) +
         WithLineEnds("\n    \"schemes\": [\n        ", eol) +
         SchemeText(ForFormat(WindowsTerminalFormat, p, notes), 8, eol) +
         WithLineEnds("\n    ]", eol) + (empty ? eol : ",") +
         settings.substr(open);
}

// Whether text reads as Windows Terminal reads it.
static bool Loads(const std::string &text) {
  try {
    LoadJson(text);
    return true;
  } catch (const BadInput &) {
    return false;
  }
}

std::string WithScheme(const std::string &settings, const Palette &p,
                       std::vector<std::string> *notes) {
  std::string text = Composed(settings, p, notes);
  // Read back as its scheme: the sixteen and every named colour written.
  if (Loads(settings) ||
      settings.find_first_not_of(" \t\r\n") == std::string::npos) {
    ReadOptions asked;
    asked.scheme = p.name;
    std::vector<std::string> ignored;
    Palette back;
    try {
      back = ReadPalette(WindowsTerminalFormat, text, asked, &ignored);
    } catch (const BadInput &) {
      throw BadInput("settings.json: the scheme did not go in cleanly");
    }
    bool same = true;
    for (int c = 0; c < PaletteColors; c++)
      same = same && back.ansi[c] == p.ansi[c];
    for (int n = 0; n < NamedColors; n++)
      same = same && (!p.has[n] ||
                      !(WindowsTerminalFormat.named & Named(NamedColor(n))) ||
                      (back.has[n] && back.named[n] == p.named[n]));
    if (!same)
      throw BadInput("settings.json: the scheme did not go in cleanly");
  }
  return text;
}
