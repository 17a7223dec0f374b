// A VHS theme (Set Theme { ... } in a tape, or its own .json): one JSON
// object with "name", "black" to "white" and "brightBlack" to
// "brightWhite", "background", "foreground", "cursor", "cursorAccent"
// (the text under the cursor) and "selection", as "#rrggbb". VHS, and the
// xterm.js it renders with, call magenta "magenta"; the iTerm2 collection's
// files say "purple", as Windows Terminal does, which is read too. Those
// files are otherwise a Windows Terminal scheme with other names for the
// cursor and the selection.
#include "ansi_keys.h"
#include "color_text.h"
#include "format.h"
#include "json_file.h"

static std::string KeyOf(int c) {
  return CamelAnsiKey(c);
}

// The collection's name for colours 5 and 13.
static std::string PurpleKeyOf(int c) {
  return CamelAnsiKey(c, "purple");
}

static std::string ColorName(int c) {
  return "\"" + KeyOf(c) + "\"";
}

static const std::vector<JsonNamedKey> NamedKeys = {
    {BackgroundColor, "background"},
    {ForegroundColor, "foreground"},
    {CursorColor, "cursor"},
    {CursorTextColor, "cursorAccent"},
    {SelectionBackgroundColor, "selection"}};

// What tells a VHS theme from a Windows Terminal scheme, which has the
// same colour keys: VHS's own names for magenta, the cursor and the
// selection, and none of Windows Terminal's.
static void CheckIsVhs(const nlohmann::json &theme) {
  for (const char *key : {"cursorColor", "selectionBackground", "schemes"})
    if (theme.contains(key))
      throw BadInput(std::string("\"") + key +
                     "\" is Windows Terminal's, not VHS's");
  for (const char *key :
       {"magenta", "brightMagenta", "cursor", "cursorAccent", "selection"})
    if (theme.contains(key))
      return;
  throw BadInput("none of VHS's own keys (\"magenta\", \"cursor\", "
                 "\"selection\"): a Windows Terminal scheme, if anything");
}

static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *) {
  nlohmann::json theme = LoadJson(text);
  if (!theme.is_object())
    throw BadInput("a VHS theme must be a JSON object { \"name\": ... }");
  if (options.detecting)
    CheckIsVhs(theme);
  Palette p;
  if (theme.contains("name")) {
    if (!theme["name"].is_string())
      throw BadValue("\"name\" must be a string");
    p.name = theme["name"].get<std::string>();
  }
  for (int c = 0; c < PaletteColors; c++) {
    set[c] = JsonColor(theme, KeyOf(c), text, &p.ansi[c]);
    if (c % 8 != 5)
      continue;
    Color purple;
    if (JsonColor(theme, PurpleKeyOf(c), text, &purple)) {
      if (set[c] && !(purple == p.ansi[c]))
        throw BadValue("\"" + KeyOf(c) + "\" and \"" + PurpleKeyOf(c) +
                       "\" give colour " + std::to_string(c) +
                       " twice, differently");
      p.ansi[c] = purple;
      set[c] = true;
    }
  }
  ReadJsonNamed(theme, NamedKeys, text, &p);
  return p;
}

static std::string Write(const Palette &p) {
  return FlatJsonTheme(p, KeyOf, NamedKeys);
}

extern const Format VhsFormat = {"vhs",
                                 "VHS's theme (JSON, as Set Theme takes it)",
                                 Read,
                                 Write,
                                 true,
                                 ColorName,
                                 nullptr,
                                 ".json",
                                 BackgroundAndForeground | CursorColors |
                                     Named(SelectionBackgroundColor),
                                 BackgroundAndForeground,
                                 0};
