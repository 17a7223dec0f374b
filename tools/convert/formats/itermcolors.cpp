// iTerm2's .itermcolors: a property list whose top dictionary holds
// "Ansi 0 Color" to "Ansi 15 Color", each a dictionary of "Red
// Component", "Green Component" and "Blue Component" as reals from 0 to
// 1. The list is XML, or binary ("bplist00", as iTerm2 itself may save
// it), which libplist reads. The colour space is not converted; we write
// sRGB, as XML.
#include "format.h"
#include "text_lines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <plist/plist.h>
#include <pugixml.hpp>

// Reads the sixteen colours from either form of property list and writes them back as XML. Read
// tells the forms apart by the leading "bplist00": binary data goes to libplist, the rest is
// checked as UTF-8 and parsed by pugixml. Both paths look colours up by the same key and turn
// components into bytes through the same range check, so they accept the same values. A colour
// that is absent is skipped with its set flag untouched, while one that is present but malformed
// throws BadValue.
static std::string ColorName(int c) {
  return "Ansi " + std::to_string(c) + " Color";
}

// Checking the range first keeps the product within 0 to 255, so the cast cannot wrap; NaN is
// refused too. Halves round up: 0.5 * 255 = 127.5 gives 128.
static uint8_t Level(double v, const std::string &what, int line) {
  if (!std::isfinite(v) || v < 0 || v > 1)
    throw BadValue(what + " is not 0 to 1", line);
  return uint8_t(std::lround(v * 255));
}

// The binary form: no lines to name.
static uint8_t BinaryComponent(plist_t color, const std::string &colorKey,
                               const char *name) {
  // The node still belongs to its dictionary, so it must not be freed here.
  plist_t value = plist_dict_get_item(color, name);
  if (!value)
    throw BadValue(colorKey + " has no " + name);
  double v;
  if (plist_get_node_type(value) == PLIST_REAL) {
    plist_get_real_val(value, &v);
  } else if (plist_get_node_type(value) == PLIST_UINT) {
    // A whole 0 or 1 may be stored as an integer; a larger one is converted as well and then
    // refused by Level.
    uint64_t u;
    plist_get_uint_val(value, &u);
    v = double(u);
  } else {
    throw BadValue(colorKey + " " + name + " must be a real");
  }
  return Level(v, colorKey + " " + name, 0);
}

static Palette ReadBinary(const std::string &bytes, bool set[PaletteColors]) {
  // plist_from_bin takes a 32-bit length, which the cast below would otherwise cut short.
  if (bytes.size() > UINT32_MAX)
    throw BadInput("too large for a property list");
  plist_t root = nullptr;
  plist_from_bin(bytes.data(), uint32_t(bytes.size()), &root);
  // Frees the whole tree on every way out, the throws below included. The colour and component
  // nodes are part of it and need no freeing of their own.
  std::unique_ptr<void, void (*)(plist_t)> owner(root, plist_free);
  if (!root)
    throw BadInput("a binary property list that cannot be read");
  if (plist_get_node_type(root) != PLIST_DICT)
    throw BadInput("the property list's top is no dictionary");
  Palette p;
  for (int c = 0; c < PaletteColors; c++) {
    plist_t color = plist_dict_get_item(root, ColorName(c).c_str());
    if (!color)
      continue;
    if (plist_get_node_type(color) != PLIST_DICT)
      throw BadValue(ColorName(c) + " must be a dictionary");
    p.ansi[c] = {BinaryComponent(color, ColorName(c), "Red Component"),
                 BinaryComponent(color, ColorName(c), "Green Component"),
                 BinaryComponent(color, ColorName(c), "Blue Component")};
    set[c] = true;
  }
  return p;
}

static int LineAt(const std::string &text, ptrdiff_t byte) {
  int line = 1;
  for (ptrdiff_t i = 0; i < byte && size_t(i) < text.size(); i++)
    line += text[size_t(i)] == '\n';
  return line;
}

// The value element after each <key> of a <dict>.
static pugi::xml_node ValueOf(pugi::xml_node dict, const std::string &key) {
  // Keys and values are siblings in a plist, so the value is the node after the key. pugixml's
  // default parsing drops comments and blank text, which would otherwise come between them. The
  // first of duplicate keys wins; a missing key, or one with nothing after it, gives a null node.
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
    if (k.text().as_string() == key)
      return k.next_sibling();
  return pugi::xml_node();
}

static uint8_t Component(const std::string &text, pugi::xml_node color,
                         const std::string &colorKey, const char *name) {
  pugi::xml_node value = ValueOf(color, name);
  // A missing component has no place of its own, so the error names the line of the colour's
  // dictionary.
  int line = LineAt(text, color.offset_debug());
  if (!value)
    throw BadValue(colorKey + " has no " + name, line);
  std::string s = value.text().as_string();
  char *end;
  double v = strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so *end must be the closing null: "0.5x" is
  // refused. Empty text would pass that test, hence its own check, and strtod also accepts "nan"
  // and "inf".
  if ((strcmp(value.name(), "real") != 0 &&
       strcmp(value.name(), "integer") != 0) ||
      s.empty() || *end != 0 || !std::isfinite(v))
    throw BadValue(colorKey + " " + name + " must be a <real>",
                   LineAt(text, value.offset_debug()));
  // The text as written joins the name, so that a range error shows the value itself.
  return Level(v, colorKey + " " + name + " " + s,
               LineAt(text, value.offset_debug()));
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  // This test has to come before CheckUtf8, as binary data need not be valid UTF-8.
  if (StartsWith(text, "bplist00"))
    return ReadBinary(text, set);
  CheckUtf8(text);
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  if (!result)
    throw BadInput(std::string("XML: ") + result.description(),
                   LineAt(text, result.offset));
  pugi::xml_node top = doc.child("plist").child("dict");
  if (!top)
    throw BadInput("no <plist> with a <dict> in it");
  Palette p;
  for (int c = 0; c < PaletteColors; c++) {
    std::string key = ColorName(c);
    pugi::xml_node color = ValueOf(top, key);
    if (!color)
      continue;
    if (strcmp(color.name(), "dict") != 0)
      throw BadValue(key + " must be a <dict>",
                     LineAt(text, color.offset_debug()));
    p.ansi[c] = {Component(text, color, key, "Red Component"),
                 Component(text, color, key, "Green Component"),
                 Component(text, color, key, "Blue Component")};
    // Set only after all three components have been read, since each of them may throw.
    set[c] = true;
  }
  return p;
}

static std::string Real(uint8_t level) {
  char s[32];
  // Ten decimals are enough for Level to find the same byte again: 128 is written as 0.5019607843,
  // and times 255 that rounds back to 128.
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
    // Alpha and the colour space are written for other programs; Read looks up neither.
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

// The false marks this as no text format, so ReadPalette leaves out its UTF-8 check, which could
// refuse the binary form; Read checks the XML form itself.
extern const Format ItermcolorsFormat = {
    "itermcolors",
    "iTerm2's .itermcolors, XML or binary plist",
    Read,
    Write,
    false,
    ColorName,
    nullptr,
    ".itermcolors",
    NoNamedColors,
    NoNamedColors,
    0};
