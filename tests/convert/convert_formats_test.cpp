// The palette formats: each sample file read value by value, every
// two-way format carrying .pl files there and back unchanged, the
// colour spellings each terminal takes, the format found from the
// structure and never from a comment, missing colours filled from the
// terminal's defaults, and malformed files refused with the line that is
// wrong.
#include "color_text.h"
#include "contrast.h"
#include "convert_test_files.h"
#include "format.h"
#include "text_lines.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

// Table-driven tests that push text through the converter and look at what comes out. FormatOf,
// DetectFormat or FormatNamed supplies a Format; ReadPalette turns a file's bytes into a Palette
// and adds notes for the user; a format's write turns the Palette back into text. Malformed input
// comes back as a BadInput, whose line and message the tests compare. The tests don't depend on
// one another's order, but they share the global RgbTxtPath, so a test that changes it must put it
// back before it can return.
extern const Format PlFormat;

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

// One sample file with what reading it must give: the name of the format that is recognised, the
// palette's name as the reader reports it, and the colours.
struct SampleCase {
  const char *file, *format, *name;
  // Sixteen lower-case rrggbb strings in ANSI order. The pointer carries no length and the loops
  // index it from 0 to 15, so a shorter table would be read past its end.
  const char *const *colors;
};

// What the light theme of the foot sample holds.
static const char *const *const VgaLight = Vga;

// Two tests walk this table, so a row added here is checked both as the file stands and, if its
// format is text, re-encoded with a byte order mark and as UTF-16. Several formats have more than
// one row because their files come in different layouts, such as a flat and a nested base16 file
// or an XML and a binary property list.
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
    {"tango.xrdb", "xrdb", "", Tango},
    {"tango-p.sh", "osc-p", "", Tango},
};

// Reads with a fresh list of notes, so a test that counts notes sees those of this one reading and
// none left from an earlier call.
static std::vector<std::string> ReadNotes(const Format &f,
                                          const std::string &text,
                                          const ReadOptions &options,
                                          Palette *p) {
  // When ReadPalette throws, the assignment doesn't happen: the caller's palette keeps what it
  // held before, and no notes are returned.
  std::vector<std::string> notes;
  *p = ReadPalette(f, text, options, &notes);
  return notes;
}

TEST(ConvertSamples, EachFileIsRecognisedAndReadValueByValue) {
  for (const SampleCase &s : Samples) {
    SCOPED_TRACE(s.file);
    // The bytes go to FormatOf without the file's name, so the extension can't help it and the
    // content alone must decide.
    std::string text = Sample(s.file);
    ASSERT_FALSE(text.empty());
    const Format *f = FormatOf(text);
    // An assertion rather than an expectation, because f is dereferenced next. It ends the whole
    // test, so the samples after a failing one aren't tried.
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
  // The byte order mark U+FEFF comes first: FE FF when the high byte leads, FF FE when the low
  // byte does.
  std::string file = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  // Widens byte by byte: 'A' (41) becomes 00 41 or 41 00. That is right only for ASCII; a UTF-8
  // sequence would turn into several wrong characters, so a sample of a text format must stay
  // plain ASCII. The braces build a two-character string that keeps its zero byte.
  for (char c : ascii)
    file += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return file;
}

TEST(ConvertSamples, TextFilesReadTheSameWithAByteOrderMarkOrAsUtf16) {
  for (const SampleCase &s : Samples) {
    std::string text = Sample(s.file);
    // A format that isn't text takes its file as raw bytes, where a mark in front or doubled bytes
    // would be content and not encoding.
    if (!FormatNamed(s.format)->text)
      continue;
    // Three savings of one file: UTF-8 behind its mark, UTF-16 low byte first, and UTF-16 high
    // byte first. Both the recognition and the values must come out as for the plain file.
    for (const std::string &saved :
         {"\xEF\xBB\xBF" + text, Utf16(text, false), Utf16(text, true)}) {
      // Four bytes are enough to tell the three encodings apart in a failure message, and keep the
      // zero bytes of a whole UTF-16 file out of it.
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
  // The s suffix makes these std::string literals of full length; a plain C string would end at
  // its first zero byte. Some literals are split after a hex escape because the next letter is
  // itself a hex digit: "\xFE" followed directly by "A" would be read as one escape. In the first
  // case the bytes 3D D8 00 DE are the pair D83D DE00, which is 0x10000 + 0x3D * 0x400 + 0x200 =
  // U+1F600, in UTF-8 F0 9F 98 80.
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
      // Reached when TextOf returns, so a case that expected a fault and got text fails here.
      EXPECT_EQ(c.fault, "");
    } catch (const BadInput &e) {
      // Line and message are compared as one string. A sound case that throws fails here too,
      // since it expects no fault.
      EXPECT_EQ("line " + std::to_string(e.line) + ": " + e.what(), c.fault);
    }
  }
}

// A palette file is bytes, not text: a name that begins with the bytes of
// a byte order mark is three letters of code page 437 and stays.
TEST(ConvertText, APaletteFileKeepsANameThatLooksLikeAMark) {
  // Three name bytes, the "@" that ends the name, and 48 zero bytes for sixteen colours of three
  // levels: a complete palette file of 52 bytes.
  std::string file = "\xEF\xBB\xBF@" + std::string(48, '\0');
  const Format *f = FormatOf(file);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->name, "pl");
  Palette p;
  ReadNotes(*f, file, ReadOptions(), &p);
  // Code page 437 shows EF, BB and BF as an intersection sign and two box-drawing corners. Had the
  // bytes been stripped as a mark, the name would have come out empty.
  EXPECT_EQ(p.name, "\u2229\u2557\u2510");
}

// Resources that are no colours stand among the colours in a real
// .Xresources; their names use every letter.
TEST(ConvertSamples, XresourcesTakesOtherResourcesOfAnyName) {
  Palette p;
  // The foreign resources stand before the colours, so the reader has to get past them before it
  // has seen a line it knows. The format is named outright, which leaves detection out of this
  // test.
  ReadNotes(*FormatNamed("xresources"),
            "XTerm*faceSize: 11\nURxvt.lazyBuffer: true\nxterm*zQ_-9: x\n" +
                Sample("tango.Xresources"),
            ReadOptions(), &p);
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(Hex(p.ansi[c]), Tango[c]) << c;
}

