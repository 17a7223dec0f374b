// The terminals' own configuration formats (ghostty, xfce4-terminal,
// Terminator, LXTerminal, PuTTY, Termux, Rio, termite, wayst, MobaXterm,
// FreeBSD's vt, Tilda): what each writes, parsed line by line here as the
// format's documentation and the collection's files lay it out, never by
// our readers; a whole config of the program, with its other settings,
// read for its colours; and several profiles or sessions in one file.
#include "convert_test_files.h"
#include "format.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

// Takes the colour as one number, 0xRRGGBB: 0x3465a4 gives 0x34, 0x65 and 0xa4, that is 52, 101
// and 164. The casts keep the low eight bits of each shift, so no masking is needed.
static Color OfHex(unsigned v) {
  return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// The levels must lie in 0..255 already. The casts cut off what is above, so 256 would turn into 0
// instead of failing.
static Color OfLevels(int r, int g, int b) {
  return {uint8_t(r), uint8_t(g), uint8_t(b)};
}

// The lines without the CR of a CR LF, as regedit ends them.
static std::vector<std::string> LinesWithoutCr(const std::string &text) {
  // Every parser below goes through here, so a CR never reaches their patterns or the comparison
  // of a whole line with a table header.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The test for an empty line comes first because back() on an empty string is undefined.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// What a parser found: the sixteen by ANSI number, and named colours by
// the name the test gives them.
struct Parsed {
  // Values in both maps are what Hex gives: six lower-case digits without a '#', as in the Tango
  // table below. A number given twice keeps its last colour and counts once, so the size of this
  // map is the number of different colours found.
  std::map<int, std::string> ansi;
  std::map<std::string, std::string> named;
};

// Colours a key names, as the format's files use it.
using KeyNames = std::map<std::string, std::string>;

// The spellings must match NamedColorNames letter for letter. The tests look these names up there
// with loops that have no end condition besides a match, so a name missing from that table would
// run past its end.
static const char *const
    Bg = "background",
    *const Fg = "foreground", *const Cursor = "cursor",
    *const CursorText = "cursor text", *const SelBg = "selection background",
    *const SelFg = "selection foreground", *const Bold = "bold";

static void Named(Parsed *p, const KeyNames &keys, const std::string &key,
                  const Color &c) {
  // A key that is not in the table is passed over silently, because a format's files carry
  // settings besides colours. A key that comes twice keeps its last colour.
  auto found = keys.find(key);
  if (found != keys.end())
    p->named[found->second] = Hex(c);
}

// A blank in a sscanf pattern matches any run of blanks, even none, but %63s stops only at a
// blank. So a key must have one before its '='; in "background=#2e3436" the whole line would be
// taken as the key and the match would fail.
static Parsed Ghostty(const std::string &text) {
  static const KeyNames keys = {{"background", Bg},
                                {"foreground", Fg},
                                {"cursor-color", Cursor},
                                {"cursor-text", CursorText},
                                {"selection-background", SelBg},
                                {"selection-foreground", SelFg},
                                {"bold-color", Bold}};
  Parsed p;
  for (const std::string &l : LinesWithoutCr(text)) {
    int n;
    unsigned v;
    // Room for the 63 characters that the width in %63s allows and the closing NUL. The two
    // numbers must change together, here and in the parsers below.
    char key[64];
    if (sscanf(l.c_str(), "palette = %d=#%6x", &n, &v) == 2)
      p.ansi[n] = Hex(OfHex(v));
    else if (sscanf(l.c_str(), "%63s = #%6x", key, &v) == 2)
      Named(&p, keys, key, OfHex(v));
  }
  return p;
}

static Parsed Xfce4Terminal(const std::string &text) {
  // ColorSelection is the colour of the selected text, not of its background, which has a key of
  // its own. Swapping the two would still parse, and would show only when the colours are
  // compared.
  static const KeyNames keys = {{"ColorBackground", Bg},
                                {"ColorForeground", Fg},
                                {"ColorCursor", Cursor},
                                {"ColorCursorForeground", CursorText},
                                {"ColorSelectionBackground", SelBg},
                                {"ColorSelection", SelFg},
                                {"ColorBold", Bold}};
  Parsed p;
  for (const std::string &l : LinesWithoutCr(text)) {
    unsigned v;
    char key[64];
    if (l.rfind("ColorPalette=", 0) == 0) {
      // "ColorPalette=" has 13 characters, so this points at the first '#'.
      const char *at = l.c_str() + 13;
      for (int n = 0; n < 16 && sscanf(at, "#%6x", &v) == 1; n++) {
        p.ansi[n] = Hex(OfHex(v));
        // A colour takes seven characters, "#rrggbb", and its ';' is stepped over when there is
        // one, so the list may end with or without it. At the end of the text the next sscanf
        // finds nothing and the loop stops.
        at += 7 + (at[7] == ';');
      }
    } else if (sscanf(l.c_str(), "%63[A-Za-z]=#%6x", key, &v) == 2) {
      // The pattern takes letters alone, so it stops at '=' with no blank around it, where %63s
      // would swallow the whole line. "Name[de]=Tango" stops at the '[' and is no match.
      Named(&p, keys, key, OfHex(v));
    }
  }
  return p;
}

static Parsed Terminator(const std::string &text) {
  static const KeyNames keys = {{"background_color", Bg},
                                {"foreground_color", Fg},
                                {"cursor_bg_color", Cursor},
                                {"cursor_fg_color", CursorText}};
  Parsed p;
  for (const std::string &l : LinesWithoutCr(text)) {
    unsigned v;
    char key[64];
    // Searched for anywhere in the line, since keys of a profile are indented. The pattern for the
    // other keys starts with a blank for the same reason.
    size_t at = l.find("palette = \"");
    if (at != std::string::npos) {
      // The text searched for is 11 characters long, its opening quote included, so s starts at
      // the first '#'.
      const char *s = l.c_str() + at + 11;
      // Each step is eight characters, "#rrggbb" and its ':'. After the last colour the closing
      // quote takes the place of the ':', so the step still ends within the string, on its NUL
      // when the quote ends the line.
      for (int n = 0; n < 16 && sscanf(s, "#%6x", &v) == 1; n++, s += 8)
        p.ansi[n] = Hex(OfHex(v));
    } else if (sscanf(l.c_str(), " %63s = \"#%6x\"", key, &v) == 2) {
      Named(&p, keys, key, OfHex(v));
    }
  }
  return p;
}

static Parsed Lxterminal(const std::string &text) {
  static const KeyNames keys = {{"bgcolor", Bg}, {"fgcolor", Fg}};
  Parsed p;
  for (const std::string &l : LinesWithoutCr(text)) {
    int n, r, g, b;
    char key[64];
    // The numbered keys hold underscores, which the [a-z] of the second pattern does not take, so
    // palette_color_3 can never pass for a named colour.
    if (sscanf(l.c_str(), "palette_color_%d=rgb(%d,%d,%d)", &n, &r, &g, &b) ==
        4)
      p.ansi[n] = Hex(OfLevels(r, g, b));
    else if (sscanf(l.c_str(), "%63[a-z]=rgb(%d,%d,%d)", key, &r, &g, &b) == 4)
      Named(&p, keys, key, OfLevels(r, g, b));
  }
  return p;
}

// PuTTY's order: default foreground, default bold foreground, default
// background, default bold background, cursor text, cursor colour, then
// each ANSI colour followed by its bold (bright) form.
static Parsed Putty(const std::string &text) {
  // Indexed by the number in ColourN for N from 0 to 5. "bold background" is not among the names
  // above, since no theme colour stands for it; the test checks it on its own.
  static const char *const first[6] = {Fg,         Bold,  Bg, "bold background",
                                       CursorText, Cursor};
  Parsed p;
  for (const std::string &l : LinesWithoutCr(text)) {
    int n, r, g, b;
    if (sscanf(l.c_str(), "\"Colour%d\"=\"%d,%d,%d\"", &n, &r, &g, &b) != 4)
      continue;
    std::string hex = Hex(OfLevels(r, g, b));
    // From 6 on the numbers go in pairs, normal then bright. Colour6 is ANSI 0, Colour7 is (1 / 2)
    // + 1 * 8 = 8, Colour8 is ANSI 1, and Colour21 is (15 / 2) + 1 * 8 = 15.
    if (n < 6)
      p.named[first[n]] = hex;
    else
      p.ansi[(n - 6) / 2 + ((n - 6) % 2) * 8] = hex;
  }
  return p;
}

static Parsed Termux(const std::string &text) {
  static const KeyNames keys = {
      {"background", Bg}, {"foreground", Fg}, {"cursor", Cursor}};
  Parsed p;
  for (const std::string &l : LinesWithoutCr(text)) {
    int n;
    unsigned v;
    char key[64];
    // "color12=" cannot match the second pattern, as [a-z] stops at the digit and '=' must follow.
    if (sscanf(l.c_str(), "color%d=#%6x", &n, &v) == 2)
      p.ansi[n] = Hex(OfHex(v));
    else if (sscanf(l.c_str(), "%63[a-z]=#%6x", key, &v) == 2)
      Named(&p, keys, key, OfHex(v));
  }
  return p;
}

static Parsed Rio(const std::string &text) {
  static const KeyNames keys = {{"background", Bg},
                                {"foreground", Fg},
                                {"cursor", Cursor},
                                {"selection-background", SelBg},
                                {"selection-foreground", SelFg}};
  static const char *const ansi[8] = {"black", "red",     "green", "yellow",
                                      "blue",  "magenta", "cyan",  "white"};
  Parsed p;
  // Keys count only between "[colors]" and the next table header, so a key of the same name in
  // another table is not taken for a colour.
  bool inColors = false;
  for (const std::string &l : LinesWithoutCr(text)) {
    unsigned v;
    char key[64];
    // An empty line is fine here: index 0 of an empty std::string is its NUL. A header line sets
    // the flag and then fails the key pattern below, so it needs no separate exit.
    if (l[0] == '[')
      inColors = l == "[colors]";
    if (!inColors || sscanf(l.c_str(), "%63s = '#%6x'", key, &v) != 2)
      continue;
    // Tries the sixteen names against the key: c = 9 makes "light_" + ansi[1], "light_red". None
    // of these names is in the table of named colours, so the call of Named after the loop does
    // nothing for them.
    for (int c = 0; c < 16; c++)
      if ((c < 8 ? "" : std::string("light_")) + ansi[c & 7] == key)
        p.ansi[c] = Hex(OfHex(v));
    Named(&p, keys, key, OfHex(v));
  }
  return p;
}

static Parsed Termite(const std::string &text) {
  // The selection has a background here, "highlight", and no text colour, which is why SelFg is
  // missing from this format's row in Written.
  static const KeyNames keys = {
      {"background", Bg},   {"foreground", Fg},
      {"cursor", Cursor},   {"cursor_foreground", CursorText},
      {"highlight", SelBg}, {"foreground_bold", Bold}};
  Parsed p;
  for (const std::string &l : LinesWithoutCr(text)) {
    int n;
    unsigned v;
    char key[64];
    // A numbered colour would also fit the second pattern, with "color3" as its key. Trying this
    // one first is what puts it among the sixteen.
    if (sscanf(l.c_str(), "color%d = #%6x", &n, &v) == 2)
      p.ansi[n] = Hex(OfHex(v));
    else if (sscanf(l.c_str(), "%63s = #%6x", key, &v) == 2)
      Named(&p, keys, key, OfHex(v));
  }
  return p;
}

static Parsed Wayst(const std::string &text) {
  static const KeyNames keys = {{"bg-color", Bg},
                                {"fg-color", Fg},
                                {"highlight-bg-color", SelBg},
                                {"highlight-fg-color", SelFg}};
  Parsed p;
  for (const std::string &l : LinesWithoutCr(text)) {
    int n;
    unsigned v;
    char key[64];
    // The number follows a hyphen, and the value stands in double quotes. As the quote comes
    // before the '#', a bare value is not matched by either pattern.
    if (sscanf(l.c_str(), "color-%d = \"#%6x\"", &n, &v) == 2)
      p.ansi[n] = Hex(OfHex(v));
    else if (sscanf(l.c_str(), "%63s = \"#%6x\"", key, &v) == 2)
      Named(&p, keys, key, OfHex(v));
  }
  return p;
}

static Parsed Mobaxterm(const std::string &text) {
  static const KeyNames keys = {{"BackgroundColour", Bg},
                                {"ForegroundColour", Fg},
                                {"CursorColour", Cursor}};
  static const char *const ansi[8] = {"Black", "Red",     "Green", "Yellow",
                                      "Blue",  "Magenta", "Cyan",  "White"};
  Parsed p;
  for (const std::string &l : LinesWithoutCr(text)) {
    int r, g, b;
    char key[64];
    // Levels are decimal and separated by commas. Settings with a single number, such as
    // "SyntaxType=2", convert fewer than four fields and are skipped.
    if (sscanf(l.c_str(), "%63[A-Za-z]=%d,%d,%d", key, &r, &g, &b) != 4)
      continue;
    // The bright eight are the same names after "Bold": c = 9 is "BoldRed".
    for (int c = 0; c < 16; c++)
      if ((c < 8 ? "" : std::string("Bold")) + ansi[c & 7] == key)
        p.ansi[c] = Hex(OfLevels(r, g, b));
    Named(&p, keys, key, OfLevels(r, g, b));
  }
  return p;
}

static Parsed FreebsdVt(const std::string &text) {
  // The format has nothing but the sixteen, so named stays empty and its row in Written lists no
  // names.
  Parsed p;
  for (const std::string &l : LinesWithoutCr(text)) {
    int n;
    unsigned v;
    if (sscanf(l.c_str(), "kern.vt.color.%d.rgb=\"#%6x\"", &n, &v) == 2)
      p.ansi[n] = Hex(OfHex(v));
  }
  return p;
}

// Tilda's levels are GDK's 16 bits: 257 times the 8-bit level.
static Parsed Tilda(const std::string &text) {
  Parsed p;
  // A named colour is spread over three lines, one for each channel, so the levels are kept until
  // the whole text is read and put together afterwards.
  std::map<std::string, long> levels;
  for (const std::string &l : LinesWithoutCr(text)) {
    char key[64];
    long v;
    if (l.rfind("palette = {", 0) == 0) {
      // "palette = {" has 11 characters. The cast is there because strtol hands back its end
      // through a char **; nothing is written to the string.
      char *at = const_cast<char *>(l.c_str()) + 11;
      for (int n = 0; n < 16; n++) {
        long rgb[3];
        for (long &level : rgb) {
          // strtol moves at past the number and strspn past the comma, blank or brace after it,
          // ready for the next. 11822 / 257 is 46, or 0x2e. If the list were too short, strtol
          // would give 0 and stay in place: there would still be sixteen entries, and the
          // comparison of colours has to show the loss.
          level = strtol(at, &at, 10) / 257;
          at += strspn(at, ", }");
        }
        p.ansi[n] = Hex(OfLevels(int(rgb[0]), int(rgb[1]), int(rgb[2])));
      }
    } else if (sscanf(l.c_str(), "%63s = %ld", key, &v) == 2) {
      // Takes in each "key = number" line, including settings that are no colours. The triples
      // below pick out the keys that matter.
      levels[key] = v / 257;
    }
  }
  static const struct {
    const char *prefix, *named;
  } triples[] = {{"back", Bg}, {"text", Fg}, {"cursor", Cursor}};
  for (const auto &t : triples) {
    std::string k = t.prefix;
    // The red channel decides whether the colour is there. If green or blue were missing, the map
    // would supply 0, and the comparison with the expected colour would fail.
    if (levels.count(k + "_red"))
      p.named[t.named] =
          Hex(OfLevels(int(levels[k + "_red"]), int(levels[k + "_green"]),
                       int(levels[k + "_blue"])));
  }
  return p;
}

struct WrittenCase {
  // The name must be one FormatNamed knows, since the tests that walk the table use what it
  // returns.
  const char *format;
  Parsed (*parse)(const std::string &text);
  // The named colours its files keep, by the names above.
  std::vector<const char *> named;
};

// The list of names in a row is exact in both directions. A colour listed but not written fails
// where the colours are compared, and one written but not listed fails where they are counted.
static const WrittenCase Written[] = {
    {"ghostty", Ghostty, {Bg, Fg, Cursor, CursorText, SelBg, SelFg, Bold}},
    {"xfce4-terminal",
     Xfce4Terminal,
     {Bg, Fg, Cursor, CursorText, SelBg, SelFg, Bold}},
    {"terminator", Terminator, {Bg, Fg, Cursor, CursorText}},
    {"lxterminal", Lxterminal, {Bg, Fg}},
    {"putty", Putty, {Bg, Fg, Cursor, CursorText, Bold}},
    {"termux", Termux, {Bg, Fg, Cursor}},
    {"rio", Rio, {Bg, Fg, Cursor, SelBg, SelFg}},
    {"termite", Termite, {Bg, Fg, Cursor, CursorText, SelBg, Bold}},
    {"wayst", Wayst, {Bg, Fg, SelBg, SelFg}},
    {"mobaxterm", Mobaxterm, {Bg, Fg, Cursor}},
    {"freebsd-vt", FreebsdVt, {}},
    {"tilda", Tilda, {Bg, Fg, Cursor}},
};

// Sixteen colours and seven named ones, every level of them different.
static Palette Distinct() {
  Palette p;
  p.name = "Distinct";
  // The formulas stay within 0..255: c = 0 gives 1, 250, 60 and c = 15 gives 241, 25, 135. Red
  // rises while green falls, so swapped channels or colours in the wrong place show up in the
  // comparison.
  for (int c = 0; c < PaletteColors; c++)
    p.ansi[c] = OfLevels(c * 16 + 1, 250 - c * 15, c * 5 + 60);
  // The named ones start at 200, 3, 170 and move by a step of their own in each channel, so two of
  // them exchanged cannot go unseen.
  for (int n = 0; n < NamedColors; n++)
    p.Give(NamedColor(n), OfLevels(200 + n, 10 * n + 3, 170 - n));
  return p;
}

TEST(ConfigFormatsWritten, EachParsedAsItsFilesAreLaidOut) {
  Palette p = Distinct();
  for (const WrittenCase &w : Written) {
    SCOPED_TRACE(w.format);
    const Format *f = FormatNamed(w.format);
    ASSERT_NE(f, nullptr);
    std::vector<std::string> notes;
    std::string text = f->write(ForFormat(*f, p, &notes));
    Parsed got = w.parse(text);
    // Stops the test if the count is off, and prints the text once. Without this, sixteen failures
    // would follow, as got.ansi[c] makes an empty string for a number that is missing.
    ASSERT_EQ(got.ansi.size(), 16u) << text;
    for (int c = 0; c < PaletteColors; c++)
      EXPECT_EQ(got.ansi[c], Hex(p.ansi[c])) << "colour " << c;
    for (const char *n : w.named) {
      int k = 0;
      // Finds the index of the name. There is no bound, so the names in Written must all be in
      // NamedColorNames.
      while (strcmp(NamedColorNames[k], n) != 0)
        k++;
      EXPECT_EQ(got.named[n], Hex(p.named[k])) << n << "\n" << text;
    }
    // PuTTY's bold background is no colour of a theme: it takes the
    // background.
    if (std::string(w.format) == "putty") {
      EXPECT_EQ(got.named["bold background"], Hex(p.named[BackgroundColor]));
    }
    // Catches colours that were found but not listed. Missing ones do not show here, since
    // got.named[n] above has already added an empty entry for each; they fail in that comparison
    // instead. The bool adds one for PuTTY's bold background.
    EXPECT_EQ(got.named.size(),
              w.named.size() + (std::string(w.format) == "putty"))
        << text;
  }
}

// The Tango palette, as its authors publish it, ANSI order.
static const char *const Tango[16] = {"2e3436", "cc0000", "4e9a06", "c4a000",
                                      "3465a4", "75507b", "06989a", "d3d7cf",
                                      "555753", "ef2929", "8ae234", "fce94f",
                                      "729fcf", "ad7fa8", "34e2e2", "eeeeec"};

// Tango's sixteen in a format's own spelling: each colour through
// spell(ansi, "rrggbb"), joined by between.
static std::string Sixteen(std::string (*spell)(int, const std::string &),
                           const char *between) {
  // Colours come in ANSI order, and the separator goes between them, never after the last, so a
  // caller whose format ends its list with one adds it. As spell is a plain function pointer, the
  // lambdas passed in cannot capture, and they must return a std::string, not a literal.
  std::string out;
  for (int c = 0; c < 16; c++)
    out += (c ? between : "") + spell(c, Tango[c]);
  return out;
}

static std::string Decimal(const std::string &hex) {
  // The digits come without a '#', on which stoul would throw. "3465a4" becomes "52,101,164".
  unsigned long v = std::stoul(hex, nullptr, 16);
  return std::to_string(v >> 16) + "," + std::to_string((v >> 8) & 255) + "," +
         std::to_string(v & 255);
}

struct ConfigCase {
  // The first is shown with a failure, to tell the cases of one format apart. The second is both
  // the format that detection must arrive at and the one the text is then read with.
  const char *what, *format;
  std::string text;
  std::string scheme;                       // --scheme, or none
  std::map<std::string, std::string> named; // every named colour read
};

static std::vector<ConfigCase> Configs() {
  // Ends without a ';'. The scheme case below adds one and the terminalrc case does not, so the
  // reader meets both endings.
  std::string hashList =
      Sixteen([](int, const std::string &h) { return "#" + h; }, ";");
  // xfce4-terminal 0.6 wrote GdkColor's twelve digits.
  std::string longHex = Sixteen(
      [](int, const std::string &h) {
        // Each pair of digits is doubled, which is the 8-bit level times 257: "3465a4" becomes
        // "#34346565a4a4", and 0x3434 is 52 * 257. Reading it back must give the short form
        // exactly.
        return "#" + h.substr(0, 2) + h.substr(0, 2) + h.substr(2, 2) +
               h.substr(2, 2) + h.substr(4, 2) + h.substr(4, 2);
      },
      ";");
  std::string colonList =
      Sixteen([](int, const std::string &h) { return "#" + h; }, ":");
  std::string putty = Sixteen(
      [](int c, const std::string &h) {
        // The reverse of the numbering in Putty above: c = 1 gives 8, c = 9 gives 9, c = 15 gives
        // 21. The lines therefore come as 6, 8 and so on to 20, then 7 to 21, so a reader cannot
        // rely on their order.
        return "\"Colour" + std::to_string(6 + 2 * (c % 8) + c / 8) + "\"=\"" +
               Decimal(h) + "\"";
      },
      "\r\n");
  std::string tilda = Sixteen(
      [](int, const std::string &h) {
        // Times 257 turns 46 into 11822, the same value as back_red in the case below, so the
        // palette and the background are checked against one scale.
        unsigned long v = std::stoul(h, nullptr, 16);
        return std::to_string((v >> 16) * 257) + ", " +
               std::to_string(((v >> 8) & 255) * 257) + ", " +
               std::to_string((v & 255) * 257);
      },
      ", ");
  // A colour that stands in the text but not in the last field must not be read. Examples are
  // ColorCursor under ColorCursorUseDefault=TRUE, the background of Terminator's tango profile
  // under use_theme_colors = True, and Ghostty's cell-foreground and bright, which are no fixed
  // colours. Other profiles, sessions and tables hold decoys such as "#000000" or "1,2,3", which
  // would spoil the sixteen if they were taken.
  return {
      {"a terminalrc as xfce4-terminal 1.0 keeps it, the cursor left to the "
       "terminal",
       "xfce4-terminal",
       "[Configuration]\nFontName=Monospace 12\nMiscAlwaysShowTabs=FALSE\n"
       "MiscBell=FALSE\nMiscDefaultGeometry=80x24\nScrollingLines=10000\n"
       "ColorForeground=#d3d7cf\nColorBackground=rgb(46,52,54)\n"
       "ColorCursorUseDefault=TRUE\nColorCursor=#ffffff\n"
       "ColorBoldUseDefault=FALSE\nColorBold=#eeeeec\n"
       "TabActivityColor=#aa0000\nColorPalette=" +
           longHex + "\n",
       "",
       {{Fg, "d3d7cf"}, {Bg, "2e3436"}, {Bold, "eeeeec"}}},
      {"a colour scheme as xfce4-terminal installs them, names in many "
       "languages",
       "xfce4-terminal",
       "[Scheme]\nName=Tango\nName[de]=Tango\nName[ja]=\xe3\x82\xbf\n"
       "ColorForeground=#d3d7cf\nColorBackground=#2e3436\n"
       "ColorSelectionUseDefault=FALSE\nColorSelection=#2e3436\n"
       "ColorSelectionBackground=#d3d7cf\nColorPalette=" +
           hashList + ";\n",
       "",
       {{Fg, "d3d7cf"}, {Bg, "2e3436"}, {SelFg, "2e3436"}, {SelBg, "d3d7cf"}}},
      {"Terminator's whole config, its default profile with a cursor of its "
       "own",
       "terminator",
       "[global_config]\n  title_hide_sizetext = True\n  enabled_plugins = "
       "LaunchpadBugURLHandler,\n[keybindings]\n  copy = <Primary><Shift>c\n"
       "[profiles]\n  [[default]]\n    font = Mono 11\n"
       "    background_color = \"#2e3436\"\n    foreground_color = '#d3d7cf'\n"
       "    cursor_color_default = False\n    cursor_bg_color = \"#eeeeec\"\n"
       "    cursor_fg_color = \"#000000\"  # black\n    palette = \"" +
           colonList +
           "\"\n  [[solarized]]\n    palette = \"#000000\"\n"
           "[layouts]\n  [[default]]\n    [[[window0]]]\n      type = Window\n"
           "      parent = \"\"\n    [[[child1]]]\n      type = Terminal\n"
           "      profile = default\n[plugins]\n",
       "",
       {{Bg, "2e3436"},
        {Fg, "d3d7cf"},
        {Cursor, "eeeeec"},
        {CursorText, "000000"}}},
      {"a Terminator profile named, showing GTK's colours and its default "
       "cursor",
       "terminator",
       "[profiles]\n  [[default]]\n    palette = \"#000000\"\n  [[tango]]\n"
       "    use_theme_colors = True\n    background_color = \"#000000\"\n"
       "    cursor_bg_color = \"#ffffff\"\n    palette = \"" +
           colonList + "\"\n",
       "tango",
       {}},
      {"lxterminal.conf with every other setting",
       "lxterminal",
       "[general]\nfontname=Monospace 10\nselchars=-A-Za-z0-9,./?%&#:_\n"
       "scrollback=1000\nbgcolor=rgb(46,52,54)\nbgalpha=65535\n"
       "fgcolor=#d3d3d7d7cfcf\n" +
           Sixteen(
               [](int c, const std::string &h) {
                 // Colour 1 becomes "palette_color_1=rgb(204,0,0)". The foreground in the same
                 // file has twelve hex digits, so one text mixes both spellings.
                 return "palette_color_" + std::to_string(c) + "=rgb(" +
                        Decimal(h) + ")";
               },
               "\n") +
           "\ncolor_preset=Custom\ndisallowbold=false\ncursorblinks=false\n"
           "tabpos=top\n\n[shortcut]\nnew_window_accel=<Primary><Shift>n\n",
       "",
       {{Bg, "2e3436"}, {Fg, "d3d7cf"}}},
      {"PuTTY's sessions, each with all its settings, the default one read",
       "putty",
       "Windows Registry Editor Version 5.00\r\n\r\n"
       "[HKEY_CURRENT_USER\\Software\\SimonTatham\\PuTTY\\Sessions\\"
       "Default%20Settings]\r\n\"Present\"=dword:00000001\r\n"
       "\"HostName\"=\"\"\r\n\"Font\"=\"Consolas\"\r\n\"Colour0\"=\"211,215,"
       "207\""
       "\r\n\"Colour2\"=\"46,52,54\"\r\n" +
           putty +
           "\r\n\r\n[HKEY_CURRENT_USER\\Software\\SimonTatham\\PuTTY\\"
           "Sessions\\work]\r\n\"HostName\"=\"example.org\"\r\n"
           "\"Colour6\"=\"1,2,3\"\r\n\r\n"
           "[HKEY_CURRENT_USER\\Software\\SimonTatham\\PuTTY\\SshHostKeys]\r\n"
           "\"ssh-ed25519@22:example.org\"=\"0x1\"\r\n\r\n"
           "[HKEY_CURRENT_USER\\Software\\SimonTatham\\PuTTY\\Jumplist]\r\n"
           "@=\"\"\r\n\"Recent sessions\"=hex(7):77,00,6f,00,\\\r\n"
           "  72,00,6b,00,00,00,00,00\r\n",
       "",
       {{Fg, "d3d7cf"}, {Bg, "2e3436"}}},
      {"a Rio config.toml with its other tables and colours",
       "rio",
       "theme = \"\"\n[fonts]\nsize = 18\n[window]\nwidth = 600\n"
       "[colors]\ntabs = '#443d40'\nbackground = '#2e3436'\n"
       "vi-cursor = '#ffffff'\ndim-black = '#000000'\n" +
           Sixteen(
               [](int c, const std::string &h) {
                 // The table sits inside the lambda, which can capture nothing because it has to
                 // become a function pointer.
                 static const char *const names[8] = {
                     "black", "red",     "green", "yellow",
                     "blue",  "magenta", "cyan",  "white"};
                 // The bright names have a hyphen here, "light-red", while the Rio parser above
                 // looks for "light_red" in what we write. "dim-black" stands just before them and
                 // must not replace black.
                 return std::string(c < 8 ? "" : "light-") + names[c % 8] +
                        " = '#" + h + "'";
               },
               "\n") +
           "\n[navigation]\nmode = \"Plain\"\n",
       "",
       {{Bg, "2e3436"}}},
      {"termite's config with [options] and [hints]",
       "termite",
       "[options]\nfont = Monospace 9\nscrollback_lines = 10000\n"
       "[colors]\nforeground = #d3d7cf\nforeground_bold = #eeeeec\n"
       "background = rgba(46, 52, 54, 0.8)\ncursor = #eeeeec\n" +
           Sixteen(
               [](int c, const std::string &h) {
                 // A color16 follows these in the text. It lies past the sixteen and must neither
                 // stop the reading nor overwrite one of them. The background is an rgba() whose
                 // alpha is dropped.
                 return "color" + std::to_string(c) + " = #" + h;
               },
               "\n") +
           "\ncolor16 = #ff8700\n[hints]\nfont = Monospace 12\n",
       "",
       {{Fg, "d3d7cf"}, {Bold, "eeeeec"}, {Bg, "2e3436"}, {Cursor, "eeeeec"}}},
      {"Tilda's config_0 with its other keys",
       "tilda",
       "tilda_config_version = \"1.5.4\"\nkey = \"F1\"\nfont = \"Monospace "
       "11\"\nword_chars = \"-A-Za-z0-9,./?%&#:_\"\nscrollback_lines = 1000\n"
       "back_red = 11822\nback_green = 13364\nback_blue = 13878\n"
       "palette = {" +
           tilda + "}\nuse_image = false\n",
       "",
       {{Bg, "2e3436"}}},
      {"MobaXterm.ini with its bookmarks and settings",
       "mobaxterm",
       "[Bookmarks]\r\nSubRep=\r\nImgNum=42\r\n[Misc]\r\nSkin=0\r\n"
       "[Colors]\r\nDefaultColorScheme=0\r\nSyntaxType=2\r\n"
       "ForegroundColour=211,215,207\r\n" +
           Sixteen(
               [](int c, const std::string &h) {
                 static const char *const names[8] = {
                     "Black", "Red",     "Green", "Yellow",
                     "Blue",  "Magenta", "Cyan",  "White"};
                 // Colour 9 becomes "BoldRed=239,41,41". The section gives a foreground and no
                 // background or cursor, so those two must stay unset.
                 return std::string(c < 8 ? "" : "Bold") + names[c % 8] + "=" +
                        Decimal(h);
               },
               "\r\n") +
           "\r\n[Passwords]\r\n",
       "",
       {{Fg, "d3d7cf"}}},
      {"a Ghostty config with its other settings, a palette past 15 and "
       "colours that follow the text",
       "ghostty",
       "font-family = \"JetBrains Mono\"\nkeybind = ctrl+a=select_all\n"
       "window-padding-x = 4\n" +
           Sixteen(
               [](int c, const std::string &h) {
                 // Written without the '#', "palette = 1=cc0000", where the Ghostty parser above
                 // expects one. The foreground is in quotes and the background has an empty value,
                 // which must count as not given.
                 return "palette = " + std::to_string(c) + "=" + h;
               },
               "\n") +
           "\npalette = 16=#ff8700\nforeground = \"#d3d7cf\"\n"
           "background =\ncursor-color = cell-foreground\n"
           "bold-color = bright\n",
       "",
       {{Fg, "d3d7cf"}}},
      {"a loader.conf with FreeBSD's other tunables",
       "freebsd-vt",
       "autoboot_delay=\"3\"\nkern.vty=vt\nzfs_load=\"YES\"\n" +
           Sixteen(
               [](int c, const std::string &h) {
                 // Odd colours are spelled in hex and even ones in decimal: 0 is "46,52,54" and 1
                 // is "#cc0000". One file thus checks both spellings.
                 return "kern.vt.color." + std::to_string(c) + ".rgb=\"" +
                        (c % 2 ? "#" + h : Decimal(h)) + "\"";
               },
               "\n") +
           "\n",
       "",
       {}},
  };
}

// regedit exports UTF-16, little-endian with its mark.
static std::string Utf16(const std::string &ascii) {
  std::string file = "\xFF\xFE";
  // Each character is followed by a zero byte, which is right for ASCII alone. The braces matter:
  // std::string{c, '\0'} is two characters, while parentheses would mean a count and a fill
  // character.
  for (char c : ascii)
    file += std::string{c, '\0'};
  return file;
}

TEST(ConfigFormatsRead, AWholeConfigGivesItsColoursAndLeavesTheRest) {
  std::vector<ConfigCase> configs = Configs();
  // Walks a second list made by Configs(), not configs itself, because push_back may move the
  // elements of a vector and leave the loop with dangling references.
  for (const ConfigCase &c : Configs())
    if (std::string(c.format) == "putty") {
      configs.push_back(c);
      configs.back().what = "PuTTY's sessions as regedit exports them, UTF-16";
      configs.back().text = Utf16(c.text);
    }
  for (const ConfigCase &c : configs) {
    SCOPED_TRACE(c.what);
    // Found from the text alone, without the format's name. The name is compared next, and the
    // reading below then uses the format the case asks for, so a wrong find and a wrong reading
    // are reported separately.
    const Format *found = FormatOf(c.text);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->name, c.format);
    ReadOptions options;
    options.scheme = c.scheme;
    std::vector<std::string> notes;
    // Declared outside the try so that the checks after it can use it. FAIL ends the whole test,
    // so an unread palette is never compared.
    Palette p;
    try {
      p = ReadPalette(*FormatNamed(c.format), c.text, options, &notes);
    } catch (const BadInput &e) {
      FAIL() << "line " << e.line << ": " << e.what();
    }
    for (int k = 0; k < 16; k++)
      EXPECT_EQ(Hex(p.ansi[k]), Tango[k]) << "colour " << k;
    // Checks each named colour both ways: one that is expected must be set, and one that is not
    // must be unset.
    for (int n = 0; n < NamedColors; n++) {
      auto want = c.named.find(NamedColorNames[n]);
      EXPECT_EQ(p.has[n], want != c.named.end()) << NamedColorNames[n];
      // Both conditions are needed. want may be the end of the map, which must not be
      // dereferenced, and a colour that is not set has already failed above.
      if (p.has[n] && want != c.named.end()) {
        EXPECT_EQ(Hex(p.named[n]), want->second) << NamedColorNames[n];
      }
    }
  }
}

// A file of several profiles or sessions: the one named, else the
// terminal's default one, said in a note; a name the file lacks, or no
// default among several, refused with the names it has.
TEST(ConfigFormatsRead, SeveralSchemesPickedByNameOrTheDefault) {
  // Two profiles: the default holds Tango and "zero" is black throughout, so a single colour is
  // enough to tell which was read.
  const std::string terminator =
      "[profiles]\n  [[default]]\n    palette = \"" +
      Sixteen([](int, const std::string &h) { return "#" + h; }, ":") +
      "\"\n  [[zero]]\n    palette = \"" +
      Sixteen([](int, const std::string &) { return std::string("#000000"); },
              ":") +
      "\"\n";
  const std::string session =
      "[HKEY_CURRENT_USER\\Software\\SimonTatham\\PuTTY\\Sessions\\";
  // Session names are percent-encoded in the key, "Default%20Settings", while the messages must
  // show "Default Settings". The sixteen entries of each session are numbered as in Configs.
  const std::string putty =
      "REGEDIT4\n\n" + session + "Default%20Settings]\n" +
      Sixteen(
          [](int c, const std::string &h) {
            return "\"Colour" + std::to_string(6 + 2 * (c % 8) + c / 8) +
                   "\"=\"" + Decimal(h) + "\"";
          },
          "\n") +
      "\n" + session + "zero]\n" +
      Sixteen(
          [](int c, const std::string &) {
            // The number still has to come from c, though the colour is the same for each, since a
            // session needs its own sixteen entries.
            return "\"Colour" + std::to_string(6 + 2 * (c % 8) + c / 8) +
                   "\"=\"0,0,0\"";
          },
          "\n") +
      "\n";
  const struct {
    const char *format;
    // The name as notes and errors show it, already decoded, not as it stands in the file.
    std::string text, defaultName;
  } files[] = {{"terminator", terminator, "default"},
               {"putty", putty, "Default Settings"}};
  for (const auto &f : files) {
    SCOPED_TRACE(f.format);
    const Format &format = *FormatNamed(f.format);
    std::vector<std::string> notes;
    Palette p = ReadPalette(format, f.text, ReadOptions(), &notes);
    // ANSI 1 is red in Tango and black in "zero", so this shows that the default was taken. The
    // palette gets no name then, as none was asked for; the choice is told in the note instead.
    EXPECT_EQ(Hex(p.ansi[1]), "cc0000");
    EXPECT_EQ(p.name, "");
    // Must hold before notes[0] is used, so a failure ends the test here.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("'" + f.defaultName + "' of 2"), std::string::npos)
        << notes[0];
    ReadOptions zero;
    zero.scheme = "zero";
    // The same notes vector goes on being used and still holds the first note, so its size is not
    // checked again from here on.
    p = ReadPalette(format, f.text, zero, &notes);
    EXPECT_EQ(Hex(p.ansi[1]), "000000");
    EXPECT_EQ(p.name, "zero");
    ReadOptions missing;
    missing.scheme = "nosuch";
    try {
      ReadPalette(format, f.text, missing, &notes);
      // Reached only if nothing was thrown. It does not end the test, so the check without a
      // default below still runs.
      ADD_FAILURE() << "read a scheme the file lacks";
    } catch (const BadValue &e) {
      EXPECT_NE(std::string(e.what()).find("'nosuch'"), std::string::npos);
      // The names must come in the order of the file, in quotes and with a comma between them.
      EXPECT_NE(std::string(e.what()).find("'" + f.defaultName + "', 'zero'"),
                std::string::npos)
          << e.what();
    }
    // Without the default one, two schemes need a name.
    std::string withoutDefault = f.text;
    // find gives the first match, which is the header of the default profile or session. The
    // lengths below are those of the two names, 18 and 7 characters; the file keeps two schemes,
    // now "other" and "zero".
    size_t at = withoutDefault.find(
        f.format == std::string("putty") ? "Default%20Settings" : "default");
    withoutDefault.replace(at, f.format == std::string("putty") ? 18 : 7,
                           "other");
    EXPECT_THROW(ReadPalette(format, withoutDefault, ReadOptions(), &notes),
                 BadValue);
  }
}

// Each format's files are read by its reader alone: the collection's, and
// what we write with every named colour.
TEST(ConfigFormatsFound, ByTheirOwnFormatAlone) {
  for (const WrittenCase &w : Written) {
    SCOPED_TRACE(w.format);
    std::vector<std::string> notes;
    const Format &f = *FormatNamed(w.format);
    // Tries what we write from the full Distinct palette. format is the one found, also lists
    // further formats that would take the text, and refusals explains a failure.
    Detection d =
        DetectFormat(f.write(ForFormat(f, Distinct(), &notes)), ReadOptions());
    // Compares addresses, so the detection must point at the same Format object that FormatNamed
    // returns. d.also[0] in the next check is evaluated only when the check fails, and then the
    // list is not empty.
    EXPECT_EQ(d.format, &f) << d.refusals;
    EXPECT_TRUE(d.also.empty()) << d.also[0]->name;
  }
  const std::string collection =
      std::string(KLVT_THEMES) + "/iterm2-color-schemes/";
  // The collection's folder names are not always ours: "xfce4terminal" and "freebsd_vt" differ
  // from the format names.
  const struct {
    const char *folder, *format;
  } folders[] = {{"ghostty", "ghostty"},
                 {"xfce4terminal", "xfce4-terminal"},
                 {"terminator", "terminator"},
                 {"lxterminal", "lxterminal"},
                 {"putty", "putty"},
                 {"termux", "termux"},
                 {"rio", "rio"},
                 {"termite", "termite"},
                 {"wayst", "wayst"},
                 {"mobaxterm", "mobaxterm"},
                 {"freebsd_vt", "freebsd-vt"},
                 {"tilda", "tilda"}};
  int files = 0;
  for (const auto &f : folders) {
    DIR *d = opendir((collection + f.folder).c_str());
    // A folder that is missing is passed over. The count of files decides at the end whether
    // anything was tested.
    if (!d)
      continue;
    while (dirent *e = readdir(d)) {
      // Leaves out "." and "..", which readdir returns as well, and hidden files.
      if (e->d_name[0] == '.')
        continue;
      SCOPED_TRACE(std::string(f.folder) + "/" + e->d_name);
      files++;
      Detection found = DetectFormat(
          FileText(collection + f.folder + "/" + e->d_name), ReadOptions());
      ASSERT_NE(found.format, nullptr) << found.refusals;
      EXPECT_STREQ(found.format->name, f.format);
      EXPECT_TRUE(found.also.empty()) << found.also[0]->name;
    }
    closedir(d);
  }
  // Without this, a machine that lacks the collection would report a pass although no file of it
  // was read.
  if (files == 0)
    GTEST_SKIP() << "no published themes at " << KLVT_THEMES;
}

// The colour schemes Debian's xfce4-terminal installs: each read as the
// terminal shows it, a scheme without ColorPalette with the terminal's
// own sixteen, the VGA colours; one that gives no colour at all
// (white-on-black.theme, the terminal's defaults) is no theme to read.
TEST(ConfigFormatsRead, XfceTerminalsOwnSchemes) {
  static const char *const vga[16] = {"000000", "aa0000", "00aa00", "aa5500",
                                      "0000aa", "aa00aa", "00aaaa", "aaaaaa",
                                      "555555", "ff5555", "55ff55", "ffff55",
                                      "5555ff", "ff55ff", "55ffff", "ffffff"};
  const std::string folder = "/usr/share/xfce4/terminal/colorschemes/";
  std::vector<std::string> names;
  // opendir gives null when the folder is not there. names then stays empty and the test is
  // skipped below.
  if (DIR *d = opendir(folder.c_str())) {
    while (dirent *e = readdir(d))
      if (strstr(e->d_name, ".theme"))
        names.push_back(e->d_name);
    closedir(d);
  }
  if (names.empty())
    GTEST_SKIP() << "no " << folder << " (Debian's xfce4-terminal)";
  for (const std::string &name : names) {
    SCOPED_TRACE(name);
    std::string text = FileText(folder + name);
    // The expected colours come from the parser in this file, not from the reader under test.
    Parsed want = Xfce4Terminal(text);
    const Format *f = FormatOf(text);
    // A scheme without a single colour has nothing to be known by, so no format may claim it.
    if (want.ansi.empty() && want.named.empty()) {
      EXPECT_EQ(f, nullptr);
      continue;
    }
    // Kept in a variable because the loop below fills want.ansi, after which empty() would no
    // longer tell. The number of notes depends on it too: one when the terminal's own sixteen are
    // used, none otherwise.
    bool ownPalette = want.ansi.empty();
    for (int c = 0; ownPalette && c < 16; c++)
      want.ansi[c] = vga[c];
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->name, "xfce4-terminal");
    std::vector<std::string> notes;
    Palette p = ReadPalette(*f, text, ReadOptions(), &notes);
    EXPECT_EQ(notes.size(), ownPalette ? 1u : 0u);
    for (int c = 0; c < 16; c++)
      EXPECT_EQ(Hex(p.ansi[c]), want.ansi[c]) << "colour " << c;
    // Goes through the colours the parser found. One that only the reader found is not looked at
    // here.
    for (const auto &[named, hex] : want.named) {
      int n = 0;
      while (named != NamedColorNames[n])
        n++;
      EXPECT_TRUE(p.has[n]) << named;
      EXPECT_EQ(Hex(p.named[n]), hex) << named;
    }
  }
}

