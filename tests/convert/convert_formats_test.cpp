// The palette formats: each sample file read value by value, every
// two-way format carrying .pl files there and back unchanged, the
// colour spellings each terminal takes, the format found from the
// structure and never from a comment, missing colours filled from the
// terminal's defaults, and malformed files refused with the line that is
// wrong.
#include "color_text.h"
#include "contrast.h"
#include "format.h"
#include "text_lines.h"

#include <fstream>
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <sstream>

extern const Format PlFormat;

static std::string Sample(const std::string &name) {
  std::ifstream in(std::string(KLVT_CONVERT_SAMPLES) + "/" + name,
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The Tango palette, as its authors publish it, ANSI order.
static const char *const Tango[16] = {"2e3436", "cc0000", "4e9a06", "c4a000",
                                      "3465a4", "75507b", "06989a", "d3d7cf",
                                      "555753", "ef2929", "8ae234", "fce94f",
                                      "729fcf", "ad7fa8", "34e2e2", "eeeeec"};
// The VGA text colours as a terminal shows them (42 -> aa, 21 -> 55).
static const char *const Vga[16] = {"000000", "aa0000", "00aa00", "aa5500",
                                    "0000aa", "aa00aa", "00aaaa", "aaaaaa",
                                    "555555", "ff5555", "55ff55", "ffff55",
                                    "5555ff", "ff55ff", "55ffff", "ffffff"};
// Base16 "Default Dark" as the shell templates map it.
static const char *const DefaultDark[16] = {
    "181818", "ab4642", "a1b56c", "f7ca88", "7cafc2", "ba8baf",
    "86c1b9", "d8d8d8", "585858", "ab4642", "a1b56c", "f7ca88",
    "7cafc2", "ba8baf", "86c1b9", "f8f8f8"};

static std::string Hex(const Color &c) {
  char s[8];
  snprintf(s, sizeof s, "%02x%02x%02x", c.red, c.green, c.blue);
  return s;
}

struct SampleCase {
  const char *file, *format, *name;
  const char *const *colors;
};

// What the light theme of the foot sample holds.
static const char *const *const VgaLight = Vga;

static const SampleCase Samples[] = {
    {"abc.pl", "pl", "abc", Vga},
    {"tango.conf", "kitty", "Tango", Tango},
    {"tango.Xresources", "xresources", "", Tango},
    {"tango.toml", "alacritty", "", Tango},
    {"tango.yml", "alacritty", "", Tango},
    {"tango-wezterm.toml", "wezterm", "Tango", Tango},
    {"tango.json", "windows-terminal", "Tango", Tango},
    {"tango.itermcolors", "itermcolors", "", Tango},
    {"tango.colorscheme", "konsole", "Tango", Tango},
    {"tango-foot.ini", "foot", "", Tango},
    {"tango-gogh.yml", "gogh", "Tango", Tango},
    {"flat-base16.yaml", "base16", "Default Dark", DefaultDark},
    {"palette-base16.yaml", "base16", "Default Dark", DefaultDark},
    {"tango.vtrgb", "setvtrgb", "", Tango},
    {"tango.sh", "osc4", "", Tango},
    {"tango-dark-vga-light-foot.ini", "foot", "", Tango},
    {"tango-binary.itermcolors", "itermcolors", "", Tango},
    {"tango-inline.toml", "alacritty", "", Tango},
    {"tango-base24.yaml", "base24", "Tango 24", Tango},
    {"tango-settings.json", "windows-terminal", "Tango", Tango},
    {"tango-cpp.Xresources", "xresources", "", Tango},
};

static std::vector<std::string> ReadNotes(const Format &f,
                                          const std::string &text,
                                          const ReadOptions &options,
                                          Palette *p) {
  std::vector<std::string> notes;
  *p = ReadPalette(f, text, options, &notes);
  return notes;
}

TEST(ConvertSamples, EachFileIsRecognisedAndReadValueByValue) {
  for (const SampleCase &s : Samples) {
    SCOPED_TRACE(s.file);
    std::string text = Sample(s.file);
    ASSERT_FALSE(text.empty());
    const Format *f = FormatOf(text);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->name, s.format);
    Palette p;
    std::vector<std::string> notes = ReadNotes(*f, text, ReadOptions(), &p);
    EXPECT_EQ(p.name, s.name);
    for (int c = 0; c < 16; c++)
      EXPECT_EQ(Hex(p.ansi[c]), s.colors[c]) << "colour " << c;
    // Only the settings file says which of its schemes it read.
    EXPECT_EQ(notes.size(), std::string(s.file) == "tango-settings.json");
  }
}

// A text file as a Windows editor or PowerShell may save it.
static std::string Utf16(const std::string &ascii, bool bigEndian) {
  std::string file = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii)
    file += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return file;
}

