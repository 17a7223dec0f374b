// Reading and writing colours the way GTK spells them.
#include "gtk_color.h"

#include "color_text.h"
#include "text_lines.h"

#include <cmath>
#include <cstdlib>
#include <vector>

// The parts of "name(a, b, c)" between its commas; false when it is not
// of that shape.
static bool FunctionParts(const std::string &value, const std::string &name,
                          std::vector<std::string> *parts) {
  std::string s = Trim(value);
  if (s.size() < name.size() + 2 ||
      !EqualsIgnoringCase(s.substr(0, name.size() + 1), name + "(") ||
      s.back() != ')')
    return false;
  std::string inside = s.substr(name.size() + 1, s.size() - name.size() - 2);
  size_t at = 0;
  for (;;) {
    size_t comma = inside.find(',', at);
    parts->push_back(Trim(inside.substr(at, comma - at)));
    if (comma == std::string::npos)
      return true;
    at = comma + 1;
  }
}

// One of r, g, b: 0 to 255, or a percentage of 255; -1 when it is neither.
static int Component(const std::string &s) {
  if (s.empty())
    return -1;
  bool percent = s.back() == '%';
  std::string number = percent ? s.substr(0, s.size() - 1) : s;
  char *end;
  double v = strtod(number.c_str(), &end);
  if (number.empty() || *end != 0 || !std::isfinite(v))
    return -1;
  if (percent)
    v = v * 255 / 100;
  if (v < 0 || v > 255)
    return -1;
  return int(std::lround(v));
}

static bool Alpha(const std::string &s) {
  char *end;
  double v = strtod(s.c_str(), &end);
  return !s.empty() && *end == 0 && v >= 0 && v <= 1;
}

[[noreturn]] static void NoFunction(const std::string &value, int line) {
  throw BadValue(Quoted(value) + " is no colour (write rgb(r,g,b) of 0 to "
                                 "255, rgba(r,g,b,a) or #rrggbb)",
                 line);
}

Color ReadGtkColor(const std::string &value, int line) {
  std::vector<std::string> parts;
  bool rgb = FunctionParts(value, "rgb", &parts);
  bool rgba = !rgb && FunctionParts(value, "rgba", &parts);
  if (!rgb && !rgba) {
    // "rgb(1,2" is a function that breaks off, not a colour name.
    std::string s = Trim(value);
    if (EqualsIgnoringCase(s.substr(0, 4), "rgb(") ||
        EqualsIgnoringCase(s.substr(0, 5), "rgba("))
      NoFunction(value, line);
    return ReadColor(s, KittyHex | X11Name, line);
  }
  int v[3] = {-1, -1, -1};
  if (parts.size() == (rgb ? 3u : 4u))
    for (int k = 0; k < 3; k++)
      v[k] = Component(parts[size_t(k)]);
  if (v[0] < 0 || v[1] < 0 || v[2] < 0 || (rgba && !Alpha(parts[3])))
    NoFunction(value, line);
  return {uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2])};
}

std::string GtkRgb(const Color &c) {
  return "rgb(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
         std::to_string(c.blue) + ")";
}