TEST(ConvertSamples, FootsLightThemeIsReadWhenAsked) {
  ReadOptions light;
  // Sets light but not variantAsked: a preference that a file of one theme may override with a
  // note, where a set variantAsked turns the same situation into an error.
  light.light = true;
  Palette p;
  std::string text = Sample("tango-dark-vga-light-foot.ini");
  EXPECT_TRUE(ReadNotes(*FormatNamed("foot"), text, light, &p).empty());
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(Hex(p.ansi[c]), VgaLight[c]) << "colour " << c;
  // A file of the light theme alone is read whichever is asked for.
  std::string lightOnly = text.substr(text.find("[colors-light]"));
  // Default options prefer the dark theme, which this text lacks. The light one is read in its
  // place and a single note says so.
  std::vector<std::string> notes =
      ReadNotes(*FormatNamed("foot"), lightOnly, ReadOptions(), &p);
  // Colour 1 tells the themes apart throughout this test: aa0000 is the light VGA red, cc0000 the
  // dark Tango red.
  EXPECT_EQ(Hex(p.ansi[1]), "aa0000");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("only light colours"), std::string::npos);
  // --variant on a file of one theme is refused, either way.
  for (bool wantLight : {false, true}) {
    ReadOptions asked;
    // With variantAsked set, even asking for light is refused, though light is what the file
    // holds: the option chooses between two themes, and here there is no choice to make.
    asked.variantAsked = true;
    asked.light = wantLight;
    try {
      ReadNotes(*FormatNamed("foot"), lightOnly, asked, &p);
      ADD_FAILURE() << "--variant taken on a file of one theme";
    } catch (const BadInput &e) {
      EXPECT_STREQ(e.what(), "the file keeps only light colours: --variant "
                             "does not apply");
    }
  }
  // Without --variant, the theme foot starts with.
  std::string startsLight = text;
  // The sample must spell the setting exactly like this. The assertion guards the replace below,
  // which would throw on npos.
  size_t at = startsLight.find("initial-color-theme=dark");
  ASSERT_NE(at, std::string::npos);
  startsLight.replace(at, strlen("initial-color-theme=dark"),
                      "initial-color-theme=light");
  // No note is expected, because the file itself names the theme to start with and nothing was
  // substituted.
  EXPECT_TRUE(
      ReadNotes(*FormatNamed("foot"), startsLight, ReadOptions(), &p).empty());
  EXPECT_EQ(Hex(p.ansi[1]), "aa0000");
  // light stays false, so together with variantAsked this is an explicit request for dark. It must
  // win over the file's own initial-color-theme=light.
  ReadOptions dark;
  dark.variantAsked = true;
  ReadNotes(*FormatNamed("foot"), startsLight, dark, &p);
  EXPECT_EQ(Hex(p.ansi[1]), "cc0000");
}

// foot 1.13's --check-config on each line: a "#" after a blank starts a
// comment, one right after the colour is part of the value.
TEST(ConvertSamples, FootTakesACommentAfterABlank) {
  const struct {
    const char *line;
    // Whether the line is accepted. A refused line must throw, since filling the colour from
    // foot's defaults would hide the mistake.
    bool read;
  } lines[] = {
      {"regular0=262427  # c", true}, {"regular0=262427 #c", true},
      {"regular0=262427\t# c", true}, {"regular0=262427# c", false},
      {"regular0=#262427", false},    {"regular0=262427 ; c", false},
  };
  for (const auto &l : lines) {
    SCOPED_TRACE(l.line);
    Palette p;
    // The section header is needed for regular0 to count as a colour. The other fifteen are filled
    // from foot's defaults, so the reading yields a note, which this test leaves unchecked.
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
  // Makes sure that the sample really is a binary property list, so that the comparison below
  // isn't between two XML files.
  ASSERT_EQ(binary.substr(0, 8), "bplist00");
  Palette fromBinary, fromXml;
  ReadNotes(*FormatNamed("itermcolors"), binary, ReadOptions(), &fromBinary);
  ReadNotes(*FormatNamed("itermcolors"), Sample("tango.itermcolors"),
            ReadOptions(), &fromXml);
  // Compares the Color values themselves, so both encodings must round their fractional components
  // to the same 8-bit levels.
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(fromBinary.ansi[c], fromXml.ansi[c]) << "colour " << c;
}

// The binary property list of a tree, which it frees.
static std::string BinaryPlist(plist_t tree) {
  // plist_to_bin allocates this buffer and sets its length. Both start out empty, so a failed
  // conversion can be recognised by the null pointer.
  char *bin = nullptr;
  uint32_t length = 0;
  plist_to_bin(tree, &bin, &length);
  // The length has to be passed because a binary property list contains zero bytes. The copy is
  // made before the buffer and the tree are released; the caller must not use the tree after this
  // call.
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
  // Six is the length of "<dict>", so the extra entry becomes the first in the outer dictionary.
  // It is pure white, a colour that Tango lacks: if "Ansi 16 Color" were taken for "Ansi 1 Color"
  // or stored in some other slot, the comparison with Tango could show it.
  xml.insert(at + 6, "\n<key>Ansi 16 Color</key><dict>"
                     "<key>Blue Component</key><real>1</real>"
                     "<key>Green Component</key><real>1</real>"
                     "<key>Red Component</key><real>1</real></dict>");
  plist_t root = nullptr;
  // The binary file is made from the edited XML, so it carries the seventeenth key as well and
  // both readers meet it.
  plist_from_xml(xml.c_str(), uint32_t(xml.size()), &root);
  ASSERT_NE(root, nullptr);
  std::string binary = BinaryPlist(root);
  plist_t list = plist_new_array();
  // The array takes ownership of the string node, so freeing the list in BinaryPlist frees both.
  plist_array_append_item(list, plist_new_string("Ansi 0 Color"));
  std::string notADictionary = BinaryPlist(list);
  // Confirms that the conversion worked. The refusal expected below is then about a well-formed
  // list that has the wrong type at its top, not about unreadable bytes.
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
  // A set of bits for the forms allowed, which can be combined as in HashHex | ZeroXHex. The same
  // value can give different colours under different sets: "#f00" is f00000 with X11Forms but
  // ff0000 with KittyForms.
  int spellings;
  const char *value, *hex;
};

// A worked case is rgb:7/07/007. 7 of 15 scales to 7777 in 16 bits and shows as 77; 07 of 255
// scales to 0707 and shows as 07; 007 of 4095 scales to 0070 and shows as 00. So the number of
// digits sets the scale, and leading zeros matter. With "#", the nine digits of #abcdef012 split
// into abc, def and 012, whose high bytes are ab, de and 01.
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
    // The last argument is the line that an error would report; nothing should be refused here, so
    // 0 will do.
    EXPECT_EQ(Hex(ReadColor(s.value, s.spellings, 0)), s.hex);
  }
}