TEST(ConvertSamples, TextFilesReadTheSameWithAByteOrderMarkOrAsUtf16) {
  for (const SampleCase &s : Samples) {
    std::string text = Sample(s.file);
    if (!FormatNamed(s.format)->text)
      continue;
    for (const std::string &saved :
         {"\xEF\xBB\xBF" + text, Utf16(text, false), Utf16(text, true)}) {
      SCOPED_TRACE(std::string(s.file) + " as " + Quoted(saved.substr(0, 4)));
      const Format *f = FormatOf(saved);
      ASSERT_NE(f, nullptr);
      EXPECT_STREQ(f->name, s.format);
      Palette p;
      ReadNotes(*f, saved, ReadOptions(), &p);
      EXPECT_EQ(p.name, s.name);
      for (int c = 0; c < 16; c++)
        EXPECT_EQ(Hex(p.ansi[c]), s.colors[c]) << "colour " << c;
    }
  }
}

TEST(ConvertText, Utf16IsDecodedAndItsFaultsNamed) {
  using namespace std::string_literals;
  const struct {
    std::string file, text, fault;
  } cases[] = {
      {"\xFF\xFE"
       "A\0\n\0\x3D\xD8\x00\xDE"s,
       "A\n\xF0\x9F\x98\x80"s, ""s},
      {"\xFE\xFF\0A\0\xE9\x20\xAC"s, "A\xC3\xA9\xE2\x82\xAC"s, ""s},
      {"\xEF\xBB\xBF"
       "color0 #000000"s,
       "color0 #000000"s, ""s},
      {"color0 #000000"s, "color0 #000000"s, ""s},
      {"\xFF\xFE"
       "A\0\n\0B"s,
       ""s, "line 2: UTF-16 that ends in the middle of a character"s},
      {"\xFF\xFE"
       "A\0\x3D\xD8"
       "B\0"s,
       ""s, "line 1: invalid UTF-16"s},
      {"\xFF\xFE\n\0\x00\xDE"s, ""s, "line 2: invalid UTF-16"s},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(Quoted(c.file));
    try {
      EXPECT_EQ(TextOf(c.file), c.text);
      EXPECT_EQ(c.fault, "");
    } catch (const BadInput &e) {
      EXPECT_EQ("line " + std::to_string(e.line) + ": " + e.what(), c.fault);
    }
  }
}

// A palette file is bytes, not text: a name that begins with the bytes of
// a byte order mark is three letters of code page 437 and stays.
TEST(ConvertText, APaletteFileKeepsANameThatLooksLikeAMark) {
  std::string file = "\xEF\xBB\xBF@" + std::string(48, '\0');
  const Format *f = FormatOf(file);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->name, "pl");
  Palette p;
  ReadNotes(*f, file, ReadOptions(), &p);
  EXPECT_EQ(p.name, "\u2229\u2557\u2510");
}

// Resources that are no colours stand among the colours in a real
// .Xresources; their names use every letter.
TEST(ConvertSamples, XresourcesTakesOtherResourcesOfAnyName) {
  Palette p;
  ReadNotes(*FormatNamed("xresources"),
            "XTerm*faceSize: 11\nURxvt.lazyBuffer: true\nxterm*zQ_-9: x\n" +
                Sample("tango.Xresources"),
            ReadOptions(), &p);
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(Hex(p.ansi[c]), Tango[c]) << c;
}

TEST(ConvertSamples, FootsLightThemeIsReadWhenAsked) {
  ReadOptions light;
  light.light = true;
  Palette p;
  std::string text = Sample("tango-dark-vga-light-foot.ini");
  EXPECT_TRUE(ReadNotes(*FormatNamed("foot"), text, light, &p).empty());
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(Hex(p.ansi[c]), VgaLight[c]) << "colour " << c;
  // A file of the light theme alone is read whichever is asked for.
  std::string lightOnly = text.substr(text.find("[colors-light]"));
  std::vector<std::string> notes =
      ReadNotes(*FormatNamed("foot"), lightOnly, ReadOptions(), &p);
  EXPECT_EQ(Hex(p.ansi[1]), "aa0000");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("only light colours"), std::string::npos);
}

