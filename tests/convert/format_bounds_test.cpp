// The formats at the edges of what their terminals take: the last palette
// number Ghostty has (255), a level's last value (255), the sixteen of a
// list and no more, and PuTTY's escaping of a session's name in the
// registry, which escapes a dot only where it begins the name.
#include "format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
Palette Read(const char *format, const std::string &text,
             const std::string &scheme = "",
             std::vector<std::string> *notes = nullptr) {
  const Format *f = FormatNamed(format);
  EXPECT_NE(f, nullptr) << format;
  ReadOptions options;
  options.scheme = scheme;
  bool set[PaletteColors] = {};
  std::vector<std::string> ignored;
  return f->read(text, options, set, notes ? notes : &ignored);
}

bool Reads(const char *format, const std::string &text) {
  try {
    Read(format, text);
    return true;
  } catch (const BadInput &) {
    return false;
  }
}

// The sixteen colours as "#rrggbb" texts joined by a separator, and one
// more where asked.
std::string Sixteen(const std::string &between, int count = 16) {
  std::string out;
  for (int c = 0; c < count; c++)
    out += (c ? between : "") + "#0" + std::to_string(c % 10) + "0000";
  return out;
}
} // namespace

// Ghostty's palette numbers are those of its 256 colours.
TEST(FormatBounds, GhosttysPaletteEndsAt255) {
  std::string theme;
  for (int c = 0; c < 16; c++)
    theme += "palette = " + std::to_string(c) + "=#102030\n";
  EXPECT_TRUE(Reads("ghostty", theme + "palette = 255=#000000\n"));
  EXPECT_FALSE(Reads("ghostty", theme + "palette = 256=#000000\n"));
}

// A level of mintty's "r,g,b" is a byte, each of the three.
TEST(FormatBounds, MinttysLevelsEndAt255) {
  const char *const names[16] = {
      "Black",     "Red",         "Green",     "Yellow",
      "Blue",      "Magenta",     "Cyan",      "White",
      "BoldBlack", "BoldRed",     "BoldGreen", "BoldYellow",
      "BoldBlue",  "BoldMagenta", "BoldCyan",  "BoldWhite"};
  for (const char *level : {"255,255,255", "256,0,0", "0,256,0", "0,0,256"}) {
    std::string theme;
    for (int c = 0; c < 16; c++)
      theme += std::string(names[c]) + "=" + (c == 2 ? level : "1,2,3") + "\n";
    EXPECT_EQ(Reads("mintty", theme), std::string(level) == "255,255,255")
        << level;
  }
}

// Tilda's levels are GDK's sixteen bits: one above 65535 (the
// collection's files have 65792) shows as full, and is said; a named
// colour's red, green and blue come together or not at all.
TEST(FormatBounds, TildasLevelsEndAt65535AndComeInThrees) {
  auto theme = [](const std::string &level, const std::string &named) {
    std::string palette;
    for (int i = 0; i < 48; i++)
      palette += (i ? ", " : "") + (i == 5 ? level : std::string("257"));
    return "tilda_config_version = \"1.5.4\"\n" + named + "palette = {" +
           palette + "}\n";
  };
  std::vector<std::string> notes;
  Palette full = Read("tilda", theme("65535", ""), "", &notes);
  EXPECT_EQ(full.ansi[1].blue, 255);
  EXPECT_TRUE(notes.empty()) << notes[0];
  Palette over = Read("tilda", theme("65536", ""), "", &notes);
  EXPECT_EQ(over.ansi[1].blue, 255);
  EXPECT_EQ(notes.size(), 1u) << "a level above 65535 is said";
  EXPECT_TRUE(Reads("tilda", theme("257", "back_red = 1\nback_green = 2\n"
                                          "back_blue = 3\n")));
  for (const char *alone :
       {"back_red = 1\n", "back_green = 2\n", "back_red = 1\nback_blue = 3\n"})
    EXPECT_FALSE(Reads("tilda", theme("257", alone))) << alone;
}