TEST(ConvertColors, WrongSpellingsAreRefusedWithTheFormsAllowed) {
  // Each row breaks one rule: a digit count that doesn't divide by three, too few components, more
  // than four digits in a component, an empty component, or a form that the set leaves out. The
  // very long component has more digits than a 64-bit number can hold, so its length has to be
  // refused rather than its value allowed to overflow.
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
      // The line passed in must come back unchanged in the error, since ReadColor sees a lone
      // value and can't know where it stood.
      EXPECT_EQ(e.line, 7);
      EXPECT_NE(std::string(e.what()).find(w.says), std::string::npos)
          << e.what();
    }
  }
}

TEST(ConvertColors, NamesNeedRgbTxt) {
  // The path is a global that other colour-name tests rely on. It is restored straight after the
  // lookup and before the first check, so a failing check can't leave the wrong path behind.
  std::string kept = RgbTxtPath;
  RgbTxtPath = "/nonexistent/rgb.txt";
  Color c;
  std::string why;
  bool found = X11ColorNamed("red", &c, &why);
  RgbTxtPath = kept;
  EXPECT_FALSE(found);
  EXPECT_NE(why.find("x11-common"), std::string::npos);
  // The same name in capitals is found once the path is back, so lookups ignore case and an
  // earlier failure to open the file isn't remembered.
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
    // The list holds further formats that read the whole text, so it must be empty for the answer
    // to be unambiguous. The streamed name is evaluated only when the check fails, and then the
    // list has a first element.
    EXPECT_TRUE(found.also.empty()) << found.also[0]->name;
  }
}

TEST(ConvertDetection, SaysWhatElseReadsAndWhatEachExpected) {
  // A base24 file has the slots that base16 needs, so both read it and the more particular one
  // must come first. The reverse doesn't hold: the flat base16 file below lacks base12, which
  // base24 requires.
  Detection base24 = DetectFormat(Sample("tango-base24.yaml"), ReadOptions());
  ASSERT_NE(base24.format, nullptr);
  EXPECT_STREQ(base24.format->name, "base24");
  ASSERT_EQ(base24.also.size(), 1u);
  EXPECT_STREQ(base24.also[0]->name, "base16");
  Detection base16 = DetectFormat(Sample("flat-base16.yaml"), ReadOptions());
  ASSERT_NE(base16.format, nullptr);
  EXPECT_STREQ(base16.format->name, "base16");
  EXPECT_TRUE(base16.also.empty());
  // The kitty line in front is a comment to Konsole's reader, and kitty's own reader must refuse
  // the section lines that follow.
  Detection konsole = DetectFormat(
      "# color0 #000000\n" + Sample("tango.colorscheme"), ReadOptions());
  ASSERT_NE(konsole.format, nullptr);
  EXPECT_STREQ(konsole.format->name, "konsole");

  // Written to fit no format: a key with a colon, a value that is no colour, and a section header
  // without its closing bracket.
  Detection none = DetectFormat("color0: nothing\n\n[x\n", ReadOptions());
  EXPECT_EQ(none.format, nullptr);
  // The reasons of the different formats have to be joined into a single line.
  EXPECT_EQ(none.refusals.find('\n'), std::string::npos);
  // A format that has a reader must appear with its own reason, so adding a reader whose refusal
  // isn't reported makes this fail.
  for (int i = 0; i < FormatCount; i++)
    if (Formats[i]->read) {
      EXPECT_NE(none.refusals.find(std::string(Formats[i]->name) + ": "),
                std::string::npos)
          << Formats[i]->name;
    }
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

// The lone colour in the first text is 000000 in each row, and the missing colour is a different
// slot from row to row, so that a default table in the wrong order is noticed by name as well as
// by value.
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
    // These notes belong to the first text. The second reading further down discards its own and
    // replaces only the palette.
    std::vector<std::string> notes = ReadNotes(f, m.text, ReadOptions(), &p);
    EXPECT_EQ(Hex(p.ansi[0]), "000000");
    EXPECT_EQ(Hex(p.ansi[m.missing]), m.filled);
    // Starts at 1 because the theme itself gave colour 0. Windows Terminal's own black is 0c0c0c,
    // for instance, while the theme says 000000 and must be kept.
    for (int c = 1; c < 16; c++)
      EXPECT_EQ(Hex(p.ansi[c]), m.documented[c]) << "colour " << c;
    // Now only bright white is given, so colours 0 to 14 come from the defaults. This covers slot
    // 0, which the first text couldn't show.
    ReadNotes(f, m.onlyWhite, ReadOptions(), &p);
    for (int c = 0; c < 15; c++)
      EXPECT_EQ(Hex(p.ansi[c]), m.documented[c]) << "colour " << c;
    ASSERT_EQ(notes.size(), 1u);
    // The note must pair the format's own name for the colour with the value used, such as "color9
    // #f2201f" for kitty.
    EXPECT_NE(notes[0].find(f.colorName(m.missing) + " #" + m.filled),
              std::string::npos)
        << notes[0];
    // The colour that the theme does give must not be listed as filled. The blank after the name
    // makes the search match the whole name and not the start of a longer one.
    EXPECT_EQ(notes[0].find(f.colorName(0) + " "), std::string::npos)
        << notes[0];
    ReadOptions strict;
    // In strict mode the same incomplete theme is an error instead of being completed.
    strict.strict = true;
    EXPECT_THROW(ReadNotes(f, m.text, strict, &p), BadInput);
  }
  // Konsole 22.12, seen in its window: [Color1] left out shows its
  // built-in 178,24,24; [Color3Intense] left out shows the scheme's
  // [Color3], and both left out the built-in colour for both.
  Palette p;
  // One normal colour is enough to exercise both of Konsole's fallbacks: slot 11 borrows 246,116,0
  // (f67400) from the scheme's own slot 3, while slot 10 has no normal colour to borrow and takes
  // the built-in green that slot 2 gets too.
  std::vector<std::string> konsole =
      ReadNotes(*FormatNamed("konsole"), "[Color3]\nColor=246,116,0\n",
                ReadOptions(), &p);
  EXPECT_EQ(Hex(p.ansi[1]), "b21818");
  EXPECT_EQ(Hex(p.ansi[11]), "f67400");
  EXPECT_EQ(Hex(p.ansi[10]), "18b218");
  // The borrowed intense colours and the built-in ones are reported in separate notes, in this
  // order, because their sources differ.
  ASSERT_EQ(konsole.size(), 2u);
  EXPECT_NE(konsole[0].find("intense colours are missing, shown as their "
                            "normal ones as Konsole shows them: "
                            "[Color3Intense] #f67400"),
            std::string::npos)
      << konsole[0];
  EXPECT_NE(konsole[1].find("[Color1] #b21818"), std::string::npos)
      << konsole[1];
  ReadOptions strict;
  // Strict mode refuses the borrowed intense colours along with the built-in ones.
  strict.strict = true;
  EXPECT_THROW(ReadNotes(*FormatNamed("konsole"), "[Color3]\nColor=246,116,0\n",
                         strict, &p),
               BadInput);
  Palette half;
  std::vector<std::string> notes = ReadNotes(
      *FormatNamed("kitty"), Sample("half-tango.conf"), ReadOptions(), &half);
  for (int c = 0; c < 8; c++)
    EXPECT_EQ(Hex(half.ansi[c]), Tango[c]);
  // The filled colours are listed in ascending order with commas between them, beginning with the
  // first one that the half theme lacks.
  EXPECT_NE(notes[0].find("color8 #767676, color9"), std::string::npos);
}

