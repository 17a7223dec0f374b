// What the Windows Terminal, VS Code, VHS and electerm writers put out,
// read by the test's own parsers (nlohmann/json for the JSON, a split at
// "=" for electerm's lines) under the keys the programs' documentation
// gives: every colour of a theme under its own key, nothing else, and a
// palette of the sixteen alone given the background and foreground its
// format must have as the DOS screen shows them.
#include "color_text.h"
#include "format.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

using Keys = std::map<std::string, std::string>;

// The string members of a JSON object, by key.
static Keys MembersOf(const nlohmann::json &object) {
  Keys keys;
  for (const auto &item : object.items())
    keys[item.key()] = item.value().is_string()
                           ? item.value().get<std::string>()
                           : item.value().dump();
  return keys;
}

static Keys JsonTop(const std::string &text) {
  return MembersOf(nlohmann::json::parse(text));
}

static Keys VscodeColors(const std::string &text) {
  nlohmann::json settings = nlohmann::json::parse(text);
  EXPECT_EQ(settings.size(), 1u) << text;
  return MembersOf(settings["workbench.colorCustomizations"]);
}

static Keys ElectermLines(const std::string &text) {
  Keys keys;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    size_t eq = line.find('=');
    EXPECT_NE(eq, std::string::npos) << line;
    EXPECT_EQ(keys.count(line.substr(0, eq)), 0u) << line;
    keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

struct WriterCase {
  const char *format;
  Keys (*parse)(const std::string &text);
  const char *name;               // the key of the palette's name, or ""
  const char *sixteen[16];        // ANSI order
  const char *named[NamedColors]; // "" where the format keeps none
};

static const WriterCase Writers[] = {
    {"windows-terminal",
     JsonTop,
     "name",
     {"black", "red", "green", "yellow", "blue", "purple", "cyan", "white",
      "brightBlack", "brightRed", "brightGreen", "brightYellow", "brightBlue",
      "brightPurple", "brightCyan", "brightWhite"},
     {"background", "foreground", "cursorColor", "", "selectionBackground", "",
      ""}},
    {"vscode",
     VscodeColors,
     "",
     {"terminal.ansiBlack", "terminal.ansiRed", "terminal.ansiGreen",
      "terminal.ansiYellow", "terminal.ansiBlue", "terminal.ansiMagenta",
      "terminal.ansiCyan", "terminal.ansiWhite", "terminal.ansiBrightBlack",
      "terminal.ansiBrightRed", "terminal.ansiBrightGreen",
      "terminal.ansiBrightYellow", "terminal.ansiBrightBlue",
      "terminal.ansiBrightMagenta", "terminal.ansiBrightCyan",
      "terminal.ansiBrightWhite"},
     {"terminal.background", "terminal.foreground", "terminalCursor.foreground",
      "terminalCursor.background", "terminal.selectionBackground",
      "terminal.selectionForeground", ""}},
    {"vhs",
     JsonTop,
     "name",
     {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white",
      "brightBlack", "brightRed", "brightGreen", "brightYellow", "brightBlue",
      "brightMagenta", "brightCyan", "brightWhite"},
     {"background", "foreground", "cursor", "cursorAccent", "selection", "",
      ""}},
    {"electerm",
     ElectermLines,
     "themeName",
     {"terminal:black", "terminal:red", "terminal:green", "terminal:yellow",
      "terminal:blue", "terminal:magenta", "terminal:cyan", "terminal:white",
      "terminal:brightBlack", "terminal:brightRed", "terminal:brightGreen",
      "terminal:brightYellow", "terminal:brightBlue", "terminal:brightMagenta",
      "terminal:brightCyan", "terminal:brightWhite"},
     {"terminal:background", "terminal:foreground", "terminal:cursor",
      "terminal:cursorAccent", "terminal:selection", "", ""}},
};

// Every colour different from every other.
static Palette Distinct() {
  Palette p;
  p.name = "Distinct";
  for (int c = 0; c < PaletteColors; c++)
    p.ansi[c] = {uint8_t(0x10 + c), 0x20, 0x30};
  for (int n = 0; n < NamedColors; n++)
    p.Give(NamedColor(n), {0x40, uint8_t(0x50 + n), 0x60});
  return p;
}

TEST(JsonWriters, EachColourUnderItsOwnKeyAndNothingElse) {
  for (const WriterCase &w : Writers) {
    SCOPED_TRACE(w.format);
    const Format &f = *FormatNamed(w.format);
    Palette p = Distinct();
    std::vector<std::string> notes;
    std::string text = f.write(ForFormat(f, p, &notes));
    Keys keys = w.parse(text);
    Keys expected;
    if (*w.name)
      expected[w.name] = p.name;
    for (int c = 0; c < PaletteColors; c++)
      expected[w.sixteen[c]] = HashColor(p.ansi[c]);
    for (int n = 0; n < NamedColors; n++)
      if (*w.named[n])
        expected[w.named[n]] = HashColor(p.named[n]);
    EXPECT_EQ(keys, expected) << text;
    // Those it keeps none of are said to be left out.
    bool dropped = false;
    for (int n = 0; n < NamedColors; n++)
      dropped = dropped || !*w.named[n];
    EXPECT_EQ(notes.size(), dropped ? 1u : 0u);
  }
}

// A .pl's palette: Windows Terminal and VHS get colours 0 and 7 as their
// background and foreground, and say so; VS Code and electerm keep the
// terminal's own.
TEST(JsonWriters, TheSixteenAloneGetWhatTheFormatMustHave) {
  for (const WriterCase &w : Writers) {
    SCOPED_TRACE(w.format);
    const Format &f = *FormatNamed(w.format);
    Palette p = Distinct();
    for (bool &has : p.has)
      has = false;
    std::vector<std::string> notes;
    Keys keys = w.parse(f.write(ForFormat(f, p, &notes)));
    bool must = std::string(w.format) == "windows-terminal" ||
                std::string(w.format) == "vhs";
    EXPECT_EQ(keys.size(), (*w.name ? 17u : 16u) + (must ? 2u : 0u));
    EXPECT_EQ(notes.size(), must ? 1u : 0u);
    if (must) {
      EXPECT_EQ(keys[w.named[BackgroundColor]], HashColor(p.ansi[0]));
      EXPECT_EQ(keys[w.named[ForegroundColor]], HashColor(p.ansi[7]));
    }
  }
}
