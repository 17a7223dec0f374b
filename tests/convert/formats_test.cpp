// The palette formats: each sample file read value by value, every
// two-way format carrying .pl files there and back unchanged, and
// malformed files refused with the line that is wrong.
#include "contrast.h"
#include "format.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

// Runs palette texts through ReadPalette and Format::write and compares the results with fixed
// tables. Colours meet in a Palette, indexed in ANSI order, while .pl bytes hold them in the PC's
// order, so the two orders must be kept apart when an expected value is edited. Texts come from
// sample files, from .pl bytes built in memory, or from short literals with one fault each.
// Remarks that don't stop a read collect in a notes vector; faults that do arrive as a thrown
// BadInput with a line number.
extern const Format PlFormat;

// A file that can't be opened gives an empty string rather than an error, so the caller has to
// check for that. Binary mode keeps the bytes as they are on disk, which the .pl sample needs.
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

// Gives lowercase digits, so the tables compared with it must be lowercase too. Levels up to 255
// take six digits, which with the closing NUL fit the 8 bytes.
static std::string Hex(const Color &c) {
  char s[8];
  snprintf(s, sizeof s, "%02x%02x%02x", c.red, c.green, c.blue);
  return s;
}

// colors must point to 16 entries in ANSI order, since the test reads that many without a length.
// An empty name means the palette is expected to come back unnamed.
struct SampleCase {
  const char *file, *format, *name;
  const char *const *colors;
};

// FormatOf is given the text alone, so files sharing an extension, such as tango.yml and
// tango-gogh.yml, have to be told apart by content.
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
};

TEST(ConvertSamples, EachFileIsRecognisedAndReadValueByValue) {
  for (const SampleCase &s : Samples) {
    SCOPED_TRACE(s.file);
    std::string text = Sample(s.file);
    ASSERT_FALSE(text.empty());
    const Format *f = FormatOf(text);
    // f is dereferenced next, so a null has to end the test here; the EXPECT checks below let the
    // remaining samples run.
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->name, s.format);
    std::vector<std::string> notes;
    Palette p = ReadPalette(*f, text, &notes);
    EXPECT_EQ(p.name, s.name);
    for (int c = 0; c < 16; c++)
      EXPECT_EQ(Hex(p.ansi[c]), s.colors[c]) << "colour " << c;
    EXPECT_TRUE(notes.empty());
  }
}

// .pl files: the VGA defaults as Save writes them, every 6-bit level, and
// a name of the full 8 characters.
static std::string PlBytes(const std::string &name, int first) {
  std::string bytes = name + "@";
  // 16 colours of 3 levels make 48 bytes. The mask wraps at 64: from 40 the levels run 40 to 63,
  // then 0 to 23. No level can equal "@", which is 64, so the first "@" ends the name.
  for (int i = 0; i < 48; i++)
    bytes += char((first + i) & 63);
  return bytes;
}

// The length is given because the text holds zero bytes: without it the string would stop after
// "abc@". 3 + 1 + 48 = 52.
static const std::string VgaPl(
    "abc@\x00\x00\x00\x00\x00\x2a\x00\x2a\x00\x00\x2a\x2a\x2a\x00\x00\x2a\x00"
    "\x2a\x2a\x15\x00\x2a\x2a\x2a\x15\x15\x15\x15\x15\x3f\x15\x3f\x15\x15\x3f"
    "\x3f\x3f\x15\x15\x3f\x15\x3f\x3f\x3f\x15\x3f\x3f\x3f",
    52);

TEST(ConvertRoundTrip, EveryTwoWayFormatGivesTheSameBytesBack) {
  // Starts 0 and 16 cover levels 0 to 47 and 16 to 63, so between them all 64 are tried. The names
  // run from empty to the full 8 characters.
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
      Palette p = ReadPalette(PlFormat, bytes, &notes);
      std::string text = f.write(p);
      // alacritty's reader takes its YAML too, and is found for it.
      EXPECT_EQ(FormatOf(text), std::string(f.name) == "alacritty-yaml"
                                    ? FormatNamed("alacritty")
                                    : &f);
      Palette back = ReadPalette(f, text, &notes);
      back.name = p.name; // what --name gives it on the way back
      // Each 6-bit level must survive being widened to 8 bits and written as text: 21 becomes
      // 0x55, or 85, and 85 / 4 cuts back to 21.
      EXPECT_EQ(PlFormat.write(back), bytes);
      EXPECT_TRUE(notes.empty());
    }
  }
  // Formats without a writer are skipped silently above, so this count catches one that loses its
  // writer. It has to change when a two-way format is added or removed.
  EXPECT_EQ(formats, 13);
}

TEST(ConvertPl, WritesTheEditorsBytes) {
  std::vector<std::string> notes;
  Palette p = ReadPalette(PlFormat, VgaPl, &notes);
  EXPECT_EQ(PlFormat.write(p), VgaPl);
  EXPECT_EQ(PlFormat.write(p).size(), 52u);
  // A longer name is cut to 8; an "@" would end the name early on Load.
  p.name = "Solarized Dark";
  EXPECT_EQ(PlFormat.write(p).substr(0, 9), "Solarize@");
  // 8 for the cut name, 1 for the "@" and 48 levels.
  EXPECT_EQ(PlFormat.write(p).size(), 57u);
  p.name = "a@b";
  EXPECT_EQ(PlFormat.write(p).substr(0, 4), "a_b@");
  // 8-bit levels lose their two low bits: 0xff -> 63, 0x03 -> 0, 0x80 -> 32.
  p.name = "x";
  p.ansi[4] = {0xff, 0x03, 0x80}; // blue is PC colour 1
  std::string bytes = PlFormat.write(p);
  // "x@" takes two bytes and PC colour 0 three, so colour 1 starts at offset 5. The explicit 3
  // keeps the zero byte in the expected string.
  EXPECT_EQ(bytes.substr(5, 3), std::string("\x3f\x00\x20", 3));
}

