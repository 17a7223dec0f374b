// VS Code's integrated terminal: its settings.json (or a piece of it)
// with "workbench.colorCustomizations" holding "terminal.ansiBlack" to
// "terminal.ansiBrightWhite", "terminal.background",
// "terminal.foreground", "terminalCursor.foreground" (the cursor),
// "terminalCursor.background" (the text under it),
// "terminal.selectionBackground" and "terminal.selectionForeground", as
// "#rrggbb" (VS Code also takes "#rgb" and, with an alpha, "#rgba" and
// "#rrggbbaa"). The iTerm2 collection's vscode files are such pieces.
// Other settings and the workbench's other colours are passed over.
#include "color_text.h"
#include "format.h"
#include "json_file.h"
#include "text_lines.h"

static const char Customizations[] = "workbench.colorCustomizations";

static std::string KeyOf(int c) {
  static const char *const names[8] = {"Black", "Red",     "Green", "Yellow",
                                       "Blue",  "Magenta", "Cyan",  "White"};
  return std::string("terminal.ansi") + (c < 8 ? "" : "Bright") + names[c & 7];
}

static std::string ColorName(int c) {
  return "\"" + KeyOf(c) + "\"";
}

static const struct {
  NamedColor color;
  const char *key;
} NamedKeys[] = {{BackgroundColor, "terminal.background"},
                 {ForegroundColor, "terminal.foreground"},
                 {CursorColor, "terminalCursor.foreground"},
                 {CursorTextColor, "terminalCursor.background"},
                 {SelectionBackgroundColor, "terminal.selectionBackground"},
                 {SelectionForegroundColor, "terminal.selectionForeground"}};

static bool IsHex(const std::string &s) {
  return s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// The colour at colors[key], in any of VS Code's spellings. An alpha
// blends the colour over what lies under it, which a palette cannot keep:
// it is left out, and the key named in *translucent.
static bool ColorAt(const nlohmann::json &colors, const std::string &key,
                    const std::string &text, Color *out,
                    std::string *translucent) {
  auto value = colors.find(key);
  if (value == colors.end() || !value->is_string())
    return JsonColor(colors, key, text, out);
  std::string spelled = value->get<std::string>(), opaque = spelled;
  size_t digits = spelled.size() - 1;
  if (spelled.size() > 1 && spelled[0] == '#' && (digits == 4 || digits == 8) &&
      IsHex(spelled.substr(1))) {
    std::string alpha = spelled.substr(1 + digits / 4 * 3);
    opaque = spelled.substr(0, 1 + digits / 4 * 3);
    if (alpha != "f" && alpha != "ff" && alpha != "F" && alpha != "FF")
      *translucent += (translucent->empty() ? "" : ", ") + Quoted(key);
  }
  int line = LineOfMember(text, key, spelled);
  try {
    *out = ReadColor(opaque, opaque.size() == 4 ? KittyHex : HashHex, line);
  } catch (const BadInput &e) {
    throw BadValue("\"" + key + "\": " + e.what(), line);
  }
  return true;
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  nlohmann::json settings = LoadJson(text);
  if (!settings.is_object() || !settings.contains(Customizations))
    throw BadInput(std::string("no \"") + Customizations +
                   "\": VS Code settings keep the terminal's colours there");
  const nlohmann::json &colors = settings[Customizations];
  if (!colors.is_object())
    throw BadValue(std::string("\"") + Customizations +
                   "\" must be an object of colours");
  Palette p;
  std::string translucent;
  for (int c = 0; c < PaletteColors; c++)
    set[c] = ColorAt(colors, KeyOf(c), text, &p.ansi[c], &translucent);
  for (const auto &named : NamedKeys) {
    Color color;
    if (ColorAt(colors, named.key, text, &color, &translucent))
      p.Give(named.color, color);
  }
  if (!translucent.empty())
    notes->push_back("read without their alpha, as if opaque: " + translucent);
  return p;
}

static std::string Write(const Palette &p) {
  nlohmann::ordered_json colors;
  for (const auto &named : NamedKeys)
    if (p.has[named.color])
      colors[named.key] = HashColor(p.named[named.color]);
  for (int c = 0; c < PaletteColors; c++)
    colors[KeyOf(c)] = HashColor(p.ansi[c]);
  nlohmann::ordered_json settings;
  settings[Customizations] = colors;
  return JsonText(settings);
}

extern const Format VscodeFormat = {
    "vscode",
    "VS Code's terminal colours (settings.json)",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".json",
    BackgroundAndForeground | CursorColors | SelectionColors,
    NoNamedColors,
    0};
