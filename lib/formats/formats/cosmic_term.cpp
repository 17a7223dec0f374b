// COSMIC Terminal's colour schemes, as it exports them and the
// iTerm2-Color-Schemes collection writes them: RON, a struct "( ... )"
// of name, foreground, background, cursor, bright_foreground (the colour
// of bold text, when bold is shown bright), dim_foreground, and the
// structs normal, bright and dim, each of black to white as "#rrggbb".
// Every field may be left out; one COSMIC Terminal does not know makes
// it refuse the scheme, and so do we. The dim colours have no place
// here: they are passed over, and we write none (COSMIC Terminal then
// makes its own from the normal ones).
#include "color_text.h"
#include "format.h"
#include "text_lines.h"

#include <cstring>
#include <map>

static std::string ColorName(int c) {
  return std::string(c < 8 ? "normal." : "bright.") + AnsiNames[c & 7];
}

// The RON this format needs: structs of named fields, strings, comments.
struct Ron {
  const std::string &text;
  size_t at = 0;
  int line = 1;

  void Blanks() {
    while (at < text.size()) {
      if (text[at] == '\n') {
        line++, at++;
      } else if (text[at] == ' ' || text[at] == '\t' || text[at] == '\r') {
        at++;
      } else if (text.compare(at, 2, "//") == 0) {
        while (at < text.size() && text[at] != '\n')
          at++;
      } else if (text.compare(at, 2, "/*") == 0) {
        size_t end = text.find("*/", at + 2);
        for (size_t i = at; i < std::min(end, text.size()); i++)
          line += text[i] == '\n';
        at = end == std::string::npos ? text.size() : end + 2;
      } else {
        return;
      }
    }
  }
  bool Next(char c) {
    Blanks();
    if (at < text.size() && text[at] == c) {
      at++;
      return true;
    }
    return false;
  }
  std::string Ident() {
    Blanks();
    size_t from = at;
    while (at < text.size() &&
           (isalnum((unsigned char)text[at]) || text[at] == '_'))
      at++;
    return text.substr(from, at - from);
  }
  std::string String() {
    Blanks();
    if (at >= text.size() || text[at] != '"')
      throw BadValue("expected a string in \"\"", line);
    std::string out;
    for (at++; at < text.size() && text[at] != '"'; at++) {
      if (text[at] == '\n')
        throw BadValue("a string without its closing \"", line);
      if (text[at] == '\\' && at + 1 < text.size())
        at++;
      out += text[at];
    }
    if (at >= text.size())
      throw BadValue("a string without its closing \"", line);
    at++;
    return out;
  }
};

struct Field {
  std::string value;
  int line;
};

// The fields of a struct "( key: value, ... )" of strings, its nested
// structs' fields as "outer.inner".
static void ReadStruct(Ron &ron, const std::string &prefix,
                       std::map<std::string, Field> *fields) {
  if (!ron.Next('('))
    throw BadValue("expected a struct \"( ... )\"", ron.line);
  while (!ron.Next(')')) {
    int line = ron.line;
    std::string key = ron.Ident();
    if (key.empty() || !ron.Next(':'))
      throw BadValue("expected 'field: value' in the struct", ron.line);
    ron.Blanks();
    if (ron.at < ron.text.size() && ron.text[ron.at] == '(')
      ReadStruct(ron, prefix + key + ".", fields);
    else
      (*fields)[prefix + key] = {ron.String(), line};
    if (!ron.Next(',')) {
      if (!ron.Next(')'))
        throw BadValue("expected ',' or ')' after a field", ron.line);
      return;
    }
  }
}

static const ColorKey NamedKeys[] = {{"foreground", ForegroundColor},
                                     {"background", BackgroundColor},
                                     {"cursor", CursorColor},
                                     {"bright_foreground", BoldColor}};

static bool Known(const std::string &key) {
  if (key == "name" || key == "dim_foreground")
    return true;
  for (const ColorKey &n : NamedKeys)
    if (key == n.key)
      return true;
  for (const char *set : {"normal.", "bright.", "dim."})
    for (int c = 0; c < 8; c++)
      if (key == set + std::string(AnsiNames[c]))
        return true;
  return false;
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  Ron ron{text};
  ron.Blanks();
  // A struct may carry its name before "(".
  size_t start = ron.at;
  if (ron.Ident() != "ColorScheme")
    ron.at = start;
  ron.Blanks();
  if (ron.at >= text.size() || text[ron.at] != '(')
    throw BadInput("a COSMIC Terminal scheme is a RON struct \"( name: ... )\"",
                   ron.line);
  std::map<std::string, Field> fields;
  ReadStruct(ron, "", &fields);
  ron.Blanks();
  if (ron.at != text.size())
    throw BadValue("more after the scheme's struct", ron.line);
  if (!fields.count("normal.black") && !fields.count("bright.black") &&
      !fields.count("foreground") && !fields.count("name"))
    throw BadInput("a RON struct that holds no COSMIC Terminal scheme");
  Palette p;
  for (const auto &f : fields) {
    const std::string &key = f.first;
    if (!Known(key))
      throw BadValue(Quoted(key) + " is no field of a COSMIC Terminal scheme",
                     f.second.line);
    if (key == "name")
      p.name = f.second.value;
    for (const ColorKey &n : NamedKeys)
      if (key == n.key)
        p.Give(n.named, ReadColor(f.second.value, HashHex, f.second.line));
    for (int c = 0; c < PaletteColors; c++)
      if (key == ColorName(c)) {
        p.ansi[c] = ReadColor(f.second.value, HashHex, f.second.line);
        set[c] = true;
      }
  }
  return p;
}

static std::string Quote(const std::string &s) {
  std::string out = "\"";
  for (char c : OneLine(s)) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "\"";
}

static std::string Write(const Palette &p) {
  std::string out = "(\n    name: " + Quote(p.name) + ",\n";
  for (const ColorKey &n : NamedKeys)
    if (p.has[n.named])
      out += std::string("    ") + n.key + ": \"" +
             HashColor(p.named[n.named]) + "\",\n";
  for (const char *set : {"normal", "bright"}) {
    out += std::string("    ") + set + ": (\n";
    for (int c = 0; c < 8; c++)
      out += std::string("        ") + AnsiNames[c] + ": \"" +
             HashColor(p.ansi[c + (set[0] == 'b' ? 8 : 0)]) + "\",\n";
    out += "    ),\n";
  }
  return out + ")\n";
}

extern const Format CosmicTermFormat = {
    "cosmic-term",
    "COSMIC Terminal's RON schemes: normal: (black: \"#rrggbb\", ...)",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".ron",
    BackgroundAndForeground | Named(CursorColor) | Named(BoldColor),
    NoNamedColors,
    0};
