// iTerm2's .itermcolors: a property list whose top dictionary holds
// "Ansi 0 Color" to "Ansi 15 Color" and the named colours ("Background
// Color", "Cursor Color", ...), each a dictionary of "Red Component",
// "Green Component" and "Blue Component" as reals from 0 to 1 in its
// "Color Space". The list is XML, or binary ("bplist00", as iTerm2 itself
// may save it), which libplist turns into the same XML. iTerm2 3.5 also
// keeps a dark and a light set beside the plain keys ("Ansi 0 Color
// (Dark)"), which --variant picks. We write sRGB, as XML.
#include "color_text.h"
#include "format.h"
#include "plist_xml.h"
#include "text_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <plist/plist.h>
#include <pugixml.hpp>

static const char *const NamedKeys[NamedColors] = {
    "Background Color",  "Foreground Color", "Cursor Color",
    "Cursor Text Color", "Selection Color",  "Selected Text Color",
    "Bold Color"};

static std::string ColorName(int c) {
  return "Ansi " + std::to_string(c) + " Color";
}

// The XML and where its lines are: none in the binary form.
struct Source {
  std::string xml;
  bool binary;
  // pugixml's offsets are -1 where it knows none: the first line then.
  int LineAt(ptrdiff_t byte) const {
    return binary ? 0 : ::LineAt(xml, size_t(std::max(byte, ptrdiff_t(0))));
  }
};

static Source FromBinary(const std::string &bytes) {
  if (bytes.size() > UINT32_MAX)
    throw BadInput("too large for a property list");
  plist_t root = nullptr;
  plist_from_bin(bytes.data(), uint32_t(bytes.size()), &root);
  std::unique_ptr<void, void (*)(plist_t)> owner(root, plist_free);
  if (!root)
    throw BadInput("a binary property list that cannot be read");
  if (plist_get_node_type(root) != PLIST_DICT)
    throw BadInput("the property list's top is no dictionary");
  char *xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  if (!xml)
    throw BadInput("a binary property list that cannot be read");
  std::string text(xml, length);
  plist_to_xml_free(xml);
  return {text, true};
}

// The value element after each <key> of a <dict>.
static pugi::xml_node ValueOf(pugi::xml_node dict, const std::string &key) {
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
    if (k.text().as_string() == key)
      return k.next_sibling();
  return pugi::xml_node();
}

static double Component(const Source &in, pugi::xml_node color,
                        const std::string &colorKey, const char *name) {
  pugi::xml_node value = ValueOf(color, name);
  if (!value)
    throw BadValue(colorKey + " has no " + name,
                   in.LineAt(color.offset_debug()));
  std::string s = value.text().as_string();
  int line = in.LineAt(value.offset_debug());
  char *end;
  double v = strtod(s.c_str(), &end);
  if ((strcmp(value.name(), "real") != 0 &&
       strcmp(value.name(), "integer") != 0) ||
      s.empty() || *end != 0 || !std::isfinite(v))
    throw BadValue(colorKey + " " + name + " must be a <real>", line);
  if (v < 0 || v > 1)
    throw BadValue(colorKey + " " + name + " " + s + " is not 0 to 1", line);
  return v;
}

// sRGB's transfer curve, which Display P3 shares; odd, so that a colour
// outside sRGB keeps its sign until it is clamped.
static double Linear(double v) {
  double a = std::fabs(v);
  return std::copysign(
      a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4), v);
}

static double Encoded(double v) {
  double a = std::fabs(v);
  return std::copysign(
      a <= 0.0031308 ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055, v);
}