// .pl files: the VGA defaults as Save writes them, every 6-bit level, and
// a name of the full 8 characters.
static std::string PlBytes(const std::string &name, int first) {
  // Builds a .pl file whose 48 levels count up from first and wrap at 64. Starting at 0 gives 0 to
  // 47 and starting at 16 gives 16 to 63, so those two palettes cover each 6-bit level; starting
  // at 40 wraps after 63 and ends at 23. The name must hold no "@" and at most eight characters,
  // or the writer would change it.
  std::string bytes = name + "@";
  for (int i = 0; i < 48; i++)
    bytes += char((first + i) & 63);
  return bytes;
}

// The length is given because the literal is full of zero bytes: 4 for "abc@" and 48 for the
// levels. The colours stand in PC order, not ANSI order, so the first after black is blue, which
// is ANSI colour 4.
static const std::string VgaPl(
    "abc@\x00\x00\x00\x00\x00\x2a\x00\x2a\x00\x00\x2a\x2a\x2a\x00\x00\x2a\x00"
    "\x2a\x2a\x15\x00\x2a\x2a\x2a\x15\x15\x15\x15\x15\x3f\x15\x3f\x15\x15\x3f"
    "\x3f\x3f\x15\x15\x3f\x15\x3f\x3f\x3f\x15\x3f\x3f\x3f",
    52);

TEST(ConvertRoundTrip, EveryTwoWayFormatGivesTheSameBytesBack) {
  const std::string palettes[] = {VgaPl, PlBytes("low", 0),
                                  PlBytes("ABCDEFGH", 16), PlBytes("", 40)};
  // Counts the formats tried. A format that lost its writer would be skipped in silence by the
  // loop, and the count at the end is what reveals it.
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
      // One list of notes serves both readings, so the check at the end of the round covers the
      // .pl file and the converted text together.
      Palette p = ReadPalette(PlFormat, bytes, ReadOptions(), &notes);
      std::string text = f.write(p);
      // alacritty's reader takes its YAML too, and is found for it.
      Detection d = DetectFormat(text, ReadOptions());
      // Compares addresses, not names: the detection must return the very entry of the Formats
      // table.
      EXPECT_EQ(d.format, std::string(f.name) == "alacritty-yaml"
                              ? FormatNamed("alacritty")
                              : &f)
          << d.refusals;
      // What a writer produces must not be readable as a second format, or a user converting the
      // file back could be given the wrong one.
      EXPECT_TRUE(d.also.empty());
      Palette back = ReadPalette(f, text, ReadOptions(), &notes);
      // Not every format has room for a name, so it is put back by hand and the comparison below
      // is about the colours.
      back.name = p.name; // what --name gives it on the way back
      // Equality of bytes shows that widening to 8 bits loses nothing: 42 is read as aa (170),
      // written as text, and cut back to 170 / 4 = 42.
      EXPECT_EQ(PlFormat.write(back), bytes);
      EXPECT_TRUE(notes.empty());
    }
  }
  // Every format but the two that are only read (base16, base24).
  EXPECT_EQ(formats, FormatCount - 2);
}

// A Gogh theme as Gogh's own themes are laid out: color_01 to color_16,
// then background, foreground and cursor (those kitty's file lacks as
// colours 0 and 7 show them), and nothing more.
TEST(ConvertWrite, GoghThemeHoldsItsSixteenColoursAndThreeMore) {
  Palette p;
  ReadNotes(*FormatNamed("kitty"), Sample("tango.conf"), ReadOptions(), &p);
  std::string expected = "---\nname: 'Tango'\nauthor: ''\nvariant: 'dark'\n\n";
  for (int c = 0; c < 16; c++) {
    char line[32];
    // Gogh counts from 01, so ANSI colour 0 is color_01 and 15 is color_16. A finished line has 20
    // characters, which fits the buffer.
    snprintf(line, sizeof line, "color_%02d: '#%s'\n", c + 1, Tango[c]);
    expected += line;
  }
  expected += "\nbackground: '#2e3436'\nforeground: '#d3d7cf'\n"
              "cursor: '#d3d7cf'\n";
  std::vector<std::string> notes;
  const Format &gogh = *FormatNamed("gogh");
  // ForFormat fits the palette to the target format before the writer sees it, which is the order
  // a conversion needs. Comparing the complete text means that an extra, reordered or differently
  // quoted line fails.
  EXPECT_EQ(gogh.write(ForFormat(gogh, p, &notes)), expected);
}

