// Reading and writing colours as GTK does.
#include "gdk_color.h"

#include "color_text.h"
#include "text_lines.h"

// One level of "rgb(...)": 0 to 255, or a percentage of 255; false when
// it is neither.
static bool Level(const std::string &part, uint8_t *out) {
  std::string s = Trim(part);
  bool percent = !s.empty() && s.back() == '%';
  if (percent)
    s.pop_back();
  if (s.empty() || s.size() > 3 ||
      s.find_first_not_of("0123456789") != std::string::npos)
    return false;
  int v = std::stoi(s);
  if (percent ? v > 100 : v > 255)
    return false;
  *out = uint8_t(percent ? (v * 255 + 50) / 100 : v);
  return true;
}

// "rgb(r,g,b)" or "rgba(r,g,b,a)"; false when the value is neither.
static bool Functional(const std::string &value, Color *out) {
  bool alpha = StartsWith(value, "rgba(");
  if (!alpha && !StartsWith(value, "rgb("))
    return false;
  if (value.back() != ')')
    return false;
  std::string inside =
      value.substr(alpha ? 5 : 4, value.size() - (alpha ? 6 : 5));
  uint8_t v[3];
  size_t at = 0;
  for (int k = 0; k < 3; k++) {
    size_t end = inside.find(',', at);
    if (end == std::string::npos && (k < 2 || alpha))
      return false;
    if (!Level(inside.substr(at, end == std::string::npos ? std::string::npos
                                                          : end - at),
               &v[k]))
      return false;
    at = end + 1;
  }
  std::string opacity = alpha ? Trim(inside.substr(at)) : "";
  if (alpha && (opacity.empty() ||
                opacity.find_first_not_of("0123456789.") != std::string::npos))
    return false;
  *out = {v[0], v[1], v[2]};
  return true;
}

Color ReadGdkColor(const std::string &value, int line) {
  Color c;
  if (Functional(value, &c))
    return c;
  if (StartsWith(value, "rgb"))
    throw BadValue(Quoted(value) + " is no colour (write rgb(r,g,b) with "
                                   "levels 0 to 255)",
                   line);
  // GTK repeats the digits of a short component (#f00 is ff0000) and
  // shows the high byte of a long one, as kitty does.
  if (!value.empty() && value[0] == '#')
    return ReadColor(value, KittyHex, line);
  return ReadColor(value, X11Name | HashHex, line);
}

std::string GdkRgb(const Color &c) {
  return "rgb(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
         std::to_string(c.blue) + ")";
}