// foot 1.13's --check-config on each line: a "#" after a blank starts a
// comment, one right after the colour is part of the value.
TEST(ConvertSamples, FootTakesACommentAfterABlank) {
  const struct {
    const char *line;
    bool read;
  } lines[] = {
      {"regular0=262427  # c", true}, {"regular0=262427 #c", true},
      {"regular0=262427\t# c", true}, {"regular0=262427# c", false},
      {"regular0=#262427", false},    {"regular0=262427 ; c", false},
  };
  for (const auto &l : lines) {
    SCOPED_TRACE(l.line);
    Palette p;
    std::string text = std::string("[colors]\n") + l.line + "\n";
    if (l.read) {
      ReadNotes(*FormatNamed("foot"), text, ReadOptions(), &p);
      EXPECT_EQ(Hex(p.ansi[0]), "262427");
    } else {
      EXPECT_THROW(ReadNotes(*FormatNamed("foot"), text, ReadOptions(), &p),
                   BadInput);
    }
  }
}

TEST(ConvertSamples, BinaryAndXmlItermcolorsAreTheSameColours) {
  std::string binary = Sample("tango-binary.itermcolors");
  ASSERT_EQ(binary.substr(0, 8), "bplist00");
  Palette fromBinary, fromXml;
  ReadNotes(*FormatNamed("itermcolors"), binary, ReadOptions(), &fromBinary);
  ReadNotes(*FormatNamed("itermcolors"), Sample("tango.itermcolors"),
            ReadOptions(), &fromXml);
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(fromBinary.ansi[c], fromXml.ansi[c]) << "colour " << c;
}

// The binary property list of a tree, which it frees.
static std::string BinaryPlist(plist_t tree) {
  char *bin = nullptr;
  uint32_t length = 0;
  plist_to_bin(tree, &bin, &length);
  std::string bytes = bin ? std::string(bin, length) : "";
  free(bin);
  plist_free(tree);
  return bytes;
}

// iTerm2 keeps more colours in the same dictionary (Bold Color, Cursor
// Color, ...): keys that name no colour 0 to 15 are passed over, also one
// that looks like a seventeenth.
TEST(ConvertSamples, ItermcolorsPassesOverKeysOfNoColourItReads) {
  std::string xml = Sample("tango.itermcolors");
  size_t at = xml.find("<dict>");
  ASSERT_NE(at, std::string::npos);
  xml.insert(at + 6, "\n<key>Ansi 16 Color</key><dict>"
                     "<key>Blue Component</key><real>1</real>"
                     "<key>Green Component</key><real>1</real>"
                     "<key>Red Component</key><real>1</real></dict>");
  plist_t root = nullptr;
  plist_from_xml(xml.c_str(), uint32_t(xml.size()), &root);
  ASSERT_NE(root, nullptr);
  std::string binary = BinaryPlist(root);
  plist_t list = plist_new_array();
  plist_array_append_item(list, plist_new_string("Ansi 0 Color"));
  std::string notADictionary = BinaryPlist(list);
  ASSERT_EQ(notADictionary.substr(0, 8), "bplist00");
  Palette none;
  try {
    ReadNotes(*FormatNamed("itermcolors"), notADictionary, ReadOptions(),
              &none);
    ADD_FAILURE() << "a list read as colours";
  } catch (const BadInput &e) {
    EXPECT_STREQ(e.what(), "the property list's top is no dictionary");
  }
  for (const std::string &file : {xml, binary}) {
    Palette p;
    ReadNotes(*FormatNamed("itermcolors"), file, ReadOptions(), &p);
    for (int c = 0; c < 16; c++)
      EXPECT_EQ(Hex(p.ansi[c]), Tango[c]) << file.substr(0, 8) << " " << c;
  }
}

// Each spelling as the terminal's documentation gives it, and as an X
// server (Xvfb, 24-bit TrueColor) showed them through XParseColor: "#"
// digits are the high bits, "rgb:" components are scaled to 16 bits and
// shown by their high byte (rgb:9a0 is 9a); kitty doubles a single digit
// and keeps the first two of more; names are rgb.txt's (red3 is 205 0 0,
// AliceBlue 240 248 255).
struct SpellingCase {
  int spellings;
  const char *value, *hex;
};

static const SpellingCase Spellings[] = {
    {X11Forms, "#f00", "f00000"},
    {X11Forms, "#abc", "a0b0c0"},
    {X11Forms, "#123456", "123456"},
    {X11Forms, "#abcdef012", "abde01"},
    {X11Forms, "#0123456789ab", "014589"},
    {X11Forms, "rgb:f/8/0", "ff8800"},
    {X11Forms, "rgb:fff/800/000", "ff8000"},
    {X11Forms, "RGB:ffff/0000/8000", "ff0080"},
    {X11Forms, "rgb:4e9/9a0/060", "4e9a06"},
    {X11Forms, "rgb:123/456/789", "124578"},
    {X11Forms, "rgb:7/07/007", "770700"},
    {X11Forms, "red3", "cd0000"},
    {X11Forms, "Alice Blue", "f0f8ff"},
    {X11Forms, "gray50", "7f7f7f"},
    {KittyForms, "#f00", "ff0000"},
    {KittyForms, "#abcdef012", "abde01"},
    {KittyForms, "rgb:fff/800/000", "ff8000"},
    {KittyForms, "rgb:f/8/0", "ff8800"},
    {KittyForms, "black", "000000"},
    {KittyForms, "Dark Slate Blue", "483d8b"},
    {HashHex | ZeroXHex, "0xC4A000", "c4a000"},
};

