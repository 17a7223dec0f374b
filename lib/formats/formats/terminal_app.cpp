// macOS Terminal.app's settings files (.terminal): an XML property list
// whose colour keys (ANSIBlackColor to ANSIBrightWhiteColor,
// BackgroundColor, TextColor, CursorColor, SelectionColor,
// TextBoldColor) each hold <data>: a binary property list made by
// NSKeyedArchiver of an NSColor, its components as text ("r g b" in
// NSRGB, or "w" in NSWhite for a grey) with its NSColorSpace. The
// components are taken as they are: a device colour has no space to
// convert from, and the iTerm2-Color-Schemes collection writes its
// colours so. Terminal.app keeps no cursor text or selected text colour.
// We write XML, each colour an archive of the same shape, device RGB.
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

static const char *const AnsiKeys[8] = {"Black", "Red",     "Green", "Yellow",
                                        "Blue",  "Magenta", "Cyan",  "White"};

static std::string ColorName(int c) {
  return std::string("ANSI") + (c < 8 ? "" : "Bright") + AnsiKeys[c & 7] +
         "Color";
}

static const ColorKey NamedKeys[] = {
    {"BackgroundColor", BackgroundColor},
    {"TextColor", ForegroundColor},
    {"CursorColor", CursorColor},
    {"SelectionColor", SelectionBackgroundColor},
    {"TextBoldColor", BoldColor}};

static const char Base64Digits[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// <data>'s bytes; blanks between the digits are allowed, as plists have
// them; false on anything else.
static bool FromBase64(const std::string &text, std::string *bytes) {
  unsigned bits = 0, have = 0;
  bool padded = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
      continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    const char *digit = c ? strchr(Base64Digits, c) : nullptr;
    if (!digit || padded)
      return false;
    bits = (bits << 6) | unsigned(digit - Base64Digits);
    have += 6;
    if (have >= 8) {
      have -= 8;
      *bytes += char((bits >> have) & 0xff);
    }
  }
  return true;
}

static std::string ToBase64(const std::string &bytes) {
  std::string out;
  unsigned bits = 0, have = 0;
  for (char b : bytes) {
    bits = (bits << 8) | uint8_t(b);
    have += 8;
    while (have >= 6) {
      have -= 6;
      out += Base64Digits[(bits >> have) & 63];
    }
  }
  if (have)
    out += Base64Digits[(bits << (6 - have)) & 63];
  while (out.size() % 4)
    out += '=';
  return out;
}

using Plist = std::unique_ptr<void, void (*)(plist_t)>;

// The components written in a data item of the archived colour: "r g b"
// or "w", numbers from 0 to 1 (an alpha after them is passed over).
static std::vector<double> Components(plist_t object, const char *key,
                                      const std::string &what, int line) {
  plist_t item = plist_dict_get_item(object, key);
  if (!item || (plist_get_node_type(item) != PLIST_DATA &&
                plist_get_node_type(item) != PLIST_STRING))
    throw BadValue(what + ": the archived colour has no " + key, line);
  uint64_t length = 0;
  const char *p = plist_get_node_type(item) == PLIST_DATA
                      ? plist_get_data_ptr(item, &length)
                      : plist_get_string_ptr(item, &length);
  std::string s(p, size_t(length));
  s = s.substr(0, s.find('\0'));
  std::vector<double> values;
  const char *at = s.c_str();
  for (;;) {
    while (*at == ' ')
      at++;
    if (!*at)
      break;
    char *end;
    double v = strtod(at, &end);
    if (end == at || !std::isfinite(v) || v < 0 || v > 1)
      throw BadValue(what + ": " + key + " " + Quoted(s) +
                         " is no list of numbers from 0 to 1",
                     line);
    values.push_back(v);
    at = end;
  }
  return values;
}

static uint8_t Level(double v) {
  return uint8_t(std::lround(v * 255));
}