// xfce4-terminal's ColorPalette holds sixteen; it writes a ";" after the
// last at times, but a seventeenth colour is no palette of its.
TEST(FormatBounds, XfceTakesSixteenColoursAndAnEndingSemicolon) {
  std::string head = "[Scheme]\nName=t\nColorPalette=";
  EXPECT_TRUE(Reads("xfce4-terminal", head + Sixteen(";") + "\n"));
  EXPECT_TRUE(Reads("xfce4-terminal", head + Sixteen(";") + ";\n"));
  EXPECT_FALSE(Reads("xfce4-terminal", head + Sixteen(";", 17) + "\n"));
  EXPECT_FALSE(Reads("xfce4-terminal", head + Sixteen(";", 15) + "\n"));
}

// PuTTY escapes a session's name as %XX for a blank, "\", "*", "?", "%",
// the bytes outside printable ASCII and a dot that begins the name: each
// is read back, whatever it ends or begins with.
TEST(FormatBounds, PuttySessionNamesAsPuttyEscapesThem) {
  const struct {
    const char *name, *key;
  } cases[] = {
      {".x.y", "%2Ex.y"}, {"a.b", "a.b"}, {"ab?", "ab%3F"},    {"50%", "50%25"},
      {"a b", "a%20b"},   {"*", "%2A"},   {"tab\\", "tab%5C"}, {"..", "%2E."},
  };
  const std::string sessions =
      "[HKEY_CURRENT_USER\\Software\\SimonTatham\\PuTTY\\Sessions\\";
  for (const auto &k : cases) {
    Palette p;
    p.name = k.name;
    std::vector<std::string> notes;
    const Format *putty = FormatNamed("putty");
    std::string file = putty->write(ForFormat(*putty, p, &notes));
    EXPECT_NE(file.find(sessions + k.key + "]"), std::string::npos)
        << k.name << ":\n"
        << file;
    EXPECT_EQ(Read("putty", file, k.name).name, k.name);
  }
  // Written by hand with small letters, %3f is still "?".
  Palette p;
  p.name = "ab?";
  std::vector<std::string> notes;
  const Format *putty = FormatNamed("putty");
  std::string file = putty->write(ForFormat(*putty, p, &notes));
  size_t at = file.find("ab%3F");
  ASSERT_NE(at, std::string::npos);
  file.replace(at, 5, "ab%3f");
  EXPECT_EQ(Read("putty", file, "ab?").name, "ab?");
}

namespace {
const char Base64[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string FromBase64(const std::string &text) {
  std::string bytes;
  unsigned bits = 0;
  int have = 0;
  for (char c : text) {
    const char *digit = strchr(Base64, c);
    if (!c || !digit)
      continue; // blanks, line ends and the "=" at the end
    bits = bits << 6 | unsigned(digit - Base64);
    if ((have += 6) >= 8)
      bytes += char(bits >> (have -= 8) & 0xff);
  }
  return bytes;
}

std::string ToBase64(const std::string &bytes) {
  std::string text;
  unsigned bits = 0;
  int have = 0;
  for (char b : bytes) {
    bits = bits << 8 | uint8_t(b);
    for (have += 8; have >= 6;)
      text += Base64[bits >> (have -= 6) & 63];
  }
  if (have)
    text += Base64[bits << (6 - have) & 63];
  while (text.size() % 4)
    text += '=';
  return text;
}
} // namespace

// Terminal.app archives a colour as NSRGB "r g b", each from 0 to 1: 1 is
// full, and more is no colour of its.
TEST(FormatBounds, TerminalAppComponentsEndAt1) {
  Palette p; // all black: ANSIBlackColor's NSRGB is "0 0 0"
  std::vector<std::string> notes;
  const Format *app = FormatNamed("terminal-app");
  std::string file = app->write(ForFormat(*app, p, &notes));
  size_t from = file.find("<data>") + 6, to = file.find("</data>");
  std::string archive = FromBase64(file.substr(from, to - from));
  size_t rgb = archive.find("0 0 0");
  ASSERT_NE(rgb, std::string::npos);
  for (const char *components : {"1 0 0", "2 0 0", "0 0 9"}) {
    std::string changed = archive;
    changed.replace(rgb, 5, components);
    std::string text = file;
    text.replace(from, to - from, ToBase64(changed));
    if (std::string(components) == "1 0 0")
      EXPECT_EQ(Read("terminal-app", text).ansi[0].red, 255);
    else
      EXPECT_FALSE(Reads("terminal-app", text)) << components;
  }
}