TEST(ConvertColors, EachSpellingAsTheTerminalReadsIt) {
  for (const SpellingCase &s : Spellings) {
    SCOPED_TRACE(s.value);
    EXPECT_EQ(Hex(ReadColor(s.value, s.spellings, 0)), s.hex);
  }
}

TEST(ConvertColors, WrongSpellingsAreRefusedWithTheFormsAllowed) {
  const struct {
    int spellings;
    const char *value, *says;
  } wrong[] = {
      {X11Forms, "#12345", "#rgb to #rrrrggggbbbb"},
      {X11Forms, "rgb:1/2", "rgb:rr/gg/bb"},
      {X11Forms, "rgb:12345/0/0", "no colour"},
      {X11Forms, "rgb:4e44444444444444444444444/0/0", "no colour"},
      {X11Forms, "rgbi:1/0.5/0", "no colour"},
      {X11Forms, "rgb:/0/0", "no colour"},
      {X11Forms, "nosuchcolour", "no such colour name"},
      {KittyForms, "#ggg", "no colour"},
      {HashHex, "#f00", "#rrggbb"},
      {HashHex, "red", "no colour (write #rrggbb)"},
  };
  for (const auto &w : wrong) {
    SCOPED_TRACE(w.value);
    try {
      ReadColor(w.value, w.spellings, 7);
      ADD_FAILURE() << "read";
    } catch (const BadInput &e) {
      EXPECT_EQ(e.line, 7);
      EXPECT_NE(std::string(e.what()).find(w.says), std::string::npos)
          << e.what();
    }
  }
}

TEST(ConvertColors, NamesNeedRgbTxt) {
  std::string kept = RgbTxtPath;
  RgbTxtPath = "/nonexistent/rgb.txt";
  Color c;
  std::string why;
  bool found = X11ColorNamed("red", &c, &why);
  RgbTxtPath = kept;
  EXPECT_FALSE(found);
  EXPECT_NE(why.find("x11-common"), std::string::npos);
  EXPECT_TRUE(X11ColorNamed("RED", &c, &why));
  EXPECT_EQ(Hex(c), "ff0000");
}

// The format is the first, from the most particular structure to the
// least, that reads the whole file; what comments say never counts.
struct DetectCase {
  const char *what, *text, *format;
};

static const DetectCase Detections[] = {
    {"kitty, a Konsole section in a comment",
     "# [Color0] Color=35,38,39\ncolor0 #232627\ncolor1 red\n", "kitty"},
    {"kitty, WezTerm's keys in a comment",
     "# ansi and brights, as in WezTerm\ncolor0 #232627\n", "kitty"},
    {"kitty, a plist in a comment",
     "# <plist> ... <key>Ansi 0 Color</key>\ncolor0 #232627\n", "kitty"},
    {"Xresources, foot's keys in a comment",
     "! regular0 is in foot's [colors]\n*color0: #232627\n", "xresources"},
    {"Xresources, comments as xrdb's cpp takes them",
     "*color0: #000000 // black\n// *color1 ...\n*color1: red\n", "xresources"},
    {"Xresources, WezTerm's in a comment",
     "! ansi ... brights\n*.color4: #0000aa\n", "xresources"},
    {"alacritty with inline tables",
     "[colors]\nnormal = { black = \"#000000\", red = \"#aa0000\" }\n",
     "alacritty"},
    {"alacritty YAML", "colors:\n  normal:\n    black: '#000000'\n",
     "alacritty"},
    {"foot's dark theme alone", "[colors-dark]\nregular0=000000 # black\n",
     "foot"},
    {"foot, kitty's lines in a comment",
     "# color0 #000000\n[colors]\nregular1=aa0000\n", "foot"},
    {"a Windows Terminal scheme with a comment",
     "{ // Campbell\n\"black\": \"#0C0C0C\", }\n", "windows-terminal"},
    {"a .pl name with an @ inside a kitty file",
     "## author: a@b.org 0123456789012345678901234567890123456789012345678\n"
     "color0 #000000\n",
     "kitty"},
};

