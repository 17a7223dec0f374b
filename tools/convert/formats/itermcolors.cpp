// iTerm2's .itermcolors: an XML property list whose top dictionary holds
// "Ansi 0 Color" to "Ansi 15 Color", each a dictionary of "Red
// Component", "Green Component" and "Blue Component" as reals from 0 to
// 1. The colour space is not converted; we write sRGB.
#include "format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

static bool Looks(const std::string &text) {
  return text.find("<plist") != std::string::npos &&
         text.find("Ansi 0 Color") != std::string::npos;
}

static int LineAt(const std::string &text, ptrdiff_t byte) {
  int line = 1;
  for (ptrdiff_t i = 0; i < byte && size_t(i) < text.size(); i++)
    line += text[size_t(i)] == '\n';
  return line;
}

// The value element after each <key> of a <dict>.
static pugi::xml_node ValueOf(pugi::xml_node dict, const std::string &key) {
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
    if (k.text().as_string() == key)
      return k.next_sibling();
  return pugi::xml_node();
}

static uint8_t Component(const std::string &text, pugi::xml_node color,
                         const std::string &colorKey, const char *name) {
  pugi::xml_node value = ValueOf(color, name);
  int line = LineAt(text, color.offset_debug());
  if (!value)
    throw BadInput(colorKey + " has no " + name, line);
  std::string s = value.text().as_string();
  char *end;
  double v = strtod(s.c_str(), &end);
  if ((strcmp(value.name(), "real") != 0 &&
       strcmp(value.name(), "integer") != 0) ||
      s.empty() || *end != 0 || !std::isfinite(v))
    throw BadInput(colorKey + " " + name + " must be a <real>",
                   LineAt(text, value.offset_debug()));
  if (v < 0 || v > 1)
    throw BadInput(colorKey + " " + name + " is " + s + ", not 0 to 1",
                   LineAt(text, value.offset_debug()));
  return uint8_t(std::lround(v * 255));
}

static Palette Read(const std::string &text, std::vector<std::string> *) {
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  if (!result)
    throw BadInput(std::string("XML: ") + result.description(),
                   LineAt(text, result.offset));
  pugi::xml_node top = doc.child("plist").child("dict");
  if (!top)
    throw BadInput("no <plist> with a <dict> in it");
  Palette p;
  bool set[PaletteColors] = {};
  for (int c = 0; c < PaletteColors; c++) {
    std::string key = "Ansi " + std::to_string(c) + " Color";
    pugi::xml_node color = ValueOf(top, key);
    if (!color)
      continue;
    if (strcmp(color.name(), "dict") != 0)
      throw BadInput(key + " must be a <dict>",
                     LineAt(text, color.offset_debug()));
    p.ansi[c] = {Component(text, color, key, "Red Component"),
                 Component(text, color, key, "Green Component"),
                 Component(text, color, key, "Blue Component")};
    set[c] = true;
  }
  RequireAll(set, [](int c) { return "Ansi " + std::to_string(c) + " Color"; });
  return p;
}

static std::string Real(uint8_t level) {
  char s[32];
  snprintf(s, sizeof s, "%.10f", level / 255.0);
  return s;
}

static std::string Write(const Palette &p) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                    "<plist version=\"1.0\">\n<dict>\n";
  for (int c = 0; c < PaletteColors; c++) {
    const Color &v = p.ansi[c];
    out += "\t<key>Ansi " + std::to_string(c) + " Color</key>\n\t<dict>\n";
    out += "\t\t<key>Alpha Component</key>\n\t\t<real>1</real>\n";
    out += "\t\t<key>Blue Component</key>\n\t\t<real>" + Real(v.blue) +
           "</real>\n";
    out += "\t\t<key>Color Space</key>\n\t\t<string>sRGB</string>\n";
    out += "\t\t<key>Green Component</key>\n\t\t<real>" + Real(v.green) +
           "</real>\n";
    out +=
        "\t\t<key>Red Component</key>\n\t\t<real>" + Real(v.red) + "</real>\n";
    out += "\t</dict>\n";
  }
  return out + "</dict>\n</plist>\n";
}

extern const Format ItermcolorsFormat = {
    "itermcolors", "iTerm2's .itermcolors, an XML plist of Ansi N Color",
    Looks,         Read,
    Write,         true};
