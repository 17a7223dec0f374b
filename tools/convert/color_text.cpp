// Reading and writing colour values.
#include "color_text.h"

#include <cstdio>

#include "base/text.h"
#include "terminal_input.h"
#include "text_lines.h"

// Tries each spelling the caller allows in turn and returns the first that fits; when none does,
// the error lists just the allowed forms. The helpers fill their result only once the whole text
// has passed, so a failed attempt leaves nothing behind for the next. Writing is lower case hex,
// the "#" form built on the bare one.
static bool SixHexDigits(const std::string &s, Color *out) {
  if (s.size() != 6)
    return false;
  uint8_t v[3];
  for (size_t k = 0; k < 3; k++) {
    int hi = HexDigitValue(s[2 * k]), lo = HexDigitValue(s[2 * k + 1]);
    if (hi < 0 || lo < 0)
      return false;
    // The first digit is the high half: "f0" gives 15 << 4 | 0 = 240.
    v[k] = uint8_t(hi << 4 | lo);
  }
  *out = {v[0], v[1], v[2]};
  return true;
}

// The same component reader as the terminal's colour replies use.
static bool X11Color(const std::string &s, Color *out) {
  if (s.compare(0, 4, "rgb:") != 0)
    return false;
  int v[3];
  size_t at = 4;
  for (int k = 0; k < 3; k++) {
    // The last component runs to the end of the text, so a further "/" would be handed to
    // ComponentLevel with it.
    size_t end = k < 2 ? s.find('/', at) : s.size();
    if (end == std::string::npos)
      return false;
    v[k] = ComponentLevel(s.substr(at, end - at));
    if (v[k] < 0)
      return false;
    at = end + 1;
  }
  *out = {uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2])};
  return true;
}

Color ReadColor(const std::string &value, int spellings, int line) {
  Color c;
  if ((spellings & HashHex) && !value.empty() && value[0] == '#' &&
      SixHexDigits(value.substr(1), &c))
    return c;
  if ((spellings & BareHex) && SixHexDigits(value, &c))
    return c;
  if ((spellings & ZeroXHex) && value.size() == 8 &&
      (value.compare(0, 2, "0x") == 0 || value.compare(0, 2, "0X") == 0) &&
      SixHexDigits(value.substr(2), &c))
    return c;
  if ((spellings & X11Rgb) && X11Color(value, &c))
    return c;
  std::string forms;
  auto add = [&forms](const char *form) {
    forms += forms.empty() ? "" : " or ";
    forms += form;
  };
  if (spellings & HashHex)
    add("#rrggbb");
  if (spellings & BareHex)
    add("rrggbb");
  if (spellings & ZeroXHex)
    add("0xrrggbb");
  if (spellings & X11Rgb)
    add("rgb:rr/gg/bb");
  throw BadInput(Quoted(value) + " is no colour (write " + forms + ")", line);
}

std::string HashColor(const Color &c) {
  return "#" + BareColor(c);
}

std::string BareColor(const Color &c) {
  // Six digits and the closing null take 7 bytes.
  char s[8];
  snprintf(s, sizeof s, "%02x%02x%02x", c.red, c.green, c.blue);
  return s;
}
