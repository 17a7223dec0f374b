// Windows Terminal's settings.json: the scheme its default profile shows
// (by GUID or name, profiles as a list or an object, profiles.defaults, a
// dark and light pair), the one --scheme names, Windows Terminal's own
// defaults.json, and --into keeping the file's line ends, its last line
// and the keys of a replaced scheme that klvt-convert does not write.
#include "color_text.h"
#include "convert_test_files.h"
#include "format.h"
#include "settings_scheme.h"
#include "text_lines.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

static const Format &Wt() {
  return *FormatNamed("windows-terminal");
}

// Three schemes told apart by their black; each gives all sixteen so that
// no note of filled colours comes with them.
static std::string Scheme(const std::string &name, const std::string &black) {
  static const char *const keys[15] = {
      "red",          "green",       "yellow",       "blue",
      "purple",       "cyan",        "white",        "brightBlack",
      "brightRed",    "brightGreen", "brightYellow", "brightBlue",
      "brightPurple", "brightCyan",  "brightWhite"};
  std::string s = "{ \"name\": \"" + name + "\", \"black\": \"#" + black + "\"";
  for (const char *key : keys)
    s += std::string(", \"") + key + "\": \"#808080\"";
  return s + " }";
}

static std::string Settings(const std::string &members) {
  return "// the user's\n{\n" + members + ",\n\"schemes\": [" +
         Scheme("Alpha", "010101") + ",\n" + Scheme("Beta", "020202") + ",\n" +
         Scheme("Gamma", "030303") + "]\n}\n";
}

static const char Guid[] = "{2C4DE342-38B7-51CF-B940-2309A097F518}";
static const char GuidLower[] = "{2c4de342-38b7-51cf-b940-2309a097f518}";

struct SettingsCase {
  const char *what;
  std::string members;
  const char *scheme, *variant;
  const char *black; // the scheme read, by its black; nullptr: refused
  const char *says;  // in the note, or in the refusal
};