// What a comment says never counts: other formats' lines in a comment of
// the format's own leave it found as itself, and by itself alone.
TEST(ConfigFormatsFound, NeverByAComment) {
  const struct {
    const char *format, *comment;
  } comments[] = {
      {"ghostty", "#"},    {"xfce4-terminal", "#"}, {"terminator", "#"},
      {"lxterminal", ";"}, {"putty", ";"},          {"termux", "!"},
      {"rio", "#"},        {"termite", "#"},        {"wayst", "#"},
      {"mobaxterm", ";"},  {"freebsd-vt", "#"},     {"tilda", "#"}};
  // Headers and colour lines by which a format could be recognised. Some belong to the format
  // being tested, such as "[colors]" for Rio, and must count no more than the foreign ones when
  // commented out.
  const char *const others[] = {
      "[colors]",       "palette = 0=#000000",
      "color0 #000000", "*color0: #000000",
      "[[default]]",    "kern.vt.color.0.rgb=\"#000000\"",
      "[Scheme]",       "Windows Registry Editor Version 5.00"};
  for (const auto &c : comments) {
    SCOPED_TRACE(c.format);
    const Format &f = *FormatNamed(c.format);
    std::vector<std::string> notes;
    std::string text = f.write(ForFormat(f, Distinct(), &notes));
    // Each line gets the format's own comment sign and a blank: "# [colors]" for Rio, "; [colors]"
    // for PuTTY.
    std::string commented;
    for (const char *other : others)
      commented += std::string(c.comment) + " " + other + "\n";
    // A .reg file's first line is its header.
    size_t at = std::string(c.format) == "putty" ? text.find('\n') + 1 : 0;
    text.insert(at, commented);
    Detection d = DetectFormat(text, ReadOptions());
    EXPECT_EQ(d.format, &f) << d.refusals;
    EXPECT_TRUE(d.also.empty()) << d.also[0]->name;
  }
}

