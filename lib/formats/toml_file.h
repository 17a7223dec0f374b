// TOML files through toml++, with its errors as BadInput on their line.
#pragma once
#include <string>
#include <toml++/toml.h>

toml::table LoadToml(const std::string &text);
int LineOf(const toml::node &node);
// The text at a dotted path: empty with *found false when it is missing;
// a BadInput naming the path when it is there but no text.
std::string TextAt(const toml::table &table, const std::string &path,
                   bool *found, int *line);
// A TOML basic string, quoted.
std::string TomlString(const std::string &s);