TEST(ConvertPl, WritesTheEditorsBytes) {
  std::vector<std::string> notes;
  Palette p = ReadPalette(PlFormat, VgaPl, ReadOptions(), &notes);
  EXPECT_EQ(PlFormat.write(p), VgaPl);
  EXPECT_EQ(PlFormat.write(p).size(), 52u);
  // A longer name is cut to 8; an "@" would end the name early on Load.
  p.name = "Solarized Dark";
  // The size follows from the cut: 8 for the name, 1 for the "@" and 48 for the levels make 57.
  EXPECT_EQ(PlFormat.write(p).substr(0, 9), "Solarize@");
  EXPECT_EQ(PlFormat.write(p).size(), 57u);
  p.name = "a@b";
  // The "@" inside the name is replaced and not dropped, so the name keeps its length.
  EXPECT_EQ(PlFormat.write(p).substr(0, 4), "a_b@");
  // 8-bit levels lose their two low bits: 0xff -> 63, 0x03 -> 0, 0x80 -> 32.
  p.name = "x";
  p.ansi[4] = {0xff, 0x03, 0x80}; // blue is PC colour 1
  std::string bytes = PlFormat.write(p);
  // With a one-letter name the levels begin at byte 2. Black takes bytes 2 to 4, so PC colour 1 is
  // at 5 to 7. The explicit length keeps the zero in the middle.
  EXPECT_EQ(bytes.substr(5, 3), std::string("\x3f\x00\x20", 3));
}