// Every GTK terminal reads its colours through gdk_rgba_parse, so each
// takes the forms GTK documents for it, and refuses the same others.
TEST(ConfigFormatsRead, EachGtkTerminalTakesGtksColourForms) {
  // before and after enclose the value so that each text sets just the background. One check then
  // serves the three formats.
  const struct {
    const char *format, *before, *after;
  } terminals[] = {
      {"termite", "[colors]\nbackground = ", "\n"},
      {"lxterminal", "[general]\nbgcolor=", "\n"},
      {"xfce4-terminal", "[Configuration]\nColorBackground=", "\n"},
  };
  // 0x1000000 is one above the largest 24-bit colour, so it cannot be mistaken for a real one. 50%
  // of 255 is 127.5 and rounds up to 128, hence the 80 in 0xff0080. The alpha of an rgba() is
  // dropped, but it has to be there and be a number.
  const struct {
    const char *value;
    unsigned color; // 0x1000000: refused
  } forms[] = {
      {"#f00", 0xff0000},
      {"#3465a4", 0x3465a4},
      {"#34346565a4a4", 0x3465a4},
      {"rgb(52,101,164)", 0x3465a4},
      {"rgb(100%,0%,50%)", 0xff0080},
      {"rgba(52,101,164,0.8)", 0x3465a4},
      {"rgb(52,101)", 0x1000000},
      {"rgb(52,101,164", 0x1000000},
      {"rgb(256,0,0)", 0x1000000},
      {"rgba(52,101,164)", 0x1000000},
      {"rgba(52,101,164,x)", 0x1000000},
      {"#34", 0x1000000},
  };
  for (const auto &t : terminals)
    for (const auto &f : forms) {
      SCOPED_TRACE(std::string(t.format) + " " + f.value);
      // Declared inside the loop, so each value starts with the flags cleared and nothing is
      // carried over from the one before.
      bool set[PaletteColors] = {};
      std::vector<std::string> notes;
      std::string text = std::string(t.before) + f.value + t.after;
      if (f.color > 0xffffff) {
        // A broken rgb() is told how rgb() is written.
        try {
          // Calls the format's own read, so neither detection nor the choice of a scheme plays a
          // part. The flags and notes are passed because read needs them; they are not checked.
          FormatNamed(t.format)->read(text, {}, set, &notes);
          ADD_FAILURE() << "read";
        } catch (const BadInput &e) {
          // The first three letters cover both rgb( and rgba(. "#34" has only to be refused, with
          // no demand on the message.
          if (strncmp(f.value, "rgb", 3) == 0) {
            EXPECT_NE(std::string(e.what()).find("write rgb(r,g,b)"),
                      std::string::npos)
                << e.what();
          }
        }
        continue;
      }
      Palette p = FormatNamed(t.format)->read(text, {}, set, &notes);
      EXPECT_TRUE(p.has[BackgroundColor]);
      // has is checked first, so a background that was never read is reported as missing and not
      // just as a wrong colour.
      EXPECT_EQ(Hex(p.named[BackgroundColor]), Hex(OfHex(f.color)));
    }
}