// Display P3 to sRGB through CIE XYZ, both with the D65 white: the
// matrices are CSS Color 4's, from the primaries of each.
static void P3ToSrgb(double rgb[3]) {
  static const double P3ToXyz[3][3] = {
      {0.4865709486482162, 0.26566769316909306, 0.1982172852343625},
      {0.2289745640697488, 0.6917385218365064, 0.079286914093745},
      {0.0, 0.04511338185890264, 1.043944368900976}};
  static const double XyzToSrgb[3][3] = {
      {3.2409699419045226, -1.537383177570094, -0.4986107602930034},
      {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
      {0.05563007969699366, -0.20397695888897652, 1.0569715142428786}};
  double linear[3], xyz[3];
  for (int i = 0; i < 3; i++)
    linear[i] = Linear(rgb[i]);
  for (int i = 0; i < 3; i++)
    xyz[i] = P3ToXyz[i][0] * linear[0] + P3ToXyz[i][1] * linear[1] +
             P3ToXyz[i][2] * linear[2];
  for (int i = 0; i < 3; i++)
    rgb[i] = Encoded(XyzToSrgb[i][0] * xyz[0] + XyzToSrgb[i][1] * xyz[1] +
                     XyzToSrgb[i][2] * xyz[2]);
}

// What the reading of one file says besides its colours.
struct Remarks {
  std::string clamped, unknownSpaces, fromPlainKeys;
};

static void Add(std::string *list, const std::string &item) {
  *list += (list->empty() ? "" : ", ") + item;
}

// A colour dictionary in sRGB. "P3" is Display P3; "sRGB" and
// "Calibrated" (which iTerm2 writes for colours picked before it knew
// colour spaces, and which the collection's files hold as the published
// sRGB levels) are taken as they are, as is a dictionary without a colour
// space (iTerm2 reads those as Calibrated).
static Color ColorOf(const Source &in, pugi::xml_node color,
                     const std::string &key, Remarks *remarks) {
  if (strcmp(color.name(), "dict") != 0)
    throw BadValue(key + " must be a <dict>", in.LineAt(color.offset_debug()));
  double rgb[3] = {Component(in, color, key, "Red Component"),
                   Component(in, color, key, "Green Component"),
                   Component(in, color, key, "Blue Component")};
  std::string space = ValueOf(color, "Color Space").text().as_string();
  if (space == "P3")
    P3ToSrgb(rgb);
  else if (!space.empty() && space != "sRGB" && space != "Calibrated")
    Add(&remarks->unknownSpaces, key + " '" + OneLine(space) + "'");
  uint8_t level[3];
  bool clamped = false;
  for (int i = 0; i < 3; i++) {
    long v = std::lround(rgb[i] * 255);
    clamped = clamped || v < 0 || v > 255;
    level[i] = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
  }
  Color c{level[0], level[1], level[2]};
  if (clamped)
    Add(&remarks->clamped, key + " " + HashColor(c));
  return c;
}

// Whether the top dictionary keeps dark and light sets of colours.
static bool HasSets(pugi::xml_node top) {
  for (pugi::xml_node k = top.child("key"); k; k = k.next_sibling("key")) {
    std::string key = k.text().as_string();
    for (const char *end : {" Color (Dark)", " Color (Light)"})
      if (key.size() > strlen(end) &&
          key.compare(key.size() - strlen(end), strlen(end), end) == 0)
        return true;
  }
  return false;
}

// The dictionary of a colour: its key in the set asked for, else the plain
// key (said in a note), else none.
static pugi::xml_node Find(pugi::xml_node top, const std::string &plain,
                           const std::string &set, std::string *keyUsed,
                           Remarks *remarks) {
  if (!set.empty()) {
    pugi::xml_node value = ValueOf(top, plain + set);
    if (value) {
      *keyUsed = plain + set;
      return value;
    }
  }
  *keyUsed = plain;
  pugi::xml_node value = ValueOf(top, plain);
  if (value && !set.empty())
    Add(&remarks->fromPlainKeys, plain);
  return value;
}

static Palette Read(const std::string &text, const ReadOptions &options,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  Source in =
      StartsWith(text, "bplist00") ? FromBinary(text) : Source{text, false};
  CheckUtf8(in.xml);
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(in.xml.data(), in.xml.size());
  if (!result)
    throw BadInput(std::string("XML: ") + result.description(),
                   in.LineAt(result.offset));
  pugi::xml_node top = doc.child("plist").child("dict");
  if (!top)
    throw BadInput("no <plist> with a <dict> in it");
  std::string variant;
  if (options.variantAsked) {
    if (!HasSets(top))
      throw BadInput("the file keeps no (Dark) and (Light) colours: "
                     "--variant does not apply");
    variant = options.light ? " (Light)" : " (Dark)";
  }
  Palette p;
  Remarks remarks;
  std::string key;
  for (int c = 0; c < PaletteColors; c++) {
    pugi::xml_node color = Find(top, ColorName(c), variant, &key, &remarks);
    if (color)
      p.ansi[c] = ColorOf(in, color, key, &remarks), set[c] = true;
  }
  for (int n = 0; n < NamedColors; n++) {
    pugi::xml_node color = Find(top, NamedKeys[n], variant, &key, &remarks);
    if (color)
      p.Give(NamedColor(n), ColorOf(in, color, key, &remarks));
  }
  if (!remarks.fromPlainKeys.empty())
    notes->push_back("the" + variant + " colours lack " +
                     remarks.fromPlainKeys + ": read from the plain keys");
  if (!remarks.unknownSpaces.empty())
    notes->push_back("colour spaces iTerm2 does not write, read as "
                     "Calibrated as iTerm2 reads them: " +
                     remarks.unknownSpaces);
  if (!remarks.clamped.empty())
    notes->push_back("Display P3 colours outside sRGB, clamped into "
                     "it: " +
                     remarks.clamped);
  return p;
}

static std::string Real(uint8_t level) {
  char s[32];
  snprintf(s, sizeof s, "%.10f", level / 255.0);
  return s;
}

static std::string Entry(const std::string &key, const Color &v) {
  return "\t<key>" + key + "</key>\n\t<dict>\n" +
         "\t\t<key>Alpha Component</key>\n\t\t<real>1</real>\n" +
         "\t\t<key>Blue Component</key>\n\t\t<real>" + Real(v.blue) +
         "</real>\n" +
         "\t\t<key>Color Space</key>\n\t\t<string>sRGB</string>\n" +
         "\t\t<key>Green Component</key>\n\t\t<real>" + Real(v.green) +
         "</real>\n" + "\t\t<key>Red Component</key>\n\t\t<real>" +
         Real(v.red) + "</real>\n" + "\t</dict>\n";
}

static std::string Write(const Palette &p) {
  std::string out = PlistXmlHead;
  for (int c = 0; c < PaletteColors; c++)
    out += Entry(ColorName(c), p.ansi[c]);
  for (int n = 0; n < NamedColors; n++)
    if (p.has[n])
      out += Entry(NamedKeys[n], p.named[n]);
  return out + PlistXmlTail;
}

extern const Format ItermcolorsFormat = {
    "itermcolors",
    "iTerm2's .itermcolors, XML or binary plist",
    Read,
    Write,
    false,
    ColorName,
    nullptr,
    ".itermcolors",
    BackgroundAndForeground | CursorColors | SelectionColors | Named(BoldColor),
    NoNamedColors,
    HoldsVariants};