TEST(ConvertPl, LevelsAboveSixBitsAreCutAsTheDacCutsThem) {
  std::string bytes = VgaPl;
  // Offset 4 is the first byte after "abc@". 0x40 | 5 sets a bit above the six that count, and 69
  // & 63 is 5.
  bytes[4] = char(0x40 | 5); // colour 0's red, 69
  std::vector<std::string> notes;
  Palette p = ReadPalette(PlFormat, bytes, &notes);
  EXPECT_EQ(p.ansi[0].red, 20) << "69 keeps 5, which shows as 20";
  // Must stop the test on a mismatch, as notes[0] is read next.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("colour 0's red is 69"), std::string::npos);
  notes.clear();
  // substr(4) drops "abc@" and leaves the 48 untouched levels, so only the 10-character name and
  // the trailing "xy" are left to remark on.
  ReadPalette(PlFormat, "0123456789@" + VgaPl.substr(4) + "xy", &notes);
  EXPECT_EQ(notes.size(), 2u); // the name cut, two bytes not read
}

// line is 0 where the fault belongs to no one line, such as colours missing from the whole file.
// says is a part of the message; an empty one matches any message, leaving only the line checked.
// text ends at its first NUL, so it can't hold a zero level.
struct BadCase {
  const char *format, *text;
  int line;
  const char *says;
};

// The doubled backslashes in the osc4 texts leave \033 and \a spelled out, as in a shell script,
// instead of the control characters themselves.
static const BadCase BadFiles[] = {
    {"pl", "abc", 0, "no \"@\""},
    {"pl", "abc@\x01\x02", 0, "after 2 of 48"},
    {"kitty", "color0 #000000\ncolor1 #00000\n", 2, "'#00000' is no colour"},
    {"kitty", "color0 #000000\n", 0, "color1, color2"},
    {"kitty", "color0 #000000\n\xff\n", 2, "invalid UTF-8"},
    {"kitty", "color0 #00\xc3\x28", 1, "invalid UTF-8"},
    {"xresources", "*color0: #0000zz\n", 1, "'#0000zz' is no colour"},
    {"alacritty", "[colors.normal]\nblack = 3\n", 2, "must be a string"},
    {"alacritty", "[colors.normal\nblack = '#000000'\n", 1, ""},
    {"alacritty", "colors:\n  normal:\n    black: [1, 2]\n", 3,
     "must be a text"},
    {"wezterm", "[colors]\nansi = [\"#000000\"]\nbrights = []\n", 2,
     "list of 8"},
    {"windows-terminal", "{\n\"name\": \"x\",\n\"black\": ", 3, ""},
    {"windows-terminal", "{\"black\": 12}", 0, "\"black\" must be a string"},
    {"windows-terminal", "[1, 2]", 0, "JSON object"},
    {"windows-terminal", "{\"schemes\": [{\"name\": \"x\"}]}", 0,
     "settings file"},
    {"itermcolors", "<plist><dict>\n<key>Ansi 0 Color</key>\n<dict>\n", 3,
     "XML"},
    {"itermcolors",
     "<plist><dict>\n<key>Ansi 0 Color</key>\n<dict><key>Red "
     "Component</key>\n<string>x</string></dict></dict></plist>",
     4, "must be a <real>"},
    {"konsole", "[Color0]\nColor=1,2\n", 2, "no colour"},
    {"konsole", "[Color0]\nColor=1,2,300\n", 2, "no colour"},
    {"foot", "[colors]\nregular0=#000000\n", 2, "'#000000' is no colour"},
    {"gogh", "color_01: '#000000'\n  color_02: x\n", 2, ""},
    {"gogh", "color_01: {a: 1}\n", 1, "must be a text"},
    {"base16", "base00: \"181818\"\n", 0, "base08, base0B"},
    {"setvtrgb", "1,2,3\n4,5,6\n", 0, "found 2 lines"},
    {"setvtrgb",
     "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,256\n0,0,0,0,0,0,0,0,0,0,0,0,0,"
     "0,0,0\n0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n",
     1, "256 is above 255"},
    {"osc4", "printf '\\033]4;0;rgb:00/00/00\n", 1, "no end"},
    {"osc4", "printf '\\033]4;1;$red\\a'\n", 1, "shell variable"},
};

TEST(ConvertBadInput, EachFormatNamesWhatIsWrongAndWhere) {
  for (const BadCase &b : BadFiles) {
    SCOPED_TRACE(std::string(b.format) + ": " + b.text);
    const Format *f = FormatNamed(b.format);
    ASSERT_NE(f, nullptr);
    std::vector<std::string> notes;
    try {
      ReadPalette(*f, b.text, &notes);
      // Reached only if the reader returns normally; without it, accepting a malformed text would
      // pass unnoticed.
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
  // (1 + 0.05) / (0 + 0.05) = 21. The darker colour comes first here, so the lighter one must go
  // on top whatever the order of the arguments; otherwise this would give 1/21.
  EXPECT_DOUBLE_EQ(ContrastRatio(black, white), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(white, white), 1.0);
  EXPECT_NEAR(ContrastRatio(grey, white), 4.48, 0.005);
  // The same pair swapped must give the same ratio.
  EXPECT_NEAR(ContrastRatio(white, grey), 4.48, 0.005);
}