TEST(ConvertPl, LevelsAboveSixBitsAreCutAsTheDacCutsThem) {
  std::string bytes = VgaPl;
  // Byte 4 is the first after "abc@". Setting bit 6 on top of 5 gives 69, and keeping the low six
  // bits gives 5 again.
  bytes[4] = char(0x40 | 5); // colour 0's red, 69
  std::vector<std::string> notes;
  Palette p = ReadPalette(PlFormat, bytes, ReadOptions(), &notes);
  EXPECT_EQ(p.ansi[0].red, 20) << "69 keeps 5, which shows as 20";
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("colour 0's red is 69"), std::string::npos);
  // ReadPalette adds to the list it is given, so the earlier note has to go before the next count.
  notes.clear();
  // A ten-character name, then the 48 levels, then two bytes too many. Neither oddity is an error,
  // and each gets its own note.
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
    // The named colours, malformed: the format's error, on their line.
    {"kitty", "color0 #000000\nbackground #00000\n", 2,
     "'#00000' is no colour"},
    {"kitty", "color0 #000000\ncursor_text_color nocolour\n", 2,
     "no such colour name"},
    {"xresources", "*color0: #000000\n*foreground: #0000zz\n", 2,
     "'#0000zz' is no colour"},
    {"xresources", "*color0: #000000\n\nURxvt.cursorColor2: [x]#000000\n", 3,
     "no colour"},
    {"alacritty",
     "[colors.normal]\nblack = '#000000'\n[colors.primary]\n"
     "background = '#00000'\n",
     4, "'#00000' is no colour"},
    {"alacritty",
     "[colors.normal]\nblack = '#000000'\n[colors.cursor]\n"
     "text = 3\n",
     4, "must be a string"},
    {"alacritty",
     "colors:\n  normal:\n    black: '#000000'\n  selection:\n"
     "    text: 'nope'\n",
     5, "no colour"},
    {"wezterm",
     "[colors]\nforeground = \"#12\"\nansi = [\"#000000\", \"#000000\", "
     "\"#000000\", \"#000000\", \"#000000\", \"#000000\", \"#000000\", "
     "\"#000000\"]\nbrights = [\"#000000\", \"#000000\", \"#000000\", "
     "\"#000000\", \"#000000\", \"#000000\", \"#000000\", \"#000000\"]\n",
     2, "'#12' is no colour"},
    {"konsole", "[Color0]\nColor=0,0,0\n\n[Background]\nColor=1,2\n", 5,
     "no colour"},
    {"foot", "[colors]\nregular0=000000\nforeground=#ffffff\n", 3,
     "'#ffffff' is no colour"},
    {"foot", "[colors]\nregular0=000000\ncursor=000000\n", 3,
     "no cursor colour"},
    {"foot", "[colors]\nregular0=000000\n[cursor]\ncolor=000000 12\n", 4,
     "'12' is no colour"},
    {"gogh", "color_01: '#000000'\nbackground: 'black'\n", 2,
     "'black' is no colour"},
    {"itermcolors",
     "<plist><dict>\n<key>Ansi 0 Color</key><dict><key>Red Component</key>"
     "<real>0</real><key>Green Component</key><real>0</real><key>Blue "
     "Component</key><real>0</real></dict>\n<key>Cursor Color</key>\n<dict>"
     "<key>Red Component</key>\n<real>2</real></dict></dict></plist>",
     5, "Cursor Color Red Component 2 is not 0 to 1"},
    {"itermcolors",
     "<plist><dict>\n<key>Bold Color</key>\n<string>white</string>\n"
     "</dict></plist>",
     3, "Bold Color must be a <dict>"},
    {"xrdb", "#define Ansi_0_Color #000000\n#define Background_Color #00000g\n",
     2, "'#00000g' is no colour"},
    {"xrdb", "#define Ansi_0_Color #000000\n#define Bold_Color\n", 2,
     "Bold_Color is defined as no colour"},
    {"xrdb", "#define Ansi_0_Color #000000\n*color1: red\n", 2,
     "expected '#define Ansi_0_Color #rrggbb'"},
    {"osc4", "printf '\\033]4;0;#000000\\a'\nprintf '\\033]10;#12\\a'\n", 2,
     "no colour"},
    {"osc4", "printf '\\033]4;0;#000000\\a'\nprintf '\\033]11;$bg\\a'\n", 2,
     "shell variable"},
    {"osc4", "printf '\\033]4;0;#000000\\a'\nprintf '\\033]5;0;#ff\\a'\n", 2,
     "no colour"},
    {"osc4", "printf '\\033]4;0;#000000\\a'\nprintf \\033]17;#000000\n", 2,
     "an OSC 17 sequence has no end"},
    {"osc-p", "printf '\\033]P0000000\\033\\\\'\nprintf '\\033]Pz000000'\n", 2,
     "'z' is no colour of ESC ] P"},
    {"osc-p", "printf '\\033]P0000000\\033\\\\'\nprintf '\\033]Pg00zz00'\n", 2,
     "'00zz00' is no colour"},
    {"osc-p", "printf '\\033]P0000000\\033\\\\'\nprintf '\\033]Ph$bg'\n", 2,
     "shell variable"},
    {"osc-p", "printf '\\033]P0000000\\033\\\\'\nprintf '\\033]P1'\n", 2,
     "needs a colour letter and rrggbb"},
    {"ghostty", "palette = 0=#000000\nbackground = #12345\n", 2,
     "'#12345' is no colour"},
    {"ghostty", "palette = 0=#000000\npalette = 300=#000000\n", 2,
     "no palette entry"},
    {"ghostty", "palette = 0=#000000\n[colors]\n", 2, "expected 'key = value'"},
    {"xfce4-terminal", "[Scheme]\nColorPalette=#000000\nColorCursor=#00\n", 2,
     "must hold 16 colours"},
    {"xfce4-terminal",
     "[Scheme]\nColorForeground=rgb(1,2)\nColorPalette=#000000;#000000;#000000;"
     "#000000;#000000;#000000;#000000;#000000;#000000;#000000;#000000;#000000;"
     "#000000;#000000;#000000;#000000\n",
     2, "'rgb(1,2)' is no colour"},
    {"xfce4-terminal", "[Colors]\nColorPalette=#000000\n", 2,
     "[Colors] is no section"},
    {"terminator",
     "[profiles]\n  [[default]]\n    foreground_color = \"#ggg\"\n", 3,
     "'#ggg' is no colour"},
    {"terminator",
     "[profiles]\n  [[default]]\n    background_color = #000000\n", 3,
     "must be quoted"},
    {"terminator", "[profiles]\n  [[a]]\n    palette = \"\"\n  [[b]]\n", 0,
     "2 profiles ('a', 'b') and no [[default]]"},
    {"terminator", "[colors]\n", 1, "[colors] is no section"},
    {"lxterminal",
     "[general]\npalette_color_0=rgb(0,0,0)\nbgcolor=rgb(0,0,256)\n", 3,
     "'rgb(0,0,256)' is no colour"},
    {"putty",
     "Windows Registry Editor Version 5.00\n\n"
     "[HKEY_CURRENT_USER\\Software\\SimonTatham\\PuTTY\\Sessions\\x]\n"
     "\"Colour6\"=\"0,0,0\"\n\"Colour5\"=\"0,0,300\"\n",
     5, "'\"0,0,300\"' is no colour"},
    {"putty",
     "Windows Registry Editor Version 5.00\n\n"
     "[HKEY_CURRENT_USER\\Software\\SimonTatham\\PuTTY\\Sessions\\x]\n"
     "\"Colour2\"=dword:00000000\n",
     4, "is no colour"},
    {"putty", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\x]\n",
     2, "is no key of PuTTY's"},
    {"termux", "color0=#000000\ncursor=#00000g\n", 2, "'#00000g' is no colour"},
    {"termux", "color0=#000000\nbold=#000000\n", 2, "'bold' is no key"},
    {"rio", "[colors]\nblack = '#000000'\ncursor = 'red'\n", 3,
     "'red' is no colour"},
    {"rio", "[colors]\nblack = '#000000'\nnormal = { red = '#aa0000' }\n", 3,
     "must be a colour"},
    {"termite", "[colors]\ncolor0 = #000000\nhighlight = rgba(0,0)\n", 3,
     "is no colour"},
    {"termite", "[colors]\ncolor0 = #000000\nregular1 = #aa0000\n", 3,
     "'regular1' is no key of termite's [colors]"},
    {"wayst", "color-0 = \"#000000\"\nfg-color = \"000000\"\n", 2,
     "'000000' is no colour"},
    {"mobaxterm", "[Colors]\nBlack=0,0,0\nCursorColour=0,0\n", 3,
     "'0,0' is no colour"},
    {"mobaxterm", "[Misc]\nBlack=0,0,0\n", 0, "no [Colors] section"},
    {"freebsd-vt",
     "kern.vt.color.0.rgb=\"#000000\"\nkern.vt.color.1.rgb=\"1,2\"\n", 2,
     "is no colour"},
    {"tilda", "palette = {0, 0, 0}\n", 1, "palette must be {48 numbers}"},
    {"tilda", "back_red = 0\nback_green = 0\nback_blue = x\n", 3,
     "back_blue must be a number"},
    {"tilda", "text_red = 0\ntext_green = 0\n", 2,
     "text_red, text_green and text_blue go together"},
};

TEST(ConvertBadInput, EachFormatNamesWhatIsWrongAndWhere) {
  for (const BadCase &b : BadFiles) {
    SCOPED_TRACE(std::string(b.format) + ": " + b.text);
    const Format *f = FormatNamed(b.format);
    ASSERT_NE(f, nullptr);
    std::vector<std::string> notes;
    try {
      // Must throw. If it returns, the failure below is recorded and the loop goes on with the
      // next file.
      ReadPalette(*f, b.text, ReadOptions(), &notes);
      ADD_FAILURE() << "read without an error";
    } catch (const BadInput &e) {
      // The line must match exactly, while the message need only contain the fragment; on a
      // mismatch the full message is printed.
      EXPECT_EQ(e.line, b.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos)
          << e.what();
    }
  }
}