TEST(ConvertDetection, TheStructureDecidesNeverAComment) {
  for (const DetectCase &d : Detections) {
    SCOPED_TRACE(d.what);
    Detection found = DetectFormat(d.text, ReadOptions());
    ASSERT_NE(found.format, nullptr) << found.refusals;
    EXPECT_STREQ(found.format->name, d.format);
    EXPECT_TRUE(found.also.empty()) << found.also[0]->name;
  }
}

TEST(ConvertDetection, SaysWhatElseReadsAndWhatEachExpected) {
  Detection base24 = DetectFormat(Sample("tango-base24.yaml"), ReadOptions());
  ASSERT_NE(base24.format, nullptr);
  EXPECT_STREQ(base24.format->name, "base24");
  ASSERT_EQ(base24.also.size(), 1u);
  EXPECT_STREQ(base24.also[0]->name, "base16");
  Detection base16 = DetectFormat(Sample("flat-base16.yaml"), ReadOptions());
  ASSERT_NE(base16.format, nullptr);
  EXPECT_STREQ(base16.format->name, "base16");
  EXPECT_TRUE(base16.also.empty());
  Detection konsole = DetectFormat(
      "# color0 #000000\n" + Sample("tango.colorscheme"), ReadOptions());
  ASSERT_NE(konsole.format, nullptr);
  EXPECT_STREQ(konsole.format->name, "konsole");

  Detection none = DetectFormat("color0: nothing\n\n[x\n", ReadOptions());
  EXPECT_EQ(none.format, nullptr);
  EXPECT_EQ(none.refusals.find('\n'), std::string::npos);
  for (int i = 0; i < FormatCount; i++)
    EXPECT_NE(none.refusals.find(std::string(Formats[i]->name) + ": "),
              std::string::npos)
        << Formats[i]->name;
  EXPECT_NE(none.refusals.find("kitty: line 1: expected 'option value'"),
            std::string::npos)
      << none.refusals;
}

// kitty, alacritty, foot, xterm, Windows Terminal and Konsole show their
// own colours where a theme gives none; the others' themes must give all.
struct MissingCase {
  const char *format, *text;
  int missing;        // one of the colours left out
  const char *filled; // what the terminal's documentation gives it
  // All sixteen as the documentation gives them, ANSI order.
  const char *const *documented;
  const char *onlyWhite; // a theme giving bright white alone
};

// kitty.conf's color0 to color15.
static const char *const KittyColours[16] = {
    "000000", "cc0403", "19cb00", "cecb00", "0d73cc", "cb1ed1",
    "0dcdcd", "dddddd", "767676", "f2201f", "23fd00", "fffd00",
    "1a8fff", "fd28ff", "14ffff", "ffffff"};
// xterm's XTerm-color resources: red3, green3, ..., gray90, gray50, ...
static const char *const XtermColours[16] = {
    "000000", "cd0000", "00cd00", "cdcd00", "0000ee", "cd00cd",
    "00cdcd", "e5e5e5", "7f7f7f", "ff0000", "00ff00", "ffff00",
    "5c5cff", "ff00ff", "00ffff", "ffffff"};
// alacritty 0.11's alacritty.yml (Tomorrow Night).
static const char *const AlacrittyColours[16] = {
    "1d1f21", "cc6666", "b5bd68", "f0c674", "81a2be", "b294bb",
    "8abeb7", "c5c8c6", "666666", "d54e53", "b9ca4a", "e7c547",
    "7aa6da", "c397d8", "70c0b1", "eaeaea"};
// foot 1.13's foot.ini, regular0 to bright7.
static const char *const FootColours[16] = {
    "222222", "cc9393", "7f9f7f", "d0bf8f", "6ca0a3", "dc8cc3",
    "93e0e3", "dcdccc", "666666", "dca3a3", "bfebbf", "f0dfaf",
    "8cd0d3", "fcace3", "b3ffff", "ffffff"};
// Windows Terminal's Campbell scheme.
static const char *const CampbellColours[16] = {
    "0c0c0c", "c50f1f", "13a10e", "c19c00", "0037da", "881798",
    "3a96dd", "cccccc", "767676", "e74856", "16c60c", "f9f1a5",
    "3b78ff", "b4009e", "61d6d6", "f2f2f2"};

