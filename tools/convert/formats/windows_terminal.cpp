// A Windows Terminal colour scheme: the JSON object that settings.json
// keeps in its "schemes" list, with "name", the colours "black" to
// "white" (magenta is "purple") and "brightBlack" to "brightWhite" as
// "#rrggbb". A scheme also needs "background" and "foreground": we write
// colours 0 and 7, the colours of a VGA text screen as it starts.
#include "color_text.h"
#include "format.h"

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

static bool Looks(const std::string &text) {
  return text.find("\"brightBlack\"") != std::string::npos;
}

// JSON has lines, but the parser tells a byte offset.
static int LineAt(const std::string &text, size_t byte) {
  int line = 1;
  for (size_t i = 0; i < byte && i < text.size(); i++)
    line += text[i] == '\n';
  return line;
}

static Palette Read(const std::string &text, std::vector<std::string> *) {
  nlohmann::json scheme;
  try {
    scheme = nlohmann::json::parse(text);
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
  if (!scheme.is_object())
    throw BadInput("a scheme must be a JSON object { \"name\": ... }");
  if (scheme.contains("schemes"))
    throw BadInput("this is a settings file: give one object of its "
                   "\"schemes\" list");
  Palette p;
  bool set[PaletteColors] = {};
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
      throw BadInput("\"" + KeyOf(c) + "\" must be a string");
    try {
      p.ansi[c] = ReadColor(value->get<std::string>(), HashHex, 0);
    } catch (const BadInput &e) {
      throw BadInput("\"" + KeyOf(c) + "\": " + e.what());
    }
    set[c] = true;
  }
  RequireAll(set, [](int c) { return "\"" + KeyOf(c) + "\""; });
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

extern const Format WindowsTerminalFormat = {
    "windows-terminal",
    "a Windows Terminal scheme, JSON: \"black\" ... \"brightWhite\"",
    Looks,
    Read,
    Write,
    true};