// The colour an NSKeyedArchiver archive holds.
static Color Unarchive(const std::string &bytes, const std::string &what,
                       int line) {
  if (bytes.size() > UINT32_MAX || !StartsWith(bytes, "bplist00"))
    throw BadValue(what + ": the <data> is no binary property list", line);
  plist_t root = nullptr;
  plist_from_bin(bytes.data(), uint32_t(bytes.size()), &root);
  Plist owner(root, plist_free);
  plist_t objects = root && plist_get_node_type(root) == PLIST_DICT
                        ? plist_dict_get_item(root, "$objects")
                        : nullptr;
  plist_t top = root && plist_get_node_type(root) == PLIST_DICT
                    ? plist_dict_get_item(root, "$top")
                    : nullptr;
  plist_t rootUid = top && plist_get_node_type(top) == PLIST_DICT
                        ? plist_dict_get_item(top, "root")
                        : nullptr;
  if (!objects || plist_get_node_type(objects) != PLIST_ARRAY || !rootUid ||
      plist_get_node_type(rootUid) != PLIST_UID)
    throw BadValue(what + ": the <data> is no NSKeyedArchiver archive", line);
  uint64_t index = 0;
  plist_get_uid_val(rootUid, &index);
  plist_t object = index < plist_array_get_size(objects)
                       ? plist_array_get_item(objects, uint32_t(index))
                       : nullptr;
  plist_t space = object && plist_get_node_type(object) == PLIST_DICT
                      ? plist_dict_get_item(object, "NSColorSpace")
                      : nullptr;
  if (!space || plist_get_node_type(space) != PLIST_UINT)
    throw BadValue(what + ": the archive holds no NSColor with its "
                          "NSColorSpace",
                   line);
  uint64_t colorSpace = 0;
  plist_get_uint_val(space, &colorSpace);
  // 1 and 2: calibrated and device RGB; 3 and 4: calibrated and device
  // white. The others (CMYK, named, pattern) have no RGB of their own.
  if (colorSpace == 1 || colorSpace == 2) {
    std::vector<double> v = Components(object, "NSRGB", what, line);
    if (v.size() < 3)
      throw BadValue(what + ": NSRGB needs red, green and blue", line);
    return {Level(v[0]), Level(v[1]), Level(v[2])};
  }
  if (colorSpace == 3 || colorSpace == 4) {
    std::vector<double> v = Components(object, "NSWhite", what, line);
    if (v.empty())
      throw BadValue(what + ": NSWhite holds no grey", line);
    return {Level(v[0]), Level(v[0]), Level(v[0])};
  }
  throw BadValue(what + ": a colour in NSColorSpace " +
                     std::to_string(colorSpace) + ", which is not RGB or grey",
                 line);
}

// The value element after a <key> of a <dict>.
static pugi::xml_node ValueOf(pugi::xml_node dict, const std::string &key) {
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
    if (k.text().as_string() == key)
      return k.next_sibling();
  return pugi::xml_node();
}

// The colour of a key; false where the file has none.
static bool ColorOf(const std::string &text, pugi::xml_node top,
                    const std::string &key, Color *out) {
  pugi::xml_node value = ValueOf(top, key);
  if (!value)
    return false;
  // pugixml's offsets are -1 where it knows none: the first line then.
  int line = LineAt(text, size_t(std::max(value.offset_debug(), ptrdiff_t(0))));
  std::string bytes;
  if (strcmp(value.name(), "data") != 0 ||
      !FromBase64(value.text().as_string(), &bytes))
    throw BadValue(key + " must be <data> in base64", line);
  *out = Unarchive(bytes, key, line);
  return true;
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *) {
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  if (!result)
    throw BadInput(std::string("XML: ") + result.description(),
                   LineAt(text, size_t(result.offset)));
  pugi::xml_node top = doc.child("plist").child("dict");
  if (!top)
    throw BadInput("no <plist> with a <dict> in it");
  bool any = false;
  for (int c = 0; c < PaletteColors && !any; c++)
    any = bool(ValueOf(top, ColorName(c)));
  if (!any)
    throw BadInput("no ANSIBlackColor to ANSIBrightWhiteColor, as a "
                   "Terminal.app settings file has");
  Palette p;
  pugi::xml_node name = ValueOf(top, "name");
  if (name && strcmp(name.name(), "string") == 0)
    p.name = name.text().as_string();
  for (int c = 0; c < PaletteColors; c++)
    set[c] = ColorOf(text, top, ColorName(c), &p.ansi[c]);
  for (const auto &k : NamedKeys) {
    Color c;
    if (ColorOf(text, top, k.key, &c))
      p.Give(k.named, c);
  }
  return p;
}

