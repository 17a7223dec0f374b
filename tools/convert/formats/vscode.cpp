// VS Code's integrated terminal: its settings.json (or a piece of it)
// with "workbench.colorCustomizations" holding "terminal.ansiBlack" to
// "terminal.ansiBrightWhite", "terminal.background",
// "terminal.foreground", "terminalCursor.foreground" (the cursor),
// "terminalCursor.background" (the text under it),
// "terminal.selectionBackground" and "terminal.selectionForeground", as
// "#rrggbb". The iTerm2 collection's vscode files are such pieces. Other
// settings and the workbench's other colours are passed over.
#include "color_text.h"
#include "format.h"
#include "json_file.h"

// Maps the palette to and from the keys of one JSON object inside the settings. Read checks the
// outer object, then looks up the sixteen ANSI keys built by KeyOf and the optional ones in
// NamedKeys; Write emits the same keys, so both directions share one spelling. The set flags tell
// the caller which ANSI colours were present.
static const char Customizations[] = "workbench.colorCustomizations";

static std::string KeyOf(int c) {
  // The low three bits pick the hue and 8 and up add "Bright": 9 gives names[1], so
  // "terminal.ansiBrightRed". Only 0 to 15 make sense here.
  static const char *const names[8] = {"Black", "Red",     "Green", "Yellow",
                                       "Blue",  "Magenta", "Cyan",  "White"};
  return std::string("terminal.ansi") + (c < 8 ? "" : "Bright") + names[c & 7];
}

static std::string ColorName(int c) {
  return "\"" + KeyOf(c) + "\"";
}

// Read and Write both walk this table, so a colour added here is read and written alike; its order
// is also the order of the keys written.
static const struct {
  NamedColor color;
  const char *key;
} NamedKeys[] = {{BackgroundColor, "terminal.background"},
                 {ForegroundColor, "terminal.foreground"},
                 {CursorColor, "terminalCursor.foreground"},
                 {CursorTextColor, "terminalCursor.background"},
                 {SelectionBackgroundColor, "terminal.selectionBackground"},
                 {SelectionForegroundColor, "terminal.selectionForeground"}};

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  nlohmann::json settings = LoadJson(text);
  if (!settings.is_object() || !settings.contains(Customizations))
    throw BadInput(std::string("no \"") + Customizations +
                   "\": VS Code settings keep the terminal's colours there");
  // This is a reference into settings, which must outlive it. The contains test above matters: on
  // a non-const object, operator[] would insert a null for a missing key.
  const nlohmann::json &colors = settings[Customizations];
  if (!colors.is_object())
    throw BadValue(std::string("\"") + Customizations +
                   "\" must be an object of colours");
  Palette p;
  // A missing ANSI colour is not refused here, only left unmarked in set.
  for (int c = 0; c < PaletteColors; c++)
    set[c] = JsonColor(colors, KeyOf(c), text, &p.ansi[c]);
  for (const auto &named : NamedKeys) {
    Color color;
    // Give is called just for keys that are there, so an absent background or cursor stays absent
    // instead of becoming some default colour.
    if (JsonColor(colors, named.key, text, &color))
      p.Give(named.color, color);
  }
  return p;
}

static std::string Write(const Palette &p) {
  // ordered_json keeps the order of insertion, where plain json would sort the keys: named colours
  // come first, then ANSI 0 to 15.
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