static const SettingsCase SettingsCases[] = {
    {"the default profile by GUID, in another case, profiles a list",
     std::string("\"defaultProfile\": \"") + Guid +
         "\", \"profiles\": [{\"guid\": \"{0caa0dad-35be-5f56-a8ff-"
         "afceeeaa6101}\", \"colorScheme\": \"Alpha\"}, {\"guid\": \"" +
         GuidLower + "\", \"colorScheme\": \"Beta\"}]",
     "", "", "020202", "\"Beta\", the default profile's"},
    {"the default profile by name",
     "\"defaultProfile\": \"Second\", \"profiles\": [{\"name\": \"First\", "
     "\"colorScheme\": \"Alpha\"}, {\"name\": \"Second\", \"colorScheme\": "
     "\"Gamma\"}]",
     "", "", "030303", "\"Gamma\", the default profile's"},
    {"profiles an object with a list",
     std::string("\"defaultProfile\": \"") + Guid +
         "\", \"profiles\": {\"list\": [{\"name\": \"First\", "
         "\"colorScheme\": \"Alpha\"}, {\"guid\": \"" +
         GuidLower + "\", \"colorScheme\": \"Beta\"}]}",
     "", "", "020202", "\"Beta\", the default profile's"},
    {"the scheme of profiles.defaults",
     std::string("\"defaultProfile\": \"") + Guid +
         "\", \"profiles\": {\"defaults\": {\"colorScheme\": \"Gamma\"}, "
         "\"list\": [{\"guid\": \"" +
         Guid + "\"}]}",
     "", "", "030303", "\"Gamma\", the default profile's"},
    {"the profile's own scheme before profiles.defaults",
     "\"defaultProfile\": \"P\", \"profiles\": {\"defaults\": "
     "{\"colorScheme\": \"Gamma\"}, \"list\": [{\"name\": \"P\", "
     "\"colorScheme\": \"Alpha\"}]}",
     "", "", "010101", "\"Alpha\", the default profile's"},
    {"a default profile that is not there: the first, as Windows Terminal "
     "takes it",
     "\"defaultProfile\": \"{nowhere}\", \"profiles\": [{\"name\": \"P\", "
     "\"colorScheme\": \"Beta\"}, {\"name\": \"Q\", \"colorScheme\": "
     "\"Gamma\"}]",
     "", "", "020202", "\"Beta\", the default profile's"},
    {"--scheme picks any",
     "\"profiles\": [{\"name\": \"P\", \"colorScheme\": \"Beta\"}]", "Gamma",
     "", "030303", ""},
    {"--scheme of a name the file lacks", "\"profiles\": []", "Delta", "",
     nullptr,
     "no scheme 'Delta' here; the file's schemes are 'Alpha', 'Beta', "
     "'Gamma'"},
    {"--variant light of a dark and light pair",
     "\"profiles\": {\"defaults\": {\"colorScheme\": {\"dark\": \"Alpha\", "
     "\"light\": \"Gamma\"}}}",
     "", "light", "030303", "\"Gamma\", the default profile's light one"},
    {"--variant dark of a dark and light pair",
     "\"profiles\": [{\"name\": \"P\", \"colorScheme\": {\"dark\": "
     "\"Alpha\", \"light\": \"Gamma\"}}]",
     "", "dark", "010101", "\"Alpha\", the default profile's dark one"},
    {"a dark and light pair without --variant: the dark",
     "\"profiles\": [{\"name\": \"P\", \"colorScheme\": {\"dark\": "
     "\"Alpha\", \"light\": \"Gamma\"}}]",
     "", "", "010101", "dark one"},
    {"--variant where the profile names one scheme",
     "\"profiles\": [{\"name\": \"P\", \"colorScheme\": \"Beta\"}]", "",
     "light", nullptr,
     "no \"dark\" and \"light\" pair: --variant does not "
     "apply"},
    {"--variant with --scheme",
     "\"profiles\": [{\"name\": \"P\", \"colorScheme\": {\"dark\": "
     "\"Alpha\", \"light\": \"Gamma\"}}]",
     "Beta", "light", nullptr, "--variant does not apply"},
    {"no profile names a scheme", "\"profiles\": [{\"name\": \"P\"}]", "", "",
     nullptr,
     "3 schemes ('Alpha', 'Beta', 'Gamma') whose default profile names none "
     "of them: --scheme NAME picks one"},
    {"the default profile's scheme is not in the file",
     "\"profiles\": [{\"name\": \"P\", \"colorScheme\": \"One Half Dark\"}]",
     "", "", nullptr,
     "the default profile's scheme 'One Half Dark' is not among the file's "
     "schemes ('Alpha', 'Beta', 'Gamma')"},
};

static ReadOptions Options(const char *scheme, const char *variant) {
  ReadOptions options;
  options.scheme = scheme;
  options.variantAsked = *variant != 0;
  options.light = std::string(variant) == "light";
  return options;
}

TEST(WindowsTerminalSettings, TheDefaultProfilesSchemeOrTheOneAskedFor) {
  for (const SettingsCase &c : SettingsCases) {
    SCOPED_TRACE(c.what);
    std::string text = Settings(c.members);
    Detection found = DetectFormat(text, ReadOptions());
    EXPECT_EQ(found.format, &Wt()) << found.refusals;
    std::vector<std::string> notes;
    try {
      Palette p = ReadPalette(Wt(), text, Options(c.scheme, c.variant), &notes);
      ASSERT_NE(c.black, nullptr) << "read " << p.name;
      EXPECT_EQ(Hex(p.ansi[0]), c.black);
      EXPECT_EQ(Hex(p.ansi[1]), "808080");
      std::string said;
      for (const std::string &n : notes)
        said += n + "\n";
      EXPECT_NE(said.find(c.says), std::string::npos) << said;
      EXPECT_EQ(notes.size(), *c.says ? 1u : 0u) << said;
    } catch (const BadInput &e) {
      EXPECT_EQ(c.black, nullptr) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << e.what();
    }
  }
}