// The archive of a colour as Terminal.app writes one: the root an
// NSColor of NSColorSpace 2 whose NSRGB is "r g b" with a NUL after it.
static std::string Archive(const Color &c) {
  char rgb[96];
  snprintf(rgb, sizeof rgb, "%.10g %.10g %.10g", c.red / 255.0, c.green / 255.0,
           c.blue / 255.0);
  plist_t color = plist_new_dict();
  plist_dict_set_item(color, "NSRGB", plist_new_data(rgb, strlen(rgb) + 1));
  plist_dict_set_item(color, "NSColorSpace", plist_new_uint(2));
  plist_dict_set_item(color, "$class", plist_new_uid(2));
  plist_t classes = plist_new_array();
  plist_array_append_item(classes, plist_new_string("NSColor"));
  plist_array_append_item(classes, plist_new_string("NSObject"));
  plist_t klass = plist_new_dict();
  plist_dict_set_item(klass, "$classname", plist_new_string("NSColor"));
  plist_dict_set_item(klass, "$classes", classes);
  plist_t objects = plist_new_array();
  plist_array_append_item(objects, plist_new_string("$null"));
  plist_array_append_item(objects, color);
  plist_array_append_item(objects, klass);
  plist_t top = plist_new_dict();
  plist_dict_set_item(top, "root", plist_new_uid(1));
  plist_t root = plist_new_dict();
  plist_dict_set_item(root, "$version", plist_new_uint(100000));
  plist_dict_set_item(root, "$objects", objects);
  plist_dict_set_item(root, "$archiver", plist_new_string("NSKeyedArchiver"));
  plist_dict_set_item(root, "$top", top);
  Plist owner(root, plist_free);
  char *bin = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &bin, &length);
  std::string bytes(bin, length);
  free(bin);
  return bytes;
}

static std::string Escaped(const std::string &s) {
  std::string out;
  for (char c : s)
    out += c == '&'   ? "&amp;"
           : c == '<' ? "&lt;"
           : c == '>' ? "&gt;"
                      : std::string(1, c);
  return out;
}

static std::string DataKey(const std::string &key, const Color &c) {
  std::string digits = ToBase64(Archive(c)),
              out = "\t<key>" + key + "</key>\n\t<data>\n";
  for (size_t at = 0; at < digits.size(); at += 68)
    out += "\t" + digits.substr(at, 68) + "\n";
  return out + "\t</data>\n";
}

static std::string Write(const Palette &p) {
  std::string out = PlistXmlHead;
  for (int c = 0; c < PaletteColors; c++)
    out += DataKey(ColorName(c), p.ansi[c]);
  for (const auto &k : NamedKeys)
    if (p.has[k.named])
      out += DataKey(k.key, p.named[k.named]);
  out += "\t<key>ProfileCurrentVersion</key>\n\t<real>2.04</real>\n";
  out += "\t<key>name</key>\n\t<string>" + Escaped(OneLine(p.name)) +
         "</string>\n";
  out += "\t<key>type</key>\n\t<string>Window Settings</string>\n";
  return out + PlistXmlTail;
}

extern const Format TerminalAppFormat = {
    "terminal-app",
    "macOS Terminal.app's .terminal: keyed-archive colours in a plist",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    ".terminal",
    BackgroundAndForeground | Named(CursorColor) |
        Named(SelectionBackgroundColor) | Named(BoldColor),
    NoNamedColors,
    0};