static const MissingCase Missing[] = {
    {"kitty", "color0 #000000\n", 9, "f2201f", KittyColours,
     "color15 #ffffff\n"},
    {"xresources", "*color0: #000000\n", 4, "0000ee", XtermColours,
     "*color15: #ffffff\n"},
    {"alacritty", "[colors.normal]\nblack = '#000000'\n", 15, "eaeaea",
     AlacrittyColours, "[colors.bright]\nwhite = '#ffffff'\n"},
    {"foot", "[colors]\nregular0=000000\n", 1, "cc9393", FootColours,
     "[colors]\nbright7=ffffff\n"},
    {"windows-terminal", "{\"black\": \"#000000\"}", 5, "881798",
     CampbellColours, "{\"brightWhite\": \"#ffffff\"}"},
};

TEST(ConvertMissing, FilledFromTheTerminalsDefaultsAndNamed) {
  for (const MissingCase &m : Missing) {
    SCOPED_TRACE(m.format);
    const Format &f = *FormatNamed(m.format);
    Palette p;
    std::vector<std::string> notes = ReadNotes(f, m.text, ReadOptions(), &p);
    EXPECT_EQ(Hex(p.ansi[0]), "000000");
    EXPECT_EQ(Hex(p.ansi[m.missing]), m.filled);
    for (int c = 1; c < 16; c++)
      EXPECT_EQ(Hex(p.ansi[c]), m.documented[c]) << "colour " << c;
    ReadNotes(f, m.onlyWhite, ReadOptions(), &p);
    for (int c = 0; c < 15; c++)
      EXPECT_EQ(Hex(p.ansi[c]), m.documented[c]) << "colour " << c;
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(f.colorName(m.missing) + " #" + m.filled),
              std::string::npos)
        << notes[0];
    EXPECT_EQ(notes[0].find(f.colorName(0) + " "), std::string::npos)
        << notes[0];
    ReadOptions strict;
    strict.strict = true;
    EXPECT_THROW(ReadNotes(f, m.text, strict, &p), BadInput);
  }
  // Konsole 22.12, seen in its window: [Color1] left out shows its
  // built-in 178,24,24; [Color3Intense] left out shows the scheme's
  // [Color3], and both left out the built-in colour for both.
  Palette p;
  std::vector<std::string> konsole =
      ReadNotes(*FormatNamed("konsole"), "[Color3]\nColor=246,116,0\n",
                ReadOptions(), &p);
  EXPECT_EQ(Hex(p.ansi[1]), "b21818");
  EXPECT_EQ(Hex(p.ansi[11]), "f67400");
  EXPECT_EQ(Hex(p.ansi[10]), "18b218");
  ASSERT_EQ(konsole.size(), 2u);
  EXPECT_NE(konsole[0].find("intense colours are missing, shown as their "
                            "normal ones as Konsole shows them: "
                            "[Color3Intense] #f67400"),
            std::string::npos)
      << konsole[0];
  EXPECT_NE(konsole[1].find("[Color1] #b21818"), std::string::npos)
      << konsole[1];
  ReadOptions strict;
  strict.strict = true;
  EXPECT_THROW(ReadNotes(*FormatNamed("konsole"), "[Color3]\nColor=246,116,0\n",
                         strict, &p),
               BadInput);
  Palette half;
  std::vector<std::string> notes = ReadNotes(
      *FormatNamed("kitty"), Sample("half-tango.conf"), ReadOptions(), &half);
  for (int c = 0; c < 8; c++)
    EXPECT_EQ(Hex(half.ansi[c]), Tango[c]);
  EXPECT_NE(notes[0].find("color8 #767676, color9"), std::string::npos);
}

// .pl files: the VGA defaults as Save writes them, every 6-bit level, and
// a name of the full 8 characters.
static std::string PlBytes(const std::string &name, int first) {
  std::string bytes = name + "@";
  for (int i = 0; i < 48; i++)
    bytes += char((first + i) & 63);
  return bytes;
}

static const std::string VgaPl(
    "abc@\x00\x00\x00\x00\x00\x2a\x00\x2a\x00\x00\x2a\x2a\x2a\x00\x00\x2a\x00"
    "\x2a\x2a\x15\x00\x2a\x2a\x2a\x15\x15\x15\x15\x15\x3f\x15\x3f\x15\x15\x3f"
    "\x3f\x3f\x15\x15\x3f\x15\x3f\x3f\x3f\x15\x3f\x3f\x3f",
    52);