TEST(WindowsTerminalSettings, ASchemeAloneTakesNoVariantAndOnlyItsName) {
  std::string scheme = Scheme("Alpha", "010101");
  std::vector<std::string> notes;
  EXPECT_EQ(
      Hex(ReadPalette(Wt(), scheme, Options("Alpha", ""), &notes).ansi[0]),
      "010101");
  for (const auto &asked : {Options("", "light"), Options("Beta", "")}) {
    try {
      ReadPalette(Wt(), scheme, asked, &notes);
      ADD_FAILURE() << "read";
    } catch (const BadInput &e) {
      EXPECT_NE(std::string(e.what()).find(
                    asked.scheme.empty() ? "--variant does not apply"
                                         : "the file's scheme is 'Alpha'"),
                std::string::npos)
          << e.what();
    }
  }
}

// The text of the string that follows the first "before" from at on.
static std::string StringAfter(const std::string &text, size_t at,
                               const std::string &before) {
  size_t start = text.find(before, at);
  if (start == std::string::npos)
    return "";
  start += before.size();
  return text.substr(start, text.find('"', start) - start);
}

static std::string Lower(std::string s) {
  for (char &c : s)
    c = char(tolower(c));
  return s;
}

// Windows Terminal's own defaults.json: comments, trailing commas, a
// default profile by GUID and sixteen schemes. What it shows is found
// here by hand from its lines: the profile of the GUID "defaultProfile"
// gives, that profile's "colorScheme", and the scheme of that name.
TEST(WindowsTerminalSettings, ItsOwnDefaultsReadAsTheDefaultProfilesScheme) {
  std::string text =
      FileText(std::string(KLVT_THEMES) + "/windows-terminal/defaults.json");
  if (text.empty())
    GTEST_SKIP() << "no defaults.json under " << KLVT_THEMES;
  std::string guid = StringAfter(text, 0, "\"defaultProfile\": \"");
  ASSERT_EQ(guid.size(), 38u) << guid;
  size_t profile = text.find("\"guid\": \"" + guid + "\"");
  ASSERT_NE(profile, std::string::npos);
  // The profile ends at the brace of its own indent.
  size_t end = text.find("\n        }", profile);
  size_t colorScheme = text.find("\"colorScheme\": \"", profile);
  ASSERT_LT(colorScheme, end);
  std::string name = StringAfter(text, colorScheme, "\"colorScheme\": \"");
  EXPECT_EQ(name, "Campbell");
  size_t scheme = text.find("\"name\": \"" + name + "\",");
  ASSERT_NE(scheme, std::string::npos);
  std::map<std::string, std::string> given;
  std::istringstream lines(
      text.substr(scheme, text.find('}', scheme) - scheme));
  for (std::string line; std::getline(lines, line);) {
    char key[32], hex[8];
    if (sscanf(line.c_str(), " \"%31[a-zA-Z]\": \"#%6[0-9A-Fa-f]\"", key,
               hex) == 2)
      given[key] = Lower(hex);
  }
  // The sixteen, background, foreground and cursor.
  ASSERT_EQ(given.size(), 19u);
  const Detection found = DetectFormat(text, ReadOptions());
  ASSERT_EQ(found.format, &Wt()) << found.refusals;
  std::vector<std::string> notes;
  Palette p = ReadPalette(Wt(), text, ReadOptions(), &notes);
  EXPECT_EQ(p.name, name);
  static const char *const keys[16] = {
      "black",       "red",          "green",       "yellow",
      "blue",        "purple",       "cyan",        "white",
      "brightBlack", "brightRed",    "brightGreen", "brightYellow",
      "brightBlue",  "brightPurple", "brightCyan",  "brightWhite"};
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(Hex(p.ansi[c]), given[keys[c]]) << keys[c];
  EXPECT_EQ(Hex(p.named[BackgroundColor]), given["background"]);
  EXPECT_EQ(Hex(p.named[ForegroundColor]), given["foreground"]);
  EXPECT_EQ(Hex(p.named[CursorColor]), given["cursorColor"]);
  EXPECT_TRUE(p.has[BackgroundColor] && p.has[ForegroundColor] &&
              p.has[CursorColor]);
  EXPECT_FALSE(p.has[SelectionBackgroundColor]);
  // Every one of its schemes, by --scheme: the names between "schemes"
  // and "themes" (the file's lines end in CR LF).
  int schemes = 0;
  size_t last = text.find("\"themes\":");
  for (size_t at = text.find("\"schemes\":");
       (at = text.find("\"name\": \"", at + 1)) < last; schemes++) {
    ReadOptions asked;
    asked.scheme = StringAfter(text, at, "\"name\": \"");
    EXPECT_EQ(ReadPalette(Wt(), text, asked, &notes).name, asked.scheme);
  }
  EXPECT_GE(schemes, 14);
}

