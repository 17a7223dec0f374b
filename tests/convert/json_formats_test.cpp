// Windows Terminal, VS Code, VHS and electerm: what the writers put out,
// read by the test's own parsers (nlohmann/json for the JSON, a split at
// "=" for electerm's lines) under the keys the programs' documentation
// gives: every colour of a theme under its own key, nothing else, and a
// palette of the sixteen alone given the background and foreground its
// format must have as the DOS screen shows them. Then what the readers
// take: VS Code's other spellings, VHS's two names for magenta, a VHS
// theme told from a Windows Terminal scheme, malformed colours on their
// line.
#include "color_text.h"
#include "convert_test_files.h"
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

// The sixteen as JSON members under the names given, all of one grey but
// colour 1.
static std::string Members(const char *const names[16], const char *red) {
  std::string s;
  for (int c = 0; c < 16; c++)
    s += std::string(c ? ", " : "") + "\"" + names[c] + "\": \"" +
         (c == 1 ? red : "#808080") + "\"";
  return s;
}

// VS Code's colours as CSS spells them: #rgb doubled, an alpha left out
// and said (an opaque one is no news).
TEST(JsonReaders, VscodeTakesItsShortAndTranslucentSpellings) {
  const struct {
    const char *red, *selection, *read, *selectionRead;
    bool said;
  } cases[] = {
      {"#c00", "#264f78", "cc0000", "264f78", false},
      {"#cc0000", "#264f7880", "cc0000", "264f78", true},
      {"#c00f", "#264f78ff", "cc0000", "264f78", false},
      {"#C008", "#264F78", "cc0000", "264f78", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.red);
    std::string text = "{\n\"workbench.colorCustomizations\": {" +
                       Members(Writers[1].sixteen, c.red) +
                       ",\n\"terminal.selectionBackground\": \"" + c.selection +
                       "\"}}";
    EXPECT_EQ(FormatOf(text), FormatNamed("vscode"));
    std::vector<std::string> notes;
    Palette p =
        ReadPalette(*FormatNamed("vscode"), text, ReadOptions(), &notes);
    EXPECT_EQ(Hex(p.ansi[1]), c.read);
    EXPECT_EQ(Hex(p.named[SelectionBackgroundColor]), c.selectionRead);
    ASSERT_EQ(notes.size(), c.said ? 1u : 0u);
    if (c.said) {
      EXPECT_NE(notes[0].find("without their alpha"), std::string::npos);
    }
  }
}

// The collection's VHS files say "purple", as Windows Terminal does; VHS
// itself says "magenta". Either is read; both, differing, are refused.
// What tells the formats apart is VHS's names for magenta, the cursor
// and the selection, and Windows Terminal's for its cursor and selection.
TEST(JsonReaders, VhsAndWindowsTerminalToldApartByTheirOwnKeys) {
  const char *const purple[16] = {
      "black",       "red",          "green",       "yellow",
      "blue",        "purple",       "cyan",        "white",
      "brightBlack", "brightRed",    "brightGreen", "brightYellow",
      "brightBlue",  "brightPurple", "brightCyan",  "brightWhite"};
  const struct {
    std::string text;
    const char *format;
  } cases[] = {
      {"{" + Members(purple, "#cc0000") + "}", "windows-terminal"},
      {"{" + Members(purple, "#cc0000") + ", \"cursorColor\": \"#ffffff\"}",
       "windows-terminal"},
      {"{" + Members(purple, "#cc0000") + ", \"cursor\": \"#ffffff\"}", "vhs"},
      {"{" + Members(purple, "#cc0000") + ", \"selection\": \"#ffffff\"}",
       "vhs"},
      {"{" + Members(Writers[2].sixteen, "#cc0000") + "}", "vhs"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    Detection d = DetectFormat(c.text, ReadOptions());
    ASSERT_NE(d.format, nullptr) << d.refusals;
    EXPECT_STREQ(d.format->name, c.format);
    EXPECT_TRUE(d.also.empty());
    std::vector<std::string> notes;
    Palette p = ReadPalette(*d.format, c.text, ReadOptions(), &notes);
    EXPECT_EQ(Hex(p.ansi[1]), "cc0000");
    EXPECT_EQ(Hex(p.ansi[5]), "808080");
    EXPECT_EQ(Hex(p.ansi[13]), "808080");
  }
  std::vector<std::string> notes;
  std::string both = "{" + Members(Writers[2].sixteen, "#cc0000") +
                     ", \"purple\": \"#808080\"}";
  EXPECT_EQ(Hex(ReadPalette(*FormatNamed("vhs"), both, ReadOptions(), &notes)
                    .ansi[5]),
            "808080");
  try {
    ReadPalette(*FormatNamed("vhs"),
                "{" + Members(Writers[2].sixteen, "#cc0000") +
                    ", \"purple\": \"#000000\"}",
                ReadOptions(), &notes);
    ADD_FAILURE() << "read";
  } catch (const BadValue &e) {
    EXPECT_NE(std::string(e.what()).find("\"magenta\" and \"purple\""),
              std::string::npos)
        << e.what();
  }
}

// A malformed named colour is its format's error, with its line.
TEST(JsonReaders, AMalformedNamedColourNamesItsKeyAndLine) {
  const struct {
    const char *format;
    std::string text;
    int line;
    const char *says;
  } cases[] = {
      {"windows-terminal",
       "{\n\"black\": \"#000000\",\n\"cursorColor\": \"#12345\"\n}", 3,
       "\"cursorColor\": '#12345' is no colour"},
      {"windows-terminal", "{\"black\": \"#000000\", \"background\": 7}", 0,
       "\"background\" must be a string"},
      {"vhs", "{\"black\": \"#000000\",\n\n\"selection\": \"blue\"}", 3,
       "\"selection\": 'blue' is no colour"},
      {"vscode",
       "{\"workbench.colorCustomizations\": {\n\"terminal.ansiBlack\": "
       "\"#000000\",\n\"terminalCursor.foreground\": \"#00000g\"}}",
       3, "\"terminalCursor.foreground\": '#00000g' is no colour"},
      {"electerm", "themeName=x\nterminal:black=#000000\nterminal:cursor=red\n",
       3, "'red' is no colour"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> notes;
    try {
      ReadPalette(*FormatNamed(c.format), c.text, ReadOptions(), &notes);
      ADD_FAILURE() << "read";
    } catch (const BadValue &e) {
      EXPECT_EQ(e.line, c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << e.what();
    }
    // Found as its format, whose reader then says what is wrong.
    EXPECT_EQ(DetectFormat(c.text, ReadOptions()).format,
              FormatNamed(c.format));
  }
}
