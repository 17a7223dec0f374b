// Reading and writing colour values.
#include "color_text.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "hex.h"
#include "text_lines.h"

std::string RgbTxtPath = "/usr/share/X11/rgb.txt";

static bool SixHexDigits(const std::string &s, Color *out) {
  if (s.size() != 6 || HexValue(s) < 0)
    return false;
  long v = HexValue(s);
  *out = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  return true;
}

// "#" and 3, 6, 9 or 12 hex digits. X11 takes the digits of a component
// as its high bits (#f00 is f000/0000/0000, red f0 on an 8-bit screen);
// kitty doubles a single digit (ff) and keeps the first two of more.
static bool SharpColor(const std::string &s, bool kitty, Color *out) {
  size_t n = s.size() / 3;
  if (s.size() % 3 != 0 || n < 1 || n > 4)
    return false;
  uint8_t v[3];
  for (size_t k = 0; k < 3; k++) {
    std::string digits = s.substr(k * n, n);
    long value = HexValue(digits);
    if (value < 0)
      return false;
    if (kitty)
      value = n == 1 ? value * 17 : HexValue(digits.substr(0, 2));
    else
      value = (value << (16 - 4 * n)) >> 8;
    v[k] = uint8_t(value);
  }
  *out = {v[0], v[1], v[2]};
  return true;
}

// The three parts of "r/g/b".
static bool ThreeParts(const std::string &s, std::string part[3]) {
  size_t at = 0;
  for (int k = 0; k < 3; k++) {
    size_t end = k < 2 ? s.find('/', at) : s.size();
    if (end == std::string::npos)
      return false;
    part[k] = s.substr(at, end - at);
    at = end + 1;
  }
  return part[2].find('/') == std::string::npos;
}

// "rgb:r/g/b", 1 to 4 hex digits a component. X11 scales each to 16
// bits (v * 65535 / fff for three digits) and an 8-bit screen shows the
// high byte, as Xlib and the X server do it (rgb:9a0 is 9a09, shown 9a);
// kitty reads it as it reads "#".
static bool RgbColor(const std::string &s, bool kitty, Color *out) {
  std::string part[3];
  if (s.size() < 4 || !EqualsIgnoringCase(s.substr(0, 4), "rgb:") ||
      !ThreeParts(s.substr(4), part))
    return false;
  uint8_t v[3];
  for (int k = 0; k < 3; k++) {
    size_t n = part[k].size();
    long value = HexValue(part[k]);
    if (n < 1 || n > 4 || value < 0)
      return false;
    long top = (1L << (4 * n)) - 1;
    v[k] =
        uint8_t(kitty ? (n == 1 ? value * 17 : HexValue(part[k].substr(0, 2)))
                      : value * 65535 / top >> 8);
  }
  *out = {v[0], v[1], v[2]};
  return true;
}

static std::string Lower(const std::string &s) {
  std::string out = s;
  for (char &c : out)
    c = LowerAscii(c);
  return out;
}

// rgb.txt: "red green blue<blanks>name" lines, "!" comments. Read once
// from each place it is looked for.
static const std::map<std::string, Color> *ColorNames() {
  static std::map<std::string, Color> names;
  static std::string readFrom;
  static bool found = false;
  if (readFrom != RgbTxtPath) {
    readFrom = RgbTxtPath;
    names.clear();
    std::ifstream in(RgbTxtPath);
    found = bool(in);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      int r, g, b;
      std::string name;
      if (line.empty() || line[0] == '!' || !(fields >> r >> g >> b) || r < 0 ||
          r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        continue;
      std::getline(fields, name);
      names.emplace(Lower(Trim(name)),
                    Color{uint8_t(r), uint8_t(g), uint8_t(b)});
    }
  }
  return found ? &names : nullptr;
}

bool X11ColorNamed(const std::string &name, Color *out, std::string *why) {
  const std::map<std::string, Color> *names = ColorNames();
  if (!names) {
    *why = "colour names need " + RgbTxtPath + " (Debian's x11-common)";
    return false;
  }
  auto found = names->find(Lower(Trim(name)));
  if (found == names->end()) {
    *why = "no such colour name in " + RgbTxtPath;
    return false;
  }
  *out = found->second;
  return true;
}

// The forms allowed, for a message.
static std::string Forms(int spellings) {
  std::string forms;
  auto add = [&forms](const char *form) {
    forms += forms.empty() ? "" : " or ";
    forms += form;
  };
  if (spellings & (X11Sharp | KittyHex))
    add("#rgb to #rrrrggggbbbb");
  else if (spellings & HashHex)
    add("#rrggbb");
  if (spellings & BareHex)
    add("rrggbb");
  if (spellings & ZeroXHex)
    add("0xrrggbb");
  if (spellings & (X11Rgb | KittyHex))
    add("rgb:rr/gg/bb");
  if (spellings & X11Name)
    add("an X11 colour name");
  return forms;
}

Color ReadColor(const std::string &value, int spellings, int line) {
  Color c;
  bool sharp = !value.empty() && value[0] == '#';
  if ((spellings & HashHex) && sharp && SixHexDigits(value.substr(1), &c))
    return c;
  if ((spellings & X11Sharp) && sharp && SharpColor(value.substr(1), false, &c))
    return c;
  if ((spellings & KittyHex) && sharp && SharpColor(value.substr(1), true, &c))
    return c;
  if ((spellings & BareHex) && SixHexDigits(value, &c))
    return c;
  if ((spellings & ZeroXHex) && value.size() == 8 &&
      (value.compare(0, 2, "0x") == 0 || value.compare(0, 2, "0X") == 0) &&
      SixHexDigits(value.substr(2), &c))
    return c;
  if ((spellings & X11Rgb) && RgbColor(value, false, &c))
    return c;
  if ((spellings & KittyHex) && RgbColor(value, true, &c))
    return c;
  std::string why;
  if ((spellings & X11Name) && !sharp && value.find(':') == std::string::npos) {
    if (X11ColorNamed(value, &c, &why))
      return c;
    throw BadValue(Quoted(value) + " is no colour: " + why, line);
  }
  throw BadValue(
      Quoted(value) + " is no colour (write " + Forms(spellings) + ")", line);
}

std::string HashColor(const Color &c) {
  return "#" + BareColor(c);
}

std::string BareColor(const Color &c) {
  char s[8];
  snprintf(s, sizeof s, "%02x%02x%02x", c.red, c.green, c.blue);
  return s;
}
