// JSON as the terminals' and editors' settings files write it: comments
// and trailing commas read as Windows Terminal and VS Code read them,
// errors as BadInput on their line, and the colours of an object's keys.
#pragma once
#include "palette.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

nlohmann::json LoadJson(const std::string &text);
// The same without comments or trailing commas, for a format whose files
// are read strictly (Tilix's schemes).
nlohmann::json LoadStrictJson(const std::string &text);
// The line of the text where a key stands with the string value given
// ("key": "value"); 0 where it stands nowhere so written.
int LineOfMember(const std::string &text, const std::string &key,
                 const std::string &value);
// The "#rrggbb" colour at object[key]: false when the key is not there.
// A value that is no string or no colour is a BadValue naming the key and,
// where the text shows it, its line.
bool JsonColor(const nlohmann::json &object, const std::string &key,
               const std::string &text, Color *out);
// Where a flat JSON theme (VHS's, a Windows Terminal scheme) keeps a
// named colour.
struct JsonNamedKey {
  NamedColor color;
  const char *key;
};
// Gives the palette each named colour at its key in the object, as
// JsonColor reads it.
void ReadJsonNamed(const nlohmann::json &object,
                   const std::vector<JsonNamedKey> &keys,
                   const std::string &text, Palette *p);
// A flat JSON theme, as JsonText lays it out: "name", the sixteen at
// keyOf(0) to keyOf(15), then each named colour the palette has at its
// key, all "#rrggbb".
std::string FlatJsonTheme(const Palette &p, std::string (*keyOf)(int),
                          const std::vector<JsonNamedKey> &keys);
// The object as a file: four blanks an indent, a line end after the last
// line; a name that is no UTF-8 (a .pl's bytes) becomes U+FFFD.
std::string JsonText(const nlohmann::ordered_json &object);