TEST(ConvertRoundTrip, EveryTwoWayFormatGivesTheSameBytesBack) {
  const std::string palettes[] = {VgaPl, PlBytes("low", 0),
                                  PlBytes("ABCDEFGH", 16), PlBytes("", 40)};
  int formats = 0;
  for (int i = 0; i < FormatCount; i++) {
    const Format &f = *Formats[i];
    if (!f.write)
      continue;
    formats++;
    for (const std::string &bytes : palettes) {
      SCOPED_TRACE(std::string(f.name) + " " +
                   bytes.substr(0, bytes.find('@')));
      std::vector<std::string> notes;
      Palette p = ReadPalette(PlFormat, bytes, ReadOptions(), &notes);
      std::string text = f.write(p);
      // alacritty's reader takes its YAML too, and is found for it.
      Detection d = DetectFormat(text, ReadOptions());
      EXPECT_EQ(d.format, std::string(f.name) == "alacritty-yaml"
                              ? FormatNamed("alacritty")
                              : &f)
          << d.refusals;
      EXPECT_TRUE(d.also.empty());
      Palette back = ReadPalette(f, text, ReadOptions(), &notes);
      back.name = p.name; // what --name gives it on the way back
      EXPECT_EQ(PlFormat.write(back), bytes);
      EXPECT_TRUE(notes.empty());
    }
  }
  EXPECT_EQ(formats, 21);
}

// A Gogh theme as Gogh's own themes are laid out: color_01 to color_16,
// then background, foreground and cursor, and nothing more.
TEST(ConvertWrite, GoghThemeHoldsItsSixteenColoursAndThreeMore) {
  Palette p;
  ReadNotes(*FormatNamed("kitty"), Sample("tango.conf"), ReadOptions(), &p);
  std::string expected = "---\nname: 'Tango'\nauthor: ''\nvariant: 'dark'\n\n";
  for (int c = 0; c < 16; c++) {
    char line[32];
    snprintf(line, sizeof line, "color_%02d: '#%s'\n", c + 1, Tango[c]);
    expected += line;
  }
  expected += "\nbackground: '#2e3436'\nforeground: '#d3d7cf'\n"
              "cursor: '#d3d7cf'\n";
  EXPECT_EQ(FormatNamed("gogh")->write(p), expected);
}

TEST(ConvertPl, WritesTheEditorsBytes) {
  std::vector<std::string> notes;
  Palette p = ReadPalette(PlFormat, VgaPl, ReadOptions(), &notes);
  EXPECT_EQ(PlFormat.write(p), VgaPl);
  EXPECT_EQ(PlFormat.write(p).size(), 52u);
  // A longer name is cut to 8; an "@" would end the name early on Load.
  p.name = "Solarized Dark";
  EXPECT_EQ(PlFormat.write(p).substr(0, 9), "Solarize@");
  EXPECT_EQ(PlFormat.write(p).size(), 57u);
  p.name = "a@b";
  EXPECT_EQ(PlFormat.write(p).substr(0, 4), "a_b@");
  // 8-bit levels lose their two low bits: 0xff -> 63, 0x03 -> 0, 0x80 -> 32.
  p.name = "x";
  p.ansi[4] = {0xff, 0x03, 0x80}; // blue is PC colour 1
  std::string bytes = PlFormat.write(p);
  EXPECT_EQ(bytes.substr(5, 3), std::string("\x3f\x00\x20", 3));
}

TEST(ConvertPl, LevelsAboveSixBitsAreCutAsTheDacCutsThem) {
  std::string bytes = VgaPl;
  bytes[4] = char(0x40 | 5); // colour 0's red, 69
  std::vector<std::string> notes;
  Palette p = ReadPalette(PlFormat, bytes, ReadOptions(), &notes);
  EXPECT_EQ(p.ansi[0].red, 20) << "69 keeps 5, which shows as 20";
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("colour 0's red is 69"), std::string::npos);
  notes.clear();
  ReadPalette(PlFormat, "0123456789@" + VgaPl.substr(4) + "xy", ReadOptions(),
              &notes);
  EXPECT_EQ(notes.size(), 2u); // the name cut, two bytes not read
}

struct BadCase {
  const char *format, *text;
  int line;
  const char *says;
};