// Display P3's primaries lie outside sRGB: its red (1, 0, 0) in sRGB
// has a green and a blue below 0 and a red above 1, its green a red and a
// blue below 0. Clamped they are sRGB's own red and green; P3's white is
// sRGB's. One note names every colour clamped.
TEST(ConvertColors, DisplayP3OutsideSrgbIsClampedAndSaidOnce) {
  // Builds one colour entry of an iTerm2 property list. The components are passed as text so that
  // the file holds exactly the digits written in the test.
  auto color = [](const std::string &key, const char *r, const char *g,
                  const char *b, const char *space) {
    return "<key>" + key + "</key><dict><key>Blue Component</key><real>" + b +
           "</real><key>Color Space</key><string>" + space +
           "</string><key>Green Component</key><real>" + g +
           "</real><key>Red Component</key><real>" + r + "</real></dict>\n";
  };
  std::string xml = "<plist version=\"1.0\"><dict>\n";
  // This format has no defaults to fall back on, so the slots not under test are filled too. Half
  // grey in sRGB needs no conversion: 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
  for (int c = 0; c < 16; c++)
    if (c != 1 && c != 2 && c != 15)
      xml += color("Ansi " + std::to_string(c) + " Color", "0.5", "0.5", "0.5",
                   "sRGB");
  xml += color("Ansi 1 Color", "1", "0", "0", "P3");
  xml += color("Ansi 2 Color", "0", "1", "0", "P3");
  xml += color("Ansi 15 Color", "1", "1", "1", "P3");
  // Black is the same point in both spaces, so this named colour has to pass through the
  // conversion without being added to the note.
  xml += color("Background Color", "0", "0", "0", "P3");
  xml += "</dict></plist>\n";
  Palette p;
  std::vector<std::string> notes =
      ReadNotes(*FormatNamed("itermcolors"), xml, ReadOptions(), &p);
  EXPECT_EQ(Hex(p.ansi[1]), "ff0000");
  EXPECT_EQ(Hex(p.ansi[2]), "00ff00");
  EXPECT_EQ(Hex(p.ansi[15]), "ffffff");
  EXPECT_EQ(Hex(p.ansi[3]), "808080");
  EXPECT_EQ(Hex(p.named[BackgroundColor]), "000000");
  // Two colours are clamped but a single note is expected, with both listed in it.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("outside sRGB"), std::string::npos) << notes[0];
  EXPECT_NE(notes[0].find("Ansi 1 Color #ff0000, Ansi 2 Color #00ff00"),
            std::string::npos)
      << notes[0];
  // White too is the same in both spaces. A component that lands a rounding error beyond 1 must
  // not count as clamped.
  EXPECT_EQ(notes[0].find("Ansi 15"), std::string::npos) << notes[0];
}

// iTerm2's names for colour spaces are sRGB, Calibrated and P3; another
// is read as iTerm2 reads it, as Calibrated, that is as the levels given,
// and said.
TEST(ConvertColors, AColourSpaceOfNoKnownNameIsSaid) {
  std::string xml = Sample("tango.itermcolors");
  // Only the first colour's space is changed. If the sample names no sRGB, the else-less case is
  // covered by inserting a space entry in front of the first red component, which puts it inside
  // that colour's own dictionary.
  size_t at = xml.find("<string>sRGB</string>");
  if (at == std::string::npos) {
    at = xml.find("<key>Red Component</key>");
    ASSERT_NE(at, std::string::npos);
    xml.insert(at, "<key>Color Space</key><string>Generic</string>");
  } else {
    xml.replace(at, strlen("<string>sRGB</string>"),
                "<string>Generic</string>");
  }
  Palette p;
  std::vector<std::string> notes =
      ReadNotes(*FormatNamed("itermcolors"), xml, ReadOptions(), &p);
  // The levels are taken as they stand, so swapping the name of the space must leave the sixteen
  // colours as they were.
  for (int c = 0; c < 16; c++)
    EXPECT_EQ(Hex(p.ansi[c]), Tango[c]) << c;
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("'Generic'"), std::string::npos) << notes[0];
}

// Each format's named colours as its terminal spells them, read from a
// file that gives them all, and written back the same way.
struct NamedCase {
  const char *format, *text;
  // One bit for each named colour, bit n for colour n: background is bit 0, foreground 1, cursor
  // 2, cursor text 3, selection 4, selected text 5 and bold 6. So 0x43 is background, foreground
  // and bold, and 0x77 is the full set without the cursor text.
  unsigned named; // those the text gives
};

// Some orders here are easy to get wrong. foot puts the text colour before the cursor colour in
// one value, so "404040 303030" means text 40 and cursor 30. In the osc4 row a single OSC 10
// sequence carries three colours, which apply to foreground, background and cursor in turn.
static const NamedCase NamedFiles[] = {
    {"kitty",
     "color0 #000000\nbackground #101010\nforeground #202020\ncursor "
     "#303030\ncursor_text_color #404040\nselection_background "
     "#505050\nselection_foreground #606060\n",
     0x3f},
    {"xresources",
     "*color0: #000000\n*background: #101010\nXTerm*foreground: "
     "#202020\n*.cursorColor: #303030\nURxvt.cursorColor2: "
     "#404040\n*highlightColor: #505050\n*highlightTextColor: "
     "#606060\n*colorBD: #707070\n",
     0x7f},
    {"alacritty",
     "[colors.normal]\nblack = '#000000'\n[colors.primary]\nbackground = "
     "'#101010'\nforeground = '#202020'\n[colors.cursor]\ncursor = "
     "'#303030'\ntext = '#404040'\n[colors.selection]\nbackground = "
     "'#505050'\ntext = '#606060'\n",
     0x3f},
    {"alacritty-yaml",
     "colors:\n  normal:\n    black: '#000000'\n  primary:\n    background: "
     "'#101010'\n    foreground: '#202020'\n  cursor:\n    cursor: "
     "'#303030'\n    text: '#404040'\n  selection:\n    background: "
     "'#505050'\n    text: '#606060'\n",
     0x3f},
    {"foot",
     "[colors]\nregular0=000000\nbackground=101010\nforeground=202020\n"
     "selection-background=505050\nselection-foreground=606060\n[cursor]\n"
     "color=404040 303030\n",
     0x3f},
    {"foot",
     "[colors-dark]\nregular0=000000\nbackground=101010\nforeground=202020\n"
     "cursor=404040 303030\nselection-background=505050\n"
     "selection-foreground=606060\n",
     0x3f},
    {"konsole",
     "[Background]\nColor=16,16,16\n[Color0]\nColor=0,0,0\n[Foreground]\n"
     "Color=32,32,32\n[ForegroundIntense]\nColor=112,112,112\n",
     0x43},
    {"gogh",
     "color_01: '#000000'\nbackground: '#101010'\nforeground: "
     "'#202020'\ncursor: '#303030'\ncursor_text: '#404040'\nselection: "
     "'#505050'\nselection_text: '#606060'\n",
     0x3f},
    {"osc4",
     "printf '\\033]4;0;#000000\\a'\nprintf "
     "'\\033]10;#202020;#101010;#303030\\a'\nprintf "
     "'\\033]17;rgb:50/50/50\\033\\\\'\nprintf '\\033]19;#606060\\a'\n"
     "printf '\\033]5;0;#707070\\a'\n",
     0x77},
    {"osc-p",
     "printf '\\033]P0000000\\033\\\\'\nprintf '\\033]Ph101010'\n"
     "printf '\\033]Pg202020'\nprintf '\\033]Pl303030'\nprintf "
     "'\\033]Pm404040'\nprintf '\\033]Pj505050'\nprintf '\\033]Pk606060'\n"
     "printf '\\033]Pi707070'\n",
     0x7f},
    {"xrdb",
     "#define Ansi_0_Color #000000\n#define Background_Color #101010\n"
     "#define Foreground_Color #202020\n#define Cursor_Color #303030\n"
     "#define Cursor_Text_Color #404040\n#define Selection_Color #505050\n"
     "#define Selected_Text_Color #606060\n#define Bold_Color #707070\n",
     0x7f},
};