// A palette of the sixteen and some named colours, as a theme gives them.
static Palette Theme(const std::string &name) {
  Palette p;
  p.name = name;
  for (int c = 0; c < 16; c++)
    p.ansi[c] = {uint8_t(c * 16), uint8_t(c), 0x40};
  return p;
}

// The scheme of that name in settings text, as JSON with comments reads it.
static nlohmann::json SchemeIn(const std::string &text,
                               const std::string &name) {
  nlohmann::json settings = nlohmann::json::parse(text, nullptr, false, true);
  EXPECT_FALSE(settings.is_discarded()) << text;
  if (settings.is_discarded())
    return nlohmann::json();
  for (const auto &s : settings["schemes"])
    if (s.value("name", "") == name)
      return s;
  ADD_FAILURE() << "no scheme " << name << " in\n" << text;
  return nlohmann::json();
}

static std::string Crlf(const std::string &lf) {
  std::string out;
  for (char c : lf)
    out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST(WindowsTerminalInto, TheFilesLineEndsAndLastLineStay) {
  const std::string withOld = "{\n    \"schemes\": [\n        {\n"
                              "            \"name\": \"abc\",\n"
                              "            \"red\": \"#000000\"\n"
                              "        }\n    ]\n}\n";
  const struct {
    const char *what;
    std::string text;
  } files[] = {
      {"a new scheme, CRLF", Crlf("{\n    \"schemes\": [\n    ]\n}\n")},
      {"no list yet, CRLF", Crlf("{\n    \"profiles\": []\n}\n")},
      {"after another, CRLF",
       Crlf("{\n    \"schemes\": [\n        { \"name\": \"x\" }\n    ]\n}\n")},
      {"replaced, CRLF", Crlf(withOld)},
      {"replaced, no final line end", withOld.substr(0, withOld.size() - 1)},
      {"CRLF, no final line end", Crlf("{\n    \"schemes\": []\n}")},
  };
  Palette p = Theme("abc");
  p.Give(CursorColor, {1, 2, 3});
  for (const auto &f : files) {
    SCOPED_TRACE(f.what);
    std::vector<std::string> notes;
    std::string out = WithScheme(f.text, p, &notes);
    bool crlf = f.text.find("\r\n") != std::string::npos;
    for (size_t at = out.find('\n'); at != std::string::npos;
         at = out.find('\n', at + 1))
      EXPECT_EQ(at > 0 && out[at - 1] == '\r', crlf)
          << Quoted(out.substr(at > 20 ? at - 20 : 0, 22));
    // The last line as it was: the same bytes after the last "}".
    EXPECT_EQ(out.substr(out.rfind('}')), f.text.substr(f.text.rfind('}')));
    nlohmann::json scheme = SchemeIn(out, "abc");
    EXPECT_EQ(scheme.value("red", ""), HashColor(p.ansi[1]));
    EXPECT_EQ(scheme.value("cursorColor", ""), "#010203");
  }
}

// Of a scheme replaced, the values of the keys the theme gives change;
// the keys it does not give (and klvt-convert's own ones where the theme
// has no colour of them) stay with their comments.
TEST(WindowsTerminalInto, AReplacedSchemeKeepsTheKeysTheThemeDoesNotGive) {
  const std::string settings =
      "{\n  \"schemes\": [\n    {\n      \"name\": \"abc\",\n"
      "      \"cursorColor\": \"#123456\", // mine\n"
      "      \"selectionBackground\": \"#654321\",\n"
      "      \"background\": \"#0a0b0c\",\n"
      "      \"unknownKey\": [1, {\"x\": 2}],\n"
      "      \"red\": \"#000000\" /* the red */\n    }\n  ]\n}\n";
  std::vector<std::string> notes;
  Palette p = Theme("abc");
  std::string out = WithScheme(settings, p, &notes);
  nlohmann::json scheme = SchemeIn(out, "abc");
  EXPECT_EQ(scheme.value("cursorColor", ""), "#123456");
  EXPECT_EQ(scheme.value("selectionBackground", ""), "#654321");
  EXPECT_EQ(scheme.value("background", ""), "#0a0b0c");
  EXPECT_EQ(scheme["unknownKey"], nlohmann::json::parse("[1, {\"x\": 2}]"));
  EXPECT_EQ(scheme.value("red", ""), HashColor(p.ansi[1]));
  EXPECT_EQ(scheme.value("brightWhite", ""), HashColor(p.ansi[15]));
  // The foreground the scheme lacked is colour 7, and said; the background
  // it has stays.
  EXPECT_EQ(scheme.value("foreground", ""), HashColor(p.ansi[7]));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("must have foreground: written as colours 0 and 7"),
            std::string::npos)
      << notes[0];
  EXPECT_NE(out.find("\"cursorColor\": \"#123456\", // mine\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(" /* the red */\n"), std::string::npos) << out;
  // The new keys at the indent of the others.
  EXPECT_NE(out.find("\n      \"green\": "), std::string::npos) << out;
  // A theme with its own cursor, selection and background replaces them,
  // and what Windows Terminal keeps none of is left out, and said.
  p.Give(CursorColor, {1, 1, 1});
  p.Give(SelectionBackgroundColor, {2, 2, 2});
  p.Give(BackgroundColor, {3, 3, 3});
  p.Give(BoldColor, {4, 4, 4});
  notes.clear();
  scheme = SchemeIn(WithScheme(out, p, &notes), "abc");
  EXPECT_EQ(scheme.value("cursorColor", ""), "#010101");
  EXPECT_EQ(scheme.value("selectionBackground", ""), "#020202");
  EXPECT_EQ(scheme.value("background", ""), "#030303");
  EXPECT_EQ(scheme["unknownKey"], nlohmann::json::parse("[1, {\"x\": 2}]"));
  EXPECT_FALSE(scheme.contains("bold"));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("keep no bold colour"), std::string::npos)
      << notes[0];
}

// VS Code's settings.json has the same name: no "schemes" list goes into it.
TEST(WindowsTerminalInto, VsCodesSettingsAreRefused) {
  std::vector<std::string> notes;
  try {
    WithScheme("{\n  \"editor.fontSize\": 12,\n  "
               "\"workbench.colorTheme\": \"Default Dark+\"\n}\n",
               Theme("abc"), &notes);
    ADD_FAILURE() << "written";
  } catch (const BadInput &e) {
    EXPECT_EQ(e.line, 2);
    EXPECT_NE(std::string(e.what()).find("'editor.fontSize' is VS Code's"),
              std::string::npos)
        << e.what();
  }
}