static const BadCase BadFiles[] = {
    {"pl", "abc", 0, "no \"@\""},
    {"pl", "abc@\x01\x02", 0, "after 2 of 48"},
    {"kitty", "color0 #000000\ncolor1 #00000\n", 2, "'#00000' is no colour"},
    {"kitty", "color0 #000000\n[colors]\n", 2, "expected 'option value'"},
    {"kitty", "color0 #000000\ncolor1 notacolour\n", 2, "no such colour name"},
    {"kitty", "# only a comment\n", 0, "no colours: expected color0"},
    {"kitty", "color0 #000000\n\xff\n", 2, "invalid UTF-8"},
    {"kitty", "color0 #00\xc3\x28", 1, "invalid UTF-8"},
    {"xresources", "*color0: #0000zz\n", 1, "'#0000zz' is no colour"},
    {"xresources", "*color0 #000000\n", 1, "expected 'resource: value'"},
    {"xresources", "*color0: #000000\n/* open\n*color1: red\n", 2,
     "not closed"},
    {"xresources", "#define C rgb:0/0\n*color0: C\n", 2, "no colour"},
    {"alacritty", "[colors.normal]\nblack = 3\n", 2, "must be a string"},
    {"alacritty", "[colors.normal\nblack = '#000000'\n", 1, "TOML"},
    {"alacritty", "colors:\n  normal:\n    black: [\n", 4, "YAML"},
    {"alacritty", "colors:\n  normal:\n    black: [1, 2]\n", 3,
     "must be a text"},
    {"wezterm", "[colors]\nansi = [\"#000000\"]\nbrights = []\n", 2,
     "list of 8"},
    {"windows-terminal", "{\n\"name\": \"x\",\n\"black\": ", 3, ""},
    {"windows-terminal", "{\"black\": 12}", 0, "\"black\" must be a string"},
    {"windows-terminal", "[1, 2]", 0, "JSON object"},
    {"windows-terminal", "{\"schemes\": [{\"name\": \"x\"}]}", 0, "no colours"},
    {"windows-terminal",
     "{\"schemes\": [{\"name\": \"a\"}, {\"name\": \"b\"}]}", 0,
     "2 schemes ('a', 'b') whose default profile names none of them"},
    {"windows-terminal", "{\n// a comment\n\"black\": ,\n}", 3, ""},
    {"windows-terminal", "{\"black\": \"#000000\" /* open", 1, ""},
    {"itermcolors", "bplist00\x01\x02garbage", 0, "cannot be read"},
    {"itermcolors", "<plist><dict>\n<key>Ansi 0 Color</key>\n<dict>\n", 3,
     "XML"},
    {"itermcolors",
     "<plist><dict>\n<key>Ansi 0 Color</key>\n<dict><key>Red "
     "Component</key>\n<string>x</string></dict></dict></plist>",
     4, "must be a <real>"},
    {"konsole", "[Color0]\nColor=1,2\n", 2, "no colour"},
    {"konsole", "[Color0]\nColor=1,2,300\n", 2, "no colour"},
    {"foot", "[colors]\nregular0=#000000\n", 2, "'#000000' is no colour"},
    {"foot", "[colors-dark]\nregular0=00000g # black\n", 2,
     "'00000g' is no colour"},
    {"foot", "[colors-light\nregular0=000000\n", 1, "must end with ']'"},
    {"base24", "base00: '000000'\nbase12: 'zz'\n", 2, "'zz' is no colour"},
    {"base24", "base00: '000000'\nbase08: 'aa0000'\n", 0, "base12"},
    {"gogh", "color_01: '#000000'\n  color_02: x\n", 2, ""},
    {"gogh", "color_01: {a: 1}\n", 1, "must be a text"},
    {"base16", "base00: \"181818\"\n", 0, "base08, base0B"},
    {"setvtrgb", "1,2,3\n4,5,6\n", 0, "found 2 lines"},
    {"setvtrgb",
     "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,256\n0,0,0,0,0,0,0,0,0,0,0,0,0,"
     "0,0,0\n0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n",
     1, "256 is above 255"},
    {"osc4", "printf '\\033]4;0;rgb:00/00/00\n", 1,
     "an OSC 4 sequence has no end"},
    {"osc4", "printf '\\033]4;1;$red\\a'\n", 1, "shell variable"},
};

TEST(ConvertBadInput, EachFormatNamesWhatIsWrongAndWhere) {
  for (const BadCase &b : BadFiles) {
    SCOPED_TRACE(std::string(b.format) + ": " + b.text);
    const Format *f = FormatNamed(b.format);
    ASSERT_NE(f, nullptr);
    std::vector<std::string> notes;
    try {
      ReadPalette(*f, b.text, ReadOptions(), &notes);
      ADD_FAILURE() << "read without an error";
    } catch (const BadInput &e) {
      EXPECT_EQ(e.line, b.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos)
          << e.what();
    }
  }
}

// WCAG 2's own figures: black on white is 21:1, #777777 on white 4.48:1.
TEST(ConvertContrast, RatiosOfKnownPairs) {
  Color black{0, 0, 0}, white{255, 255, 255}, grey{0x77, 0x77, 0x77};
  EXPECT_DOUBLE_EQ(ContrastRatio(black, white), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(white, white), 1.0);
  EXPECT_NEAR(ContrastRatio(grey, white), 4.48, 0.005);
  EXPECT_NEAR(ContrastRatio(white, grey), 4.48, 0.005);
}