// Background 10, foreground 20, cursor 30, cursor text 40, selection 50,
// selected text 60, bold 70: the named colour n is n + 1 times 16.
TEST(ConvertNamed, EachFormatReadsAndWritesItsNamedColours) {
  for (const NamedCase &c : NamedFiles) {
    SCOPED_TRACE(std::string(c.format) + ": " + c.text);
    const Format &f = *FormatNamed(c.format);
    // A format without defaults has its sixteen first, as it writes them.
    Palette tango;
    for (int k = 0; k < 16; k++)
      tango.ansi[k] = ReadColor(Tango[k], BareHex, 0);
    // The written Tango colours come first where a format must have all sixteen, and the case's
    // text then gives the first colour again. The written part must add no named colours of its
    // own, or the set checked below would be too large.
    std::string text = (f.defaults ? "" : f.write(tango)) + c.text;
    Palette p;
    ReadNotes(f, text, ReadOptions(), &p);
    // Compares the whole set, so a colour read without being given fails just as one that was
    // overlooked.
    EXPECT_EQ(p.NamedSet(), c.named);
    for (int n = 0; n < NamedColors; n++)
      if (p.has[n]) {
        // The value shows that a colour reached its own slot: background, n = 0, must have red 16
        // (10 in hex), and bold, n = 6, must have 112 (70 in hex). A swapped pair would be caught
        // here.
        EXPECT_EQ(p.named[n].red, (n + 1) * 16) << NamedColorNames[n];
      }
    Palette back;
    // Writes what was read and reads it again, so the writer has to use spellings that its own
    // reader understands.
    ReadNotes(f, f.write(p), ReadOptions(), &back);
    EXPECT_EQ(back.NamedSet(), c.named);
    // Slots that weren't given are compared as well and must have stayed alike in both palettes.
    for (int n = 0; n < NamedColors; n++)
      EXPECT_EQ(Hex(back.named[n]), Hex(p.named[n])) << NamedColorNames[n];
  }
}

// Without rgb.txt (as in a browser), a named colour spelt as a name is
// left out and said; the sixteen still need it.
TEST(ConvertNamed, ANameWithoutRgbTxtLeavesANamedColourOut) {
  std::string kept = RgbTxtPath;
  RgbTxtPath = "/nonexistent/rgb.txt";
  const Format &f = *FormatNamed("xresources");
  Palette p;
  std::vector<std::string> notes;
  std::string error;
  try {
    // The sixteen colours of this sample can be read without the name table, so the one colour
    // spelt as a name is the cursor, which a palette can do without.
    notes = ReadNotes(f, Sample("tango.Xresources") + "*cursorColor: white\n",
                      ReadOptions(), &p);
    // Must throw, because color0 can't be left out. ReadNotes then assigns nothing, so p and notes
    // still hold the result of the first reading for the checks below.
    ReadNotes(f, "*color0: black\n", ReadOptions(), &p);
  } catch (const BadInput &e) {
    error = e.what();
  }
  // Restored after the try block and before the checks: a failing ASSERT returns from the test at
  // once and would otherwise leave the wrong path for the tests that follow.
  RgbTxtPath = kept;
  EXPECT_FALSE(p.has[CursorColor]);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("the cursor is left out"), std::string::npos)
      << notes[0];
  EXPECT_NE(error.find("x11-common"), std::string::npos) << error;
}

// A value that is a terminal's own, not a colour: left out, not refused.
TEST(ConvertNamed, TheTerminalsOwnValuesAreNoColours) {
  // Words that refer to another colour or to the terminal's own choice. They have no fixed rgb
  // value, so storing one would invent a colour.
  const struct {
    const char *format, *text;
  } cases[] = {
      {"kitty", "color0 #000000\ncursor_text_color background\n"
                "selection_foreground none\n"},
      {"alacritty", "[colors.normal]\nblack = '#000000'\n[colors.cursor]\n"
                    "text = 'CellBackground'\ncursor = 'CellForeground'\n"},
      {"xresources", "*color0: #000000\n*cursorColor: XtDefaultForeground\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    Palette p;
    ReadNotes(*FormatNamed(c.format), c.text, ReadOptions(), &p);
    // The named set stays empty, and getting this far shows that the words didn't raise an error.
    EXPECT_EQ(p.NamedSet(), 0u);
  }
}

// WCAG 2's own figures: black on white is 21:1, #777777 on white 4.48:1.
TEST(ConvertContrast, RatiosOfKnownPairs) {
  Color black{0, 0, 0}, white{255, 255, 255}, grey{0x77, 0x77, 0x77};
  // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance: 1.05 / 0.05 = 21 for
  // black and white, and 1 for a colour against itself.
  EXPECT_DOUBLE_EQ(ContrastRatio(black, white), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(white, white), 1.0);
  EXPECT_NEAR(ContrastRatio(grey, white), 4.48, 0.005);
  // The same pair the other way round gives the same figure, so callers needn't know which of the
  // two colours is the lighter.
  EXPECT_NEAR(ContrastRatio(white, grey), 4.48, 0.005);
}
